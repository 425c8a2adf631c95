// Polygon set-up and its entry points: facing, fill rule, gradients, packed depth, random triangulations
// that must cover a square exactly once, degenerate input, and the shadow level triangles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <vector>

#include "EngineGrafico/Rasterizador/PoligonosSoftware.h"
#include "EngineGrafico/Rasterizador/TrianguloSombra.h"

namespace {

constexpr int32_t kLado = 80;

struct Lienzo {
    std::vector<uint16_t> pix = std::vector<uint16_t>(kLado * kLado, 0);
    std::vector<uint32_t> z32 = std::vector<uint32_t>(kLado * kLado, 0xffff);
    std::vector<uint16_t> z16 = std::vector<uint16_t>(kLado * kLado, 0xffff);
    // Origin 8 pixels in, so polygons at small negative coordinates stay inside.
    uint16_t* Pix() { return pix.data() + 8 * kLado + 8; }
    uint32_t* Z32() { return z32.data() + 8 * kLado + 8; }
    uint16_t At(int x, int y) const { return pix[(y + 8) * kLado + x + 8]; }
};

std::vector<std::pair<int, int>> Cubiertos(const Lienzo& l) {
    std::vector<std::pair<int, int>> r;
    for (int y = -8; y < kLado - 8; ++y)
        for (int x = -8; x < kLado - 8; ++x)
            if (l.At(x, y)) r.push_back({x, y});
    return r;
}

void Plano(Lienzo& l, std::initializer_list<VerticeV12Z> v, uint16_t color = 1, int32_t m = 5) {
    std::vector<VerticeV12Z> vs(v);
    DrawPoligonoColorZ16(uint32_t(vs.size()), vs.data(), l.Pix(), kLado, color, m, nullptr, 0);
}

TEST(Poligonos, CaraYFilasDelTrianguloDeReferencia) {
    uint8_t tex[256 * 4] = {};
    uint16_t paleta[256];
    for (int i = 0; i < 256; ++i)
        paleta[i] = uint16_t(i + 1);
    Lienzo l;
    VerticeV12P v[3] = {{0, 0, 100}, {0, 4, 100}, {4, 0, 100}};
    ParUV uv[3] = {{0, 0}, {0, 0}, {4 * 65536.0f, 0}};
    EXPECT_TRUE(DrawPoligonoTexturaZ32(3, v, uv, l.Pix(), kLado, tex, 4, 1, paleta, 0, 1, l.Z32()));
    EXPECT_EQ(65536, g_EstadoSpan.pasoU);
    EXPECT_EQ(0, g_EstadoSpan.pasoUy);
    // Rows 0 to 3 are walked; a pixel is drawn when its lower right corner lies inside, so row 3 is empty.
    const std::vector<std::pair<int, int>> esperado = {{-1, 0}, {0, 0}, {1, 0}, {-1, 1}, {0, 1}, {-1, 2}};
    auto cubiertos = Cubiertos(l);
    std::sort(cubiertos.begin(), cubiertos.end(),
              [](auto a, auto b) { return a.second != b.second ? a.second < b.second : a.first < b.first; });
    EXPECT_EQ(esperado, cubiertos);
    Lienzo l2;
    VerticeV12P w[3] = {{0, 0, 100}, {4, 0, 100}, {0, 4, 100}};
    EXPECT_FALSE(DrawPoligonoTexturaZ32(3, w, uv, l2.Pix(), kLado, tex, 4, 1, paleta, 0, 1, l2.Z32()));
    EXPECT_TRUE(Cubiertos(l2).empty());
    // The clockwise form draws the mirrored order exactly where the normal form draws the other.
    Lienzo l3;
    EXPECT_TRUE(DrawPoligonoTexturaZ32Inverso(3, w, uv, l3.Pix(), kLado, tex, 4, 1, paleta, 0, 1, l3.Z32()));
    EXPECT_EQ(Cubiertos(l), Cubiertos(l3));
}

TEST(Poligonos, DosTriangulosConUnLadoComunNoSeSolapanNiDejanHueco) {
    Lienzo l;
    Plano(l, {{2.5f, 0.5f, 0}, {0.5f, 5.5f, 0}, {2.5f, 5.5f, 0}}, 1);
    Plano(l, {{2.5f, 0.5f, 0}, {2.5f, 5.5f, 0}, {4.5f, 5.5f, 0}}, 2);
    std::vector<int> fila4;
    for (int x = -2; x < 8; ++x)
        fila4.push_back(l.At(x, 4));
    EXPECT_EQ((std::vector<int>{0, 0, 1, 1, 2, 2, 0, 0, 0, 0}), fila4);
    for (auto [x, y] : Cubiertos(l)) {
        EXPECT_GE(y, 0);
        EXPECT_LE(y, 4);
        EXPECT_LE(l.At(x, y), 2); // never both
    }
}

TEST(Poligonos, UnVerticeEnElBordeDeFilaEmpiezaEnEsaFila) {
    Lienzo l;
    Plano(l, {{1.0f, 2.0f, 0}, {1.0f, 6.0f, 0}, {5.0f, 2.0f, 0}});
    int primera = 99;
    for (auto [x, y] : Cubiertos(l))
        primera = std::min(primera, y);
    EXPECT_EQ(2, primera);
}

TEST(Poligonos, PasoNegativoDeProfundidadLlevaAcarreoAlSegundoValor) {
    uint8_t tex[256] = {};
    uint16_t paleta[256] = {};
    Lienzo l;
    // Depth falls by 5 per pixel along x, second value constant at 3.
    const uint32_t q = 3u << 17;
    VerticeV12P v[3] = {{0, 0, q | 1000}, {0, 8, q | 1000}, {8, 0, q | 960}};
    ParUV uv[3] = {};
    ASSERT_TRUE(DrawPoligonoTexturaZ32(3, v, uv, l.Pix(), kLado, tex, 1, 1, paleta, 0, 1, l.Z32()));
    EXPECT_EQ(uint32_t((1 << 17) - 5), uint32_t(g_EstadoSpan.pasoZ) & 0x1ffff);
    const uint32_t a = l.z32[(8 + 0) * kLado + 8 + 0], b = l.z32[(8 + 0) * kLado + 8 + 1];
    EXPECT_EQ(5u, (a & 0xffff) - (b & 0xffff));
    EXPECT_EQ(1u, (b >> 17) - (a >> 17));
}

TEST(Poligonos, MilesDeTriangulacionesCubrenElCuadradoUnaVez) {
    Lienzo referencia;
    // Corners at half pixels: no edge meets a row boundary exactly at a whole column, where the stepped
    // edge's rounding may fall either way.
    Plano(referencia, {{0.5f, 0.5f, 0}, {0.5f, 64.5f, 0}, {64.5f, 64.5f, 0}, {64.5f, 0.5f, 0}});
    ASSERT_EQ(64u * 64u, Cubiertos(referencia).size());
    std::mt19937 rng(99);
    std::uniform_real_distribution<float> d(0.0f, 64.0f);
    for (int rep = 0; rep < 10000; ++rep) {
        // A fan from an interior point to points on the border, walked counter-clockwise on the screen.
        std::vector<std::pair<float, float>> borde;
        const int porLado = 1 + int(rng() % 2);
        const float esquinas[4][2] = {{0.5f, 0.5f}, {0.5f, 64.5f}, {64.5f, 64.5f}, {64.5f, 0.5f}};
        for (int s = 0; s < 4; ++s) {
            const float* a = esquinas[s];
            const float* b = esquinas[(s + 1) % 4];
            borde.push_back({a[0], a[1]});
            std::vector<float> ts;
            for (int k = 0; k < porLado; ++k)
                ts.push_back(d(rng) / 64.0f);
            std::sort(ts.begin(), ts.end());
            for (float t : ts)
                borde.push_back({a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1])});
        }
        const float cx = 8 + d(rng) * 0.75f, cy = 8 + d(rng) * 0.75f;
        Lienzo l;
        for (size_t i = 0; i < borde.size(); ++i) {
            const auto& p = borde[i];
            const auto& q = borde[(i + 1) % borde.size()];
            Plano(l, {{cx, cy, 0}, {p.first, p.second, 0}, {q.first, q.second, 0}});
        }
        ASSERT_EQ(referencia.pix, l.pix) << "triangulation " << rep;
    }
}

TEST(Poligonos, EntradaDegeneradaNoDibujaNada) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    uint8_t tex[256] = {};
    uint16_t paleta[256] = {};
    const std::vector<std::vector<VerticeV12P>> casos = {
        {{0, 0, 1}, {0, 4, 1}},                           // two vertices
        {{nan, 0, 1}, {0, 4, 1}, {4, 0, 1}},              // NaN
        {{0, 0, 1}, {0, inf, 1}, {4, 0, 1}},              // infinite
        {{0, 0, 1}, {1, 1, 1}, {2, 2, 1}},                // no area
        {{0, 0, 1}, {1e-30f, 1e-30f, 1}, {2e-30f, 0, 1}}, // denormal facing value
        {{0, 2.9999999f, 1}, {0, 3.0f, 1}, {4, 3.0f, 1}}, // a sliver
    };
    for (const auto& v : casos) {
        Lienzo l;
        ParUV uv[3] = {{0, 0}, {1e30f, 0}, {0, -1e30f}};
        DrawPoligonoTexturaZ32(uint32_t(v.size()), v.data(), uv, l.Pix(), kLado, tex, 1, 1, paleta, 0, 1,
                               l.Z32());
        EXPECT_LE(Cubiertos(l).size(), 4u);
    }
    std::vector<VerticeV12P> muchos(33, VerticeV12P{1, 1, 1});
    Lienzo l;
    EXPECT_FALSE(
        DrawPoligonoTexturaZ32(33, muchos.data(), nullptr, l.Pix(), kLado, tex, 1, 1, paleta, 0, 1, l.Z32()));
}

TEST(Poligonos, PuntosDeEntradaPlanosYSinProfundidad) {
    // Punching the depth: cells nearer than the polygon are untouched, farther ones become 0x0000ffff.
    Lienzo l;
    for (auto& z : l.z32)
        z = 100;
    VerticeV12P v[3] = {{0, 0, 50}, {0, 4, 50}, {4, 0, 50}};
    EXPECT_TRUE(DrawPoligonoColorZ32(3, v, l.Pix(), kLado, 0x1234, 1, l.Z32(), 1));
    EXPECT_TRUE(Cubiertos(l).empty());
    EXPECT_EQ(0x0000ffffu, l.z32[8 * kLado + 8]);
    EXPECT_FALSE(DrawPoligonoColorZ32(3, v, l.Pix(), kLado, 0x1234, 1, l.Z32(), 4));
    // The background polygon draws only behind 65500.
    Lienzo f;
    for (auto& z : f.z32)
        z = 65500;
    VerticeV12Z vz[3] = {{0, 0, 0}, {0, 4, 0}, {4, 0, 0}};
    EXPECT_TRUE(DrawPoligonoColorFondo(3, vz, f.Pix(), kLado, 0x1234, f.Z32()));
    EXPECT_TRUE(Cubiertos(f).empty());
    // Texture of index 0 everywhere: the key form leaves the destination as it is.
    uint8_t tex[256 * 4] = {};
    uint16_t paleta[256];
    for (auto& p : paleta)
        p = 0xffff;
    Lienzo k;
    const VerticeV12Z* pv[3] = {&vz[0], &vz[1], &vz[2]};
    ParUV uv[3] = {{0, 0}, {0, 65536 * 3}, {65536 * 3, 0}};
    const ParUV* puv[3] = {&uv[0], &uv[1], &uv[2]};
    ParFloat ladoN{4, 0}, lado1{0, 4};
    DrawTrianguloTexturaClave(pv, puv, k.Pix(), kLado, tex, 4, 4, paleta, &ladoN, &lado1, 16.0f, 0);
    EXPECT_TRUE(Cubiertos(k).empty());
    EXPECT_FLOAT_EQ(0.0f, ladoN.y); // the pairs come back scaled
    EXPECT_FLOAT_EQ(-0.25f, ladoN.x);
    ladoN = {4, 0};
    lado1 = {0, 4};
    DrawTrianguloTextura(pv, puv, k.Pix(), kLado, tex, 4, 4, paleta, &ladoN, &lado1, 16.0f, 0);
    EXPECT_FALSE(Cubiertos(k).empty());
    // tira = 0x100 counts only its low byte: the linear layout.
    Lienzo a, b;
    for (int i = 0; i < 256 * 4; ++i)
        tex[i] = uint8_t(i * 7);
    for (int i = 0; i < 256; ++i)
        paleta[i] = uint16_t(i + 1);
    DrawPoligonoTexturaZ16(3, vz, uv, a.Pix(), kLado, tex, 4, 4, paleta, 0x100, 0, 1, nullptr);
    DrawPoligonoTexturaZ16(3, vz, uv, b.Pix(), kLado, tex, 4, 4, paleta, 0, 0, 1, nullptr);
    EXPECT_EQ(a.pix, b.pix);
    EXPECT_FALSE(Cubiertos(a).empty());
}

TEST(Poligonos, UnPoligonoQueNoEsConvexoNoSaleDeSuCaja) {
    // The left side runs down to (10, 40), then up to the notch at (20, 30.5) and, with its first edge
    // after (4, 30) turning upward to (50, 29.5), would run off to the left.
    const std::vector<VerticeV12Z> casos[] = {
        {{30, 0, 0}, {4, 30, 0}, {50, 29.5f, 0}, {25, 40, 0}, {40, 40, 0}},
        {{30, 10, 0}, {10, 40, 0}, {20, 30.5f, 0}, {30, 45, 0}},
    };
    for (const auto& v : casos) {
        Lienzo l;
        DrawPoligonoColorZ16(uint32_t(v.size()), v.data(), l.Pix(), kLado, 1, 1, nullptr, 0);
        std::vector<VerticeV12P> w;
        for (const VerticeV12Z& p : v)
            w.push_back({p.x, p.y, 100});
        DrawPoligonoColorZ32(uint32_t(w.size()), w.data(), l.Pix(), kLado, 2, 1, l.Z32(), 0);
        float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
        for (const VerticeV12Z& p : v) {
            x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
        }
        for (auto [x, y] : Cubiertos(l)) {
            EXPECT_TRUE(x >= int(x0) - 1 && x <= int(x1) && y >= int(y0) && y <= int(y1)) << x << "," << y;
        }
    }
}

TEST(Poligonos, RellenoDeBytes) {
    std::vector<uint8_t> buf(8 * 8, 0);
    PuntoP8 p[4] = {{0, 0}, {0, 4}, {4, 4}, {4, 0}};
    FillPoligono8(4, p, buf.data(), 8, 7);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ((x < 4 && y < 4) ? 7 : 0, buf[y * 8 + x]) << x << "," << y;
}

struct Niveles {
    std::vector<uint16_t> celdas = std::vector<uint16_t>(32 * 32, 0);
    uint16_t At(int x, int y) const { return celdas[y * 32 + x]; }
};

TEST(TrianguloSombra, NivelesAngulosYRecorte) {
    const RectSombra clip{0, 0, 31, 31};
    VerticeSombra t[3] = {{0, 0, 0}, {0, 4, 0}, {4, 0, 0}};
    Niveles n;
    n.celdas[1 * 32 + 1] = 2000;
    EXPECT_TRUE(DrawTrianguloSombra(t, n.celdas.data(), 1000, 1.0f, clip, 0, 0, 32, 1.0f, 0));
    EXPECT_EQ(1000, n.At(0, 0));
    EXPECT_EQ(2000, n.At(1, 1)); // a higher cell stays
    EXPECT_EQ(0, n.At(10, 10));
    // A 1-degree corner is too thin; 1.2 degrees passes.
    Niveles m;
    for (float grados : {1.0f, 1.2f}) {
        const float a = grados * 3.14159265f / 180.0f;
        VerticeSombra agudo[3] = {{0, 0, 0}, {0, 10, 0}, {10 * std::sin(a), 10 * std::cos(a), 0}};
        EXPECT_EQ(grados > 1.1f,
                  DrawTrianguloSombra(agudo, m.celdas.data(), 1000, 1.0f, clip, 0, 0, 32, 1.0f, 0))
            << grados;
    }
    // Facing away or no area.
    VerticeSombra cw[3] = {{0, 0, 0}, {4, 0, 0}, {0, 4, 0}};
    EXPECT_FALSE(DrawTrianguloSombra(cw, m.celdas.data(), 1000, 1.0f, clip, 0, 0, 32, 1.0f, 0));
    // Starting left of column 0: the span starts at column 0 with the edge's level.
    Niveles izq;
    VerticeSombra t2[3] = {{-3, 0, 0}, {-3, 6, 0}, {6, 0, 0}};
    EXPECT_TRUE(DrawTrianguloSombra(t2, izq.celdas.data(), 500, 1.0f, clip, 0, 0, 32, 1.0f, 0));
    EXPECT_EQ(500, izq.At(0, 0));
    // Every row above the rectangle: nothing drawn, still true.
    Niveles arriba;
    EXPECT_TRUE(DrawTrianguloSombra(t, arriba.celdas.data(), 1000, 1.0f, clip, 0, -20, 32, 1.0f, 0));
    for (uint16_t c : arriba.celdas)
        EXPECT_EQ(0, c);
    // Not finite: rejected.
    VerticeSombra malo[3] = {{0, 0, 0}, {0, std::numeric_limits<float>::infinity(), 0}, {4, 0, 0}};
    EXPECT_FALSE(DrawTrianguloSombra(malo, arriba.celdas.data(), 1000, 1.0f, clip, 0, 0, 32, 1.0f, 0));
}

TEST(TrianguloSombra, AnguloBinarioPorSesentaYCuatroBits) {
    EXPECT_EQ(0, AnguloBinario(0, 1));
    // Half a turn is 2^31: through 64 bits it wraps to INT32_MIN instead of overflowing.
    EXPECT_EQ(INT32_MIN, AnguloBinario(0, -1));
    EXPECT_NEAR(double(INT32_MAX) / 2, double(AnguloBinario(1, 0)), 200.0);
}

} // namespace
