// 2D primitives of the drawing surface on both paths, checked against a plain per-channel model of their
// blend arithmetic over a table of primitives, modes and clip positions.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Dibujo2DPrueba.h"
#include "EngineGrafico/Libreria/CBufferPixels.h"
#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "EngineGrafico/Libreria/Dibujo2D/Primitivas2D.h"
#include "ReferenciaRGB565.h"

namespace {

// The blend written channel by channel: copy, halves, saturated sum, colour minus pixel floored at 0.
uint16_t Modelo(uint16_t c, uint16_t p, int32_t modo) {
    // Only the low four bits pick the blend, so 0x15 is the sum like 5, while 0, 2, 6 and 9 fall
    // to the default subtraction. Argument order matters there: the colour comes first, so a black
    // pixel yields the colour itself and a pixel equal to the colour yields 0.
    switch (modo & 15) {
    case 1:
        return c;
    case 3:
        return ref::MediaRapida(p, c);
    case 5:
        return ref::Suma(p, c);
    default:
        return ref::Resta(c, p);
    }
}

// The pattern depends on the coordinates alone, so a check can recompute what a pixel held before
// drawing instead of keeping a copy. The shift applies to the whole product, and the cast then
// keeps its low 16 bits.
uint16_t Fondo(int x, int y) {
    return uint16_t((x * 2731 + y * 977) * 40503u >> 3);
}

// A small canvas whose drawing window is smaller than its buffer. Window s starts at buffer pixel
// (3, 2) and spans 16 x 10, so it ends at column 18 and row 11. The margin left on each side holds
// the background pattern, and a write that escapes the clip shows up there instead of landing
// outside the memory.
struct Lienzo {
    static constexpr int W = 24, H = 16;
    // Declared before the surfaces that are given its address, so it is destroyed after them.
    CBufferMemoria16 buffer;
    CSuperficieDibujo raiz, s;
    Lienzo() {
        buffer.Create(W, H);
        raiz.SetBuffer(&buffer);
        s.SetSubSuperficie(raiz, {3, 2, 16, 10});
        Rellena();
    }
    // The pitch is in bytes, so the row offset is added to the byte pointer before the cast to
    // 16-bit pixels. The lock is released before returning, as the drawing calls run between this
    // and the later reads.
    void Rellena() {
        CDescriptorBuffer* d = nullptr;
        buffer.Lock(&d);
        for (int y = 0; y < H; y++)
            for (int x = 0; x < W; x++)
                reinterpret_cast<uint16_t*>(d->bits + y * d->pitch)[x] = Fondo(x, y);
        buffer.Unlock(&d);
    }
    // Takes buffer coordinates, not window ones: callers add 3 to x and 2 to y themselves. Each
    // call makes its own lock and unlock pair, so it must not be called while the caller holds a
    // lock of its own.
    uint16_t Pixel(int x, int y) {
        CDescriptorBuffer* d = nullptr;
        buffer.Lock(&d);
        uint16_t v = reinterpret_cast<uint16_t*>(d->bits + y * d->pitch)[x];
        buffer.Unlock(&d);
        return v;
    }
    // Every buffer pixel equals the model: covered local points get the blend, the rest the background.
    void Compara(const std::set<std::pair<int, int>>& cubiertos, uint16_t c, int32_t modo, const char* que) {
        // The scan covers the margin too, so pixels outside the window are held to the background.
        // Subtracting (3, 2) turns a buffer position into the window coordinates used by the set:
        // buffer (3, 2) is looked up as (0, 0). A failed ASSERT leaves only this function, so a
        // caller that must stop has to test HasFatalFailure.
        for (int y = 0; y < H; y++)
            for (int x = 0; x < W; x++) {
                bool dentro = cubiertos.count({x - 3, y - 2}) != 0;
                uint16_t esperado = dentro ? Modelo(c, Fondo(x, y), modo) : Fondo(x, y);
                ASSERT_EQ(Pixel(x, y), esperado) << que << " modo " << modo << " en " << x << "," << y;
            }
    }
};

// Local points inside the 16 x 10 clip rectangle.
std::set<std::pair<int, int>> Rect(int x, int y, int w, int h) {
    // The far edges are exclusive and points outside the window are dropped, so callers pass the
    // unclipped shape. Rect(-3, -2, 6, 5) spans columns -3 to 2 and rows -2 to 2, and keeps the 9
    // points from (0, 0) to (2, 2).
    std::set<std::pair<int, int>> r;
    for (int j = y; j < y + h; j++)
        for (int i = x; i < x + w; i++)
            if (i >= 0 && i < 16 && j >= 0 && j < 10) r.insert({i, j});
    return r;
}

// Selects the software path for the tests built on it. The switch is a static of the surface
// class, so it outlives a test; TearDown turns acceleration on again, and GoogleTest runs it even
// after a failed ASSERT.
class Primitivas2D : public ::testing::Test {
protected:
    void SetUp() override { CSuperficieDibujo::SetAceleracion2D(false); }
    void TearDown() override { CSuperficieDibujo::SetAceleracion2D(true); }
};

TEST_F(Primitivas2D, SoftwareFillsAndRunsMatchThePerChannelModel) {
    // The colours push the channels to different limits: all full, the top bit alone in each (16,
    // 32, 16), red and blue full with green empty, and green full alone.
    const uint16_t colores[] = {0xffff, 0x8410, 0xf81f, 0x07e0};
    const int32_t modos[] = {0, 1, 2, 3, 4, 5, 6, 7, 9, 0x15};
    // Each row pairs a call with the window points it may change. A negative run length goes
    // backwards and still leaves out its far end: start 10 with length -3 covers columns 7 to 9,
    // not 10.
    struct Forma {
        const char* nombre;
        std::function<void(CSuperficieDibujo&, uint32_t, int32_t)> dibuja;
        std::set<std::pair<int, int>> cubiertos;
    } formas[] = {
        {"dentro",
         [](auto& s, uint32_t c, int32_t m) {
             s.FillRect({2, 3, 5, 4}, c, m);
         },
         Rect(2, 3, 5, 4)},
        {"arriba izq",
         [](auto& s, uint32_t c, int32_t m) {
             s.FillRect({-3, -2, 6, 5}, c, m);
         },
         Rect(-3, -2, 6, 5)},
        {"abajo der",
         [](auto& s, uint32_t c, int32_t m) {
             s.FillRect({13, 8, 9, 9}, c, m);
         },
         Rect(13, 8, 9, 9)},
        {"fuera",
         [](auto& s, uint32_t c, int32_t m) {
             // Column 16 is the first one past the window yet maps to buffer column 19, which
             // exists, so a fill that ignored the clip would be seen by the comparison.
             s.FillRect({16, 0, 4, 4}, c, m);
         },
         {}},
        {"vacio",
         [](auto& s, uint32_t c, int32_t m) {
             s.FillRect({2, 2, 0, 4}, c, m);
         },
         {}},
        {"fuera de rect",
         [](auto& s, uint32_t c, int32_t m) {
             s.FillFueraRect({4, 3, 6, 4}, c, m);
         },
         [] {
             // The expected set is the window less the hole, 160 - 24 = 136 points. The model
             // blends each one once, so strips that overlapped at the corners would fail in the
             // modes where a second blend changes the result.
             auto todo = Rect(0, 0, 16, 10);
             for (auto p : Rect(4, 3, 6, 4))
                 todo.erase(p);
             return todo;
         }()},
        {"fuera de rect cubre",
         [](auto& s, uint32_t c, int32_t m) {
             // The hole contains the whole window, so nothing is left to paint. The next row is
             // the opposite case: a hole that misses the window leaves all of it to be filled.
             s.FillFueraRect({-1, -1, 20, 20}, c, m);
         },
         {}},
        {"fuera de rect lejos",
         [](auto& s, uint32_t c, int32_t m) {
             s.FillFueraRect({40, 40, 2, 2}, c, m);
         },
         Rect(0, 0, 16, 10)},
        {"linea h", [](auto& s, uint32_t c, int32_t m) { s.DrawLineaH(10, 4, 3, c, m); }, Rect(10, 4, 3, 1)},
        {"linea h atras", [](auto& s, uint32_t c, int32_t m) { s.DrawLineaH(10, 4, -3, c, m); },
         Rect(7, 4, 3, 1)},
        {"linea h cortada", [](auto& s, uint32_t c, int32_t m) { s.DrawLineaH(-5, 9, 30, c, m); },
         Rect(0, 9, 16, 1)},
        {"linea h fuera", [](auto& s, uint32_t c, int32_t m) { s.DrawLineaH(0, 10, 5, c, m); }, {}},
        {"linea v", [](auto& s, uint32_t c, int32_t m) { s.DrawLineaV(15, -2, 5, c, m); }, Rect(15, 0, 1, 3)},
        {"pixel", [](auto& s, uint32_t c, int32_t m) { s.DrawPixel(0, 0, c, m); }, Rect(0, 0, 1, 1)},
        {"pixel fuera",
         [](auto& s, uint32_t c, int32_t m) {
             s.DrawPixel(16, 0, c, m);
             s.DrawPixel(0, -1, c, m);
         },
         {}},
        {"marco",
         [](auto& s, uint32_t c, int32_t m) {
             s.DrawMarco({1, 1, 4, 3}, c, m);
         },
         [] {
             // A 4 x 3 outline is its 12 points less the two inner ones, leaving 10. The corners
             // belong to two sides but are expected to be blended once, unlike on the device path
             // below.
             auto r = Rect(1, 1, 4, 3);
             r.erase({2, 2});
             r.erase({3, 2});
             return r;
         }()},
    };
    for (const Forma& f : formas)
        for (int32_t modo : modos)
            for (uint16_t c : colores) {
                // A fresh canvas for each combination keeps one blend from becoming the background
                // of the next.
                Lienzo l;
                // The colour is passed with its top byte set while the model gets the 16-bit value
                // alone, so the software path has to ignore the upper bits.
                f.dibuja(l.s, 0xab000000u | c, modo);
                l.Compara(f.cubiertos, c, modo, f.nombre);
                // Stops at the first wrong combination, since the ASSERT inside Compara cannot end
                // this test by itself.
                if (HasFatalFailure()) return;
            }
}

// The colour is the first argument and the pixel the second, which the subtraction shows: 0xffff
// over a black pixel stays 0xffff. In the last case blue is 31 + 1 = 32, which is bit 0x0020; the
// result holds that bit together with a full blue of 0x001f, giving 0x003f.
TEST_F(Primitivas2D, BlendEdgesOfTheFormulas) {
    EXPECT_EQ(GetMezclaPrimitiva(0x1234, 0xffff, 5), 0xffff);
    EXPECT_EQ(GetMezclaPrimitiva(0xffff, 0x0000, 2), 0xffff);
    EXPECT_EQ(GetMezclaPrimitiva(0xffff, 0xffff, 2), 0x0000);
    EXPECT_EQ(GetMezclaPrimitiva(0x001f, 0x0001, 5), 0x003f); // blue carries into green's lowest bit
}

// Rows long enough for the vector blocks, at every start alignment and with every tail length, over random
// pixels: each pixel is the model's blend of the colour and what lay there.
TEST_F(Primitivas2D, WideFillsMatchTheModelAtEveryAlignmentAndTail) {
    constexpr int W = 61, H = 3;
    uint32_t semilla = 777;
    // A fixed seed makes a failure repeatable, and unsigned arithmetic makes the overflow a
    // defined wrap. The shift drops the lowest bits, which repeat with short periods in a
    // generator of this kind. The state runs on, so successive buffers get different pixels.
    auto azar = [&] { return uint16_t((semilla = semilla * 1103515245u + 12345u) >> 9); };
    for (int32_t modo : {2, 3, 5, 6})
        for (uint16_t c : {uint16_t(0x8410), uint16_t(0xffff), azar()})
            for (int x0 = 0; x0 < 9; x0++) {
                CBufferMemoria16 buffer;
                ASSERT_EQ(buffer.Create(W, H), 0);
                CDescriptorBuffer* d = nullptr;
                ASSERT_EQ(buffer.Lock(&d), 0);
                // Random pixels cannot be recomputed as Fondo can, so the values written are kept
                // for the comparison after the fill.
                std::vector<uint16_t> antes(size_t(W) * H);
                for (int y = 0; y < H; y++)
                    for (int x = 0; x < W; x++)
                        reinterpret_cast<uint16_t*>(d->bits + y * d->pitch)[x] = antes[size_t(y * W + x)] =
                            azar();
                buffer.Unlock(&d);
                CSuperficieDibujo s;
                s.SetBuffer(&buffer);
                // The term (x0 * 5) % 9 takes each value from 0 to 8 once as x0 runs, so the gap
                // left at the right end varies apart from the start. For x0 = 3 the gap is 6 and
                // the width 52: columns 3 to 54 are filled and 55 to 60 must stay as they were.
                const int ancho = W - x0 - (x0 * 5) % 9;
                // Only the middle row is filled; rows 0 and 2 are there to show a write that
                // strays to a neighbouring row.
                s.FillRect({x0, 1, ancho, 1}, c, modo);
                ASSERT_EQ(buffer.Lock(&d), 0);
                for (int y = 0; y < H; y++)
                    for (int x = 0; x < W; x++) {
                        const uint16_t v = antes[size_t(y * W + x)];
                        const bool dentro = y == 1 && x >= x0 && x < x0 + ancho;
                        // EXPECT lets the loop run on to the Unlock below, where an ASSERT would
                        // return with the buffer still locked. That is also why the check after it
                        // uses HasFailure, which counts non-fatal failures.
                        EXPECT_EQ(reinterpret_cast<uint16_t*>(d->bits + y * d->pitch)[x],
                                  dentro ? Modelo(c, v, modo) : v)
                            << "mode " << modo << " colour " << c << " start " << x0 << " pixel " << x;
                    }
                buffer.Unlock(&d);
                if (HasFailure()) return;
            }
}

TEST_F(Primitivas2D, SoftwareLinesSetThePlainColourAndLeaveTheEndOut) {
    // The second point is excluded: (0, 0) to (3, 3) sets three pixels, and a line whose ends
    // coincide sets none. The line from (-5, 1) to (-1, 8) lies wholly left of the window.
    struct Caso {
        int x1, y1, x2, y2;
        std::set<std::pair<int, int>> cubiertos;
    } casos[] = {
        {0, 0, 10, 0, Rect(0, 0, 10, 1)},
        {3, 3, 3, 3, {}},
        {-5, 1, -1, 8, {}},
        {2, 0, 2, 4, Rect(2, 0, 1, 4)},
        {0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}}},
        {-4, 2, 40, 2, Rect(0, 2, 16, 1)},      // cut on both sides, the end one past the last pixel
        {5, 5, 5, 100000000, Rect(5, 5, 1, 5)}, // far ends are cut without overflow
    };
    for (const Caso& k : casos) {
        Lienzo l;
        l.s.DrawLinea(k.x1, k.y1, k.x2, k.y2, 0x07e0, 5);
        // Mode 5 is not applied to lines: the model is the plain copy.
        l.Compara(k.cubiertos, 0x07e0, 1, "linea");
    }
}

TEST_F(Primitivas2D, EllipseSegmentsFollowTheLargerRadius) {
    // The sign of a radius does not count and the larger one decides: -10 with 150 gives 12,
    // between the 10 of a small circle and the 14 of a radius of 200.
    EXPECT_EQ(GetSegmentosElipse(3, 3), 10);
    EXPECT_EQ(GetSegmentosElipse(200, 10), 14);
    EXPECT_EQ(GetSegmentosElipse(-10, 150), 12);
    Lienzo l;
    l.s.DrawElipse(8, 5, 3, 2, 0, 0xffff, 1);
    // Height 0: both axis ends are single pixels, and the outline stays within the radii.
    EXPECT_EQ(l.Pixel(3 + 5, 2 + 5), 0xffff);
    EXPECT_EQ(l.Pixel(3 + 11, 2 + 5), 0xffff);
    // Background pixels that happen to be white are skipped, as they say nothing about the
    // outline. The centre (8, 5) is at buffer (11, 7), hence the offsets taken from x and y.
    for (int y = 0; y < Lienzo::H; y++)
        for (int x = 0; x < Lienzo::W; x++)
            if (l.Pixel(x, y) == 0xffff && Fondo(x, y) != 0xffff) {
                EXPECT_LE(std::abs(x - 3 - 8), 3);
                EXPECT_LE(std::abs(y - 2 - 5), 2);
            }
    Lienzo otro;
    otro.s.DrawElipse(-10, 5, 3, 2, 4, 0xffff, 1); // wholly left of the surface
    // With an empty set no point asks for the blend, so the colour and mode given here have no
    // effect.
    otro.Compara({}, 0, 1, "elipse fuera");
}

// The device path: vertices through the device with the mode's block, unclipped.
class Primitivas2DDispositivo : public Dibujo2DPrueba {};

TEST_F(Primitivas2DDispositivo, FillsUseTheModesBlockAndAlphaAndAreNotClipped) {
    CSuperficieDibujo::SetAceleracion2D(true);
    CBufferMemoria16 buffer;
    buffer.Create(kLado, kLado);
    CSuperficieDibujo raiz, s;
    raiz.SetBuffer(&buffer);
    s.SetSubSuperficie(raiz, {10, 10, 20, 20});
    const uint32_t fondo = 0xff204080;
    const uint32_t color = 0x40f0c010;
    // Mode 3 blends at a fixed alpha of 0x80 whatever the colour carries, while 6 uses the
    // colour's own 0x40. Mode 2, a subtraction in software, is an opaque copy here, and 0x21 acts
    // as mode 1 because of its low four bits.
    struct Caso {
        int32_t modo;
        int32_t bloque;
        uint32_t alfa; // of the colour drawn
        int tipo;      // 0 opaque, 1 blended, 2 added
    } casos[] = {{1, 33, 0x40, 0}, {3, 34, 0x80, 1}, {5, 35, 0x40, 2},
                 {6, 34, 0x40, 1}, {2, 33, 0x40, 0}, {0x21, 33, 0x40, 0}};
    auto canal = [](uint32_t argb, int k) { return int(argb >> (16 - 8 * k) & 255); };
    for (const Caso& k : casos) {
        // The log and the current state are read before Termina, the pixels after it; the test
        // below keeps the same order.
        Empieza(fondo);
        s.FillRect({-5, -5, 30, 8}, color, k.modo);
        EXPECT_EQ(CDispositivoD3D::GetEstadoActual(), k.bloque) << k.modo;
        ASSERT_EQ(Dev()->GetRegistro().size(), 1u);
        EXPECT_EQ(Dev()->GetRegistro()[0].tipo, d3d::D3DPT_TRIANGLESTRIP);
        EXPECT_EQ(Dev()->GetRegistro()[0].numPrimitivas, 2u);
        Termina();
        // Inside: (5..34, 5..12) of the back buffer, the clip rectangle not applied.
        uint32_t esperado = 0;
        // Red as an example, 240 over 32: mode 6 gives (240 * 64 + 32 * 191) / 255 = 84, mode 3
        // with alpha 128 gives 136, and mode 5 gives 32 + 60 = 92.
        for (int c = 0; c < 3; c++) {
            int f = canal(fondo, c), v = canal(color, c), a = int(k.alfa);
            int r = k.tipo == 0   ? v
                    : k.tipo == 1 ? (v * a + f * (255 - a)) / 255
                                  : std::min(255, f + v * a / 255);
            esperado |= uint32_t(r) << (16 - 8 * c);
        }
        // Back buffer (6, 6) is window point (-4, -4), which a clipped fill would leave as
        // background; (6, 20) lies below the rectangle. Green is allowed two steps because it has
        // six bits, so its steps are half the size of those of red and blue.
        uint16_t e = RGB565(esperado), p = Pixel(6, 6);
        EXPECT_NEAR(p >> 11, e >> 11, 1) << k.modo;
        EXPECT_NEAR(p >> 5 & 63, e >> 5 & 63, 2) << k.modo;
        EXPECT_NEAR(p & 31, e & 31, 1) << k.modo;
        EXPECT_EQ(Pixel(6, 20), RGB565(fondo)) << k.modo;
    }
    Empieza(fondo);
    s.FillRect({0, 0, 0, 5}, color, 1);
    s.DrawLineaH(0, 0, 5, color, 1);
    s.DrawPixel(3, 3, color, 5);
    // Three calls leave two records: the rectangle of zero width draws nothing, so the horizontal
    // line comes first. The state read next is that of the last call, the pixel in mode 5.
    ASSERT_EQ(Dev()->GetRegistro().size(), 2u);
    EXPECT_EQ(Dev()->GetRegistro()[0].tipo, d3d::D3DPT_LINELIST);
    EXPECT_EQ(CDispositivoD3D::GetEstadoActual(), 35);
    Termina();
}

// Every primitive in every mode at two clip positions on the device: each draw call of the log carries
// the mode's state block, every pixel it changed equals the blend of the mode's colour and alpha over the
// background, and it lies where the primitive's unclipped shape is, offset by the clip origin.
TEST_F(Primitivas2DDispositivo, EveryPrimitiveModeAndClipPositionMatchesTheModel) {
    CSuperficieDibujo::SetAceleracion2D(true);
    CBufferMemoria16 buffer;
    buffer.Create(kLado, kLado);
    CSuperficieDibujo raiz;
    raiz.SetBuffer(&buffer);
    const uint32_t fondo = 0xff204080, color = 0x40f0c010;
    // Fills have exact bounds, whereas lines get a pixel of slack across their direction and at
    // the excluded end. The ellipse's top bound of 2 also leaves room for its height of 3 above
    // centre row 10 and radius 4. FillFueraRect is the one shape tied to the 20 x 15 clip size,
    // and is not marked as full because its hole keeps the background.
    struct Primitiva {
        const char* nombre;
        std::function<void(CSuperficieDibujo&, int32_t)> dibuja;
        int x0, y0, x1, y1; // bounds of the shape in local coordinates, ends included
        int llamadas;       // draw calls; 0 for "at least one"
        uint32_t tipo;
        bool lleno; // every point of the bounds is covered
    } primitivas[] = {
        {"FillRect",
         [&](CSuperficieDibujo& s, int32_t m) {
             s.FillRect({-4, -3, 30, 6}, color, m);
         },
         -4, -3, 25, 2, 1, d3d::D3DPT_TRIANGLESTRIP, true},
        {"DrawPixel", [&](CSuperficieDibujo& s, int32_t m) { s.DrawPixel(2, 3, color, m); }, 1, 2, 3, 4, 1,
         d3d::D3DPT_LINELIST, false},
        {"DrawLineaH", [&](CSuperficieDibujo& s, int32_t m) { s.DrawLineaH(-6, 4, 40, color, m); }, -6, 3, 34,
         5, 1, d3d::D3DPT_LINELIST, false},
        {"DrawLineaV", [&](CSuperficieDibujo& s, int32_t m) { s.DrawLineaV(5, -2, 30, color, m); }, 4, -2, 6,
         28, 1, d3d::D3DPT_LINELIST, false},
        {"DrawLinea", [&](CSuperficieDibujo& s, int32_t m) { s.DrawLinea(-3, 1, 25, 14, color, m); }, -4, 0,
         26, 15, 1, d3d::D3DPT_LINELIST, false},
        {"DrawMarco",
         [&](CSuperficieDibujo& s, int32_t m) {
             s.DrawMarco({1, 1, 12, 9}, color, m);
         },
         0, 0, 13, 10, 4, d3d::D3DPT_LINELIST, false},
        {"DrawElipse", [&](CSuperficieDibujo& s, int32_t m) { s.DrawElipse(10, 10, 6, 4, 3, color, m); }, 3,
         2, 17, 15, 22, d3d::D3DPT_LINELIST, false},
        {"FillFueraRect",
         [&](CSuperficieDibujo& s, int32_t m) {
             s.FillFueraRect({4, 3, 6, 5}, color, m);
         },
         0, 0, 19, 14, 4, d3d::D3DPT_TRIANGLESTRIP, false},
    };
    auto canal = [](uint32_t argb, int k) { return int(argb >> (16 - 8 * k) & 255); };
    for (const CRectangulo& clip : {CRectangulo{10, 10, 20, 15}, CRectangulo{70, 90, 20, 15}}) {
        CSuperficieDibujo s;
        s.SetSubSuperficie(raiz, clip);
        for (const Primitiva& p : primitivas)
            for (int32_t modo : {0, 1, 2, 3, 5, 6, 7, 15, 0x23}) {
                const int m = modo & 15;
                // Modes other than 3, 5 and 6 draw opaque, and 0x23 reduces to 3. The alpha chosen
                // next matters only to blocks 34 and 35.
                const int32_t bloque = m == 3 || m == 6 ? 34 : m == 5 ? 35 : 33;
                const uint32_t alfa = m == 3 ? 0x80 : color >> 24;
                Empieza(fondo);
                p.dibuja(s, modo);
                const auto& registro = Dev()->GetRegistro();
                const std::string que = std::string(p.nombre) + " modo " + std::to_string(modo) + " clip " +
                                        std::to_string(clip.x);
                if (p.llamadas) {
                    EXPECT_EQ(registro.size(), size_t(p.llamadas)) << que;
                }
                for (const d3d::CRegistroDibujo& r : registro) {
                    EXPECT_EQ(r.tipo, p.tipo) << que;
                    // The render states are those stored with the draw call, so each call of a
                    // multi-part shape is checked, not just the state left at the end.
                    const uint32_t* rs = r.estado.render;
                    EXPECT_EQ(rs[d3d::D3DRS_ALPHABLENDENABLE] != 0, bloque != 33) << que;
                    if (bloque != 33) {
                        EXPECT_EQ(rs[d3d::D3DRS_SRCBLEND], uint32_t(d3d::D3DBLEND_SRCALPHA)) << que;
                        EXPECT_EQ(rs[d3d::D3DRS_DESTBLEND],
                                  uint32_t(bloque == 35 ? d3d::D3DBLEND_ONE : d3d::D3DBLEND_INVSRCALPHA))
                            << que;
                    }
                }
                EXPECT_EQ(CDispositivoD3D::GetEstadoActual(), bloque) << que;
                Termina();
                // Where the calls of one shape meet (corners, joints) the blend is applied once per call.
                std::vector<uint16_t> esperados;
                uint32_t debajo = fondo;
                // Entry k holds the colour after k + 1 blends, each laid over the previous result.
                // In mode 5 red goes 32, 92, 152, 212 and then stays at 255. In the opaque block
                // all five entries are equal.
                for (int veces = 0; veces < 5; veces++) {
                    uint32_t r32 = 0;
                    for (int c = 0; c < 3; c++) {
                        int f = canal(debajo, c), v = canal(color, c), a = int(alfa);
                        int r = bloque == 33   ? v
                                : bloque == 34 ? (v * a + f * (255 - a)) / 255
                                               : std::min(255, f + v * a / 255);
                        r32 |= uint32_t(r) << (16 - 8 * c);
                    }
                    esperados.push_back(RGB565(r32));
                    debajo = r32;
                }
                const uint16_t bg = RGB565(fondo);
                // Rounding of the 16-bit target grows by one step with each blend applied.
                auto cerca = [](uint16_t px, uint16_t e, int veces) {
                    return std::abs((px >> 11) - (e >> 11)) <= veces &&
                           std::abs((px >> 5 & 63) - (e >> 5 & 63)) <= 2 * veces &&
                           std::abs((px & 31) - (e & 31)) <= veces;
                };
                // Faults are counted over the whole buffer and asserted once per kind, so a
                // misplaced shape gives a few messages instead of one per pixel.
                int cambiados = 0, fuera = 0, distintos = 0, huecos = 0;
                for (int y = 0; y < kLado; y++)
                    for (int x = 0; x < kLado; x++) {
                        const uint16_t px = Pixel(x, y);
                        const int lx = x - clip.x, ly = y - clip.y;
                        const bool dentro = lx >= p.x0 && lx <= p.x1 && ly >= p.y0 && ly <= p.y1;
                        // An unchanged value can stand for an untouched pixel because the colours
                        // are far apart: even the weakest blend, mode 6, moves red from 32 to 84,
                        // while a 5-bit step is about 8.
                        if (px == bg) {
                            huecos += p.lleno && dentro;
                            continue;
                        }
                        cambiados++;
                        fuera += !dentro;
                        // One call per pixel for fills and single lines: only the first blend is right there.
                        const size_t veces =
                            p.llamadas == 1 || p.tipo == d3d::D3DPT_TRIANGLESTRIP ? 1 : esperados.size();
                        // A pixel passes if it matches any allowed number of blends, each with its
                        // own tolerance. Strip fills are allowed a single blend, so the four
                        // strips of FillFueraRect may not overlap.
                        bool bien = false;
                        for (size_t k = 0; k < veces; k++)
                            bien = bien || cerca(px, esperados[k], int(k) + 1);
                        distintos += !bien;
                    }
                // A zero-length line may light nothing on the device; every other shape shows.
                if (std::string(p.nombre) != "DrawPixel") {
                    EXPECT_GT(cambiados, 0) << que;
                }
                EXPECT_EQ(fuera, 0) << que;
                EXPECT_EQ(distintos, 0) << que;
                EXPECT_EQ(huecos, 0) << que;
            }
    }
}

} // namespace
