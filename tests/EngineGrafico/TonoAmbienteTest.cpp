// The ambient tone's table is built from what each kind of curve depends on: it must still be every
// colour through the curve, one by one.
#include "EngineGrafico/Libreria/D3D/CCurvasColor.h"
#include "EngineGrafico/Libreria/TonoAmbiente.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

uint16_t UnoAUno(const CCurvasColor& curva, uint16_t c) {
    const uint32_t r5 = c >> 11, g6 = (c >> 5) & 63, b5 = c & 31;
    int32_t r = int32_t(r5 << 3 | r5 >> 2), g = int32_t(g6 << 2 | g6 >> 4), b = int32_t(b5 << 3 | b5 >> 2);
    curva.Apply(r, g, b, 1.0f);
    auto byte = [](int32_t v) { return uint32_t(std::clamp(v, 0, 255)); };
    return uint16_t((byte(r) >> 3) << 11 | (byte(g) >> 2) << 5 | byte(b) >> 3);
}

TEST(TonoAmbiente, TableIsEveryColourThroughTheCurve) {
    for (int32_t tipo : {int32_t(CCurvasColor::CURVAS), int32_t(CCurvasColor::GRIS_CURVAS),
                         int32_t(CCurvasColor::TINTE_DOBLE), int32_t(CCurvasColor::TINTE), 7}) {
        CCurvasColor curva;
        if (tipo == CCurvasColor::TINTE_DOBLE || tipo == CCurvasColor::TINTE) {
            curva.InitTinte(200, 90, 17, tipo);
        } else {
            // A channel through two curves, one through a step, one untouched.
            curva.InitCurvas(3, tipo);
            ASSERT_EQ(curva.m_numCurvas, 3u);
            curva.m_curvas[0] = {0b011, 3, {{0, 20}, {128, 60}, {255, 240}}};
            curva.m_curvas[1] = {0b001, 4, {{0, 255}, {40, 200}, {41, 10}, {255, 0}}};
            curva.m_curvas[2] = {0b000, 2, {{0, 0}, {255, 255}}};
        }
        SetTonoAmbiente(&curva);
        int32_t distintos = 0;
        for (uint32_t c = 0; c < 65536; ++c) {
            ASSERT_EQ(Tona565(uint16_t(c)), UnoAUno(curva, uint16_t(c))) << "tipo " << tipo << " color " << c;
            distintos += Tona565(uint16_t(c)) != c;
        }
        if (tipo != 7) {
            EXPECT_GT(distintos, 1000) << tipo;
        }
        SetTonoAmbiente(nullptr);
    }
}

} // namespace
