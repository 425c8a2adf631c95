// The software mixer: a reference mix against a plain per-sample model, notifications, cursors and
// the null output that follows the clock.
#include "Plataforma/Reloj.h"
#include "Plataforma/Sonido/Mezclador.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using plat::CMezclador;
using plat::FormatoPCM;

struct VozRef {
    FormatoPCM formato;
    std::vector<uint8_t> datos;
    int32_t volumen = 0, pan = 0;
    uint32_t hz = 0;
    bool bucle = false;
};

int32_t Muestra(const VozRef& v, uint32_t frame, int canal) {
    const uint8_t* p = v.datos.data() + size_t(frame) * v.formato.GetBloque();
    int c = v.formato.canales == 2 ? canal : 0;
    if (v.formato.bits == 8) return (int32_t(p[c]) - 128) * 256;
    return int16_t(uint16_t(p[2 * c] | (p[2 * c + 1] << 8)));
}

// The mix written out sample by sample: linear interpolation, gains in 16.16, one clip at the end.
std::vector<int16_t> MezclaReferencia(const std::vector<VozRef>& voces, int32_t maestro, uint32_t frames) {
    std::vector<int64_t> acc(size_t(frames) * 2, 0);
    for (const VozRef& v : voces) {
        double g = plat::GananciaDeMilibelios(v.volumen) * plat::GananciaDeMilibelios(maestro);
        double gl = g * (v.pan > 0 ? plat::GananciaDeMilibelios(-v.pan) : 1.0);
        double gr = g * (v.pan < 0 ? plat::GananciaDeMilibelios(v.pan) : 1.0);
        int64_t q[2] = {std::llround(gl * 65536.0), std::llround(gr * 65536.0)};
        uint32_t n = uint32_t(v.datos.size() / v.formato.GetBloque());
        uint64_t pos = 0, paso = (uint64_t(v.hz) << 32) / 22050;
        for (uint32_t i = 0; i < frames; ++i) {
            uint32_t f = uint32_t(pos >> 32);
            int64_t frac = int64_t((pos >> 16) & 0xFFFF);
            uint32_t sig = f + 1 < n ? f + 1 : (v.bucle ? 0 : f);
            for (int c = 0; c < 2; ++c) {
                int64_t a = Muestra(v, f, c), b = Muestra(v, sig, c);
                acc[2 * i + c] += (a + (((b - a) * frac) >> 16)) * q[c];
            }
            pos += paso;
            if (pos >= (uint64_t(n) << 32)) {
                if (!v.bucle) break;
                pos %= uint64_t(n) << 32;
            }
        }
    }
    std::vector<int16_t> o(acc.size());
    for (size_t i = 0; i < acc.size(); ++i)
        o[i] = int16_t(std::clamp<int64_t>(acc[i] >> 16, -32768, 32767));
    return o;
}

std::vector<uint8_t> Pcm16(const std::vector<int16_t>& m) {
    std::vector<uint8_t> o;
    for (int16_t s : m) {
        o.push_back(uint8_t(s));
        o.push_back(uint8_t(uint16_t(s) >> 8));
    }
    return o;
}

uint32_t Crea(CMezclador& m, const VozRef& v) {
    uint32_t id = m.CreaVoz(v.formato, uint32_t(v.datos.size()));
    EXPECT_NE(id, 0u);
    m.Escribe(id, 0, v.datos.data(), uint32_t(v.datos.size()));
    m.SetVolumen(id, v.volumen);
    m.SetPan(id, v.pan);
    m.SetFrecuencia(id, v.hz);
    return id;
}

TEST(Mezclador, ReferenceMixOfFourVoicesMatchesSampleBySampleWithClipping) {
    std::vector<VozRef> voces(4);
    // A 16-bit stereo sine at gain 0.5 panned halfway right.
    voces[0].formato = {22050, 16, 2};
    std::vector<int16_t> seno;
    for (int i = 0; i < 2205; ++i) {
        int16_t s = int16_t(std::lround(20000 * std::sin(2 * M_PI * 441 * i / 22050.0)));
        seno.push_back(s);
        seno.push_back(int16_t(-s));
    }
    voces[0].datos = Pcm16(seno);
    voces[0].volumen = -999; // 0.5 through the device's conversion
    voces[0].pan = 999;
    voces[0].hz = 22050;
    voces[0].bucle = true;
    // An 8-bit mono ramp played at half its rate, once.
    voces[1].formato = {22050, 8, 1};
    for (int i = 0; i < 6000; ++i)
        voces[1].datos.push_back(uint8_t(i * 7));
    voces[1].hz = 11025;
    // A looped 16-bit mono sound at another rate (resampled), as a loop point's buffer holds it.
    voces[2].formato = {16000, 16, 1};
    std::vector<int16_t> bucle;
    for (int i = 0; i < 3000; ++i)
        bucle.push_back(int16_t((i % 300) * 100 - 15000));
    voces[2].datos = Pcm16(bucle);
    voces[2].hz = 16000;
    voces[2].bucle = true;
    voces[2].pan = -3000;
    // A loud stream-like looping square that drives the sum into clipping.
    voces[3].formato = {22050, 16, 2};
    std::vector<int16_t> cuadrada;
    for (int i = 0; i < 4096; ++i)
        cuadrada.insert(cuadrada.end(), 2, int16_t((i / 50) % 2 ? 32000 : -32000));
    voces[3].datos = Pcm16(cuadrada);
    voces[3].hz = 22050;
    voces[3].bucle = true;

    CMezclador m;
    ASSERT_EQ(m.Abre(plat::SalidaAudio::Memoria), 0);
    m.SetVolumenMaestro(-200);
    for (const VozRef& v : voces)
        m.Play(Crea(m, v), v.bucle);
    // One second, in uneven pieces as an output callback would ask for it.
    std::vector<int16_t> salida(22050 * 2);
    const uint32_t trozos[] = {1000, 1, 4096, 333};
    for (uint32_t hecho = 0, k = 0; hecho < 22050; ++k) {
        uint32_t n = std::min(trozos[k % 4], 22050 - hecho);
        m.Mezcla(salida.data() + 2 * hecho, n);
        hecho += n;
    }
    std::vector<int16_t> ref = MezclaReferencia(voces, -200, 22050);
    EXPECT_EQ(salida, ref);
    EXPECT_NE(std::count(ref.begin(), ref.end(), int16_t(32767)), 0) << "the fixture must clip";
}

// Neighbouring samples at the two ends of the range, between two frames: the interpolation's product
// needs more than 32 bits.
TEST(Mezclador, InterpolationAcrossTheFullRangeStaysExact) {
    for (uint16_t bits : {uint16_t(16), uint16_t(8)}) {
        SCOPED_TRACE(bits);
        VozRef v;
        v.formato = {22050, bits, 1};
        for (int i = 0; i < 64; ++i) {
            if (bits == 8) {
                v.datos.push_back(i % 2 ? 255 : 0);
            } else {
                const std::vector<uint8_t> par = Pcm16({int16_t(i % 2 ? 32767 : -32768)});
                v.datos.insert(v.datos.end(), par.begin(), par.end());
            }
        }
        v.hz = 16001;
        v.bucle = true;
        CMezclador m;
        ASSERT_EQ(m.Abre(plat::SalidaAudio::Memoria), 0);
        m.Play(Crea(m, v), true);
        std::vector<int16_t> salida(200 * 2);
        m.Mezcla(salida.data(), 200);
        EXPECT_EQ(salida, MezclaReferencia({v}, 0, 200));
    }
}

TEST(Mezclador, GainAndPanFollowHundredthsOfDecibel) {
    EXPECT_EQ(plat::GananciaDeMilibelios(0), 1.0);
    EXPECT_NEAR(plat::GananciaDeMilibelios(-2000), 0.1, 1e-12);
    EXPECT_EQ(plat::GananciaDeMilibelios(-10000), 0.0);
    EXPECT_EQ(plat::GananciaDeMilibelios(-20000), 0.0);
    // Full pan right silences the left side only.
    CMezclador m;
    m.Abre(plat::SalidaAudio::Memoria);
    std::vector<uint8_t> d = Pcm16(std::vector<int16_t>(100, 10000));
    uint32_t v = m.CreaVoz({22050, 16, 1}, uint32_t(d.size()));
    m.Escribe(v, 0, d.data(), uint32_t(d.size()));
    m.SetPan(v, 20000);
    EXPECT_EQ(m.GetPan(v), 10000);
    m.Play(v, true);
    int16_t s[2];
    m.Mezcla(s, 1);
    EXPECT_EQ(s[0], 0);
    EXPECT_EQ(s[1], 10000);
}

TEST(Mezclador, NotificationsLatchAsTheCursorPassesAndOnEveryWrap) {
    CMezclador m;
    m.Abre(plat::SalidaAudio::Memoria);
    // 100 frames of 4 bytes; offsets 0, the middle and the middle again all fire.
    uint32_t v = m.CreaVoz({22050, 16, 2}, 400);
    const uint32_t offsets[3] = {0, 200, 200};
    ASSERT_EQ(m.SetNotificaciones(v, offsets, 3), 0);
    EXPECT_FALSE(m.LeeNotificacion(v, 0));
    m.Play(v, true);
    EXPECT_TRUE(m.LeeNotificacion(v, 0)) << "a start at 0";
    EXPECT_FALSE(m.LeeNotificacion(v, 0)) << "reading clears the latch";
    m.Mezcla(nullptr, 49);
    EXPECT_FALSE(m.LeeNotificacion(v, 1));
    EXPECT_EQ(m.GetPosicion(v), 196u);
    m.Mezcla(nullptr, 1);
    EXPECT_TRUE(m.LeeNotificacion(v, 1));
    EXPECT_TRUE(m.LeeNotificacion(v, 2));
    m.Mezcla(nullptr, 50);
    EXPECT_TRUE(m.LeeNotificacion(v, 0)) << "the wrap";
    EXPECT_EQ(m.GetPosicion(v), 0u);
    EXPECT_EQ(m.GetEstado(v), plat::ESTADO_SONANDO | plat::ESTADO_BUCLE);

    // A one-shot stops at its end, having latched its last frame, and the cursor returns to 0.
    uint32_t u = m.CreaVoz({22050, 8, 1}, 16);
    const uint32_t fin = 15;
    m.SetNotificaciones(u, &fin, 1);
    m.SetPosicion(u, 4);
    m.Play(u, false);
    m.Mezcla(nullptr, 100);
    EXPECT_TRUE(m.LeeNotificacion(u, 0));
    EXPECT_EQ(m.GetEstado(u), 0u);
    EXPECT_EQ(m.GetPosicion(u), 0u);
    // Bad arguments are refused.
    EXPECT_EQ(m.CreaVoz({22050, 12, 2}, 400), 0u);
    EXPECT_EQ(m.CreaVoz({22050, 16, 2}, 402), 0u);
    EXPECT_NE(m.SetNotificaciones(v, offsets, 4), 0);
    EXPECT_NE(m.Play(12345, false), 0);
}

TEST(Mezclador, NullOutputAdvancesWithTheClock) {
    plat::CRelojManual reloj;
    plat::SetReloj(&reloj);
    CMezclador m;
    ASSERT_EQ(m.Abre(plat::SalidaAudio::Nula), 0);
    uint32_t v = m.CreaVoz({22050, 16, 2}, 22050 * 2); // half a second
    m.Play(v, false);
    reloj.Avanza(250000);
    EXPECT_EQ(m.GetPosicion(v), 5512u * 4);
    EXPECT_NE(m.GetEstado(v), 0u);
    reloj.Avanza(300000);
    EXPECT_EQ(m.GetEstado(v), 0u) << "the sound has ended";
    plat::SetReloj(nullptr);
}

} // namespace
