// Settings store: round trip through the file, lookups without regard to case, damaged files.
#include "Plataforma/Registro.h"
#include "Plataforma/Traza.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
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
