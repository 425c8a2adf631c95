// Colour curves and tints.
#include <gtest/gtest.h>

#include "EngineGrafico/Libreria/D3D/CCurvasColor.h"

// The first constructor value is a channel mask and the second the number of points. Between
// points the output is interpolated, 64 / 128 x 255 = 127.5; past the last point the input comes
// back unchanged. 128 itself still counts as inside, so it gives 255.
TEST(D3DCurvasColor, UnaCurvaUneSusPuntosYDejaPasarLoQueQuedaFuera) {
    CCurvaColor c{7, 2, {{0, 0}, {128, 255}}};
    EXPECT_FLOAT_EQ(127.5f, c.Evaluate(64));
    EXPECT_FLOAT_EQ(200.0f, c.Evaluate(200));
    EXPECT_FLOAT_EQ(255.0f, c.Evaluate(128));
    CCurvaColor vertical{7, 2, {{10, 0}, {10, 90}}};
    EXPECT_FLOAT_EQ(90.0f, vertical.Evaluate(5)); // equal inputs: no division by zero
}

TEST(D3DCurvasColor, ApplyPorTipos) {
    struct Caso {
        int32_t tipo;
        int32_t entrada[3];
        float factor;
        int32_t salida[3];
    };
    // Under a pure red tint the double type keeps both white and black, so only mid tones take the
    // hue. Type 9 leaves the colour alone.
    const Caso casos[] = {
        {CCurvasColor::TINTE_DOBLE, {255, 255, 255}, 1.0f, {255, 255, 255}},
        {CCurvasColor::TINTE_DOBLE, {0, 0, 0}, 1.0f, {0, 0, 0}},
        {CCurvasColor::TINTE_DOBLE, {85, 85, 85}, 1.0f, {170, 0, 0}}, // s = 2/3 scales the tint
        {CCurvasColor::TINTE, {255, 0, 0}, 3.0f, {255, 0, 0}},        // 255 x 1/3 x 3, capped
        {9, {1, 2, 3}, 1.0f, {1, 2, 3}},
    };
    for (const Caso& c : casos) {
        CCurvasColor t;
        t.InitTinte(255, 0, 0, c.tipo);
        // Apply rewrites its arguments in place, so each case works on copies.
        int32_t r = c.entrada[0], g = c.entrada[1], b = c.entrada[2];
        t.Apply(r, g, b, c.factor);
        EXPECT_EQ(c.salida[0], r) << c.tipo;
        EXPECT_EQ(c.salida[1], g) << c.tipo;
        EXPECT_EQ(c.salida[2], b) << c.tipo;
    }

    CCurvasColor curvas;
    curvas.InitCurvas(1, CCurvasColor::CURVAS);
    ASSERT_EQ(1u, curvas.m_numCurvas);
    curvas.m_curvas[0] = CCurvaColor{1, 2, {{0, 0}, {128, 255}}}; // red only
    int32_t r = 64, g = 64, b = 64;
    // The factor multiplies the curve's result, 127.5 x 2 = 255; green, outside the mask, is
    // neither curved nor scaled.
    curvas.Apply(r, g, b, 2.0f);
    EXPECT_EQ(255, r);
    EXPECT_EQ(64, g);
    curvas.InitCurvas(1, CCurvasColor::GRIS_CURVAS);
    curvas.m_curvas[0] = CCurvaColor{4, 2, {{0, 0}, {128, 255}}}; // blue only, after the grey
    r = 30, g = 60, b = 90;
    // The grey is the mean, 60; blue then becomes 60 x 255 / 128 = 119.5, cut to 119.
    curvas.Apply(r, g, b, 1.0f);
    EXPECT_EQ(60, r);
    EXPECT_EQ(119, b);
    // Zero curves is still a valid, created state.
    curvas.InitCurvas(0, CCurvasColor::CURVAS);
    EXPECT_TRUE(curvas.m_creado);
    EXPECT_EQ(0u, curvas.m_numCurvas);
}
