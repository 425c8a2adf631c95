// The tile view drawn by the software device at zoom 1.0 and 0.6 against golden captures; at zoom 1.0
// every pixel is the one the writer coded.
#include "D3DPrueba.h"
#include "FondoPrueba.h"
#include "GoldenBMP.h"

#include <cstring>
#include <string>
#include <vector>

#include "EngineGrafico/Libreria/CBufferPixels.h"
#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "EngineGrafico/Libreria/D3D/CGestorTexturas.h"
#include "EngineGrafico/Libreria/D3D/CTexturaD3D.h"

namespace {

constexpr int kLado = 160;

class FondoDibujo : public D3DPrueba {
protected:
    void Configura(d3d::CConfiguracionAdaptador& config) override {
        m_lado = kLado;
        D3DPrueba::Configura(config);
    }

    // One frame of the view at (x, y) of the full-resolution picture and the given zoom.
    void Dibuja(FuenteMemoria& m, CMosaicoFondo& v, float zoom, int32_t x, int32_t y,
                uint32_t fondo = 0xFFFF00FFu) {
        v.SetTamano(kLado, kLado);
        m.fuente.AddCliente(&v);
        v.SetImagen(0, 0, zoom, false);
        v.SetPosicion(float(x), float(y));
        m.fuente.SendPeticiones(0);
        v.ConvertTeselas(0);
        CBufferMemoria16 buffer;
        ASSERT_EQ(0, buffer.Create(kLado, kLado));
        CSuperficieDibujo s;
        s.SetBuffer(&buffer);
        m_disp->SetRenderTarget(-1);
        m_disp->SetViewport({0, 0, kLado, kLado}, 0.0f, 1.0f);
        m_disp->Clear(true, true, fondo, 1.0f);
        m_disp->BeginFrame();
        m_disp->BeginScene();
        v.Draw(&s, -int32_t(float(x) * zoom), -int32_t(float(y) * zoom), 0);
        m_disp->EndScene();
        m_disp->EndFrame();
        m_disp->Present();
    }

    std::vector<uint16_t> Captura() {
        std::vector<uint16_t> p;
        for (int y = 0; y < kLado; ++y)
            for (int x = 0; x < kLado; ++x)
                p.push_back(Pixel(x, y));
        return p;
    }

    size_t Dibujos() {
        size_t n = 0;
        for (const d3d::CRegistroDibujo& r : Dev()->GetRegistro())
            n += r.numPrimitivas > 0;
        return n;
    }

    void ComparaGolden(const std::string& nombre) {
        const plat::CSuperficieMemoria& c = Dev()->GetCaptura();
        ComparaGoldenBMP(
            CDescBMP{nullptr, c.GetPixels(), nullptr, c.GetAncho(), c.GetAlto(), 16, c.GetPitch()},
            "fondo/" + nombre);
    }
};

} // namespace

TEST_F(FondoDibujo, ZoomUnoEsElDibujoDelEscritor) {
    const fcde::Imagen im = fcde::Generada(64 * 5, 64 * 4);
    FuenteMemoria m(FicheroGenerado(im.ancho, im.alto, {0, 2}));
    CMosaicoFondo v;
    ASSERT_TRUE(v.Init(&m.fuente, false));
    Dibuja(m, v, 1.0f, 37, 50);
    ASSERT_TRUE(v.IsCompleto());
    std::vector<uint16_t> esperado(size_t(im.ancho) * im.alto);
    for (uint32_t f = 0; f < im.alto / 64; ++f)
        for (uint32_t c = 0; c < im.ancho / 64; ++c) {
            uint16_t tesela[64 * 64];
            fcde::Tesela(im, c, f, tesela);
            for (uint32_t y = 0; y < 64; ++y)
                std::copy(tesela + y * 64, tesela + y * 64 + 64, &esperado[(f * 64 + y) * im.ancho + c * 64]);
        }
    size_t distintos = 0;
    for (int y = 0; y < kLado; ++y)
        for (int x = 0; x < kLado; ++x)
            distintos += Pixel(x, y) != esperado[size_t(y + 50) * im.ancho + size_t(x + 37)];
    EXPECT_EQ(0u, distintos);
    ComparaGolden("mosaico_zoom100");
}

TEST_F(FondoDibujo, ZoomCeroSeisUsaElNivelMitad) {
    FuenteMemoria m(FicheroGenerado(64 * 5, 64 * 4, {0, 2}));
    CMosaicoFondo v;
    ASSERT_TRUE(v.Init(&m.fuente, false));
    Dibuja(m, v, 0.6f, 20, 30);
    EXPECT_FLOAT_EQ(0.5f, v.GetFactorNivel());
    size_t magenta = 0;
    for (int y = 0; y < kLado; ++y)
        for (int x = 0; x < kLado; ++x)
            magenta += Pixel(x, y) == 0xF81F;
    // 320 x 256 at 0.6 is 192 x 153 on the screen, shifted by (12, 18): the bottom rows stay clear.
    EXPECT_GT(magenta, size_t(kLado) * 10);
    EXPECT_LT(magenta, size_t(kLado) * 40);
    ComparaGolden("mosaico_zoom060");
}

// Sizing the view makes no slot texture (a mission's first frame sized hundreds of them for tiles
// not come yet): a slot makes its own when its first tile is converted, and again after a restore,
// with the same pixels drawn.
TEST_F(FondoDibujo, UnaRanuraHaceSusTexturasAlConvertirSuPrimeraTesela) {
    FuenteMemoria m(FicheroGenerado(64 * 5, 64 * 4, {0, 2}));
    CMosaicoFondo v;
    ASSERT_TRUE(v.Init(&m.fuente, false));
    const uint64_t antes = Pool()->GetBytesTexturas();
    v.SetTamano(kLado, kLado);
    EXPECT_EQ(antes, Pool()->GetBytesTexturas());
    ASSERT_NO_FATAL_FAILURE(Dibuja(m, v, 1.0f, 37, 50));
    ASSERT_TRUE(v.IsCompleto());
    // 20 tiles in 36 slots: only the 20 that hold one have textures.
    const uint64_t conTeselas = Pool()->GetBytesTexturas() - antes;
    EXPECT_GT(conTeselas, 0u);
    EXPECT_EQ(0u, conTeselas % 20);
    std::vector<uint16_t> primero;
    for (int y = 0; y < kLado; ++y)
        for (int x = 0; x < kLado; ++x)
            primero.push_back(Pixel(x, y));
    v.Restore();
    ASSERT_NO_FATAL_FAILURE(Dibuja(m, v, 1.0f, 37, 50));
    EXPECT_EQ(conTeselas, Pool()->GetBytesTexturas() - antes);
    size_t distintos = 0;
    for (int y = 0; y < kLado; ++y)
        for (int x = 0; x < kLado; ++x)
            distintos += Pixel(x, y) != primero[size_t(y * kLado + x)];
    EXPECT_EQ(0u, distintos);
}

// A frame that shows the same view of the same tiles puts the last picture back instead of drawing the
// tiles; a changed tile, a moved view, or pixels the tiles do not cover are drawn as without it.
TEST_F(FondoDibujo, UnaVistaQueNoCambiaNoVuelveADibujarSusTeselas) {
    FuenteMemoria m(FicheroGenerado(64 * 5, 64 * 4, {0, 2}));
    CMosaicoFondo v;
    ASSERT_TRUE(v.Init(&m.fuente, false));
    Dev()->SetRegistro(true);
    ASSERT_NO_FATAL_FAILURE(Dibuja(m, v, 1.0f, 37, 50));
    ASSERT_TRUE(v.IsCompleto());
    EXPECT_GT(Dibujos(), 0u);
    const std::vector<uint16_t> primero = Captura();
    Dev()->VaciaRegistro();
    ASSERT_NO_FATAL_FAILURE(Dibuja(m, v, 1.0f, 37, 50));
    EXPECT_EQ(0u, Dibujos()) << "the kept picture, not the tiles";
    EXPECT_EQ(primero, Captura());

    // A texel of the tile under (0, 0) changes: the next frame shows it.
    const RanuraTesela* r = v.GetRanura(0, 0);
    ASSERT_TRUE(r && r->texturaColor >= 0);
    CTexturaD3D* t = Pool()->GetTextura(r->texturaColor);
    ASSERT_NE(t, nullptr);
    int32_t pitch = 0;
    uint8_t* p = t->Lock(nullptr, &pitch);
    ASSERT_NE(p, nullptr);
    const uint16_t nuevo = uint16_t(~primero[0]);
    memcpy(p + size_t(50) * size_t(pitch) + 37 * 2, &nuevo, 2);
    t->Unlock();
    Dev()->VaciaRegistro();
    ASSERT_NO_FATAL_FAILURE(Dibuja(m, v, 1.0f, 37, 50));
    EXPECT_GT(Dibujos(), 0u);
    EXPECT_EQ(nuevo, Pixel(0, 0));

    // The view moves by a pixel: what a fresh view draws there.
    ASSERT_NO_FATAL_FAILURE(Dibuja(m, v, 1.0f, 38, 50));
    const std::vector<uint16_t> movido = Captura();
    CMosaicoFondo otra;
    ASSERT_TRUE(otra.Init(&m.fuente, false));
    ASSERT_NO_FATAL_FAILURE(Dibuja(m, otra, 1.0f, 38, 50));
    EXPECT_EQ(Captura(), movido);
}

TEST_F(FondoDibujo, ElDibujoGuardadoNoCubreLoQueLasTeselasDejan) {
    // 320 wide from x = 200: the last 40 columns of the view lie past the picture.
    FuenteMemoria m(FicheroGenerado(64 * 5, 64 * 4, {0, 2}));
    CMosaicoFondo v;
    ASSERT_TRUE(v.Init(&m.fuente, false));
    Dev()->SetRegistro(true);
    ASSERT_NO_FATAL_FAILURE(Dibuja(m, v, 1.0f, 200, 50));
    ASSERT_TRUE(v.IsCompleto());
    EXPECT_EQ(Pixel(kLado - 1, 0), 0xF81Fu) << "the clear colour past the picture";
    Dev()->VaciaRegistro();
    ASSERT_NO_FATAL_FAILURE(Dibuja(m, v, 1.0f, 200, 50, 0xFF00FF00u));
    EXPECT_EQ(0u, Dibujos());
    EXPECT_EQ(Pixel(kLado - 1, 0), 0x07E0u) << "this frame's clear colour, not the kept one";
    EXPECT_NE(Pixel(119, 0), 0x07E0u) << "the picture's last column";
}
