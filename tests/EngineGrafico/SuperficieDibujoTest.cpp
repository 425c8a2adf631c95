// Drawing surfaces: clip set-up, clipping of rectangles, outcodes and the colour helpers.
#include <gtest/gtest.h>

#include "EngineGrafico/Libreria/CBufferPixels.h"
#include "EngineGrafico/Libreria/CSuperficieDibujo.h"

TEST(SuperficieDibujo, ClipsRectanglesToTheBufferAndToSubSurfaces) {
    CBufferMemoria16 buffer;
    ASSERT_EQ(buffer.Create(640, 480), 0);
    CSuperficieDibujo s;
    s.SetBuffer(&buffer);
    CRectangulo dst;
    int32_t off[2];
    // The rectangle spans x -10..20 and y -5..15, so 20 x 15 remains; off receives the columns and
    // rows cut from the left and top.
    ASSERT_TRUE(s.ClipRect(dst, off, {-10, -5, 30, 20}));
    EXPECT_EQ(dst.x, 0);
    EXPECT_EQ(dst.ancho, 20);
    EXPECT_EQ(dst.alto, 15);
    EXPECT_EQ(off[0], 10);
    EXPECT_EQ(off[1], 5);
    EXPECT_FALSE(s.ClipRect(dst, off, {640, 0, 10, 10}));

    CSuperficieDibujo sub, subsub, fuera;
    sub.SetSubSuperficie(s, {100, 50, 200, 100});
    // x runs 80..130 and is cut at the parent's left edge, 100, leaving 30; y runs 60..560 and is
    // cut at the parent's bottom, 150, leaving 90.
    subsub.SetSubSuperficie(sub, {-20, 10, 50, 500});
    EXPECT_EQ(subsub.GetClip().x, 100);
    EXPECT_EQ(subsub.GetClip().y, 60);
    EXPECT_EQ(subsub.GetClip().ancho, 30);
    EXPECT_EQ(subsub.GetClip().alto, 90);
    // Coordinates count from the clipped corner, x 100, not from the requested 80: 100 + 5 = 105,
    // with 25 columns left up to 130.
    ASSERT_TRUE(subsub.ClipRect(dst, off, {5, 5, 1000, 1000}));
    EXPECT_EQ(dst.x, 105);
    EXPECT_EQ(dst.ancho, 25);
    fuera.SetSubSuperficie(s, {700, 0, 50, 50});
    EXPECT_EQ(fuera.GetClip().ancho, 0);
    EXPECT_FALSE(fuera.ClipRect(dst, off, {0, 0, 10, 10}));

    CSuperficieDibujo r;
    r.SetBufferRect(&buffer, {-30, 470, 100, 100});
    EXPECT_EQ(r.GetClip().ancho, 70);
    EXPECT_EQ(r.GetClip().alto, 10);
    // Being left of the clip and below it sets two bits, 8 + 1.
    EXPECT_EQ(s.GetCodigoRecorte(-1, 480), 9);
    EXPECT_EQ(s.GetCodigoRecorte(639, 0), 0);
}

TEST(SuperficieDibujo, ColourAndVectorHelpers) {
    // Components keep their low byte instead of saturating: 256 becomes 0 and alpha 0x1ff becomes
    // 0xff.
    EXPECT_EQ(GetColorARGB(256, 0x12, 0x34, 0x1ff), 0xff001234u);
    EXPECT_EQ(GetColorABGR(0x123456, 0xff), 0xff563412u);
    float v[3] = {1, 2, 3};
    EXPECT_FLOAT_EQ(GetModuloCuadrado(v), 14.0f);
    // 2s + t = 5, s + 3t = 5 gives s = 2.
    EXPECT_FLOAT_EQ(GetSolucionCramer(2, 1, 1, 3, 5, 5), 2.0f);
    EXPECT_EQ(GetSolucionCramer(1, 2, 2, 4, 1, 1), 0.0f); // parallel lines: no division by zero
}
