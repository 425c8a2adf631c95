// Picture operations of the drawing context on the software path: placement and clipping, mirroring,
// masks, scaling, the wave, mask coverage fills, grabs and the fade.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

#include "EngineGrafico/Escenario/CColeccionMascaras.h"
#include "EngineGrafico/Libreria/CBufferPixels.h"
#include "EngineGrafico/Libreria/CImagen.h"
#include "EngineGrafico/Libreria/CPaleta.h"
#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "ImagenRLEPrueba.h"

namespace {

constexpr uint16_t kFondo = 0x1111;

// Coverage from a function of (row, column); rows listed in `ocultas` report themselves hidden.
struct MascarasFuncion : CColeccionMascaras {
    std::function<uint8_t(int32_t, int32_t)> f;
    std::vector<int32_t> ocultas;
    int32_t llamadas = 0;
    int32_t SetClip(const CRectangulo&) override { return 0; }
    int32_t EscribeFila(int32_t fila, int32_t x, int32_t n, uint8_t* b, int32_t) override {
        ++llamadas;
        for (int32_t i = 0; i < n; ++i)
            b[i] = f(fila, x + i);
        for (int32_t o : ocultas)
            if (o == fila) return 1;
        return 0;
    }
    int32_t CombinaFila(int32_t fila, int32_t x, int32_t n, uint8_t* b, int32_t nivel) override {
        return EscribeFila(fila, x, n, b, nivel);
    }
    bool IsValida() const override { return true; }
    CColeccionMascaras* Seleccion(const CRectangulo&) override { return this; }
    void LiberaSeleccion(CColeccionMascaras*) override {}
};

struct Lienzo {
    CBufferMemoria16 buffer;
    CSuperficieDibujo s;
    int32_t ancho, alto;
    Lienzo(int32_t w, int32_t h) : ancho(w), alto(h) {
        EXPECT_EQ(0, buffer.Create(w, h));
        s.SetBuffer(&buffer);
        Llena(kFondo);
    }
    void Llena(uint16_t v) {
        for (int32_t y = 0; y < alto; ++y)
            for (int32_t x = 0; x < ancho; ++x)
                Pon(x, y, v);
    }
    uint16_t* Fila(int32_t y) {
        CDescriptorBuffer* d = nullptr;
        buffer.Lock(&d);
        uint16_t* p = reinterpret_cast<uint16_t*>(d->bits + size_t(y) * d->pitch);
        buffer.Unlock(&d);
        return p;
    }
    uint16_t Px(int32_t x, int32_t y) { return Fila(y)[x]; }
    void Pon(int32_t x, int32_t y, uint16_t v) { Fila(y)[x] = v; }
};

// A 16-bit picture whose pixel (x, y) is 0x100 + 16 y + x.
void CreaImagen16(CImagenMemoria& img, uint32_t w, uint32_t h) {
    ASSERT_EQ(0, img.Create(w, h, 16));
    for (uint32_t y = 0; y < h; ++y)
        for (uint32_t x = 0; x < w; ++x) {
            uint16_t v = uint16_t(0x100 + 16 * y + x);
            std::memcpy(img.GetPixelsFila(y) + 2 * x, &v, 2);
        }
}

uint16_t Valor(int32_t x, int32_t y) {
    return uint16_t(0x100 + 16 * y + x);
}

} // namespace

TEST(RenderImagenes, DrawImagenColocaPorElPuntoCalienteYRecorta) {
    Lienzo l(16, 8);
    CImagenMemoria img;
    CreaImagen16(img, 4, 3);
    img.m_hotX = 1;
    img.m_hotY = 1;
    EXPECT_EQ(0, l.s.DrawImagen(2, 2, &img, 0, nullptr, MODO_NORMAL, 0, 0, nullptr, 0, 1.0f));
    EXPECT_EQ(Valor(0, 0), l.Px(1, 1));
    EXPECT_EQ(Valor(3, 2), l.Px(4, 3));
    EXPECT_EQ(kFondo, l.Px(5, 3));
    // Clipped on the left and top: the source starts at the cut.
    l.Llena(kFondo);
    l.s.DrawImagen(-1, -1, &img, 0, nullptr, MODO_NORMAL, 0, 0, nullptr, 0, 1.0f);
    EXPECT_EQ(Valor(2, 2), l.Px(0, 0));
    EXPECT_EQ(Valor(3, 2), l.Px(1, 0));
    EXPECT_EQ(kFondo, l.Px(2, 0));
    // No picture, or one of width 0, draws nothing.
    EXPECT_EQ(0, l.s.DrawImagen(0, 0, nullptr, 0, nullptr, MODO_NORMAL, 0, 0, nullptr, 0, 1.0f));
    CImagenMemoria vacia;
    EXPECT_EQ(0, l.s.DrawImagen(0, 0, &vacia, 0, nullptr, MODO_NORMAL, 0, 0, nullptr, 0, 1.0f));
}

TEST(RenderImagenes, EspejoRecortadoMuestraLasPrimerasColumnas) {
    CPaleta paleta;
    ASSERT_EQ(0, paleta.Create(256, 1));
    for (int i = 0; i < 256; ++i) {
        paleta.GetColores()[3 * i] = uint8_t(i);
        paleta.GetColores()[3 * i + 1] = 0;
        paleta.GetColores()[3 * i + 2] = 0;
    }
    paleta.BuildRampa(g_FormatoRGB565, 1.0f, 1.0f, 1.0f, 0, 0, -1);
    const uint16_t* rampa = paleta.GetRampa16(0);
    CImagenRLE img;
    CreaRLE(img, 6, {{0, 0, 6, 10, 20, 30, 40, 50, 60}});
    ASSERT_TRUE(img.ValidaFilas(256));
    img.SetPaleta(&paleta); // the picture's own palette gives the row
    Lienzo l(8, 1);
    l.s.DrawImagen(1, 0, &img, 0, nullptr, MODO_NORMAL | MODO_BIT_ESPEJO, 0, 0, nullptr, 0, 1.0f);
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(rampa[60 - 10 * k], l.Px(1 + k, 0)) << k;
    // Two columns cut away on the left: the visible width shows source columns 0..3, reversed.
    l.Llena(kFondo);
    l.s.DrawImagen(-2, 0, &img, 0, nullptr, MODO_NORMAL | MODO_BIT_ESPEJO, 0, 0, nullptr, 0, 1.0f);
    EXPECT_EQ(rampa[40], l.Px(0, 0));
    EXPECT_EQ(rampa[30], l.Px(1, 0));
    EXPECT_EQ(rampa[20], l.Px(2, 0));
    EXPECT_EQ(rampa[10], l.Px(3, 0));
    EXPECT_EQ(kFondo, l.Px(4, 0));
}

TEST(RenderImagenes, MascarasOcultanPixelsYFilas) {
    Lienzo l(8, 4);
    CImagenMemoria img;
    CreaImagen16(img, 4, 4);
    MascarasFuncion m;
    m.f = [](int32_t, int32_t x) { return uint8_t(x >= 2 ? 2 : 0); }; // picture columns 2, 3 covered
    m.ocultas = {1};
    l.s.DrawImagen(-1, 0, &img, 0, nullptr, MODO_NORMAL, 0, 0, &m, 0, 1.0f);
    // Masks are asked in picture coordinates: column 1 shows, column 2 is covered.
    EXPECT_EQ(Valor(1, 0), l.Px(0, 0));
    EXPECT_EQ(kFondo, l.Px(1, 0));
    EXPECT_EQ(kFondo, l.Px(0, 1)); // hidden row
    EXPECT_EQ(Valor(1, 2), l.Px(0, 2));
    // With a mask scale the masks are read at the picture coordinates times the scale.
    l.Llena(kFondo);
    m.ocultas.clear();
    l.s.DrawImagen(0, 0, &img, 0, nullptr, MODO_NORMAL, 0, 0, &m, 0, 2.0f);
    EXPECT_EQ(Valor(0, 0), l.Px(0, 0));
    EXPECT_EQ(kFondo, l.Px(1, 0));
    // A span that does not fit the coverage row at the asked level is not drawn at all.
    CImagenMemoria ancha;
    CreaImagen16(ancha, 2048, 1);
    Lienzo grande(2100, 1);
    m.f = [](int32_t, int32_t) { return uint8_t(0); };
    m.llamadas = 0;
    grande.s.DrawImagen(0, 0, &ancha, 0, nullptr, MODO_NORMAL, 0, 0, &m, 1, 1.0f);
    EXPECT_EQ(kFondo, grande.Px(0, 0));
    EXPECT_EQ(0, m.llamadas);
    grande.s.DrawImagen(0, 0, &ancha, 0, nullptr, MODO_NORMAL, 0, 0, &m, 0, 1.0f);
    EXPECT_EQ(Valor(0, 0), grande.Px(0, 0));
}

TEST(RenderImagenes, EscaladaPasoEnteroYMascaraPorColumnaDeOrigen) {
    Lienzo l(16, 8);
    CImagenMemoria img;
    CreaImagen16(img, 4, 2);
    l.s.DrawImagenEscalada(1.7f, 0.2f, 2.0f, &img, 0, nullptr, MODO_NORMAL, 0, 0, nullptr, 0, 1.0f);
    for (int x = 0; x < 8; ++x)
        EXPECT_EQ(Valor(x / 2, 1), l.Px(1 + x, 3)) << x;
    EXPECT_EQ(kFondo, l.Px(9, 0));
    EXPECT_EQ(kFondo, l.Px(1, 4));
    // Scale 1 rounds the position down and draws unscaled.
    l.Llena(kFondo);
    l.s.DrawImagenEscalada(2.9f, 1.9f, 1.0f, &img, 0, nullptr, MODO_NORMAL, 0, 0, nullptr, 0, 1.0f);
    EXPECT_EQ(Valor(0, 0), l.Px(2, 1));
    // Masks are read per source column.
    l.Llena(kFondo);
    MascarasFuncion m;
    m.f = [](int32_t, int32_t x) { return uint8_t(x == 1 ? 2 : 0); };
    l.s.DrawImagenEscalada(0.0f, 0.0f, 2.0f, &img, 0, nullptr, MODO_NORMAL, 0, 0, &m, 0, 1.0f);
    EXPECT_EQ(Valor(0, 0), l.Px(1, 0));
    EXPECT_EQ(kFondo, l.Px(2, 0));
    EXPECT_EQ(kFondo, l.Px(3, 0));
    EXPECT_EQ(Valor(2, 0), l.Px(4, 0));
    // A scale that is not positive draws nothing.
    l.Llena(kFondo);
    l.s.DrawImagenEscalada(0.0f, 0.0f, 0.0f, &img, 0, nullptr, MODO_NORMAL, 0, 0, nullptr, 0, 1.0f);
    l.s.DrawImagenEscalada(0.0f, 0.0f, -1.0f, &img, 0, nullptr, MODO_NORMAL, 0, 0, nullptr, 0, 1.0f);
    EXPECT_EQ(kFondo, l.Px(0, 0));
}

TEST(RenderImagenes, OnduladaDesplazaCadaFilaYRellena) {
    Lienzo l(32, 8);
    CImagenMemoria img;
    CreaImagen16(img, 8, 8);
    l.s.DrawImagenOndulada(10.0f, 0.0f, 1.0f, 0.0f, 0xF800, &img, 0, nullptr, MODO_NORMAL, nullptr, 0);
    for (int f = 0; f < 8; ++f) {
        const double t = 2.0 * f;
        int v = int(std::floor(2.25 * std::sin(0.032 * t) + 0.75 * std::cos(0.025 * t))) + 6;
        // Placed 6 left of x and pushed right by v: the row starts at 4 + v after v fill pixels.
        EXPECT_EQ(Valor(0, f), l.Px(4 + v, f)) << f;
        EXPECT_EQ(0xF800, l.Px(3 + v, f)) << f;
        EXPECT_EQ(kFondo, l.Px(3, f)) << f;
    }
    // Cut by the left edge: a shift up to the cut reads further left in the source, a larger one fills.
    l.Llena(kFondo);
    l.s.DrawImagenOndulada(0.0f, 0.0f, 1.0f, 0.0f, 0xF800, &img, 0, nullptr, MODO_NORMAL, nullptr, 0);
    EXPECT_EQ(Valor(0, 0), l.Px(0, 0)); // v = 6 at t = 0, the cut is 6
    EXPECT_EQ(kFondo, l.Px(2, 0));
    l.Llena(kFondo);
    l.s.DrawImagenOndulada(2.0f, 0.0f, 1.0f, 0.0f, 0xF800, &img, 0, nullptr, MODO_NORMAL, nullptr, 0);
    EXPECT_EQ(0xF800, l.Px(1, 0));
    EXPECT_EQ(Valor(0, 0), l.Px(2, 0));
}

TEST(RenderImagenes, DrawMascaraPintaLaCobertura) {
    Lienzo l(8, 4);
    MascarasFuncion m;
    m.f = [](int32_t fila, int32_t x) {
        return uint8_t(fila == 1 && x >= 1 && x < 3 ? 2 : (x == 0 ? 1 : 0));
    };
    l.s.DrawMascara(2.5f, 0.0f, 1.0f, 4, 3, 0x07E0, &m, 1);
    EXPECT_EQ(0x07E0, l.Px(2, 0)); // edge coverage (1) is painted
    EXPECT_EQ(kFondo, l.Px(3, 0));
    EXPECT_EQ(0x07E0, l.Px(3, 1));
    EXPECT_EQ(0x07E0, l.Px(4, 1));
    EXPECT_EQ(kFondo, l.Px(5, 1));
    EXPECT_EQ(kFondo, l.Px(2, 3));
    // Scale 2 reads the masks per source column: each covers two pixels.
    l.Llena(kFondo);
    l.s.DrawMascara(0.0f, 0.0f, 2.0f, 4, 2, 0x07E0, &m, 1);
    EXPECT_EQ(0x07E0, l.Px(2, 2));
    EXPECT_EQ(0x07E0, l.Px(5, 3));
    EXPECT_EQ(kFondo, l.Px(6, 2));
}

TEST(RenderImagenes, CopiasAImagen) {
    Lienzo l(6, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            l.Pon(x, y, uint16_t(16 * y + x));
    CSuperficieDibujo sub;
    sub.SetSubSuperficie(l.s, {1, 1, 3, 2});
    CImagenMemoria img;
    ASSERT_EQ(0, sub.CopiaAImagen(&img));
    ASSERT_EQ(3u, img.m_ancho);
    ASSERT_EQ(2u, img.m_alto);
    uint16_t v;
    std::memcpy(&v, img.GetPixelsFila(1) + 4, 2);
    EXPECT_EQ(16 * 2 + 3, v);
    // A rectangle half outside grabs only its visible part, at the matching offset.
    CImagenMemoria trozo;
    CreaImagen16(trozo, 3, 2);
    ASSERT_EQ(0, l.s.CopiaRectAImagen(&trozo, -1, 3));
    std::memcpy(&v, trozo.GetPixelsFila(0) + 2, 2);
    EXPECT_EQ(16 * 3 + 0, v);
    std::memcpy(&v, trozo.GetPixelsFila(0), 2);
    EXPECT_EQ(Valor(0, 0), v); // the cut-away column is left alone
    std::memcpy(&v, trozo.GetPixelsFila(1) + 2, 2);
    EXPECT_EQ(Valor(1, 1), v);
    CImagenMemoria vacia;
    EXPECT_EQ(1, l.s.CopiaRectAImagen(&vacia, 0, 0));
}

TEST(RenderImagenes, FundeColor) {
    struct Caso {
        float factor;
        uint16_t pixel, color, esperado;
    } casos[] = {
        {1.0f, 0x1234, 0xF81F, 0xF81F},
        {0.0f, 0x1234, 0xF81F, 0x1234},
        {0.5f, 0x0000, 0xFFFF, 0x7BEF},
        {2.0f, 0x1234, 0x07E0, 0x07E0}, // beyond 1 counts as 1
    };
    for (const Caso& c : casos) {
        Lienzo l(3, 2);
        l.Llena(c.pixel);
        l.s.FundeColor(c.factor, c.color);
        EXPECT_EQ(c.esperado, l.Px(2, 1)) << c.factor;
    }
}
