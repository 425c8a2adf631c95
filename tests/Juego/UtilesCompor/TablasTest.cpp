// The death causes and the behaviours' fixed vocabularies; the verb map and the interaction table are
// compared with expectation files written from the tables' text by tools/tablas_esperadas.py.
#include "Juego/Comportamientos/TablasTipos.h"
#include "Juego/Contratos/CausaMuerte.h"
#include "Juego/UtilesCompor/Interacciones/TablaInteracciones.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A file that can't be opened gives no lines, which the size assertions of the callers turn into a
// failure. Blank lines count as rows.
std::vector<std::string> Lineas(const char* nombre) {
    std::ifstream f((std::string(ZELMAR_SOURCE_DIR) + "/tests/Juego/UtilesCompor/datos/") + nombre);
    std::vector<std::string> r;
    for (std::string l; std::getline(f, l);)
        r.push_back(l);
    return r;
}

TEST(CausasMuerte, TableDefaultsOverridesAndNames) {
    CCausaMuerte c;
    EXPECT_FALSE(c.IsSet());
    // A value of -1 asks for the table's damage, 150 for code 4, while the 500 passed below
    // replaces it.
    c.Set(4, -1, nullptr);
    EXPECT_TRUE(c.IsSet());
    EXPECT_EQ(c.valor, 150);
    c.Set(4, 500, nullptr);
    EXPECT_EQ(c.valor, 500);
    c.Set(28, -1, nullptr);
    EXPECT_EQ(c.codigo, 28);
    EXPECT_EQ(c.valor, 1);
    c.Set(99, -1, nullptr);
    EXPECT_EQ(c.codigo, 99);
    EXPECT_EQ(c.valor, 0) << "an unknown code keeps no stale damage";
    EXPECT_EQ(GetValorCausaMuerte(9), 1200);
    EXPECT_EQ(GetValorCausaMuerte(29), 0);
    EXPECT_EQ(GetCausaMuertePorNombre("explosion"), 11);
    // A longer word that starts with a known name is not taken for it: "explosion" gives 11, this
    // one -1.
    EXPECT_EQ(GetCausaMuertePorNombre("EXPLOSIONES"), -1);
    EXPECT_EQ(GetCausaMuertePorNombre("cuerda_en_cuello_en_tierra"), 27);
    EXPECT_EQ(GetCausaMuertePorNombre(nullptr), -1);
}

TEST(TablasTipos, LookupsAndTheirDefaults) {
    // Each lookup has its own answer for a name it doesn't know: 5 for outfits, -1 for ESA names,
    // 0 for faces. A caller can't test them all against one value.
    EXPECT_EQ(GetTipoBichoDeNombre("tpb_manejable"), 100);
    EXPECT_EQ(GetTipoBichoDeNombre("TPB_NADA"), 115);
    EXPECT_EQ(GetTipoBichoDeNombre(nullptr), 115);
    // Going from index to name and back also shows that names are distinct: if two types shared
    // one, the lookup could return only one index and the other would fail.
    for (int32_t i = 0; i < NUM_TIPOS_BICHO; i++)
        EXPECT_EQ(GetTipoBichoDeNombre(GetNombreTipoBicho(i)), i);
    EXPECT_STREQ(GetNombreTipoBicho(114), "TPB_MASCARA_ANTIGAS");
    EXPECT_EQ(GetNombreTipoBicho(115), nullptr);
    EXPECT_STREQ(GetNombreAccionUsuario(0), "");
    EXPECT_STREQ(GetNombreAccionUsuario(87), "AUPonerseMascaraAntigas");
    EXPECT_EQ(GetNombreAccionUsuario(88), nullptr);
    EXPECT_EQ(GetTipoAccionVerbo(328), 0);
    EXPECT_EQ(GetTipoAccionVerbo(-1), 0);
    EXPECT_EQ(GetTipoAccionVerbo(21), 1);
    EXPECT_EQ(GetTipoTraje("trajebuzo"), 1);
    EXPECT_EQ(GetTipoTraje("PIJAMA"), 5);
    EXPECT_EQ(GetRango("GENERAL"), 0);
    EXPECT_EQ(GetRango("rango_cabo"), 2);
    EXPECT_EQ(GetIndiceESA("esa_ratero"), 5);
    EXPECT_EQ(GetIndiceESA("ESA_NADIE"), -1);
    EXPECT_STREQ(GetNombreESA(6), "ESA_CHUSMA");
    EXPECT_EQ(GetNombreESA(7), nullptr);
    EXPECT_EQ(GetIndicePersonaje(""), 8);
    EXPECT_EQ(GetIndicePersonaje(nullptr), 7);
    EXPECT_EQ(GetIndicePersonaje("espia"), 6);
    EXPECT_EQ(GetIdCara("CARACALAVERA"), 7);
    EXPECT_EQ(GetIdCara("caracalavera"), 0) << "face names compare exactly";
    EXPECT_EQ(GetIdCara("CARANUEVA"), 0);
    for (int32_t e : {16, 17, 18})
        EXPECT_STREQ(GetClaveAyudaElemento(e), "SENYUELO");
    EXPECT_EQ(GetClaveAyudaElemento(6), nullptr);
}

TEST(TablasTipos, EveryVerbCarriesTheActionOfItsGroup) {
    const std::vector<std::string> lineas = Lineas("verbos.txt");
    ASSERT_EQ(lineas.size(), size_t(NUM_VERBOS));
    for (const std::string& l : lineas) {
        std::istringstream s(l);
        int32_t verbo, tipo;
        std::string nombre;
        // Fields are split at whitespace, so a verb's name must be a single word. The name only
        // labels a failure; the check uses the two numbers.
        s >> verbo >> nombre >> tipo;
        EXPECT_EQ(GetTipoAccionVerbo(verbo), tipo) << nombre;
    }
}

// A row written back in the words of its text: checks, sounds and switches.
std::string Cod(uint32_t c) {
    if (!c) return "-";
    // The code's highest byte is its first letter: 0x4558504C gives "EXPL" in quotes, while 0 is
    // written as a bare dash.
    return std::string("\"") + char(c >> 24) + char(c >> 16) + char(c >> 8) + char(c) + "\"";
}
// Stream formatting drops trailing zeros, so 15.0f becomes "15", where std::to_string would give
// "15.000000".
std::string Num(float v) {
    std::ostringstream s;
    s << v;
    return s.str();
}
// The result is compared as one string, so the order of the pushes below and the exact wording
// must match the text file.
std::string Describe(const CFilaInteraccion& f) {
    std::vector<std::string> checks;
    if (f.saltaChecks) checks.push_back("none (skip)");
    if (f.distanciaTest) {
        const std::string formas = f.distanciaEjecuta ? "(test, perform)" : "(test)";
        checks.push_back((f.distancia3D ? "3D distance " : "distance ") + formas);
    }
    if (f.compruebaLinea)
        checks.push_back("line " + std::to_string(f.tipoLinea) + (f.elevaObjetivo ? " +15" : ""));
    if (f.orientacion) checks.push_back("facing " + Num(f.arcoOrientacion));
    // This check has no flag of its own: a minimum of zero means there is none.
    if (f.distanciaMinima > 0) checks.push_back("min " + Num(f.distanciaMinima));
    if (f.objetoEnPunto) checks.push_back("object at point");
    if (f.avanza) checks.push_back("advance " + Num(f.distanciaAvance));
    if (f.zonaApunte) checks.push_back("aim zone");
    std::vector<std::string> sw;
    if (f.sw.sinImpacto) sw.push_back("no hit");
    if (f.sw.impacto) sw.push_back("impact");
    if (f.sw.ventana) sw.push_back("window");
    if (f.sw.dummy) sw.push_back("dummy");
    if (f.sw.reset0) sw.push_back("reset 0");
    // The blast type is printed only when its switch is on, so a type stored in a row without the
    // switch is not compared.
    if (f.sw.explosion) sw.push_back("blast " + std::to_string(f.tipoExplosion));
    if (f.sw.efecto) sw.push_back("effect " + std::to_string(f.tipoEfecto));
    if (f.suelo) sw.push_back("floor");
    // An empty list becomes "-", and the separator goes only between items: "min 20" and "aim
    // zone" give "min 20; aim zone".
    auto Junta = [](const std::vector<std::string>& v, const char* sep) {
        std::string r;
        for (const std::string& x : v)
            r += (r.empty() ? "" : sep) + x;
        return r.empty() ? std::string("-") : r;
    };
    // The blast rows raise "EXPL" at the target whatever noise they store.
    const uint32_t ruido = f.sw.explosion && f.sw.ruidoObjetivo ? 0x4558504Cu : f.ruidoObjetivo;
    // A row 3 with reach row 3, cause 4 and nothing else set reads "3 | 3 | 4 | - | - / - | - / -
    // | -".
    return std::to_string(f.fila) + " | " + std::to_string(f.filaAlcance) + " | " + std::to_string(f.causa) +
           " | " + Junta(checks, "; ") + " | " + Cod(f.sonidoFuente) + " / " + Cod(f.ruidoFuente) + " | " +
           Cod(f.sonidoObjetivo) + " / " + Cod(ruido) + " | " + Junta(sw, ", ");
}

TEST(TablaInteracciones, EveryRowMatchesItsText) {
    const std::vector<std::string> lineas = Lineas("interacciones.txt");
    // This has to stop the test on a mismatch, as the loop indexes the lines by row number.
    ASSERT_EQ(lineas.size(), size_t(NUM_INTERACCIONES));
    for (int32_t i = 0; i < NUM_INTERACCIONES; i++) {
        const CFilaInteraccion* f = GetFilaInteraccion(i);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(Describe(*f), lineas[size_t(i)]);
        // Every row plays and raises only what it names, at the level and parameter all rows share.
        EXPECT_EQ(f->sw.sonidoObjetivo, f->sonidoObjetivo != 0) << i;
        EXPECT_EQ(f->parametroSonido, 1) << i;
        EXPECT_EQ(f->elevacion, f->elevaObjetivo ? 15.0f : 0.0f) << i;
    }
    // An index outside the table gives null, so callers must test the pointer before using the
    // row.
    EXPECT_EQ(GetFilaInteraccion(91), nullptr);
    EXPECT_EQ(GetFilaInteraccion(-1), nullptr);
}

} // namespace
