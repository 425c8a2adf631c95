// The screen-effect holder: each effect made on first use and kept, all freed together and made anew,
// the renderer's darkening overlay taken from the application's holder, and library uses given back.
#include <gtest/gtest.h>

#include "D3DPrueba.h"
#include "GoldenBMP.h"
#include "EngineGrafico/Cache/CFactoriaGRL.h"
#include "EngineGrafico/Libreria/Mezclas16.h"
#include "EngineGrafico/Render/CEfectoTutorial.h"
#include "EngineGrafico/Render/CEfectosPantalla.h"
#include "utils/Ficheros/CGestorFicheros.h"

namespace {

TEST(EfectosPantalla, MadeOnFirstUseFreedTogetherAndTheOverlayComesFromTheHolder) {
    CFactoriaGRL factoria;
    factoria.Init();
    CFactoriaGRL* anterior = g_pFactoriaGRL;
    g_pFactoriaGRL = &factoria;
    {
        CEfectosPantalla efectos;
        ASSERT_EQ(efectos.Init(), 0);
        EXPECT_EQ(efectos.GetNumEfectos(), 0) << "nothing exists before it is asked for";
        COscurecimientoVista* o = efectos.GetOscurecimiento();
        ASSERT_NE(o, nullptr);
        EXPECT_TRUE(o->IsIniciado());
        EXPECT_EQ(efectos.GetOscurecimiento(), o) << "kept once made";
        EXPECT_EQ(GetOscurecimiento(), GetOscurecimiento()) << "without the holder, one overlay";
        g_pEfectosPantalla = &efectos;
        EXPECT_EQ(GetOscurecimiento(), o) << "the renderer asks the application's holder";
        efectos.GetEfectoCursor();
        // A library the install lacks leaves the effect without it and holds no use.
        EXPECT_EQ(efectos.GetLensFlare()->GetLibreria(), nullptr);
        // Without a device the old film has no grain texture, and its draws only count.
        CEfectoTutorial* film = efectos.GetEfectoTutorial();
        EXPECT_FALSE(film->IsListo());
        EXPECT_EQ(film->GetTextura(), -1);
        for (int i = 0; i < 2001; ++i)
            film->Draw(0.0f, 0.0f, 800.0f, 600.0f);
        EXPECT_EQ(film->GetFotograma(), 0u) << "the counter restarts past 2000";
        EXPECT_EQ(efectos.GetNumEfectos(), 4);
        efectos.Free();
        EXPECT_EQ(efectos.GetNumEfectos(), 0);
        EXPECT_NE(efectos.GetOscurecimiento(), nullptr) << "made anew on its next use";
        EXPECT_EQ(factoria.GetNumLibrerias(), 0u);
        g_pEfectosPantalla = nullptr;
    }
    g_pFactoriaGRL = anterior;
    factoria.Free();
}

TEST(EfectosPantalla, ElTemblorYElAlfaDelGranoSiguenSusTablas) {
    EXPECT_FLOAT_EQ(CEfectoTutorial::GetTemblor(14), 75.0f * 1.9f);
    EXPECT_FLOAT_EQ(CEfectoTutorial::GetTemblor(54), 75.0f * 1.9f);
    EXPECT_EQ(CEfectoTutorial::GetAlfa(0), 255);
    EXPECT_EQ(CEfectoTutorial::GetAlfa(23), 225);
}

// The old film of the demo's grain over a green field through the device, a few frames in: the field turns
// warm brown under the tint and the grain (golden frame), and the GL device draws the reference's frame.
class PeliculaSepia : public D3DPrueba {
protected:
    void Configura(d3d::CConfiguracionAdaptador& config) override {
        m_lado = 96;
        D3DPrueba::Configura(config);
    }
    void SetUp() override {
        D3DPrueba::SetUp();
        m_ficheros.Init((std::string(ZELMAR_DEMO_DIR) + "/").c_str());
        m_ficherosAntes = g_pGestorFicheros;
        g_pGestorFicheros = &m_ficheros;
        m_factoria.Init();
        m_factoriaAntes = g_pFactoriaGRL;
        g_pFactoriaGRL = &m_factoria;
    }
    void TearDown() override {
        g_pFactoriaGRL = m_factoriaAntes;
        m_factoria.Free();
        g_pGestorFicheros = m_ficherosAntes;
        D3DPrueba::TearDown();
    }
    std::vector<uint32_t> Dibuja() {
        std::vector<uint32_t> px;
        CEfectoTutorial film;
        EXPECT_EQ(film.Init(), 0);
        for (int frame = 0; frame < 3; ++frame) {
            m_disp->SetRenderTarget(-1);
            m_disp->SetViewport(CRectD3D{0, 0, m_lado, m_lado}, 0.0f, 1.0f);
            m_disp->Clear(true, true, 0xFF508040, 1.0f);
            m_disp->BeginFrame();
            m_disp->BeginScene();
            film.Draw(4.0f, 4.0f, float(m_lado - 8), float(m_lado - 8));
            m_disp->EndScene();
            m_disp->EndFrame();
            EXPECT_EQ(0, m_disp->Present());
        }
        for (int y = 0; y < m_lado; ++y)
            for (int x = 0; x < m_lado; ++x)
                px.push_back(RGBDe565(Pixel(x, y)));
        film.Free();
        return px;
    }
    CDescBMP Desc(const std::vector<uint32_t>& px) const {
        return CDescBMP{nullptr, px.data(), nullptr, m_lado, m_lado, 32, 0};
    }
    CGestorFicheros m_ficheros;
    CGestorFicheros* m_ficherosAntes = nullptr;
    CFactoriaGRL m_factoria;
    CFactoriaGRL* m_factoriaAntes = nullptr;
};

TEST_F(PeliculaSepia, TheFilmTurnsTheViewWarmBrownWithItsGrain) {
    const std::vector<uint32_t> px = Dibuja();
    // Inside the view's rectangle red leads green and green leads blue; the margin keeps the field.
    uint64_t suma[3] = {0, 0, 0};
    size_t grano = 0;
    for (int y = 8; y < m_lado - 8; ++y)
        for (int x = 8; x < m_lado - 8; ++x) {
            const uint32_t p = px[size_t(y) * m_lado + x];
            for (int c = 0; c < 3; ++c)
                suma[c] += (p >> (16 - 8 * c)) & 255;
            grano += p != px[size_t(m_lado) * m_lado / 2 + m_lado / 2];
        }
    EXPECT_GT(suma[0], suma[1]);
    EXPECT_GT(suma[1], suma[2]);
    EXPECT_GT(grano, 100u) << "the grain varies across the view";
    EXPECT_EQ(px[0], RGBDe565(RGB565De(0x50, 0x80, 0x40)));
    ComparaGoldenBMP(Desc(px), "efectos/pelicula_sepia");
}

TEST_F(PeliculaSepia, TheGLDeviceDrawsTheFilmAsTheReference) {
    if (!CreaGL()) GTEST_SKIP() << kSinGL;
    const std::vector<uint32_t> px = Dibuja();
    ComparaGoldenBMPTolerancia(Desc(px), "efectos/pelicula_sepia", 24, 0.01);
}

} // namespace
