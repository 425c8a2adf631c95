// Every drawn point goes through a conversion to whole pixels: a view whose camera stands far beyond
// the world puts each of them far off the screen, and the frame must still be drawn, with nothing cast
// outside the range of an int (the checked build stops at the first such cast).
#include "MisionVisor.h"

#include "Juego/Objetos/CBicho.h"

namespace {

class DibujoLejano : public MisionVisor {};

} // namespace

TEST_F(DibujoLejano, AFrameWithTheCameraFarBeyondTheWorldDrawsNothingOutOfRange) {
    ASSERT_TRUE(Carga(0));
    CBicho* soldado = GetMundo()->FindBicho("SOLDADO_1");
    ASSERT_NE(soldado, nullptr);
    // A few ticks with a walk and a flame, so that prints, particles and the flame are there to draw.
    ASSERT_EQ(Ordena(soldado, 250.0f, 50.0f), 0);
    COrdenBicho o;
    o.Verbo = V_DISPARA_LANZALLAMAS;
    EXPECT_EQ(mision.AddOrden(soldado, o), 0);
    for (int t = 0; t < 30; ++t) {
        Fotograma();
        mision.Tick(true);
    }
    CVentanaMundo* v = Vista();
    ASSERT_NE(v, nullptr);
    v->GetCamara().SetLimitesActivos(false);
    struct Caso {
        float x, y, zoom;
    };
    for (const Caso& c : {Caso{1e30f, -1e30f, 1.0f}, Caso{-3e38f, 3e38f, 1.0f}, Caso{1e12f, 1e12f, 4.0f},
                          Caso{-1e9f, 5e9f, 0.25f}}) {
        v->GetCamara().SetPosicion(c.x, c.y, c.zoom);
        Fotograma();
        mision.Tick(true);
        Fotograma();
    }
    // Back over the world, the frame is drawn as before.
    v->GetCamara().SetPosicion(soldado->GetPosicion()[0], soldado->GetPosicion()[1], 1.0f);
    const std::vector<uint16_t>& px = Fotograma();
    EXPECT_FALSE(px.empty());
}
