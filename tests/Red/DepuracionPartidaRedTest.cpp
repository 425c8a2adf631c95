// The network game's debug lines: the rate of its last turn with the sent turn and the host's mark at
// the foot of the screen, and its turn cushion at the top; and the trace of received messages, which
// the simplified history keeps the players' orders out of.
#include "EntornoRed.h"

#include "Sonido/CLienzoDebug.h"

TEST_F(EntornoRed, TheDebugLinesShowTheLastTurnsRateTheSentTurnAndTheHost) {
    Prepara(2, 2);
    CLienzoTexto antes;
    M(0).partida.DrawFpsRed(&antes, 600, false);
    EXPECT_TRUE(antes.GetLineas().empty()) << "no turn has run";
    for (int f = 0; f < 30; ++f)
        Frame();
    ASSERT_GT(M(0).partida.GetVueltaEnviada(), 2);
    for (size_t i = 0; i < 2; ++i) {
        CLienzoTexto l;
        M(i).partida.DrawFpsRed(&l, 600, true);
        ASSERT_EQ(l.GetLineas().size(), 3u) << i;
        const CLienzoTexto::CLinea& fps = l.GetLineas()[0];
        EXPECT_EQ(fps.x, 300);
        EXPECT_EQ(fps.y, 580);
        EXPECT_EQ(fps.color, 0xFFFF0000u);
        // A turn a frame, 40 ms apart.
        char esperado[96];
        std::snprintf(esperado, sizeof(esperado), "FPSRED: 25.00 ( 40.00 ms) VR: %d %s",
                      int(M(i).partida.GetVueltaEnviada()), i == 0 ? "SERV" : " ");
        EXPECT_EQ(fps.texto, esperado) << i;
        EXPECT_EQ(l.GetFila(0), "TicksColchon: 2");
    }
}
