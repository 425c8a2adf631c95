// The split screen (F3) on the device: every view draws within its own rectangle and leaves the device's
// viewport as it found it, so the terminal drawn round the views (portraits, buttons, counter) looks as
// it does over one view.
#include "MisionVisor.h"

#include "EngineGrafico/Libreria/D3D/CDispositivoD3D.h"

namespace {

class VistasPartidas : public MisionVisor {
protected:
    void SetUp() override {
        MisionVisor::SetUp();
        dispositivo.reset();
        dispositivo = std::make_unique<CDispositivoEscenaDemo>(true, kAncho, kAlto);
        ASSERT_TRUE(dispositivo->IsCreado());
    }
    // Pixels that differ between two frames inside a rectangle.
    static size_t Distintos(const std::vector<uint16_t>& a, const std::vector<uint16_t>& b, const CRectangulo& r) {
        size_t n = 0;
        for (int32_t y = r.y; y < r.y + r.alto; ++y)
            for (int32_t x = r.x; x < r.x + r.ancho; ++x)
                n += a[size_t(y) * kAncho + x] != b[size_t(y) * kAncho + x];
        return n;
    }
};

TEST_F(VistasPartidas, TheTerminalLooksTheSameOverTwoViewsAsOverOne) {
    ASSERT_TRUE(Carga());
    for (int i = 0; i < 4; ++i)
        mision.Tick(true);
    ASSERT_NE(Visor(), nullptr);
    const std::vector<uint16_t> una = Fotograma();
    Visor()->SetFormato(1, true);
    ASSERT_EQ(Visor()->GetFormato(), 1);
    for (int i = 0; i < 2; ++i)
        mision.Tick(true);
    const std::vector<uint16_t> dos = Fotograma();
    // The views' rectangles split the screen; the viewport after the frame is the whole screen again.
    CRectD3D vp{};
    float z0 = 0, z1 = 0;
    ASSERT_TRUE(g_pDispositivoD3D->GetViewport(&vp, &z0, &z1));
    EXPECT_EQ(vp.x, 0);
    EXPECT_EQ(vp.y, 0);
    EXPECT_EQ(vp.ancho, kAncho);
    EXPECT_EQ(vp.alto, kAlto);
    // The portraits at the bottom left lie over the left view: the terminal's pictures there are the
    // same over either layout.
    const CRectangulo caras{8, kAlto - 64, 48, 56};
    EXPECT_LT(Distintos(una, dos, caras), size_t(caras.ancho * caras.alto / 10));
}

} // namespace
