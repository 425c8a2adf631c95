// Polygon fills of the drawing context against a per-pixel reference of their fill rule: plain, through
// a mask at scale 1 and scaled, and through the device.
#include "D3DPrueba.h"

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

#include "EngineGrafico/Engine/CProyeccion.h"
#include "EngineGrafico/Escenario/CColeccionMascaras.h"
#include "EngineGrafico/Escenario/CMascaraGraficaTramos.h"
#include "EngineGrafico/Libreria/CBufferPixels.h"
#include "EngineGrafico/Libreria/CFuenteFondoPoligono.h"
#include "EngineGrafico/Libreria/CFuenteMascaraPoligono.h"
#include "EngineGrafico/Libreria/CPaleta.h"
#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "EngineGrafico/Libreria/CTexturaPoligono.h"
#include "EngineGrafico/Libreria/Mezclas16.h"
#include "EngineGrafico/Rasterizador/EstadoSpan.h"
#include "EngineGrafico/Rasterizador/PoligonosSoftware.h"
#include "utils/CAleatorio.h"

namespace {

// Size of the canvas in pixels; the references and the comparison loops use the same two numbers.
constexpr int kAncho = 48, kAlto = 40;

// A 16-bit memory buffer with a drawing surface over it. The buffer is declared first so that the
// surface is destroyed before it.
struct Lienzo {
    Lienzo() {
        EXPECT_EQ(0, buffer.Create(kAncho, kAlto));
        s.SetBuffer(&buffer);
        Limpia();
    }
    // The default colour is the background the comparisons expect in untouched pixels; changing it
    // here means changing the 0x1234 written out in the tests.
    void Limpia(uint16_t c = 0x1234) {
        // The pitch counts bytes, so each row's address is formed on the byte pointer before the
        // cast to 16-bit pixels.
        CDescriptorBuffer* d;
        buffer.Lock(&d);
        for (int y = 0; y < kAlto; ++y)
            for (int x = 0; x < kAncho; ++x)
                reinterpret_cast<uint16_t*>(d->bits + y * d->pitch)[x] = c;
        buffer.Unlock(&d);
    }
    uint16_t Pixel(int x, int y) {
        CDescriptorBuffer* d;
        buffer.Lock(&d);
        // The value is copied out while the buffer is locked, since the bits pointer comes from
        // that lock.
        const uint16_t p = reinterpret_cast<uint16_t*>(d->bits + y * d->pitch)[x];
        buffer.Unlock(&d);
        return p;
    }
    CBufferMemoria16 buffer;
    CSuperficieDibujo s;
};

// The fill rule: row r from floor(top y) to floor(bottom y) - 1; pixels ceiling(xL) - 1 up to, not
// including, ceiling(xR) - 1, the edges that cover the row taken at y = r + 1; within the bounding box.
// An edge that meets a whole column exactly may land on either side after the fill's float stepping:
// that pixel is marked DUDA and not compared.
enum : uint8_t { FUERA = 0, DENTRO = 1, DUDA = 2 };
// Marks each pixel of an ancho x alto area as outside, inside or in doubt, working in doubles and
// independently of the fill under test. The first point on the topmost row starts two walks around
// the polygon: forward gives the left edge, backward the right one. With the opposite winding the
// left edge lies beyond the right one and no pixel is marked inside.
std::vector<std::vector<uint8_t>> Referencia(const std::vector<ParFloat>& p, int ancho, int alto) {
    const uint32_t n = uint32_t(p.size());
    std::vector<std::vector<uint8_t>> r(size_t(alto), std::vector<uint8_t>(size_t(ancho), FUERA));
    std::vector<int> yi(n);
    uint32_t top = 0;
    int xmin = INT32_MAX, ymax = INT32_MIN;
    for (uint32_t k = 0; k < n; ++k) {
        yi[k] = int(std::floor(p[k].y));
        // The strict comparison keeps the first of several points on the same top row, and both
        // walks start from that one.
        if (yi[k] < yi[top]) top = k;
        xmin = std::min(xmin, int(std::floor(p[k].x)));
        ymax = std::max(ymax, yi[k]);
    }
    // Returns the x where the first edge covering the row, walking from the top point, crosses y =
    // fila + 1. The test takes edges that go down by at least one row, so flat and rising edges
    // are passed over and the division is never by zero.
    auto borde = [&](int fila, bool adelante) {
        uint32_t a = top;
        for (uint32_t pasos = 0; pasos < n; ++pasos) {
            const uint32_t b = adelante ? (a + 1) % n : (a + n - 1) % n;
            if (yi[a] <= fila && fila < yi[b]) {
                // This y stays within the chosen edge: it lies below the upper end, whose floor is
                // at most fila, and no further down than the lower end, whose floor is at least
                // fila + 1. The result is an interpolation, never an extrapolation.
                const double y = fila + 1.0;
                return p[a].x + (p[b].x - p[a].x) * (y - p[a].y) / (p[b].y - p[a].y);
            }
            a = b;
        }
        // No edge covers the row; the caller sees the NaN and leaves the row out.
        return std::nan("");
    };
    // Rows above or below the area are cut off here, so a polygon with a negative top begins on
    // row 0.
    for (int f = std::max(0, yi[top]); f < std::min(ymax, alto); ++f) {
        const double xl = borde(f, true), xr = borde(f, false);
        if (std::isnan(xl) || std::isnan(xr)) continue;
        // For edges at x = 2 and x = 5 the rule gives columns 1 to 3; the bounding box then
        // removes column 1, which leaves 2 and 3.
        for (int x = std::max({0, int(std::ceil(xl)) - 1, xmin}); x < std::min(ancho, int(std::ceil(xr)) - 1);
             ++x)
            r[size_t(f)][size_t(x)] = DENTRO;
        // This runs after the row is filled because it overrides what was marked. A left edge at
        // exactly 2 starts at column 1, but one at 2.0001 starts at column 2, so column 1 can go
        // either way.
        for (double borde : {xl, xr}) {
            const int x = int(std::lround(borde));
            if (std::fabs(borde - x) < 1e-3)
                if (x - 1 >= 0 && x - 1 < ancho) r[size_t(f)][size_t(x - 1)] = DUDA;
        }
    }
    return r;
}

// Counts the pixels that break the reference. A doubtful pixel may hold the fill colour or the
// background, but a third colour still counts as a difference.
size_t Diferencias(Lienzo& l, const std::vector<std::vector<uint8_t>>& ref, uint16_t color, uint16_t fondo) {
    size_t d = 0;
    for (int y = 0; y < kAlto; ++y)
        for (int x = 0; x < kAncho; ++x) {
            const uint8_t k = ref[size_t(y)][size_t(x)];
            const uint16_t px = l.Pixel(x, y);
            d += k == DUDA ? (px != color && px != fondo) : px != (k == DENTRO ? color : fondo);
        }
    return d;
}

// A convex polygon: n points on an ellipse from angle a0, counter-clockwise on the screen, on the
// quarter-pixel grid, starting at the topmost point so the left side runs forward.
std::vector<ParFloat> PoligonoElipse(uint32_t n, float cx, float cy, float rx, float ry, float a0) {
    std::vector<ParFloat> p(n);
    for (uint32_t k = 0; k < n; ++k) {
        const float a = a0 + 6.2831853f * float(k) / float(n);
        // The sine is subtracted because y grows downwards on the screen. Multiples of a quarter
        // are exact in a float, so the fill and the reference receive the same coordinates.
        p[k] = {std::round((cx + rx * std::cos(a)) * 4) / 4, std::round((cy - ry * std::sin(a)) * 4) / 4};
    }
    // The points are compared by the floor of y, as the fill rule does with rows, so points that
    // share the top pixel row count as equally high.
    std::rotate(p.begin(),
                std::min_element(p.begin(), p.end(),
                                 [](auto& a, auto& b) { return std::floor(a.y) < std::floor(b.y); }),
                p.end());
    std::reverse(p.begin() + 1, p.end());
    return p;
}

// Turns the shared static acceleration switch off for each test, so that fills write to the memory
// buffer, and back on afterwards for the tests that draw through the device.
class Software : public ::testing::Test {
protected:
    void SetUp() override { CSuperficieDibujo::SetAceleracion2D(false); }
    void TearDown() override { CSuperficieDibujo::SetAceleracion2D(true); }
};

} // namespace

TEST_F(Software, CasosDelRellenoDePoligono) {
    Lienzo l;
    struct Caso {
        const char* que;
        std::vector<ParFloat> p;
        // The exact number of painted pixels, or 0 when the case is checked against the reference
        // alone.
        size_t pintados;
    };
    // The quad covers 2 columns by 3 rows, 6 pixels. All points of the flat case have floor 2, so
    // it spans no row. In the last case the top points at 1 and 1.2 share row 1, and the edge
    // between them has to be skipped on the way to the right side.
    const Caso casos[] = {
        {"quad", {{2, 2}, {2, 5}, {5, 5}, {5, 2}}, 6},
        {"other winding", {{2, 2}, {5, 2}, {5, 5}, {2, 5}}, 0},
        {"flat", {{2, 2}, {9, 2.5f}, {4, 2.9f}}, 0},
        {"top above the surface", {{10, -3.5f}, {2, 12}, {20, 12}}, 0},
        {"shared top row", {{3, 1}, {1, 9}, {14, 9}, {12, 1.2f}}, 0},
    };
    for (const Caso& c : casos) {
        l.Limpia();
        l.s.FillPoligono(uint32_t(c.p.size()), c.p.data(), 0xF800, 1, 32);
        const auto ref = Referencia(c.p, kAncho, kAlto);
        EXPECT_EQ(0u, Diferencias(l, ref, 0xF800, 0x1234)) << c.que;
        size_t pintados = 0;
        for (int y = 0; y < kAlto; ++y)
            for (int x = 0; x < kAncho; ++x)
                pintados += l.Pixel(x, y) == 0xF800;
        if (c.pintados) {
            EXPECT_EQ(c.pintados, pintados) << c.que;
        }
    }
    // The quad fills columns 2 and 3 of rows 2 to 4.
    l.Limpia();
    // The reference leaves columns 1 and 4 in doubt because the quad's edges fall on whole
    // numbers. These pixels are therefore checked one by one: the edge columns and row 5 stay as
    // background.
    const ParFloat quad[4] = {{2, 2}, {2, 5}, {5, 5}, {5, 2}};
    l.s.FillPoligono(4, quad, 0xF800, 1, 32);
    EXPECT_EQ(0xF800, l.Pixel(2, 2));
    EXPECT_EQ(0xF800, l.Pixel(3, 4));
    EXPECT_EQ(0x1234, l.Pixel(1, 3));
    EXPECT_EQ(0x1234, l.Pixel(4, 3));
    EXPECT_EQ(0x1234, l.Pixel(2, 5));
    // The triangle above the surface starts on row 0.
    l.Limpia();
    // At y = 1 the sides are at about x = 7.7 and 12.9, so row 0 is painted from column 7 to
    // column 11 and includes column 10.
    const ParFloat tri[3] = {{10, -3.5f}, {2, 12}, {20, 12}};
    l.s.FillPoligono(3, tri, 0xF800, 1, 32);
    EXPECT_EQ(0xF800, l.Pixel(10, 0));
}

TEST_F(Software, PoligonosAleatoriosYMezclas) {
    Lienzo l;
    CAleatorio azar;
    // A fixed state gives the same 200 cases on every run, so the index printed on a failure
    // identifies the polygon.
    azar.SetEstado(7);
    for (int i = 0; i < 200; ++i) {
        // A convex polygon: points on an ellipse, counter-clockwise on the screen, quarter-pixel grid.
        const uint32_t n = 3 + uint32_t(azar.Next() % 6);
        const float cx = float(azar.Next() % 60) - 6, cy = float(azar.Next() % 52) - 6;
        const float rx = 2 + float(azar.Next() % 30), ry = 2 + float(azar.Next() % 24);
        const float a0 = float(azar.Next() % 628) / 100.0f;
        const std::vector<ParFloat> p = PoligonoElipse(n, cx, cy, rx, ry, a0);
        // Modes 1 to 5; mode 0 is the one the fill refuses, as checked at the end of this test.
        const int modo = 1 + int(azar.Next() % 5);
        const uint16_t color = uint16_t(azar.Next());
        l.Limpia();
        l.s.FillPoligono(n, p.data(), color, modo, 32);
        // Mode 1 writes the colour as it is. The others mix it with the background: 2 subtracts, 3
        // and 4 average, 5 adds.
        uint16_t esperado = color;
        switch (modo) {
        case 2:
            esperado = MezclaSustractiva565(0x1234, color);
            break;
        case 3:
        case 4:
            esperado = MezclaMedia565(0x1234, color);
            break;
        case 5:
            esperado = MezclaAditiva565(0x1234, color);
            break;
        }
        // When the blend gives back the background colour, painted and unpainted pixels look alike
        // and the comparison would prove nothing.
        if (esperado == 0x1234) continue;
        EXPECT_EQ(0u, Diferencias(l, Referencia(p, kAncho, kAlto), esperado, 0x1234)) << i;
    }
    // Unusable input draws nothing.
    l.Limpia();
    std::vector<ParFloat> muchos(33, ParFloat{5, 5});
    muchos[10] = {30, 30};
    EXPECT_EQ(0, l.s.FillPoligono(33, muchos.data(), 0xFFFF, 1, 32));
    const ParFloat nan[3] = {{1, 1}, {std::nanf(""), 9}, {9, 9}};
    EXPECT_EQ(0, l.s.FillPoligono(3, nan, 0xFFFF, 1, 32));
    // Coordinates of 3e9 do not fit in a 32-bit integer, whose largest value is about 2.1e9, so
    // they have to be refused before they are turned into rows and columns.
    const ParFloat enorme[3] = {{-3e9f, -3e9f}, {-3e9f, 3e9f}, {3e9f, 3e9f}};
    EXPECT_EQ(0, l.s.FillPoligono(3, enorme, 0xFFFF, 1, 32));
    // An ordinary triangle with the winding that paints, so the 0 answered here comes from the
    // mode alone.
    const ParFloat tri[3] = {{1, 1}, {1, 20}, {20, 20}};
    EXPECT_EQ(0, l.s.FillPoligono(3, tri, 0xFFFF, 0, 32)); // a depth-tested mode
}

namespace {

// Mask value 1 on every third column band, covered (all 0) on rows below 4.
struct MascaraBandas : CFuenteMascaraPoligono {
    bool IsLista() override { return true; }
    // Answers true for a row that is covered from end to end and then leaves the buffer unwritten,
    // so the caller must not read it. Otherwise it writes one value per column and answers false.
    bool GetFilaMascara(int32_t fila, int32_t columna, int32_t cuenta, uint8_t* buffer, int32_t) override {
        ++llamadas;
        if (fila < 4) return true;
        for (int32_t i = 0; i < cuenta; ++i)
            buffer[i] = Valor(fila, columna + i);
        return false;
    }
    // Adding 6 before the second remainder keeps negative columns in the pattern: -1 becomes 5 and
    // gives 1, where a plain remainder of -1 would count as less than 3 and give 0.
    static uint8_t Valor(int32_t, int32_t columna) { return uint8_t((((columna % 6) + 6) % 6) < 3 ? 0 : 1); }
    int llamadas = 0;
};

} // namespace

TEST_F(Software, RellenoConMascara) {
    Lienzo l;
    MascaraBandas m;
    const std::vector<ParFloat> p{{3, 1}, {2, 30}, {40, 33}, {44, 2}};
    // The mask changes which inside pixels are painted and not the outline, so one reference
    // serves both passes.
    const auto ref = Referencia(p, kAncho, kAlto);
    for (bool invertir : {false, true}) {
        l.Limpia();
        l.s.DrawPoligonoMascara(4, p.data(), 1.0f, 2.0f, 1.0f, 0xF800, &m, invertir, 1);
        size_t distintos = 0;
        for (int y = 0; y < kAlto; ++y)
            for (int x = 0; x < kAncho; ++x) {
                // The mask origin (1, 2) is subtracted from the pixel. Value 0 and covered rows
                // let the fill through, and inverting swaps that: value 1 is painted and covered
                // rows are not.
                const int fm = y - 2, cm = x - 1;
                const bool visible = fm < 4 ? !invertir : (MascaraBandas::Valor(fm, cm) == 0) != invertir;
                if (ref[size_t(y)][size_t(x)] == DUDA) continue;
                distintos +=
                    l.Pixel(x, y) != (ref[size_t(y)][size_t(x)] == DENTRO && visible ? 0xF800 : 0x1234);
            }
        EXPECT_EQ(0u, distintos) << invertir;
    }
    // Read at half scale, each mask column covers two pixels.
    l.Limpia();
    l.s.DrawPoligonoMascara(4, p.data(), 0.0f, 0.0f, 2.0f, 0xF800, &m, false, 1);
    size_t distintos = 0;
    // The window lies inside the polygon, and row 8 is mask row 4 at this scale, the first one
    // that is not covered. That lets the column pattern decide every pixel without the reference.
    for (int y = 8; y < 28; ++y)
        for (int x = 6; x < 38; ++x) {
            // The mask is sampled at the pixel's right edge: pixels 7 and 8 both read mask column
            // 4.
            const int cm = int(std::floor((x + 1) / 2.0));
            const bool visible = MascaraBandas::Valor(0, cm) == 0;
            distintos += l.Pixel(x, y) != (visible ? 0xF800 : 0x1234);
        }
    EXPECT_EQ(0u, distintos);
    // A scale of 0 would divide by zero: nothing is drawn.
    l.Limpia();
    l.s.DrawPoligonoMascara(4, p.data(), 0.0f, 0.0f, 0.0f, 0xF800, &m, false, 1);
    EXPECT_EQ(0x1234, l.Pixel(20, 20));
    // Without a usable mask: the plain fill, or nothing when inverted.
    l.Limpia();
    l.s.DrawPoligonoMascara(4, p.data(), 0, 0, 1.0f, 0xF800, nullptr, true, 1);
    EXPECT_EQ(0x1234, l.Pixel(20, 20));
    // The canvas is not cleared in between because the inverted call before it has to leave it
    // untouched.
    l.s.DrawPoligonoMascara(4, p.data(), 0, 0, 1.0f, 0xF800, nullptr, false, 1);
    EXPECT_EQ(0xF800, l.Pixel(20, 20));
}

namespace {

// Values 0, 0, 1, 1, 2, 2 by column, repeating; rows below 4 are answered covered.
struct MascaraTres : CFuenteMascaraPoligono {
    bool IsLista() override { return true; }
    // Follows the same contract as the banded mask: true means a covered row and an unwritten
    // buffer.
    bool GetFilaMascara(int32_t fila, int32_t columna, int32_t cuenta, uint8_t* buffer, int32_t) override {
        if (fila < 4) return true;
        for (int32_t i = 0; i < cuenta; ++i)
            buffer[i] = Valor(columna + i);
        return false;
    }
    // Column 5 gives 2 and column 6 starts again at 0. Negative columns are brought into 0 to 5
    // first, so -1 also gives 2.
    static uint8_t Valor(int32_t columna) { return uint8_t((((columna % 6) + 6) % 6) / 2); }
};

// A 16 x 16 texture whose 256 texels all differ, in either layout.
struct TexturaPrueba {
    // The texels sit in a 65536-byte sheet with 256 bytes per row, of which the texture uses a 16
    // x 16 corner. Each texel's value is its palette index, row x 16 + column.
    explicit TexturaPrueba(bool tira) : texels(65536) {
        EXPECT_EQ(0, paleta.Create(256, 1));
        // Red carries the upper five bits of the index and green the lower three, in the top bits
        // of each channel. RGB565 keeps all of these, so no two indices end up as the same colour.
        for (int i = 0; i < 256; ++i) {
            paleta.GetColores()[i * 3] = uint8_t((i >> 3) << 3);
            paleta.GetColores()[i * 3 + 1] = uint8_t((i & 7) << 5);
            paleta.GetColores()[i * 3 + 2] = 0x80;
        }
        paleta.BuildRampa(g_FormatoRGB565, 1, 1, 1, 0, 0, -1);
        // The strip layout stores 8-row strips column by column, 2048 bytes per strip. Row 9,
        // column 3 is at 1 + 24 + 2048 = 2073, against 9 x 256 + 3 = 2307 in the linear layout.
        for (int r = 0; r < 16; ++r)
            for (int c = 0; c < 16; ++c)
                texels[size_t(tira ? (r & 7) + c * 8 + (r >> 3) * 2048 : r * 256 + c)] = uint8_t(r * 16 + c);
        // The descriptor refers to this object's own texels and palette, so it must not be used
        // after the object is gone, and a copy of the object would still refer to the first one.
        t = {16, 16, tira ? CTexturaPoligono::TIRA : 0u, texels.data(), &paleta};
    }
    // The texel at a point of the plane u = 0.5x + 0.25y + 0.125, v = -0.25x + 0.5y + 0.375, which puts
    // every whole point well inside a texel.
    uint16_t En(int x, int y) const {
        // The mask of 15 repeats the texture every 16 texels in both directions, negative ones
        // included: -1 becomes 15.
        const int c = int(std::floor(0.5 * x + 0.25 * y + 0.125)) & 15;
        const int r = int(std::floor(-0.25 * x + 0.5 * y + 0.375)) & 15;
        return paleta.GetRampa16(0)[r * 16 + c];
    }
    // Coordinates are in 65536ths of a texel. The point (2, 4) has u = 1 + 1 + 0.125 = 2.125
    // texels, which is stored as 139264.
    static std::vector<ParUV> UV(const std::vector<ParFloat>& p) {
        std::vector<ParUV> uv;
        for (const ParFloat& q : p)
            uv.push_back({65536.0f * (0.5f * q.x + 0.25f * q.y + 0.125f),
                          65536.0f * (-0.25f * q.x + 0.5f * q.y + 0.375f)});
        return uv;
    }
    CPaleta paleta;
    std::vector<uint8_t> texels;
    CTexturaPoligono t;
};

// Every pixel of the buffer: inside the clip rectangle where the fill rule puts a pixel, the colour that
// `esperado` gives for its local column and row (nothing: left as it was); elsewhere the background.
// Pixels on an exact edge are not compared.
size_t Compara(Lienzo& l, const CRectangulo& clip, const std::vector<ParFloat>& p,
               const std::function<std::optional<uint16_t>(int, int)>& esperado, uint16_t fondo = 0x1234) {
    // Polygon points are relative to the clip rectangle's corner, so the reference is built at the
    // rectangle's size and read with local coordinates. Its borders then act as the clip.
    const auto ref = Referencia(p, clip.ancho, clip.alto);
    size_t d = 0;
    for (int y = 0; y < kAlto; ++y)
        for (int x = 0; x < kAncho; ++x) {
            const int lx = x - clip.x, ly = y - clip.y;
            const bool dentro = lx >= 0 && ly >= 0 && lx < clip.ancho && ly < clip.alto;
            const uint8_t k = dentro ? ref[size_t(ly)][size_t(lx)] : uint8_t(FUERA);
            if (k == DUDA) continue;
            std::optional<uint16_t> e;
            // The callback runs for inside pixels only. An empty answer means that the pixel must
            // keep the background.
            if (k == DENTRO) e = esperado(lx, ly);
            d += l.Pixel(x, y) != e.value_or(fondo);
        }
    return d;
}

// Convex polygons (counter-clockwise on the screen, quarter-pixel grid) that cross every border of a
// 34 x 30 clip rectangle.
std::vector<std::vector<ParFloat>> PoligonosDePrueba() {
    // In the first polygon the point (-6.5, -4.25) hangs over the left and top borders and (40.75,
    // 33.5) over the right and bottom ones. The second fits inside the rectangle, and the third
    // leaves it at the top, the bottom and the right.
    std::vector<std::vector<ParFloat>> r = {{{-6.5f, -4.25f}, {-3, 20}, {40.75f, 33.5f}, {26, 1}},
                                            {{10, 2.5f}, {4.25f, 12}, {12, 26.75f}, {30.5f, 14}},
                                            {{20.25f, -2}, {1.5f, 31.25f}, {37, 18.5f}}};
    CAleatorio azar;
    azar.SetEstado(11);
    for (int i = 0; i < 12; ++i) {
        const uint32_t n = 3 + uint32_t(azar.Next() % 6);
        const float cx = float(azar.Next() % 44) - 5, cy = float(azar.Next() % 40) - 5;
        const float rx = 3 + float(azar.Next() % 20), ry = 3 + float(azar.Next() % 18);
        r.push_back(PoligonoElipse(n, cx, cy, rx, ry, 0.3f));
    }
    return r;
}

// Leaves margins of 6 pixels on the left, 8 on the right, 4 above and 6 below within the 48 x 40
// canvas, where a write outside the clip shows up as a difference.
const CRectangulo kClip{6, 4, 34, 30};

} // namespace

TEST_F(Software, RellenosConTextura) {
    Lienzo l;
    // From here on the polygons are given relative to the corner (6, 4) of the rectangle and are
    // clipped to it.
    l.s.SetBufferRect(&l.buffer, kClip);
    const TexturaPrueba lineal(false), tira(true);
    struct Caso {
        const char* que;
        const TexturaPrueba& t;
        bool filtrado;
        int modo;
    };
    const Caso casos[] = {{"linear copy", lineal, false, 1},    {"linear additive", lineal, false, 5},
                          {"linear average", lineal, false, 3}, {"strip copy", tira, false, 1},
                          {"linear filtered", lineal, true, 1}, {"strip filtered", tira, true, 1}};
    for (const Caso& c : casos)
        for (const auto& p : PoligonosDePrueba()) {
            l.Limpia();
            const auto uv = TexturaPrueba::UV(p);
            l.s.FillPoligonoTextura(uint32_t(p.size()), p.data(), uv.data(), &c.t.t, c.filtrado, c.modo);
            // A pixel samples the plane at its lower right corner; the filter averages the four
            // neighbouring samples with the centre one.
            auto color = [&](int x, int y) -> uint16_t {
                // Pixel (3, 1) samples the point (4, 2): u = 2.625 and v = 0.375, which is column
                // 2 of row 0.
                const int X = x + 1, Y = y + 1;
                if (!c.filtrado) return c.t.En(X, Y);
                // The neighbours are one screen pixel away, not one texel, because the filter
                // works on samples already taken through the plane. The centre sample goes last.
                return FiltroCincoTomas(c.t.En(X - 1, Y), c.t.En(X + 1, Y), c.t.En(X, Y - 1),
                                        c.t.En(X, Y + 1), c.t.En(X, Y));
            };
            EXPECT_EQ(0u, Compara(l, kClip, p,
                                  [&](int x, int y) -> std::optional<uint16_t> {
                                      // The texel takes the place of the flat colour in the blend
                                      // over the background, with the same mode numbers as the
                                      // plain fill.
                                      const uint16_t t = color(x, y);
                                      return c.modo == 1   ? t
                                             : c.modo == 5 ? MezclaAditiva565(0x1234, t)
                                                           : MezclaMedia565(0x1234, t);
                                  }))
                << c.que << " " << p[0].x << "," << p[0].y;
        }
}

TEST_F(Software, RellenosConTexturaYMascara) {
    Lienzo l;
    l.s.SetBufferRect(&l.buffer, kClip);
    const TexturaPrueba t(false);
    MascaraTres m;
    // Mask origin (1, 2) at scale 1; at scale 2 the origin is 0 and a mask cell covers two pixels.
    for (float escala : {1.0f, 2.0f})
        for (bool invertir : {false, true})
            for (const auto& p : PoligonosDePrueba()) {
                l.Limpia();
                const auto uv = TexturaPrueba::UV(p);
                const float ox = escala == 1.0f ? 1.0f : 0.0f, oy = escala == 1.0f ? 2.0f : 0.0f;
                l.s.DrawPoligonoTexturaMascara(uint32_t(p.size()), p.data(), uv.data(), &t.t, ox, oy, escala,
                                               &m, false, invertir, 1);
                // The scaled mask starts on the first drawn row; with these polygons that is row 0 or the
                // top.
                int32_t primera = INT32_MAX;
                // Finds the first row the fill can draw: the floor of the highest point, or 0 when
                // that lies above the clip.
                for (const ParFloat& q : p)
                    primera = std::min(primera, int32_t(std::floor(q.y)));
                primera = std::max(primera, 0);
                EXPECT_EQ(0u, Compara(l, kClip, p,
                                      [&](int x, int y) -> std::optional<uint16_t> {
                                          int fila, col;
                                          if (escala == 1.0f) {
                                              fila = y - 2;
                                              col = x - 1;
                                          } else {
                                              // The row is kept in 65536ths and advances 32768 per
                                              // pixel. With a first row of 2, pixel row 9 gives
                                              // 65536 + 7 x 32768 = 294912, which is mask row 4.
                                              fila = (primera * 65536 / 2 + (y - primera) * 32768) >> 16;
                                              col = int(std::floor((x + 1) / 2.0));
                                          }
                                          const bool cubierta = fila < 4;
                                          const uint8_t v = MascaraTres::Valor(col);
                                          // Value 2 is the one that hides here, so 0 and 1 both
                                          // let the texture through. Inverted, value 2 on an
                                          // uncovered row is what gets painted.
                                          const bool pinta =
                                              invertir ? !cubierta && v == 2 : cubierta || v != 2;
                                          if (!pinta) return std::nullopt;
                                          return t.En(x + 1, y + 1);
                                      }))
                    << escala << " " << invertir << " " << p[0].x << "," << p[0].y;
            }
    // Without a usable mask: the plain textured fill, or nothing when inverted.
    const std::vector<ParFloat> p{{3, 1}, {2, 25}, {30, 27}, {31, 2}};
    const auto uv = TexturaPrueba::UV(p);
    l.Limpia();
    // The canvas is cleared before this call but not before the next, as this one has to leave the
    // background whole.
    l.s.DrawPoligonoTexturaMascara(4, p.data(), uv.data(), &t.t, 0, 0, 1.0f, nullptr, false, true, 1);
    EXPECT_EQ(0u, Compara(l, kClip, p, [](int, int) { return std::nullopt; }));
    l.s.DrawPoligonoTexturaMascara(4, p.data(), uv.data(), &t.t, 0, 0, 1.0f, nullptr, false, false, 1);
    EXPECT_EQ(
        0u, Compara(l, kClip, p, [&](int x, int y) { return std::optional<uint16_t>(t.En(x + 1, y + 1)); }));
}

namespace {

// A background whose every pixel, negative ones too, has its own colour.
struct FondoPrueba : CFuenteFondoPoligono {
    static uint16_t Color(int64_t x, int64_t y) { return uint16_t((x * 37 + y * 1009) ^ 0x5A5A); }
    // Positions and step are in 65536ths of a background pixel: a step of 65536 copies one to one
    // and 32768 shows each pixel twice. The pitch counts 16-bit pixels here, not bytes. The shift
    // rounds down, so -32768 reads pixel -1 and not 0.
    bool CopiaFondo(uint16_t* d, int32_t pitch, int32_t ancho, int32_t alto, int64_t x16, int64_t y16,
                    int64_t paso) override {
        ++copias;
        for (int32_t j = 0; j < alto; ++j)
            for (int32_t i = 0; i < ancho; ++i)
                d[ptrdiff_t(j) * pitch + i] = Color((x16 + i * paso) >> 16, (y16 + j * paso) >> 16);
        return true;
    }
    float GetProfundidad(int32_t, int32_t) override { return 0.0f; }
    int copias = 0;
};

// Texture coordinates that put each pixel on the background pixel under it.
std::vector<ParUV> UVIdentidad(const std::vector<ParFloat>& p) {
    std::vector<ParUV> uv;
    for (const ParFloat& q : p)
        uv.push_back({65536.0f * (q.x - 0.5f), 65536.0f * (q.y - 0.5f)});
    return uv;
}

} // namespace

TEST_F(Software, RellenosConElFondo) {
    Lienzo l;
    l.s.SetBufferRect(&l.buffer, kClip);
    FondoPrueba f;
    MascaraTres m;
    for (const auto& p : PoligonosDePrueba()) {
        const auto uv = UVIdentidad(p);
        const uint32_t n = uint32_t(p.size());
        l.Limpia();
        l.s.FillPoligonoFondo(n, p.data(), uv.data(), &f, 100, -7);
        // Local pixel (0, 0) shows background pixel (100, -7), so the negative offset is covered
        // too.
        EXPECT_EQ(0u, Compara(l, kClip, p, [](int x, int y) { return FondoPrueba::Color(x + 100, y - 7); }));
        // At scale 2 about the origin each background pixel covers two.
        l.Limpia();
        l.s.FillPoligonoFondoEscalado(n, p.data(), uv.data(), &f, 100, -7, 0.0f, 0.0f, 2.0f);
        EXPECT_EQ(0u, Compara(l, kClip, p, [](int x, int y) {
                      // Local columns 4 and 5 both read background column 102.
                      return FondoPrueba::Color(100 + (x >> 1), -7 + (y >> 1));
                  }));
        l.Limpia();
        l.s.FillPoligonoFondoMascara(n, p.data(), uv.data(), &f, 3, 4, &m);
        EXPECT_EQ(0u, Compara(l, kClip, p, [](int x, int y) -> std::optional<uint16_t> {
                      // Covered rows, those before 4, show the background in full; on later rows
                      // the columns with value 2 stay untouched.
                      if (y >= 4 && MascaraTres::Valor(x) == 2) return std::nullopt;
                      return FondoPrueba::Color(x + 3, y + 4);
                  }));
    }
}

TEST_F(Software, RellenosQueRehusanSuEntrada) {
    Lienzo l;
    const TexturaPrueba t(false), tira(true);
    FondoPrueba f;
    MascaraTres m;
    // The 33 points enclose a real triangle, (5, 5), (30, 30) and (2, 30), so accepting them could
    // leave visible pixels.
    std::vector<ParFloat> muchos(33, ParFloat{5, 5});
    muchos[10] = {30, 30};
    muchos[20] = {2, 30};
    // A polygon that does paint. The cases that use it spoil one other argument, so an untouched
    // canvas can be put down to that argument.
    const std::vector<ParFloat> buena{{3, 1}, {2, 25}, {30, 27}, {31, 2}};
    const std::vector<ParFloat> nan{{3, 1}, {std::nanf(""), 25}, {30, 27}, {31, 2}};
    const std::vector<ParFloat> enorme{{-3e9f, -3e9f}, {-3e9f, 3e9f}, {3e9f, 3e9f}, {3e9f, -3e9f}};
    std::vector<ParUV> uvMuchos(33, ParUV{0, 0});
    std::vector<ParUV> uvNan = TexturaPrueba::UV(buena);
    // The polygon itself stays valid and a single coordinate of its third point is infinite.
    uvNan[2].u = std::numeric_limits<float>::infinity();
    // A copy that shares the good texture's texels and differs in its width alone. 12 is not a
    // power of two, so coordinates could not be wrapped with a bit mask as they are for 16.
    CTexturaPoligono impar = t.t;
    impar.columnas = 12;
    CTexturaPoligono sinPaleta = t.t;
    sinPaleta.paleta = nullptr;
    struct Caso {
        const char* que;
        // The calls run later, in the loop below, and capture by reference. Everything they use
        // therefore has to be a local that outlives the table.
        std::function<void()> dibuja;
    };
    auto uv = [](const std::vector<ParFloat>& p) { return TexturaPrueba::UV(p); };
    // The coordinates are kept in named vectors because the calls pass their data pointers; a
    // temporary would be gone by the time they run.
    const auto uvBuena = uv(buena), uvEnorme = uv(enorme), uvNanP = uv(nan);
    const Caso casos[] = {
        {"33 points", [&] { l.s.FillPoligonoTextura(33, muchos.data(), uvMuchos.data(), &t.t, false, 1); }},
        {"33 points, background",
         [&] { l.s.FillPoligonoFondo(33, muchos.data(), uvMuchos.data(), &f, 0, 0); }},
        {"NaN point", [&] { l.s.FillPoligonoTextura(4, nan.data(), uvNanP.data(), &t.t, false, 1); }},
        {"huge points", [&] { l.s.FillPoligonoTextura(4, enorme.data(), uvEnorme.data(), &t.t, false, 1); }},
        {"infinite u", [&] { l.s.FillPoligonoTextura(4, buena.data(), uvNan.data(), &t.t, false, 1); }},
        {"infinite u, background", [&] { l.s.FillPoligonoFondo(4, buena.data(), uvNan.data(), &f, 0, 0); }},
        {"no uv", [&] { l.s.FillPoligonoTextura(4, buena.data(), nullptr, &t.t, false, 1); }},
        {"12 columns", [&] { l.s.FillPoligonoTextura(4, buena.data(), uvBuena.data(), &impar, false, 1); }},
        {"no palette",
         [&] { l.s.FillPoligonoTextura(4, buena.data(), uvBuena.data(), &sinPaleta, false, 1); }},
        {"blend mode 0", [&] { l.s.FillPoligonoTextura(4, buena.data(), uvBuena.data(), &t.t, false, 0); }},
        {"strip through a mask",
         [&] {
             // The strip layout is accepted by the plain textured fill but refused by this masked
             // one.
             l.s.FillPoligonoTexturaMascara(4, buena.data(), uvBuena.data(), &tira.t, 0, 0, &m, false, false,
                                            1);
         }},
        {"scale 0",
         [&] {
             l.s.FillPoligonoTexturaMascaraEscalada(4, buena.data(), uvBuena.data(), &t.t, 0, 0, 0.0f, &m,
                                                    false, false, 1);
         }},
        {"background scale NaN",
         [&] {
             l.s.FillPoligonoFondoEscalado(4, buena.data(), uvBuena.data(), &f, 0, 0, 0, 0, std::nanf(""));
         }},
        {"no background", [&] { l.s.FillPoligonoFondo(4, buena.data(), uvBuena.data(), nullptr, 0, 0); }},
    };
    for (const Caso& c : casos) {
        l.Limpia();
        c.dibuja();
        size_t tocados = 0;
        for (int y = 0; y < kAlto; ++y)
            for (int x = 0; x < kAncho; ++x)
                tocados += l.Pixel(x, y) != 0x1234;
        EXPECT_EQ(0u, tocados) << c.que;
    }
}

namespace {

// Background points straight to (x, y, depth).
struct ProyeccionPlana : CProyeccionCamara {
    // Leaving points unchanged makes the screen position of each 3D point equal to its 2D polygon
    // point and its third value the depth, so the expected occlusion can be worked out by hand.
    void TransformPunto(float* s, const float* p) const override {
        s[0] = p[0];
        s[1] = p[1];
        s[2] = p[2];
    }
};

// The polygon's plane has depth 0.5x + 0.25y + 10; the background lies 145 in front of it on even columns
// and 155 on odd ones, so only the odd columns clear the 150 margin.
struct FondoColumnas : FondoPrueba {
    static double Plano(double x, double y) { return 0.5 * x + 0.25 * y + 10; }
    // Odd columns answer the plane's depth plus 145 and even ones plus 155, on either side of the
    // 150 margin. Inside the zone the fill is open on the odd columns.
    float GetProfundidad(int32_t x, int32_t y) override { return float(Plano(x, y) + (x % 2 ? 145 : 155)); }
};

} // namespace

TEST_F(Software, PoligonoOcluidoPorElFondo) {
    Lienzo l;
    const std::vector<ParFloat> p{{3, 1}, {2, 30}, {40, 33}, {44, 2}};
    // The 3D points are the same polygon lifted onto Plano, so depths measured across it agree
    // with what the background adds to.
    std::vector<float> p3;
    for (const ParFloat& q : p)
        p3.insert(p3.end(), {q.x, q.y, float(FondoColumnas::Plano(q.x, q.y))});
    ProyeccionPlana proy;
    FondoColumnas fondo;
    // A list mask hides the rectangle (30, 20)-(35, 25) whatever the plane.
    std::vector<uint8_t> imagen(512 * 5, 2);
    // Declared before the lists, so it is destroyed after the one that refers to it.
    CMascaraGraficaTramos oculta;
    ASSERT_TRUE(oculta.FromPicture(5, 5, imagen.data(), CRectangulo{30, 20, 0, 0}));
    oculta.SetClip(0, CRectangulo{0, 0, 1000, 1000});
    CConjuntoMascaras lista;
    ASSERT_EQ(0, lista.Init(4, false));
    CConjuntoMascaras vacia;
    ASSERT_EQ(0, vacia.Init(4, false));
    ASSERT_EQ(0, lista.Add(&oculta));
    // Covers columns 5 to 34 and rows 4 to 27. The polygon reaches beyond it on several sides,
    // which tests both the occluded part and the rest.
    const CZonaOclusion zona{5, 4, 30, 24};
    const auto ref = Referencia(p, kAncho, kAlto);
    for (CConjuntoMascaras* m : {&vacia, &lista})
        for (bool invertir : {false, true}) {
            l.Limpia();
            l.s.DrawPoligonoOcluido(4, p.data(), p3.data(), zona, &proy, &fondo, 0, 0, 1.0f, 0xF800, m,
                                    invertir, 1);
            size_t distintos = 0;
            for (int y = 0; y < kAlto; ++y)
                for (int x = 0; x < kAncho; ++x) {
                    if (ref[size_t(y)][size_t(x)] == DUDA) continue;
                    // Outside the zone no depth is compared and the polygon counts as open.
                    // Inside, the column's parity decides, and the list's mask can only close
                    // pixels, never open them.
                    const bool enZona = x >= 5 && x < 35 && y >= 4 && y < 28;
                    bool abierto = !enZona || x % 2 == 1;
                    if (m == &lista && x >= 30 && x < 35 && y >= 20 && y < 25) abierto = false;
                    // Inverting paints exactly the closed pixels of the polygon, so the two passes
                    // share out its inside between them.
                    const bool pinta = ref[size_t(y)][size_t(x)] == DENTRO && abierto != invertir;
                    distintos += l.Pixel(x, y) != (pinta ? 0xF800 : 0x1234);
                }
            EXPECT_EQ(0u, distintos) << (m == &lista) << invertir;
        }
    // The caller's list is as it was.
    EXPECT_EQ(1, lista.GetNum());
    // A zone of 512 columns or more, a plane seen edge-on or non-finite points draw nothing.
    std::vector<float> deCanto = p3;
    // Giving all points the same y makes a plane that contains the depth axis, so depth can no
    // longer be worked out from x and y.
    for (size_t k = 0; k < deCanto.size(); k += 3)
        deCanto[k + 1] = 7;
    std::vector<float> nan = p3;
    // Index 4 is the y of the second point, as each point takes three floats.
    nan[4] = std::nanf("");
    const struct {
        CZonaOclusion z;
        const std::vector<float>* puntos;
    } malos[] = {{{5, 4, 512, 24}, &p3}, {{5, 4, 0, 24}, &p3}, {zona, &deCanto}, {zona, &nan}};
    for (const auto& c : malos) {
        l.Limpia();
        l.s.DrawPoligonoOcluido(4, p.data(), c.puntos->data(), c.z, &proy, &fondo, 0, 0, 1.0f, 0xF800, &lista,
                                false, 1);
        EXPECT_EQ(0x1234, l.Pixel(20, 15));
    }
}

class PoligonoDispositivo : public D3DPrueba {};

TEST_F(PoligonoDispositivo, AbanicoConElEstadoDelModo) {
    CSuperficieDibujo::SetAceleracion2D(true);
    CBufferMemoria16 b;
    ASSERT_EQ(0, b.Create(64, 64));
    CSuperficieDibujo s;
    s.SetBufferRect(&b, {4, 4, 50, 50});
    m_disp->SetViewport({0, 0, 64, 64}, 0.0f, 1.0f);
    m_disp->Clear(true, true, 0xFF000000u, 1.0f);
    m_disp->BeginFrame();
    m_disp->BeginScene();
    // The device logs the calls it receives; emptying the log here leaves the fill's own call as
    // the single entry.
    Dev()->VaciaRegistro();
    const ParFloat otra[4] = {{2, 2}, {20, 2}, {20, 20}, {2, 20}}; // the winding software leaves out
    // Through the device the colour is 32-bit ARGB instead of RGB565. Half of red 255 over black
    // gives about 128, whereas the colour's own alpha of 0x20 would give about 32, so the pixel
    // read below tells the two apart.
    EXPECT_NE(0, s.FillPoligono(4, otra, 0x20FF0000u, 3, 32));
    ASSERT_EQ(1u, Dev()->GetRegistro().size());
    EXPECT_EQ(d3d::D3DPT_TRIANGLEFAN, Dev()->GetRegistro()[0].tipo);
    EXPECT_EQ(2u, Dev()->GetRegistro()[0].numPrimitivas);
    // The scene and frame are closed and presented before the pixel is read. Pixel (10, 10) is
    // local (6, 6), inside the square from 2 to 20.
    m_disp->EndScene();
    m_disp->EndFrame();
    m_disp->Present();
    // Mode 3 blends at half alpha whatever the colour's own alpha: red over black.
    EXPECT_EQ(RGB565De(128, 0, 0) & 0xF800, Pixel(10, 10) & 0xF800);
}
