// Settings store: round trip through the file, lookups without regard to case, damaged files.
#include "Plataforma/Registro.h"
#include "Plataforma/Traza.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

const char* const kClave = "SOFTWARE\\Orvane\\Zelm3\\Demo";

class Registro : public ::testing::Test {
protected:
    void SetUp() override {
        // A folder that does not exist yet: the store creates it.
        m_carpeta = ::testing::TempDir() + "registro-" + std::to_string(getpid());
        m_fichero = m_carpeta + "/sub/registro.cfg";
        setenv("ZELMAR_REGISTRO", m_fichero.c_str(), 1);
        plat::SetCapturaTraza([](const char*, void*) {}, nullptr);
    }
    void TearDown() override {
        plat::SetCapturaTraza(nullptr, nullptr);
        unsetenv("ZELMAR_REGISTRO");
        std::remove(m_fichero.c_str());
        rmdir((m_carpeta + "/sub").c_str());
        rmdir(m_carpeta.c_str());
    }
    void Escribe(const char* texto) {
        ASSERT_EQ(plat::SetValorRegistro("X", "Y", "Z"), 0); // makes the folder
        FILE* f = fopen(m_fichero.c_str(), "wb");
        fputs(texto, f);
        fclose(f);
    }
    std::string m_carpeta, m_fichero;
};

TEST_F(Registro, ValuesRoundTripByKeyAndName) {
    plat::CClaveRegistro clave;
    EXPECT_NE(clave.Open(kClave), 0); // no store yet

    ASSERT_EQ(plat::SetValorRegistro(kClave, "DirIns", "/juego/"), 0);
    ASSERT_EQ(plat::SetValorRegistro(kClave, "DirCd", "/disco/"), 0);
    ASSERT_EQ(plat::SetValorRegistro("SOFTWARE\\Otro", "DirIns", "/no/"), 0);
    ASSERT_EQ(plat::SetValorRegistro(kClave, "dirins", "/juego2/"), 0); // replaces, any case

    ASSERT_EQ(clave.Open("software\\orvane\\zelm3\\demo"), 0);
    ASSERT_EQ(clave.GetNumValores(), 2u);
    EXPECT_EQ(clave.GetValor(0u)->nombre, "DirIns");
    EXPECT_EQ(clave.GetValor(0u)->datos, "/juego2/");
    EXPECT_EQ(clave.GetValor(1u)->datos, "/disco/");
    EXPECT_EQ(clave.GetValor(2u), nullptr);
    EXPECT_EQ(clave.GetMaxDatos(), 8u);
    std::string datos;
    EXPECT_EQ(clave.GetValor("DIRCD", datos), 0);
    EXPECT_EQ(datos, "/disco/");
    EXPECT_NE(clave.GetValor("ExtraMision", datos), 0);
    EXPECT_NE(clave.Open("SOFTWARE\\Nada"), 0);
}

TEST_F(Registro, RefusesTextsTheFileCannotHold) {
    for (auto [nombre, datos] :
         {std::pair{"A=B", "x"}, {"[A", "x"}, {"#A", "x"}, {"", "x"}, {"A", "dos\nlineas"}, {"A\r", "x"}}) {
        SCOPED_TRACE(nombre);
        EXPECT_NE(plat::SetValorRegistro(kClave, nombre, datos), 0);
    }
    EXPECT_NE(plat::SetValorRegistro("K]", "A", "x"), 0);
    EXPECT_NE(plat::SetValorRegistro(nullptr, "A", "x"), 0);
}

TEST_F(Registro, DamagedLinesAreSkippedAndTheRestRead) {
    Escribe("sin clave=1\n[roto\n=sin nombre\n[K]\r\nA=1\r\nsin igual\nB==2\n[]\nC=3\n");
    plat::CClaveRegistro clave;
    ASSERT_EQ(clave.Open("K"), 0);
    ASSERT_EQ(clave.GetNumValores(), 2u);
    EXPECT_EQ(clave.GetValor(0u)->datos, "1");
    EXPECT_EQ(clave.GetValor(1u)->datos, "=2");
}

} // namespace

// A user's hand edits survive a change: comments, blank lines, a malformed key line and the values
// under it, duplicate names, other keys and line ends, byte for byte. Only the one value changes.
TEST_F(Registro, SettingAValueKeepsEveryOtherLineAsItWas) {
    const std::string antes = "# mis ajustes\r\n"
                              "\n"
                              "[SOFTWARE\\Orvane\\Zelm3\\Demo]\r\n"
                              "DirIns=/viejo/\r\n"
                              "; la unidad\n"
                              "DirCd=/a/\n"
                              "DirCd=/b/\n"
                              "[roto\n"
                              "Suelto=1\n"
                              "[SOFTWARE\\Otro]\n"
                              "DirCd=/otro/";
    auto lee = [&] {
        FILE* f = fopen(m_fichero.c_str(), "rb");
        std::string texto(4096, '\0');
        texto.resize(f ? fread(texto.data(), 1, texto.size(), f) : 0);
        if (f) fclose(f);
        return texto;
    };
    struct Caso {
        const char* nombre;
        const char* datos;
        const char* de; // the one stretch of the file that changes
        const char* a;
    };
    const Caso casos[] = {
        // The last of two lines of the name is the one reads give: it takes the new text.
        {"dircd", "/c/", "DirCd=/b/\n", "DirCd=/c/\n"},
        {"DirIns", "", "DirIns=/viejo/\r\n", "DirIns=\r\n"},
        // A new name goes after the key's last value.
        {"Nuevo", "1", "DirCd=/b/\n", "DirCd=/b/\nNuevo=1\n"},
        // A key not in the file goes at its end, after a line end the last line lacked.
        {nullptr, "b", "DirCd=/otro/", "DirCd=/otro/\n[SOFTWARE\\Nueva]\nA=b\n"},
    };
    for (const Caso& c : casos) {
        Escribe(antes.c_str());
        const char* clave = c.nombre ? kClave : "SOFTWARE\\Nueva";
        const char* nombre = c.nombre ? c.nombre : "A";
        ASSERT_EQ(plat::SetValorRegistro(clave, nombre, c.datos), 0) << nombre;
        std::string esperado = antes;
        esperado.replace(esperado.find(c.de), strlen(c.de), c.a);
        EXPECT_EQ(lee(), esperado) << nombre;
        plat::CClaveRegistro k;
        std::string leido;
        ASSERT_EQ(k.Open(clave), 0);
        EXPECT_EQ(k.GetValor(nombre, leido), 0);
        EXPECT_EQ(leido, c.datos);
    }
}
