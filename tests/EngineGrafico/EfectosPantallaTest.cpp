// The screen-effect holder: each effect made on first use and kept, all freed together and made anew,
// the renderer's darkening overlay taken from the application's holder, and library uses given back.
#include <gtest/gtest.h>

#include "EngineGrafico/Cache/CFactoriaGRL.h"
#include "EngineGrafico/Render/CEfectosPantalla.h"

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

} // namespace
