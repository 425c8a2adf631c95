// The range table against its expectation file, the network column, and the unit link.
#include "Juego/UtilesCompor/Unidad/AlcancesPersonaje.h"

#include "tests/Juego/UtilesCompor/TablasEsperadas.h"

#include <gtest/gtest.h>

using namespace prueba;

// Each file row holds one range per character plus a network column. With the network flag set,
// every character must get that one shared value, whatever its own column says.
TEST(Alcances, TableMatchesExpectationFile) {
    const auto filas = LeeTabla("alcances.txt");
    ASSERT_EQ(filas.size(), size_t(NUM_FILAS_ALCANCE));
    for (int32_t f = 0; f < NUM_FILAS_ALCANCE; ++f) {
        ASSERT_EQ(filas[size_t(f)].size(), size_t(NUM_COLUMNAS_ALCANCE));
        for (int32_t p = 0; p < NUM_PERSONAJES; ++p)
            EXPECT_EQ(GetAlcanceTabla(f, p, false), std::stof(filas[size_t(f)][size_t(p)])) << f << "," << p;
        for (int32_t p = 0; p < NUM_PERSONAJES; ++p)
            EXPECT_EQ(GetAlcanceTabla(f, p, true), std::stof(filas[size_t(f)][COLUMNA_ALCANCE_RED])) << f;
    }
}

TEST(Alcances, GettersReadTheirRowsOutsideNetworkGames) {
    EXPECT_EQ(GetAlcancePistola(PJ_RATERO), 125);
    // The same character reaches 125 in the normal column and 250 in the network one.
    EXPECT_EQ(GetAlcanceTabla(ALC_PISTOLA, PJ_RATERO, true), 250);
    EXPECT_EQ(GetAlcanceMetrallon(PJ_TURVANO), 500);
    EXPECT_EQ(GetAlcanceMetrallon(PJ_ESPIA), 0);
    // A weapon with range 0 for a character outside network games still gets the shared network
    // range.
    EXPECT_EQ(GetAlcanceTabla(ALC_METRALLON, PJ_ESPIA, true), 500);
    EXPECT_EQ(GetAlcanceSubfusil(PJ_OTRO), 331);
    EXPECT_EQ(GetAlcanceRifleFranco(PJ_CHUSMA), 1035);
    // Outside the table nothing is reached, rather than another row read.
    EXPECT_EQ(GetAlcancePistola(10), 0);
    EXPECT_EQ(GetAlcancePistola(-1), 0);
    EXPECT_EQ(GetAlcance(NUM_FILAS_ALCANCE, 0), 0);
}

TEST(EnlaceBicho, HoldsAtMostOneTarget) {
    CEnlaceBicho e;
    EXPECT_FALSE(e.IsUsado());
    // Made-up addresses, good only for comparison: the link stores and returns pointers here, and
    // dereferencing one would crash.
    auto* objeto = reinterpret_cast<CObjetoVolumen*>(0x10);
    auto* bicho = reinterpret_cast<CBicho*>(0x20);
    e.SetObjeto(objeto);
    EXPECT_TRUE(e.IsObjeto());
    // IsSet stays false while an object is held, so use IsUsado to ask whether the link holds
    // anything.
    EXPECT_FALSE(e.IsSet());
    // Setting a unit drops the object without a Clear in between.
    e.SetBicho(bicho);
    EXPECT_FALSE(e.IsObjeto());
    EXPECT_EQ(e.GetBicho(), bicho);
    EXPECT_EQ(e.GetDato(), nullptr);
    e.Clear();
    EXPECT_FALSE(e.IsUsado());
}
