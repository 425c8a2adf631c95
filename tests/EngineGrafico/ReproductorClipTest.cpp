// The clip record: it keeps what it was opened with, holds one frame target, and never ends by itself;
// and the loading progress hook, which does nothing without a loading screen.
#include "EngineGrafico/Libreria/CBufferPixels.h"
#include "EngineGrafico/Libreria/Video/CReproductorClip.h"

#include <gtest/gtest.h>

namespace {

TEST(ReproductorClip, OpensOverTheOwnersBuffersKeepsOneTargetAndNeverEnds) {
    CBufferMemoria16 a, b, propio;
    CBufferPixels* const buffers[2] = {&a, &b};
    CReproductorClip clip;
    EXPECT_FALSE(clip.IsAbierto());
    EXPECT_EQ(clip.GetObjetivo(), nullptr);

    const CRectClip rect{10, 20, 300, 200};
    ASSERT_EQ(clip.Open(buffers, "DATA\\DADED\\Menu temporal.avi", nullptr, &rect,
                        CReproductorClip::OPCION_0 | CReproductorClip::OPCION_SEGUNDO_BUFFER),
              0);
    CBufferPixels* objetivo = clip.GetObjetivo();
    ASSERT_NE(objetivo, nullptr);
    EXPECT_EQ(clip.GetDestino(), &b);
    EXPECT_TRUE(clip.IsOpcion0());
    EXPECT_TRUE(clip.IsOpcion2());
    EXPECT_FALSE(clip.IsOpcion4());
    EXPECT_TRUE(clip.HasRect());
    EXPECT_EQ(clip.GetRect().alto, 200);
    EXPECT_STREQ(clip.GetNombre(), "DATA\\DADED\\Menu temporal.avi");

    // A second open closes the first: still one target, and the options of the second only.
    ASSERT_EQ(clip.Open(buffers, "OTRO.AVI", &propio, nullptr,
                        CReproductorClip::OPCION_SEGUNDO_BUFFER | CReproductorClip::OPCION_4),
              0);
    EXPECT_NE(clip.GetObjetivo(), nullptr);
    EXPECT_EQ(clip.GetDestino(), &propio); // a target given wins over the option
    EXPECT_FALSE(clip.IsOpcion2());
    EXPECT_TRUE(clip.IsOpcion4());
    EXPECT_FALSE(clip.HasRect());
    for (int i = 0; i < 100; ++i) {
        clip.NextFrame();
        EXPECT_FALSE(clip.IsTerminado());
    }
    clip.Stop();
    EXPECT_FALSE(clip.IsTerminado());
    clip.Close();
    EXPECT_FALSE(clip.IsAbierto());
    EXPECT_EQ(clip.GetObjetivo(), nullptr);
    (void)objetivo;
}

TEST(ReproductorClip, LoadingProgressReachesOnlyARegisteredScreen) {
    SetProgresoCarga(50); // no loading screen: nothing happens
    static int32_t recibido = -1;
    SetFuncionProgresoCarga([](int32_t p) { recibido = p; });
    SetProgresoCarga(75);
    EXPECT_EQ(recibido, 75);
    SetFuncionProgresoCarga(nullptr);
    SetProgresoCarga(90);
    EXPECT_EQ(recibido, 75);
}

} // namespace
