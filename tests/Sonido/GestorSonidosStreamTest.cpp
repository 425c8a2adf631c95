// The stream sound manager: half refills, ends, loop points and loop files, offsets, the ninth
// stream, names, levels and the facade.
#include "EntornoSonido.h"

#include "Sonido/CFicheroSonido.h"
#include "Sonido/CGestorSonidosStream.h"
#include "Sonido/CSonidosLogicos.h"

#include <cstring>

namespace {

constexpr uint32_t BUCLE = CGestorSonidosStream::FLAG_BUCLE;
// 22050 frames of 4 bytes make 88200 bytes, or 86.1 blocks of 1024; 87 blocks give 89088. A stream
// buffer holds two such halves, refilled in turn as playback leaves them.
constexpr uint32_t H = 89088; // one second of 22,050 Hz 16-bit stereo rounded up to 1024

// The fixture runs eight stream channels on the test device. PlayStream reads the first half of a
// buffer, and sm.Update must then run often enough to refill a half before playback returns to it.
class GestorSonidosStream : public EntornoSonido {
protected:
    void SetUp() override {
        EntornoSonido::SetUp();
        EscribeLista("");
        ASSERT_EQ(datos.Init("DATA\\SONIDOS\\", "DATA\\SONIDOS\\"), 0);
        ASSERT_EQ(sm.Init(&dispositivo, &datos, 8), 0);
        // The facade functions take no manager argument, so they need this pointer set; TearDown
        // clears it before freeing the manager.
        g_pGestorSonidosStream = &sm;
    }
    void TearDown() override {
        g_pGestorSonidosStream = nullptr;
        sm.Free();
        EntornoSonido::TearDown();
    }
    // The buffer of a playing stream.
    std::vector<uint8_t> Buffer(uint32_t handle) {
        // The handle must belong to a live stream, because the channel found is used unchecked.
        CBufferSonido* b = sm.GetCanal(sm.FindPorHandle(handle)).buffer;
        uint8_t* p = dispositivo.LockBuffer(b);
        // Copies both halves out before unlocking, since the locked pointer is not to be used
        // afterwards.
        std::vector<uint8_t> v(p, p + b->longitudBloqueo);
        dispositivo.UnlockBuffer(b);
        return v;
    }
    // Plays on in frame-sized steps, updating as the frame loop does.
    void Juega(uint32_t frames) {
        // 882 frames are 1/25 s at 22050 Hz, far less than the 22272 frames of a half, so no half
        // goes by without an update. The last step takes the remainder: 1000 frames run as 882 and
        // 118.
        for (uint32_t hecho = 0; hecho < frames; hecho += 882) {
            Avanza(std::min(882u, frames - hecho));
            sm.Update();
        }
    }
    CGestorSonidosStream sm;
};

TEST_F(GestorSonidosStream, HalfSizeIsOneSecondRoundedUp) {
    CFormatoSonido f;
    f.frecuencia = 22050;
    f.bits = 16;
    f.canales = 2;
    EXPECT_EQ(CGestorSonidosStream::GetTamMitad(f), H);
    f.bits = 8;
    f.canales = 1;
    EXPECT_EQ(CGestorSonidosStream::GetTamMitad(f), 22528u);
}

TEST_F(GestorSonidosStream, OneShotLongerThanTwoHalvesFillsPadsAndEnds) {
    // Two full halves and 4000 bytes more, 45544 frames, so the third read comes up short.
    const uint32_t frames = (2 * H + 4000) / 4;
    std::vector<uint8_t> pcm = EscribeWav("LARGO.WAV", frames);
    uint32_t h = sm.PlayStream("LARGO.WAV", 0, 1.0f, 0);
    ASSERT_NE(h, 0u);
    sm.Update(); // the start at 0 fills the second half
    std::vector<uint8_t> b = Buffer(h);
    EXPECT_EQ(0, std::memcmp(b.data(), pcm.data(), 2 * H));
    Juega(H / 4 + 10); // into the second half: the first half takes the rest and silence
    b = Buffer(h);
    EXPECT_EQ(0, std::memcmp(b.data(), pcm.data() + 2 * H, 4000));
    EXPECT_EQ(std::vector<uint8_t>(b.begin() + 4000, b.begin() + H), std::vector<uint8_t>(H - 4000, 0));
    EXPECT_EQ(sm.GetLecturas(), 3);
    // 45054 of the 45544 frames have now played. The next 1000 pass the end, and the stream stops
    // there instead of playing out the silence that pads the half.
    Juega(H / 4 + 500);
    EXPECT_TRUE(sm.IsSonando(h)) << "still playing the rest";
    Juega(1000);
    EXPECT_FALSE(sm.IsSonando(h)) << "ended at its length";
    EXPECT_EQ(dispositivo.GetNumBuffersStream(), 0u);
}

TEST_F(GestorSonidosStream, LoopingWavContinuesFromItsLoopPoint) {
    wav::Opciones op;
    op.bucle = true;
    op.inicioBucle = 1000;
    // The loop end names the last frame inside the loop, so 29999 is the end of a 30000-frame
    // sound.
    op.finBucle = 29999;
    std::vector<uint8_t> pcm = EscribeWav("BUCLE.WAV", 30000, op); // L = 120000, S = 4000
    uint32_t h = sm.PlayStream("BUCLE.WAV", BUCLE, 1.0f, 0);
    ASSERT_NE(h, 0u);
    sm.Update();
    // Second half: bytes H..2H of the sound would pass L; the excess comes from S on.
    std::vector<uint8_t> b = Buffer(h);
    // V is what the second half still lacks once the sound runs out: 178176 - 120000 = 58176
    // bytes, read from the loop point on. The read position therefore ends at 4000 + 58176 =
    // 62176.
    const uint32_t L = 120000, S = 4000, V = 2 * H - L;
    EXPECT_EQ(0, std::memcmp(b.data() + H, pcm.data() + H, L - H));
    EXPECT_EQ(0, std::memcmp(b.data() + H + (L - H), pcm.data() + S, V));
    EXPECT_EQ(sm.GetCanal(0).posicion, S + V);
    Juega(10 * H / 4);
    EXPECT_TRUE(sm.IsSonando(h)) << "a looping stream never ends by itself";
}

// Loops of every size against the half: each refill holds the sound's next H bytes, however many
// times the loop comes round inside it (a sound shorter than a second loops several times a half).
TEST_F(GestorSonidosStream, LoopsShorterThanAHalfComeRoundAsOftenAsTheyFit) {
    // The cases cover a loop of one frame, whole sounds shorter than a half (22050 frames fall 888
    // bytes short), loops one frame either side of a half and exactly a half, and a 3-frame sound
    // that fits 7424 times.
    const struct {
        uint32_t frames, loopFrames; // loopFrames 0: no loop point, the whole sound loops
    } casos[] = {{30000, 1},         {30000, 7},     {2426, 0},          {22050, 0},
                 {30000, H / 4 - 1}, {30000, H / 4}, {60000, H / 4 + 1}, {3, 3}};
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.frames) + " frames, loop " + std::to_string(c.loopFrames));
        wav::Opciones op;
        op.bucle = c.loopFrames != 0;
        // The loop is placed at the tail of the sound. With no loop point this value goes unused,
        // as S below becomes 0.
        op.inicioBucle = c.frames - c.loopFrames;
        op.finBucle = c.frames - 1;
        const std::vector<uint8_t> pcm = EscribeWav("CORTO.WAV", c.frames, op);
        const uint32_t L = c.frames * 4, S = op.bucle ? op.inicioBucle * 4 : 0;
        auto Esperado = [&](uint64_t desde) {
            std::vector<uint8_t> v(H);
            for (uint32_t i = 0; i < H; ++i) {
                const uint64_t k = desde + i;
                // Byte k of the endless sound: straight through up to L, then round and round
                // between S and L. With 30000 frames and a 7-frame loop, L is 120000 and S 119972,
                // so byte 120030 is 119972 + 30 % 28 = 119974.
                v[i] = pcm[size_t(k < L ? k : S + (k - L) % (L - S))];
            }
            return v;
        };
        const uint32_t h = sm.PlayStream("CORTO.WAV", BUCLE, 1.0f, 0);
        ASSERT_NE(h, 0u);
        sm.Update();
        std::vector<uint8_t> b = Buffer(h);
        EXPECT_EQ(std::vector<uint8_t>(b.begin(), b.begin() + H), Esperado(0));
        EXPECT_EQ(std::vector<uint8_t>(b.begin() + H, b.end()), Esperado(H));
        for (uint32_t mitad = 2; mitad < 6; ++mitad) {
            // The first step goes 10 frames past the boundary so that the half just left has been
            // refilled; later steps of exactly one half keep that margin.
            Juega(H / 4 + (mitad == 2 ? 10 : 0));
            b = Buffer(h);
            const auto inicio = b.begin() + (mitad % 2) * H;
            EXPECT_EQ(std::vector<uint8_t>(inicio, inicio + H), Esperado(uint64_t(mitad) * H)) << mitad;
        }
        // The next case rewrites CORTO.WAV, which this stream is still reading.
        sm.StopStream(h);
    }
}

TEST_F(GestorSonidosStream, LoopingOgcSwitchesToItsCompanion) {
    EscribeOgc("MUSICA.OGC", 1500);
    EscribeOgc("MUSICA_LOOP.OGC", 1000);
    uint32_t h = sm.PlayStream("MUSICA.OGC", BUCLE, 1.0f, 0);
    ASSERT_NE(h, 0u);
    sm.Update();
    // The first pass (1.5 s) ended inside the second half and went on into the companion.
    const CGestorSonidosStream::CCanal& c = sm.GetCanal(0);
    EXPECT_EQ(c.longitud, 22050u * 4);
    // The two halves hold 178176 bytes and the first pass used 132300 of them, so 45876 came from
    // the companion.
    EXPECT_EQ(c.posicion, 2 * H - 33075u * 4);
    EXPECT_STREQ(c.fichero->GetNombre(), "DATA\\SONIDOS\\MUSICA_LOOP.OGC");
    Juega(5 * H / 4);
    EXPECT_STREQ(c.fichero->GetNombre(), "DATA\\SONIDOS\\MUSICA_LOOP.OGC")
        << "later passes loop the companion";
    EXPECT_TRUE(sm.IsSonando(h));
}

TEST_F(GestorSonidosStream, StartOffsetsNinthStreamAndNames) {
    EscribeWav("A.WAV", 1000);
    EXPECT_EQ(sm.PlayStream("A.WAV", 0, 1.0f, 6000), 0u) << "a one-shot past its end";
    uint32_t h = sm.PlayStream("A.WAV", BUCLE, 1.0f, 6000);
    ASSERT_NE(h, 0u);
    // The offset is in bytes: 6000 in a 4000-byte sound wraps to 2000, and reading the first half
    // moves it on to 91088 % 4000 = 3088.
    EXPECT_EQ(sm.GetCanal(0).posicion, (2000u + H) % 4000u) << "started at 1.5 x its length, looped back";
    EXPECT_EQ(sm.PlayStream("NADA.WAV", 0, 1.0f, 0), 0u);
    for (int i = 1; i < 8; ++i)
        EXPECT_NE(sm.PlayStream("A.WAV", BUCLE, 1.0f, 0), 0u);
    EXPECT_EQ(sm.PlayStream("A.WAV", BUCLE, 1.0f, 0), 0u) << "the ninth stream";
    // Eight streams share this name and the lowest channel is the one found, so the calls by name
    // below act on h. Once h stops, channel 1 is next.
    EXPECT_EQ(sm.FindPorNombre("A.WAV"), 0u);
    sm.PausePorNombre("A.WAV");
    EXPECT_TRUE(sm.IsPausado(h));
    EXPECT_FALSE(sm.IsPausadoPorNombre("a.wav")) << "names compare with case";
    sm.StopStreamPorNombre("A.WAV");
    EXPECT_FALSE(sm.IsSonando(h));
    EXPECT_EQ(sm.FindPorNombre("A.WAV"), 1u);
    EXPECT_EQ(sm.GetPosicion(h), -1);
}

TEST_F(GestorSonidosStream, FacadePushAndPop) {
    EscribeWav("A.WAV", 30000);
    uint32_t h = PlaySonidoStreamBucle("A.WAV", 0.5f, 0);
    uint32_t u = PlaySonidoStream("A.WAV", 0.5f, 0);
    ASSERT_TRUE(IsSonidoStreamSonando(h));
    // PlayStream has read one half and nothing has been heard yet, so the position runs ahead of
    // playback.
    EXPECT_EQ(GetPosicionSonidoStream(u), int32_t(H)) << "bytes read past the data start";
    PauseSonidoStream(u);
    sm.PushEstado();
    EXPECT_FALSE(IsSonidoStreamSonando(h));
    uint32_t otro = PlaySonidoStream("A.WAV", 1.0f, 0);
    EXPECT_NE(otro, 0u);
    // The stream begun after the push is left running on purpose: the pop has to end it before the
    // saved pair returns, with u still paused.
    sm.PopEstado();
    EXPECT_FALSE(IsSonidoStreamSonando(otro));
    EXPECT_TRUE(IsSonidoStreamSonando(h));
    EXPECT_TRUE(sm.IsPausado(u));
    // Asks the device itself, since the manager could list the stream as sounding while its buffer
    // stood still.
    EXPECT_TRUE(dispositivo.IsBufferSonando(sm.GetCanal(sm.FindPorHandle(h)).buffer));
    StopAllSonidosStreamNiveles();
    EXPECT_FALSE(IsSonidoStreamSonando(h));
    EXPECT_EQ(dispositivo.GetNumBuffersStream(), 0u);
}

} // namespace
