// Polygon fills of the drawing context against a per-pixel reference of their fill rule: plain, through
// a mask at scale 1 and scaled, and through the device.
#include "D3DPrueba.h"

#include <cmath>
#include <functional>
#include <vector>

#include "EngineGrafico/Libreria/CBufferPixels.h"
#include "EngineGrafico/Libreria/CFuenteMascaraPoligono.h"
#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "EngineGrafico/Libreria/Mezclas16.h"
#include "EngineGrafico/Rasterizador/EstadoSpan.h"
#include "EngineGrafico/Rasterizador/PoligonosSoftware.h"
#include "utils/CAleatorio.h"

namespace {

constexpr int kAncho = 48, kAlto = 40;

struct Lienzo {
    Lienzo() {
        EXPECT_EQ(0, buffer.Create(kAncho, kAlto));
        s.SetBuffer(&buffer);
        Limpia();
    }
    void Limpia(uint16_t c = 0x1234) {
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
std::vector<std::vector<uint8_t>> Referencia(const std::vector<ParFloat>& p, int ancho, int alto) {
    const uint32_t n = uint32_t(p.size());
    std::vector<std::vector<uint8_t>> r(size_t(alto), std::vector<uint8_t>(size_t(ancho), FUERA));
    std::vector<int> yi(n);
    uint32_t top = 0;
    int xmin = INT32_MAX, ymax = INT32_MIN;
    for (uint32_t k = 0; k < n; ++k) {
        yi[k] = int(std::floor(p[k].y));
        if (yi[k] < yi[top]) top = k;
        xmin = std::min(xmin, int(std::floor(p[k].x)));
        ymax = std::max(ymax, yi[k]);
    }
    auto borde = [&](int fila, bool adelante) {
        uint32_t a = top;
        for (uint32_t pasos = 0; pasos < n; ++pasos) {
            const uint32_t b = adelante ? (a + 1) % n : (a + n - 1) % n;
            if (yi[a] <= fila && fila < yi[b]) {
                const double y = fila + 1.0;
                return p[a].x + (p[b].x - p[a].x) * (y - p[a].y) / (p[b].y - p[a].y);
            }
            a = b;
        }
        return std::nan("");
    };
    for (int f = std::max(0, yi[top]); f < std::min(ymax, alto); ++f) {
        const double xl = borde(f, true), xr = borde(f, false);
        if (std::isnan(xl) || std::isnan(xr)) continue;
        for (int x = std::max({0, int(std::ceil(xl)) - 1, xmin}); x < std::min(ancho, int(std::ceil(xr)) - 1);
             ++x)
            r[size_t(f)][size_t(x)] = DENTRO;
        for (double borde : {xl, xr}) {
            const int x = int(std::lround(borde));
            if (std::fabs(borde - x) < 1e-3)
                if (x - 1 >= 0 && x - 1 < ancho) r[size_t(f)][size_t(x - 1)] = DUDA;
        }
    }
    return r;
}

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
        size_t pintados;
    };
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
    const ParFloat quad[4] = {{2, 2}, {2, 5}, {5, 5}, {5, 2}};
    l.s.FillPoligono(4, quad, 0xF800, 1, 32);
    EXPECT_EQ(0xF800, l.Pixel(2, 2));
    EXPECT_EQ(0xF800, l.Pixel(3, 4));
    EXPECT_EQ(0x1234, l.Pixel(1, 3));
    EXPECT_EQ(0x1234, l.Pixel(4, 3));
    EXPECT_EQ(0x1234, l.Pixel(2, 5));
    // The triangle above the surface starts on row 0.
    l.Limpia();
    const ParFloat tri[3] = {{10, -3.5f}, {2, 12}, {20, 12}};
    l.s.FillPoligono(3, tri, 0xF800, 1, 32);
    EXPECT_EQ(0xF800, l.Pixel(10, 0));
}

TEST_F(Software, PoligonosAleatoriosYMezclas) {
    Lienzo l;
    CAleatorio azar;
    azar.SetEstado(7);
    for (int i = 0; i < 200; ++i) {
        // A convex polygon: points on an ellipse, counter-clockwise on the screen, quarter-pixel grid.
        const uint32_t n = 3 + uint32_t(azar.Next() % 6);
        const float cx = float(azar.Next() % 60) - 6, cy = float(azar.Next() % 52) - 6;
        const float rx = 2 + float(azar.Next() % 30), ry = 2 + float(azar.Next() % 24);
        const float a0 = float(azar.Next() % 628) / 100.0f;
        std::vector<ParFloat> p(n);
        for (uint32_t k = 0; k < n; ++k) {
            const float a = a0 + 6.2831853f * float(k) / float(n);
            p[k] = {std::round((cx + rx * std::cos(a)) * 4) / 4, std::round((cy - ry * std::sin(a)) * 4) / 4};
        }
        // Start at the topmost point so the left side runs forward.
        std::rotate(p.begin(),
                    std::min_element(p.begin(), p.end(),
                                     [](auto& a, auto& b) { return std::floor(a.y) < std::floor(b.y); }),
                    p.end());
        std::reverse(p.begin() + 1, p.end());
        const int modo = 1 + int(azar.Next() % 5);
        const uint16_t color = uint16_t(azar.Next());
        l.Limpia();
        l.s.FillPoligono(n, p.data(), color, modo, 32);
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
    const ParFloat enorme[3] = {{-3e9f, -3e9f}, {-3e9f, 3e9f}, {3e9f, 3e9f}};
    EXPECT_EQ(0, l.s.FillPoligono(3, enorme, 0xFFFF, 1, 32));
    const ParFloat tri[3] = {{1, 1}, {1, 20}, {20, 20}};
    EXPECT_EQ(0, l.s.FillPoligono(3, tri, 0xFFFF, 0, 32)); // a depth-tested mode
}

namespace {

// Mask value 1 on every third column band, covered (all 0) on rows below 4.
struct MascaraBandas : CFuenteMascaraPoligono {
    bool IsLista() override { return true; }
    bool GetFilaMascara(int32_t fila, int32_t columna, int32_t cuenta, uint8_t* buffer, int32_t) override {
        ++llamadas;
        if (fila < 4) return true;
        for (int32_t i = 0; i < cuenta; ++i)
            buffer[i] = Valor(fila, columna + i);
        return false;
    }
    static uint8_t Valor(int32_t, int32_t columna) { return uint8_t((((columna % 6) + 6) % 6) < 3 ? 0 : 1); }
    int llamadas = 0;
};

} // namespace

TEST_F(Software, RellenoConMascara) {
    Lienzo l;
    MascaraBandas m;
    const std::vector<ParFloat> p{{3, 1}, {2, 30}, {40, 33}, {44, 2}};
    const auto ref = Referencia(p, kAncho, kAlto);
    for (bool invertir : {false, true}) {
        l.Limpia();
        l.s.DrawPoligonoMascara(4, p.data(), 1.0f, 2.0f, 1.0f, 0xF800, &m, invertir, 1);
        size_t distintos = 0;
        for (int y = 0; y < kAlto; ++y)
            for (int x = 0; x < kAncho; ++x) {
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
    for (int y = 8; y < 28; ++y)
        for (int x = 6; x < 38; ++x) {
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
    l.s.DrawPoligonoMascara(4, p.data(), 0, 0, 1.0f, 0xF800, nullptr, false, 1);
    EXPECT_EQ(0xF800, l.Pixel(20, 20));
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
    Dev()->VaciaRegistro();
    const ParFloat otra[4] = {{2, 2}, {20, 2}, {20, 20}, {2, 20}}; // the winding software leaves out
    EXPECT_NE(0, s.FillPoligono(4, otra, 0x20FF0000u, 3, 32));
    ASSERT_EQ(1u, Dev()->GetRegistro().size());
    EXPECT_EQ(d3d::D3DPT_TRIANGLEFAN, Dev()->GetRegistro()[0].tipo);
    EXPECT_EQ(2u, Dev()->GetRegistro()[0].numPrimitivas);
    m_disp->EndScene();
    m_disp->EndFrame();
    m_disp->Present();
    // Mode 3 blends at half alpha whatever the colour's own alpha: red over black.
    EXPECT_EQ(RGB565De(128, 0, 0) & 0xF800, Pixel(10, 10) & 0xF800);
}
