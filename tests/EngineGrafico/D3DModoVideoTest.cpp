// The device behind the video mode: the frame goes through the device, the software overlay is composed
// over it, and Present hands the back buffer to the window's presenter.
#include "D3DPrueba.h"

#include "EngineGrafico/Libreria/D3D/EnlaceModoVideoD3D.h"
#include "Plataforma/SuperficieMemoria.h"

using namespace d3d;

TEST(D3DModoVideo, ConAceleracionElFrameSaleDelDispositivoHaciaLaVentana) {
    std::vector<uint16_t> visto;
    int anchoVisto = 0;
    plat::SetPresentador([&](const uint16_t* p, int ancho, int alto, int pitch) {
        anchoVisto = ancho;
        visto.clear();
        for (int y = 0; y < alto; y++)
            visto.insert(visto.end(), p + y * (pitch / 2), p + y * (pitch / 2) + ancho);
    });
    UsaDispositivoD3D(true);
    {
        CModoVideo modo;
        ASSERT_EQ(0, modo.Init(nullptr, CDescModoVideo{32, 16, 16, 0}));
        ASSERT_NE(nullptr, g_pDispositivoD3D);
        CDispositivo* dev = g_pDispositivoD3D->GetDispositivo();

        // The device clears to red; the software overlay marks one pixel white and leaves the rest at 1.
        CDescriptorBuffer* fb = nullptr;
        ASSERT_EQ(0, modo.LockFrameBuffer(&fb));
        uint16_t* px = reinterpret_cast<uint16_t*>(fb->bits);
        for (int i = 0; i < 32 * 16; i++)
            px[i] = 1;
        px[5 * 32 + 7] = 0xFFFF;
        modo.UnlockFrameBuffer(&fb);
        g_pDispositivoD3D->SetRenderTarget(-1);
        g_pDispositivoD3D->Clear(true, true, 0xFFFF0000, 1.0f);
        ASSERT_EQ(0, modo.CopySuperficieABackBuffer(true));
        ASSERT_EQ(0, modo.Present());
        ASSERT_EQ(32u * 16, visto.size());
        EXPECT_EQ(32, anchoVisto);
        EXPECT_EQ(0xF800, visto[0]);
        EXPECT_EQ(0xFFFF, visto[5 * 32 + 7]);
        EXPECT_EQ(1u, dev->GetNumPresentes());

        // Suspending and restoring the mode resets the same device: nothing of ours kept it from resetting.
        ASSERT_EQ(0, modo.Suspend());
        ASSERT_EQ(0, modo.Restore());
        EXPECT_EQ(dev, g_pDispositivoD3D->GetDispositivo());
        EXPECT_FALSE(dev->IsPerdido());
        ASSERT_EQ(0, modo.CopySuperficieABackBuffer(false));
        ASSERT_EQ(0, modo.Present());
        EXPECT_EQ(2u, dev->GetNumPresentes());
        modo.Free();
        EXPECT_EQ(nullptr, g_pDispositivoD3D);
    }
    UsaDispositivoD3D(false);
    plat::SetPresentador(nullptr);
}

TEST(D3DModoVideo, SinSistema3DElModoNoSeInicia) {
    CConfiguracionAdaptador config;
    config.disponible = false;
    SetConfiguracionAdaptador(config);
    UsaDispositivoD3D(true);
    CModoVideo modo;
    EXPECT_NE(0, modo.Init(nullptr, CDescModoVideo{32, 16, 16, 0}));
    EXPECT_FALSE(modo.IsInicializado());
    EXPECT_EQ(nullptr, g_pDispositivoD3D);
    UsaDispositivoD3D(false);
    ResetConfiguracionAdaptador();
}
