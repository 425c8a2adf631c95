// The sound device: unit conversions, static and stream buffer layouts, notifications, polling
// and the neutral answers of an uninitialised device.
#include "EntornoSonido.h"

#include "Sonido/CReproductorMusica.h"

#include <cstring>

namespace {

// Drives the fixture's device by hand: a test fills the one shared sound, makes a buffer from it,
// moves playback on with Avanza and polls for what was signalled meanwhile. Avanza counts sample
// frames, so 16-bit stereo moves four bytes a step and 8-bit mono one. Polling consumes what it
// reports, which is why the tests poll just before and just after a boundary. The conversion test
// needs no device, as it calls static functions.
class DispositivoSonido : public EntornoSonido {
protected:
    CDatosSonido* Sonido(uint32_t longitud, int32_t inicioBucle, uint32_t bits = 16, uint32_t canales = 2) {
        // Frees the samples of the call before, so a pointer from an earlier call now shows the
        // new sound.
        d.Free();
        d.frecuencia = 22050;
        d.bits = bits;
        d.canales = canales;
        d.longitud = longitud;
        d.inicioBucle = inicioBucle;
        d.datos = new uint8_t[longitud];
        // The pattern repeats only every 256 bytes, so a block copied from a wrong offset such as
        // 600 bytes away doesn't compare equal.
        for (uint32_t i = 0; i < longitud; ++i)
            d.datos[i] = uint8_t(i * 3 + 1);
        return &d;
    }
    std::vector<uint8_t> Contenido(CBufferSonido* b) {
        // The lock sets longitudBloqueo, so the size is read after it, and the bytes are copied
        // out before the unlock ends the access.
        uint8_t* p = dispositivo.LockBuffer(b);
        std::vector<uint8_t> v(p, p + b->longitudBloqueo);
        dispositivo.UnlockBuffer(b);
        return v;
    }
    CDatosSonido d;
};

TEST(ConversionesSonido, VolumePanAndBack) {
    // Each halving costs about 1000 units, cut towards zero: 0.8 gives -321.9 and so -321. At 0.01
    // the scale drops straight to -10000, while 0.0101 still gives -6629; values outside 0 to 1
    // are clamped.
    const std::pair<float, int32_t> volumenes[] = {
        {1.0f, 0},      {0.8f, -321},     {0.75f, -415},   {0.5f, -999}, {0.25f, -1999}, {0.1f, -3321},
        {0.05f, -4321}, {0.0101f, -6629}, {0.01f, -10000}, {2.0f, 0},    {-1.0f, -10000}};
    for (auto [v, ds] : volumenes)
        EXPECT_EQ(CDispositivoSonido::VolumenToDS(v), ds) << v;
    EXPECT_EQ(CDispositivoSonido::DSToVolumen(0), 1.0f);
    EXPECT_EQ(CDispositivoSonido::DSToVolumen(-20000), CDispositivoSonido::DSToVolumen(-10000));
    // The way back has no such drop: -10000 is ten halvings, 1/1024, and not zero.
    EXPECT_NEAR(CDispositivoSonido::DSToVolumen(-10000), 1.0 / 1024, 1e-6);
    EXPECT_EQ(CDispositivoSonido::DSToVolumen(5), 1.0f);
    // The pan keeps its sign and mirrors the volume scale: half way to a side is 999, fully to it
    // 10000.
    const std::pair<float, int32_t> pans[] = {
        {0.5f, 999}, {-0.5f, -999}, {1.0f, 10000}, {0.0f, 0}, {-3.0f, -10000}};
    for (auto [p, ds] : pans)
        EXPECT_EQ(CDispositivoSonido::PanToDS(p), ds) << p;
}

TEST_F(DispositivoSonido, FrequencyOutsideItsRangeIsIgnored) {
    // A rate whose factors for 100 and 100000 Hz are exact floats.
    Sonido(400, 0)->frecuencia = 25600;
    CBufferSonido* b = dispositivo.CreateBufferStatic(&d, 1, 1.0f, 0.0f, 1.0f, false, 0);
    ASSERT_NE(b, nullptr);
    // Both limits are themselves refused: the first two factors give exactly 100 and 100000 Hz and
    // leave the rate at 25600. They come first, while that rate is still the one set. 101.5 Hz is
    // cut to 101.
    const std::pair<float, uint32_t> casos[] = {
        {0.00390625f, 25600}, {3.90625f, 25600}, {101.5f / 25600, 101}, {0.5f, 12800}};
    for (auto [f, hz] : casos) {
        dispositivo.SetFrecuenciaBuffer(b, f);
        EXPECT_EQ(dispositivo.GetFrecuenciaBufferHz(b), hz) << f;
    }
    EXPECT_FLOAT_EQ(dispositivo.GetFrecuenciaBuffer(b), 0.5f);
}

TEST_F(DispositivoSonido, StaticBufferLayouts) {
    // A looping sound with a loop point holds [0, L) then [S, L) and is told at L.
    CBufferSonido* b = dispositivo.CreateBufferStatic(Sonido(1000, 400), 9, 1.0f, 0.0f, 1.0f, true, 0);
    ASSERT_NE(b, nullptr);
    std::vector<uint8_t> c = Contenido(b);
    ASSERT_EQ(c.size(), 1600u);
    EXPECT_EQ(0, std::memcmp(c.data(), d.datos, 1000));
    EXPECT_EQ(0, std::memcmp(c.data() + 1000, d.datos + 400, 600));
    // 249 frames are 996 bytes, just short of L = 1000; 11 more reach 1040, past the mark.
    Avanza(249);
    EXPECT_EQ(dispositivo.PollEventosStatic(nullptr), 0);
    Avanza(11);
    const uint32_t* ids;
    ASSERT_EQ(dispositivo.PollEventosStatic(&ids), 1);
    EXPECT_EQ(ids[0], 9u);
    // 1040 less the 600 bytes of L - S is 440, the same sample in the first copy of the loop.
    EXPECT_EQ(dispositivo.GetPosicionBuffer(b), 400u + 40) << "moved back by L - S";
    dispositivo.DestroyBufferStatic(b);

    // A one-shot of 1001 bytes of 8-bit mono rounds up to 1008 with silence.
    b = dispositivo.CreateBufferStatic(Sonido(1001, 0, 8, 1), 2, 1.0f, 0.0f, 1.0f, false, 0);
    ASSERT_NE(b, nullptr);
    c = Contenido(b);
    ASSERT_EQ(c.size(), 1008u);
    // Silence in unsigned 8-bit sound is 0x80, the middle of its range, not zero.
    EXPECT_EQ(std::vector<uint8_t>(c.begin() + 1001, c.end()), std::vector<uint8_t>(7, 0x80));
    Avanza(1008);
    ASSERT_EQ(dispositivo.PollEventosStatic(&ids), 1);
    EXPECT_FALSE(dispositivo.IsBufferSonando(b));
}

TEST_F(DispositivoSonido, StreamEndSitsAtTheLengthModuloTheBufferOrAtOneBlock) {
    CFormatoSonido f;
    f.frecuencia = 22050;
    f.bits = 16;
    f.canales = 2;
    std::vector<uint8_t> mitad(400, 7);
    // With an 800-byte buffer, 1600 leaves no remainder and the end goes to byte 4, one block in;
    // 1000 leaves 200.
    for (uint32_t longitud : {1600u, 1000u}) {
        SCOPED_TRACE(longitud);
        f.longitud = longitud;
        CBufferSonido* b = dispositivo.CreateBufferStream(f, mitad.data(), 800, 5, 1.0f);
        ASSERT_NE(b, nullptr);
        const uint32_t* ids[3];
        int n[3];
        // Takes the start's signal out of the way; the three lists are start, middle and end.
        dispositivo.PollEventosStream(ids, n);
        EXPECT_EQ(n[0], 1) << "the start at 0";
        uint32_t fin = longitud % 800 ? longitud % 800 : 4;
        // Stops one frame short of the end: 0 frames for 1600 and 49 for 1000.
        Avanza(fin / 4 - 1);
        dispositivo.PollEventosStream(ids, n);
        EXPECT_EQ(n[2], 0);
        Avanza(1);
        dispositivo.PollEventosStream(ids, n);
        EXPECT_EQ(n[2], 1);
        EXPECT_EQ(n[1], fin >= 400 ? 1 : 0);
        dispositivo.DestroyBufferStream(b);
    }
}

TEST_F(DispositivoSonido, PollingReportsEverySignalledBufferOnceWhateverTheirNumber) {
    std::vector<CBufferSonido*> b;
    // Every sound is 64 bytes, 16 frames, so all 70 buffers end on the same step and must come out
    // of a single poll, in the order they were made.
    for (uint32_t i = 0; i < 70; ++i)
        b.push_back(dispositivo.CreateBufferStatic(Sonido(64, 0), i + 1, 1.0f, 0.0f, 1.0f, false, 0));
    Avanza(16);
    const uint32_t* ids;
    ASSERT_EQ(dispositivo.PollEventosStatic(&ids), 70);
    for (uint32_t i = 0; i < 70; ++i)
        EXPECT_EQ(ids[i], i + 1);
    EXPECT_EQ(dispositivo.PollEventosStatic(&ids), 0);
    EXPECT_GE(dispositivo.GetCapacidadTablas(), 70u);
}

TEST_F(DispositivoSonido, BufferVolumeReachesTheMusicPlayer) {
    CReproductorMusica musica;
    ASSERT_EQ(musica.Init(), 0);
    EXPECT_NE(musica.Stop(), 0) << "nothing loaded: the stop fails and the player stays usable";
    g_pReproductorMusica = &musica;
    CBufferSonido* b = dispositivo.CreateBufferStatic(Sonido(64, 0), 1, 1.0f, 0.0f, 1.0f, false, 0);
    dispositivo.SetVolumenBuffer(b, 0.25f);
    // The player gets the converted value, the same -1999 the table above gives for 0.25.
    EXPECT_EQ(musica.GetVolumen(), -1999);
    EXPECT_NEAR(dispositivo.GetVolumenBuffer(b), 0.25f, 0.001f);
    // Cleared before musica goes out of scope, or the global would point at a dead player.
    g_pReproductorMusica = nullptr;
    EXPECT_TRUE(musica.IsInicializado());
}

TEST_F(DispositivoSonido, UninitialisedDeviceGivesNeutralAnswers) {
    CDispositivoSonido nada;
    EXPECT_EQ(nada.GetVolumen(), 0.0f);
    EXPECT_EQ(nada.GetPosicionBuffer(nullptr), 0u);
    EXPECT_EQ(nada.CreateBufferStatic(Sonido(64, 0), 1, 1, 0, 1, false, 0), nullptr);
    EXPECT_EQ(nada.GetFrecuenciaBuffer(nullptr), 1.0f);
    EXPECT_FALSE(nada.IsBufferSonando(nullptr));
    EXPECT_EQ(nada.PollEventosStatic(nullptr), 0);
    // The fixture's initialised device, in contrast, keeps the volume it is given, within
    // rounding.
    dispositivo.SetVolumen(0.5f);
    EXPECT_NEAR(dispositivo.GetVolumen(), 0.5f, 0.001f);
}

} // namespace
