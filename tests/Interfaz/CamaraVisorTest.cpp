// The camera of a picture view: the rectangle limit's clamps and zoom floor, and no NaN from a picture of
// no size or a request that is not a number; the layout table's rectangles; the zoom level lookups.
#include "Interfaz/Visor/CCamaraVisor.h"
#include "Interfaz/Visor/FormatosVisor.h"
#include "Interfaz/Visor/NivelesZoom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

// The visible side is the window divided by the zoom plus half a pixel, hence 800.5 and 600.5 at
// zoom 1. A 2000 wide picture scrolls to 1199.5 at most; a 400 wide one stays at -200.25 whatever
// the push, with equal margins on both sides.
TEST(CamaraVisor, TheRectangleKeepsTheViewInsideThePicture) {
    struct Caso {
        const char* que;
        int32_t W, H;
        float dx, dy;
        float x, y;
    } casos[] = {
        {"scrolls to the right edge at most", 2000, 1000, 5000, 0, 2000 - 800.5f, 0},
        {"and not past the left", 2000, 1000, -5000, -5000, 0, 0},
        {"a narrow picture is centred", 400, 1000, 50, 0, -(800.5f - 400) / 2, 0},
        {"a low picture too", 2000, 500, 0, 30, 0, -(600.5f - 500) / 2},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        CCamaraVisor cam;
        cam.SetVentana(800, 600);
        cam.SetLimiteRect(c.W, c.H);
        cam.Scroll(c.dx, c.dy);
        EXPECT_FLOAT_EQ(cam.GetX(), c.x);
        EXPECT_FLOAT_EQ(cam.GetY(), c.y);
    }
}

TEST(CamaraVisor, ZoomingOutStopsWhereThePictureFillsTheView) {
    CCamaraVisor cam;
    cam.SetVentana(800, 600);
    cam.SetLimiteRect(1600, 1000);
    const float centro[2] = {800, 500};
    cam.SetZoomEnPunto(centro, 0.25f);
    EXPECT_FLOAT_EQ(cam.GetZoom(), 0.6f); // max(800 / 1600, 600 / 1000)
    // At 0.5 the 1000 pixel height would cover only 500 of the window's 600, so the height sets
    // the floor here although the width would still fit.
    EXPECT_FALSE(cam.IsZoomPermitido(0.5f));
    EXPECT_TRUE(cam.IsZoomPermitido(0.6f));
    cam.SetZoomEnPunto(centro, 3.0f);
    EXPECT_FLOAT_EQ(cam.GetZoom(), CCamaraVisor::ZOOM_MAX_2D);
}

// For every picture, window (down to one smaller than a tile) and zoom asked for, and wherever the view
// is scrolled or the window resized to, the visible area stays inside the picture, or is centred on it
// along a side the picture does not fill.
TEST(CamaraVisor, EveryZoomAndWindowSizeKeepsTheViewInsideThePicture) {
    const int32_t cuadros[][2] = {{2000, 1000}, {800, 500}, {400, 300}, {64, 32}};
    const int32_t ventanas[][2] = {{800, 600}, {1024, 768}, {268, 300}, {40, 20}, {1, 1}};
    const float zooms[] = {0.05f, 0.6f, 1.0f, 1.4f, 3.0f};
    const float empujes[][2] = {{1e5f, 1e5f}, {-1e5f, -1e5f}, {1e5f, -1e5f}, {37.0f, -12.0f}};
    // Takes the view's start, its visible length and the picture's side. The slack grows with the
    // side, 2 pixels for 2000, to absorb float rounding after the large pushes. With 800.5 visible
    // over 400 the start must be -200.25, give or take 0.4.
    auto dentro = [](float x, float v, int32_t W) {
        const float holgura = 1e-3f * std::max(1.0f, float(W));
        if (v <= float(W)) return x >= -holgura && x + v <= float(W) + holgura;
        return std::fabs(x + (v - float(W)) / 2) <= holgura;
    };
    for (const auto& c : cuadros)
        for (const auto& v : ventanas)
            for (float z : zooms)
                for (const auto& e : empujes) {
                    SCOPED_TRACE(testing::Message() << c[0] << "x" << c[1] << " window " << v[0] << "x" << v[1]
                                                    << " zoom " << z << " push " << e[0] << "," << e[1]);
                    CCamaraVisor cam;
                    cam.SetVentana(v[0], v[1]);
                    cam.SetLimiteRect(c[0], c[1]);
                    const float centro[2] = {float(c[0]) / 2, float(c[1]) / 2};
                    cam.SetZoomEnPunto(centro, z);
                    // The zoom is read back because the request may be changed. A 400x300 picture
                    // in an 800x600 window asked for 0.6 must come out at 2 or more, but asked for
                    // 1.0 it stays at 1.0 and is centred instead.
                    const float zoom = cam.GetZoom();
                    EXPECT_TRUE(std::isfinite(zoom) && zoom > 0.0f);
                    // Zoomed out, never past where the picture fills the window along its fuller side.
                    if (z < 1.0f)
                        EXPECT_GE(zoom + 1e-6f, std::max({z, float(v[0]) / float(c[0]), float(v[1]) / float(c[1])}));
                    else
                        EXPECT_FLOAT_EQ(zoom, std::min(z, CCamaraVisor::ZOOM_MAX_2D));
                    cam.Scroll(e[0], e[1]);
                    // The half pixel matters when the picture just fills the window: 800 / 2 + 0.5
                    // is 400.5, a little over a 400 wide picture, so the centred branch applies
                    // and expects -0.25.
                    const float vx = float(v[0]) / zoom + 0.5f, vy = float(v[1]) / zoom + 0.5f;
                    EXPECT_TRUE(dentro(cam.GetX(), vx, c[0])) << cam.GetX() << " + " << vx;
                    EXPECT_TRUE(dentro(cam.GetY(), vy, c[1])) << cam.GetY() << " + " << vy;
                    // A layout change gives the view another size: it stays inside.
                    cam.SetVentana(v[1], v[0]);
                    // Width and height trade places, but the zoom read before is used again, so
                    // the expected size relies on the resize leaving the zoom alone.
                    const float wx = float(v[1]) / zoom + 0.5f, wy = float(v[0]) / zoom + 0.5f;
                    EXPECT_TRUE(dentro(cam.GetX(), wx, c[0])) << cam.GetX() << " + " << wx;
                    EXPECT_TRUE(dentro(cam.GetY(), wy, c[1])) << cam.GetY() << " + " << wy;
                }
}

TEST(CamaraVisor, NoSizeOrNoNumberLeavesAFiniteCamera) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    for (int32_t lado : {0, -5}) {
        CCamaraVisor cam;
        cam.SetVentana(800, 600);
        cam.SetLimiteRect(lado, 500);
        // One side of zero or less is enough to drop the limit, even with a valid height of 500.
        // No zoom floor is then worked out from a division by that side.
        EXPECT_EQ(cam.GetTipoLimite(), CCamaraVisor::LIMITE_NINGUNO);
        const float p[2] = {10, 10};
        cam.SetZoom(p, 0.5f);
        cam.SetZoomEnPunto(p, 0.2f);
        cam.Scroll(3, 4);
        // From here each request carries one bad number in a different place: the point, the zoom,
        // the scroll distance and the position.
        const float malos[2] = {nan, 1};
        cam.SetZoom(malos, 1.0f);
        cam.SetZoomEnPunto(p, nan);
        cam.Scroll(inf, 0);
        cam.SetPosicion(nan, 0, 1);
        EXPECT_TRUE(std::isfinite(cam.GetX()) && std::isfinite(cam.GetY()) && std::isfinite(cam.GetZoom()));
        // Zero is finite too, but the visible size divides by the zoom, so it needs its own check.
        EXPECT_GT(cam.GetZoom(), 0.0f);
    }
}

TEST(FormatosVisor, RectanglesAt800x600) {
    using R = std::vector<CRectangulo>;
    // The outer index is the layout and the inner one the view, so the order inside a row counts:
    // layout 7 has its wide lower view first. Thirds are rounded down and the last column takes
    // what is left, 266 + 266 + 268 = 800. Layout 10 has no views.
    const std::vector<R> esperados = {
        {{0, 0, 800, 600}},
        {{0, 0, 400, 600}, {400, 0, 400, 600}},
        {{0, 0, 800, 300}, {0, 300, 800, 300}},
        {{0, 0, 532, 600}, {532, 0, 268, 300}, {532, 300, 268, 300}},
        {{0, 0, 400, 600}, {400, 0, 400, 300}, {400, 300, 400, 300}},
        {{0, 0, 400, 300}, {0, 300, 400, 300}, {400, 0, 400, 600}},
        {{0, 0, 400, 300}, {400, 0, 400, 300}, {0, 300, 400, 300}, {400, 300, 400, 300}},
        {{0, 300, 800, 300}, {0, 0, 266, 300}, {266, 0, 266, 300}, {532, 0, 268, 300}},
        {{0, 300, 400, 300}, {400, 300, 400, 300}, {0, 0, 266, 300}, {266, 0, 266, 300}, {532, 0, 268, 300}},
        {{0, 0, 266, 300},
         {266, 0, 266, 300},
         {532, 0, 268, 300},
         {0, 300, 266, 300},
         {266, 300, 266, 300},
         {532, 300, 268, 300}},
        {},
    };
    // Stops the test on a mismatch, since the loop below would otherwise index past the end of the
    // table.
    ASSERT_EQ(esperados.size(), size_t(NUM_FORMATOS_VISOR));
    for (int32_t f = 0; f < NUM_FORMATOS_VISOR; ++f) {
        SCOPED_TRACE(f);
        ASSERT_EQ(GetNumVistasFormato(f), int32_t(esperados[size_t(f)].size()));
        for (int32_t i = 0; i < GetNumVistasFormato(f); ++i) {
            CRectangulo r;
            ASSERT_TRUE(GetRectFormato(&r, f, i, 800, 600));
            const CRectangulo& e = esperados[size_t(f)][size_t(i)];
            EXPECT_EQ(std::vector<int32_t>({r.x, r.y, r.ancho, r.alto}),
                      std::vector<int32_t>({e.x, e.y, e.ancho, e.alto}))
                << "view " << i;
        }
    }
    CRectangulo r;
    // Another screen size shows that the rectangles are worked out from it: a third of 1024 is
    // 341, two make 682, and the right column gets the remaining 342.
    ASSERT_TRUE(GetRectFormato(&r, 3, 0, 1024, 768));
    EXPECT_EQ(r.ancho, 682);
    ASSERT_TRUE(GetRectFormato(&r, 3, 2, 1024, 768));
    EXPECT_EQ(std::vector<int32_t>({r.x, r.y, r.ancho, r.alto}), std::vector<int32_t>({682, 384, 342, 384}));
    // Layout 11 is one past the last, and layout 0 has only view 0; both are refused rather than
    // given a rectangle.
    EXPECT_FALSE(GetRectFormato(&r, 11, 0, 800, 600));
    EXPECT_FALSE(GetRectFormato(&r, 0, 1, 800, 600));
    EXPECT_EQ(GetNumVistasFormato(-1), 0);
}

TEST(NivelesZoom, Lookups) {
    // Levels are numbered from close to far: 1.4 is level 3, and the neighbours of 1.0 are 3 on
    // the closer side and 5 on the farther.
    EXPECT_EQ(GetNivelExacto(1.4f), 3);
    // A zoom between two levels is not rounded to the nearest one. The same -1 answers when there
    // is no level beyond the closest or farthest zoom.
    EXPECT_EQ(GetNivelExacto(1.3f), -1);
    EXPECT_EQ(GetNivelMasLejos(1.0f), 5);
    EXPECT_EQ(GetNivelMasCerca(1.0f), 3);
    EXPECT_EQ(GetNivelMasCerca(4.0f), -1);
    EXPECT_EQ(GetNivelMasLejos(0.17f), -1);
    // Level 10 gives a factor of 0, which cannot serve as a zoom because sizes are divided by it.
    EXPECT_EQ(GetFactorZoom(10), 0.0f);
}
