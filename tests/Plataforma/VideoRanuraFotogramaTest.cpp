// The frame hand-over slot between a drawing thread and the presenting thread.
#include "Plataforma/Video/RanuraFotograma.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

TEST(VideoRanuraFotograma, HandsOverWholeFramesOnceEach) {
    plat::CRanuraFotograma ranura;
    EXPECT_NE(0, ranura.Init(0, 10));
    ASSERT_EQ(0, ranura.Init(16, 8));
    // The screen is larger than the 16 x 8 frame and filled with 0xFFFF, a value the drawer never
    // writes (it stops at 2000), so a copy that strays outside shows. Its pitch is 20 pixels, 40
    // bytes.
    std::vector<uint16_t> pantalla(20 * 10, 0xFFFF);
    EXPECT_FALSE(ranura.Toma(pantalla.data(), 40, 20, 10)) << "nothing published yet";

    // The drawer fills each frame with one value; a torn frame would mix two.
    std::atomic<bool> fin{false};
    std::thread dibujo([&] {
        for (uint16_t n = 1; n <= 2000; ++n) {
            // The write pointer is asked for again for each frame and not kept across Publica.
            uint16_t* p = ranura.GetEscritura();
            for (int i = 0; i < 16 * 8; ++i)
                p[i] = n;
            ranura.Publica();
        }
        fin = true;
    });
    int tomados = 0;
    uint16_t anterior = 0;
    // The drawer may finish before the first frame is taken, so the loop goes on until at least
    // one has been. Frames may be missed, which is why the values must only grow and no total is
    // expected.
    while (!fin || tomados == 0) {
        if (!ranura.Toma(pantalla.data(), 40, 20, 10)) continue;
        ++tomados;
        const uint16_t v = pantalla[0];
        EXPECT_GT(v, anterior) << "frames arrive in order, none twice";
        anterior = v;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 16; ++x)
                ASSERT_EQ(v, pantalla[y * 20 + x]);
        EXPECT_EQ(0xFFFF, pantalla[16]) << "the copy stays within the frame's width";
        EXPECT_EQ(0xFFFF, pantalla[8 * 20]) << "and within its height";
    }
    dibujo.join();
    EXPECT_GT(tomados, 0);
}
