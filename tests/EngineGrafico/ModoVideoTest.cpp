// The video mode: frame buffer locking, the copy into the back buffer (plain, overlay, converted),
// presentation, the release order of the device and unusable depths.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "EngineGrafico/Libreria/CModoVideo.h"
#include "Plataforma/SuperficieMemoria.h"
#include "Plataforma/Traza.h"

namespace {

// A device with a 32-bit back buffer that writes down what is asked of it.
std::vector<std::string>* g_registro = nullptr;
class CDispositivoPrueba : public IDispositivoModo {
public:
    ~CDispositivoPrueba() override { g_registro->push_back("delete"); }
    int Create(const CDescModoVideo& m, void*) override {
        m_pixels.assign(size_t(m.ancho) * m.alto, 0xdeadbeef);
        m_ancho = m.ancho;
        m_alto = m.alto;
        return 0;
    }
    void ReleaseRecursos() override { g_registro->push_back("release"); }
    int ResetDispositivo(const CDescModoVideo&) override { return 0; }
    int LockBackBuffer(CDescBackBuffer& d) override {
        d = {reinterpret_cast<uint8_t*>(m_pixels.data()), m_ancho * 4, FMT_X8R8G8B8, m_ancho, m_alto};
        return 0;
    }
    void UnlockBackBuffer() override {}
    int Present() override { return 0; }
    std::vector<uint32_t> m_pixels;
    int m_ancho = 0, m_alto = 0;
};
CDispositivoPrueba* g_dispositivo = nullptr;
IDispositivoModo* FabricaPrueba() {
    return g_dispositivo = new CDispositivoPrueba;
}

struct Presentado {
    std::vector<uint16_t> pixels;
    int ancho = 0, alto = 0;
};

void Pinta(CModoVideo& modo, int x, int y, uint16_t v) {
    CDescriptorBuffer* d = nullptr;
    ASSERT_EQ(modo.LockFrameBuffer(&d), 0);
    reinterpret_cast<uint16_t*>(d->bits + y * d->pitch)[x] = v;
    modo.UnlockFrameBuffer(&d);
}

} // namespace

TEST(ModoVideo, SoftwareFrameReachesThePresenter) {
    Presentado p;
    plat::SetPresentador([&](const uint16_t* px, int w, int h, int pitch) {
        p.ancho = w;
        p.alto = h;
        p.pixels.clear();
        for (int y = 0; y < h; y++)
            p.pixels.insert(p.pixels.end(), px + y * pitch / 2, px + y * pitch / 2 + w);
    });
    CModoVideo modo;
    ASSERT_EQ(modo.Init(nullptr, {33, 20, 16, 0}), 0);
    EXPECT_EQ(modo.GetModo().bitsPixel, 16);
    EXPECT_EQ(modo.Restore(), 0); // a mode already set: nothing changes
    Pinta(modo, 32, 19, 0xf800);
    Pinta(modo, 0, 0, 1);
    ASSERT_EQ(modo.CopySuperficieABackBuffer(false), 0);
    ASSERT_EQ(modo.Present(), 0);
    ASSERT_EQ(p.ancho, 33);
    EXPECT_EQ(p.pixels[19 * 33 + 32], 0xf800);
    EXPECT_EQ(p.pixels[0], 1);

    // The overlay copy treats 1 as nothing drawn and leaves the frame buffer all 1.
    Pinta(modo, 5, 5, 0x07e0);
    ASSERT_EQ(modo.CopySuperficieABackBuffer(true), 0);
    modo.Present();
    EXPECT_EQ(p.pixels[0], 1); // the back buffer kept what it had under a 1
    EXPECT_EQ(p.pixels[5 * 33 + 5], 0x07e0);
    ASSERT_EQ(modo.CopySuperficieABackBuffer(true), 0);
    modo.Present();
    EXPECT_EQ(p.pixels[5 * 33 + 5], 0x07e0); // an all-1 frame changes nothing
    ASSERT_EQ(modo.CopySuperficieABackBuffer(false), 0);
    modo.Present();
    EXPECT_EQ(p.pixels[5 * 33 + 5], 1);

    EXPECT_EQ(modo.Suspend(), 0);
    CDescriptorBuffer* d = nullptr;
    EXPECT_EQ(modo.LockFrameBuffer(&d), CModoVideo::ERR_SIN_BUFFER);
    EXPECT_EQ(modo.Restore(), 0);
    EXPECT_EQ(modo.GetModo().ancho, 33);
    modo.Free();
    EXPECT_EQ(modo.Present(), CModoVideo::ERR_NO_INICIALIZADO);
    plat::SetPresentador(nullptr);
}

TEST(ModoVideo, OtherBackBufferFormatsGetConvertedPixels) {
    std::vector<std::string> registro;
    g_registro = &registro;
    SetFabricaDispositivo(FabricaPrueba);
    {
        CModoVideo modo;
        ASSERT_EQ(modo.Init(nullptr, {4, 2, 16, 0}), 0);
        Pinta(modo, 0, 0, 0xffff);
        Pinta(modo, 1, 0, 0xf800);
        Pinta(modo, 2, 1, 0x001f);
        ASSERT_EQ(modo.CopySuperficieABackBuffer(false), 0);
        EXPECT_EQ(g_dispositivo->m_pixels[0], 0xffffffffu);
        EXPECT_EQ(g_dispositivo->m_pixels[1], 0xffff0000u);
        EXPECT_EQ(g_dispositivo->m_pixels[4 + 2], 0xff0000ffu);
        EXPECT_EQ(g_dispositivo->m_pixels[3], 0xff000000u);
        registro.clear();
        modo.Free();
        // The device goes first and is asked for nothing afterwards; the frame buffer goes with the mode.
        EXPECT_EQ(registro, std::vector<std::string>{"delete"});
        EXPECT_FALSE(modo.GetFrameBuffer().IsCreado());
    }
    SetFabricaDispositivo(nullptr);
    g_registro = nullptr;
}

// A window that writes down how it is shown.
struct VentanaPrueba : IVentanaModo {
    void GetInfoEscritorio(CInfoEscritorio& info) override { info = {32, 0, 0, 1024, 768, 0, 0}; }
    void Muestra(bool minimizada) override { muestras.push_back(minimizada); }
    void Coloca(int32_t, int32_t, int32_t, int32_t, bool) override {}
    void GetPosicion(int32_t& x, int32_t& y) override { x = y = 0; }
    std::vector<bool> muestras;
};

TEST(ModoVideo, DepthOtherThanSixteenLeavesNoModeAndAMinimisedWindow) {
    plat::SetCapturaTraza([](const char*, void*) {}, nullptr);
    VentanaPrueba ventana;
    CModoVideo modo;
    EXPECT_EQ(modo.Init(&ventana, {800, 600, 32, 0}), 0);
    EXPECT_TRUE(modo.IsInicializado());
    EXPECT_EQ(modo.GetModo().bitsPixel, 0);
    ASSERT_FALSE(ventana.muestras.empty());
    EXPECT_TRUE(ventana.muestras.front());
    CDescriptorBuffer* d = nullptr;
    EXPECT_EQ(modo.LockFrameBuffer(&d), CModoVideo::ERR_SIN_BUFFER);
    EXPECT_EQ(d, nullptr);
    // A 16-bit request afterwards gives a mode to draw into again.
    EXPECT_EQ(modo.SetModo({640, 480, 16, 0}), 0);
    EXPECT_EQ(modo.GetModo().bitsPixel, 16);
    EXPECT_EQ(modo.LockFrameBuffer(&d), 0);
    modo.UnlockFrameBuffer(&d);
    modo.Free();
    EXPECT_EQ(modo.Init(nullptr, {0, 600, 16, 0}), CModoVideo::ERR_BUFFER1);
    plat::SetCapturaTraza(nullptr, nullptr);
}

TEST(ModoVideo, LocksNestAndModesAreTested) {
    CBufferMemoria16 b;
    ASSERT_EQ(b.Create(3, 3), 0);
    CDescriptorBuffer* d = nullptr;
    EXPECT_EQ(b.Unlock(&d), 0);
    ASSERT_EQ(b.Lock(&d), 0);
    ASSERT_EQ(b.Lock(&d), 0);
    EXPECT_EQ(b.Unlock(&d), 1);
    EXPECT_NE(d, nullptr);
    EXPECT_EQ(b.Unlock(&d), 0);
    EXPECT_EQ(d, nullptr);
    // Fill reaches the last pixel of an odd width.
    b.Fill(255, 255, 255);
    b.Lock(&d);
    const uint16_t* px = reinterpret_cast<uint16_t*>(d->bits);
    EXPECT_NE(px[0], 0);
    EXPECT_EQ(px[8], px[0]);
    b.Unlock(&d);

    CModoVideo modo;
    ASSERT_EQ(modo.Init(nullptr, {64, 48, 16, 0}), 0);
    EXPECT_EQ(modo.TestVideoMode({64, 48, 16, 1}), 1); // empty mode list
    modo.AddModoPantalla(64, 48, 16, 6);
    EXPECT_EQ(modo.TestVideoMode({64, 48, 16, 1}), 0);
    modo.AddModoPantalla(64, 48, 16, 5); // recorded as 15 bits
    EXPECT_EQ(modo.TestVideoMode({64, 48, 16, 0}), 0);
    EXPECT_EQ(modo.TestVideoMode({20000, 48, 16, 0}), 1);
}

// A new mode's frame buffer starts black, also when the mode before it was drawn into; a buffer is only
// taken as untouched until its first lock.
TEST(ModoVideo, EachModeStartsWithABlackFrameBuffer) {
    CBufferMemoria16 b;
    ASSERT_EQ(b.Create(3, 3), 0);
    EXPECT_TRUE(b.IsNuevo());
    b.Fill(255, 255, 255);
    EXPECT_FALSE(b.IsNuevo());
    ASSERT_EQ(b.Create(3, 3), 0);
    EXPECT_TRUE(b.IsNuevo());

    CModoVideo modo;
    for (int vuelta = 0; vuelta < 2; vuelta++) {
        ASSERT_EQ(modo.Init(nullptr, {16, 8, 16, 0}), 0);
        CDescriptorBuffer* d = nullptr;
        ASSERT_EQ(modo.LockFrameBuffer(&d), 0);
        const uint16_t* px = reinterpret_cast<uint16_t*>(d->bits);
        EXPECT_EQ(std::count(px, px + 16 * 8, 0), 16 * 8) << vuelta;
        std::fill_n(reinterpret_cast<uint16_t*>(d->bits), 16 * 8, 0xFFFF);
        modo.UnlockFrameBuffer(&d);
    }
}
