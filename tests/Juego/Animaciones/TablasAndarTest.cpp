// The walk variations, the ranks and the movement-state rows.
#include <gtest/gtest.h>

#include "Juego/Animaciones/TablaEstadosMovimiento.h"
#include "Juego/Animaciones/VariacionesAndar.h"

namespace {

// The lookup ignores case. Unknown, empty and null names all give 0, which is also a usable
// variation, so a caller cannot tell a misspelt name from the normal walk.
TEST(VariacionesAndar, NamesAndKinds) {
    EXPECT_EQ(FindVariacionAndar("variacion_andar_marcial"), 7);
    EXPECT_EQ(FindVariacionAndar("NO_EXISTE"), 0);
    EXPECT_EQ(FindVariacionAndar(""), 0);
    EXPECT_EQ(FindVariacionAndar(nullptr), 0);
    const int32_t normal[7] = {GetAvanceVariacion(0),       GetCorrerVariacion(0),
                               GetQuietoVariacion(0),       GetGiroAndar90Variacion(0),
                               GetGiroAndar180Variacion(0), GetGiroQuieto90Variacion(0),
                               GetGiroQuieto180Variacion(0)};
    // Compared as vectors so that a failure prints the whole row of variation 0.
    EXPECT_EQ(std::vector<int32_t>(normal, normal + 7), (std::vector<int32_t>{1, 22, 1, 5, 6, 1, 2}));
    EXPECT_EQ(GetAvanceVariacion(10), 71);
    EXPECT_EQ(GetCorrerVariacion(9), 66);
    EXPECT_EQ(GetQuietoVariacion(8), 36);
    EXPECT_EQ(GetGiroAndar180Variacion(6), 31);
}

// The cases sit on both sides of a step: 2 and 3, 5 and 6, 47 and 48. Scores below zero stay at
// rank 0 and large ones stop at 10.
TEST(VariacionesAndar, RanksByScore) {
    const std::pair<int32_t, int32_t> casos[] = {{-5, 0}, {2, 0},  {3, 1},   {5, 1},
                                                 {6, 2},  {47, 9}, {48, 10}, {1000, 10}};
    for (auto [puntos, rango] : casos)
        EXPECT_EQ(GetRango(puntos), rango) << puntos;
    EXPECT_EQ(GetCodigoTextoRango(0), 0x52303030u);
    // The last byte goes from 0x30 to 0x32 between ranks 0 and 1, so a code cannot be computed by
    // adding the rank to the first one. Rank 11 is past the end and gives 0.
    EXPECT_EQ(GetCodigoTextoRango(1), 0x52303032u);
    EXPECT_EQ(GetCodigoTextoRango(11), 0u);
}

// The same index means different states by column: 5 gives 43 for starting to move and 10 for
// moving. Index 0 is a valid row too.
TEST(EstadosMovimiento, RowsByColumn) {
    EXPECT_EQ(GetEstadoInicioMovimiento(5), 43);
    EXPECT_EQ(GetEstadoMovimiento(5), 10);
    EXPECT_EQ(GetEstadoGiro(3), 5);
    EXPECT_EQ(GetEstadoGiroGrande(4), 19);
    EXPECT_EQ(GetEstadoInicioMovimiento(0), 16);
}

} // namespace
