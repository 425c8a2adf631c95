// Sound files: names and kinds, WAV chunks and loop points, bad headers, Vorbis decoding and
// the switch to a loop companion.
#include "EntornoSonido.h"

#include "Sonido/CFicheroSonido.h"
#include "utils/LittleEndian.h"

namespace {

class FicherosSonido : public EntornoSonido {};

TEST_F(FicherosSonido, NamesGetTheirKindAndDefaultExtension) {
    EscribeWav("M_EXITO.WAV", 10);
    // Only the last extension decides the kind: the .OGC in the middle of this name must not make
    // it a Vorbis file.
    Escribe("DATA/SONIDOS/A.OGC.TXT", "x");
    CFicheroSonido f;
    CFormatoSonido fmt;
    // The name has neither the extension nor the case of the file on disk; Open adds .WAV and
    // GetNombre gives the result in capitals.
    ASSERT_EQ(f.Open("DATA\\SONIDOS\\M_Exito", &fmt), 0);
    EXPECT_EQ(f.GetTipo(), CFicheroSonido::TIPO_WAV);
    EXPECT_STREQ(f.GetNombre(), "DATA\\SONIDOS\\M_EXITO.WAV");
    // Lengths are in bytes: 10 stereo frames of 16 bits take 10 * 4 = 40.
    EXPECT_EQ(fmt.longitud, 40u);
    EXPECT_EQ(fmt.frecuencia, 22050u);
    ASSERT_EQ(f.Open("DATA\\SONIDOS\\a.ogc.txt", nullptr), 0);
    EXPECT_EQ(f.GetTipo(), CFicheroSonido::TIPO_OTRO);
    EXPECT_EQ(f.Open("DATA\\SONIDOS\\NADA", &fmt), 1);
}

TEST_F(FicherosSonido, LoopRecordsOfTheSampleChunk) {
    struct Caso {
        const char* nombre;
        uint32_t frames, numBucles;
        bool list;
        uint16_t extra;
        uint32_t longitud;
        int32_t inicio;
    };
    // The loop runs from frame 100 to frame 999, its end included, so the sound keeps (999 + 1) *
    // 4 = 4000 bytes and the loop starts at byte 100 * 4 = 400. When the loop isn't taken, all
    // 1200 frames stay, 4800 bytes, and the start is 0.
    const Caso casos[] = {
        {"one loop cuts the frames after its end", 1200, 1, false, 0, 4000, 400},
        {"a loop ending at the last frame keeps the length", 1000, 1, false, 0, 4000, 400},
        {"two loop records: no loop point", 1200, 2, false, 0, 4800, 0},
        {"a LIST chunk before smpl hides the loop", 1200, 1, true, 0, 4800, 0},
        {"an 18-byte format chunk is read past", 1200, 1, false, 2, 4000, 400},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        wav::Opciones op;
        op.bucle = true;
        op.inicioBucle = 100;
        op.finBucle = 999;
        op.numBucles = c.numBucles;
        op.listAntesDeSmpl = c.list;
        op.extraFormato = c.extra;
        std::vector<uint8_t> pcm = EscribeWav("B.WAV", c.frames, op);
        CDatosSonido d;
        ASSERT_EQ(d.Load("DATA\\SONIDOS\\B.WAV", 7), 0);
        EXPECT_EQ(d.longitud, c.longitud);
        EXPECT_EQ(d.inicioBucle, c.inicio);
        EXPECT_EQ(d.codigo, 7u);
        // The samples count up, so a match with the first bytes written shows that the cut came
        // off the end and that the data began at the right place, also after the longer format
        // chunk.
        EXPECT_EQ(std::vector<uint8_t>(d.datos, d.datos + d.longitud),
                  std::vector<uint8_t>(pcm.begin(), pcm.begin() + c.longitud));
    }
}

TEST_F(FicherosSonido, BadWavHeadersAreRefusedWithTheirName) {
    wav::Opciones op;
    std::vector<uint8_t> bueno = wav::Escribe(op, std::vector<uint8_t>(400, 1));
    struct Caso {
        const char* nombre;
        size_t offset;
        uint32_t valor;
        size_t corta;
    };
    // Offsets into the plain 44-byte WAV header: 16 is the size of the format chunk, 22 the
    // channels, 34 the bits per sample and 40 the size of the data. Cutting at 36 leaves a whole
    // format chunk with no data chunk after it; cutting at 10 ends inside the RIFF header itself.
    const Caso casos[] = {
        {"data chunk longer than the file", 40, 100000, 0},
        {"format chunk shorter than 16", 16, 8, 0},
        {"12-bit samples", 34, 12, 0},
        {"five channels", 22, 5, 0},
        {"no data chunk before the end", 0, 0, 36},
        {"truncated header", 0, 0, 10},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        std::vector<uint8_t> malo = bueno;
        // Channels and bits are 16-bit fields. A 32-bit store there would also overwrite the
        // sample rate or the data chunk's mark, and the case would fail for another reason than
        // the one it names.
        if (c.corta)
            malo.resize(c.corta);
        else if (c.offset == 34 || c.offset == 22)
            le::Store16(malo.data() + c.offset, uint16_t(c.valor));
        else
            le::Store32(malo.data() + c.offset, c.valor);
        Escribe("DATA/SONIDOS/MALO.WAV", malo);
        // Each case writes the same file name, so the traces are emptied first; otherwise the name
        // left by an earlier case would satisfy the check below.
        trazas.clear();
        CDatosSonido d;
        EXPECT_NE(d.Load("DATA\\SONIDOS\\MALO.WAV", 1), 0);
        EXPECT_EQ(d.datos, nullptr);
        EXPECT_TRUE(TrazaContiene("MALO.WAV"));
    }
}

TEST_F(FicherosSonido, DecodedSamplesConvertTruncatedAndClamped) {
    // The scale is 32767 and the fraction is dropped: 0.99999 gives 32766.67 and so 32766, where
    // rounding would give 32767. Only a value beyond -1 reaches -32768, by the clamp.
    const std::pair<float, int16_t> casos[] = {{1.0f, 32767},   {-1.0f, -32767},   {1.5f, 32767},
                                               {-1.5f, -32768}, {0.99999f, 32766}, {0.0f, 0}};
    for (auto [v, esperado] : casos)
        EXPECT_EQ(CFicheroSonido::ConvierteMuestra(v), esperado) << v;
}

TEST_F(FicherosSonido, OgcDecodesToItsHeaderLengthAndSwitchesOnceToItsLoopFile) {
    EscribeOgc("MENU_PRINCIPAL.OGC", 500);
    CDatosSonido d;
    ASSERT_EQ(d.Load("DATA\\SONIDOS\\MENU_PRINCIPAL.OGC", 3), 0);
    // 500 ms at 22050 Hz are 11025 frames, each of 4 bytes once decoded to 16-bit stereo.
    EXPECT_EQ(d.longitud, 11025u * 4);
    EXPECT_EQ(d.bits, 16u);
    EXPECT_EQ(d.canales, 2u);
    int pico = 0;
    for (uint32_t i = 0; i < d.longitud / 2; ++i)
        pico = std::max(pico, std::abs(int(int16_t(le::Load16(d.datos + 2 * i)))));
    EXPECT_GT(pico, 10000) << "a decoded tone, not silence";

    // Without a companion every end rewinds the file.
    CFicheroSonido f;
    ASSERT_EQ(f.Open("DATA\\SONIDOS\\MENU_PRINCIPAL.OGC", nullptr), 0);
    // Restart returns true only when it changed to another file; a plain rewind returns false, and
    // the name stays the same.
    EXPECT_FALSE(f.Restart(0));
    EXPECT_FALSE(f.Restart(0));
    EXPECT_STREQ(f.GetNombre(), "DATA\\SONIDOS\\MENU_PRINCIPAL.OGC");
    // With one, the first end switches to it and later ends rewind it.
    EscribeOgc("MENU_PRINCIPAL_LOOP.OGC", 250, 100);
    ASSERT_EQ(f.Open("DATA\\SONIDOS\\MENU_PRINCIPAL.OGC", nullptr), 0);
    EXPECT_TRUE(f.Restart(0));
    EXPECT_STREQ(f.GetNombre(), "DATA\\SONIDOS\\MENU_PRINCIPAL_LOOP.OGC");
    // 250 ms would be 5512.5 frames and the half is dropped. The loop start of 100 frames becomes
    // byte 400.
    EXPECT_EQ(f.GetFormato().longitud, 5512u * 4);
    EXPECT_EQ(f.GetFormato().inicioBucle, 400);
    EXPECT_FALSE(f.Restart(0));
    // After the rewind, the whole length must come out in one read, which a file still standing at
    // its end could not give.
    std::vector<uint8_t> b(5512 * 4);
    EXPECT_EQ(f.Read(b.data(), uint32_t(b.size())), b.size());
}

TEST_F(FicherosSonido, BadOgcHeaderOrStreamIsRefused) {
    EscribeOgc("V.OGC", 200);
    // The good bytes are kept in memory, since every case writes its damaged copy over the same
    // file. The inner block closes the reading stream before that.
    std::vector<uint8_t> bueno;
    {
        std::ifstream in(carpeta + "/DATA/SONIDOS/V.OGC", std::ios::binary);
        bueno.assign(std::istreambuf_iterator<char>(in), {});
    }
    struct Caso {
        const char* nombre;
        size_t offset;
        uint32_t valor;
        size_t corta;
    };
    // The header takes 28 bytes, so 28 is also where the stream begins: a store there damages the
    // stream with the header intact, and a cut there leaves a header with nothing to decode. A cut
    // at 20 breaks the header itself. The loop start, 1048576, lies far past the end of a 200 ms
    // sound.
    const Caso casos[] = {{"rate 0", 24, 0, 0},
                          {"odd length", 4, 4401, 0},
                          {"loop start past the end", 16, 1u << 20, 0},
                          {"stream bytes damaged", 28, 0x12345678, 0},
                          {"header only", 0, 0, 28},
                          {"header cut", 0, 0, 20}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        std::vector<uint8_t> malo = bueno;
        if (c.corta)
            malo.resize(c.corta);
        else
            le::Store32(malo.data() + c.offset, c.valor);
        Escribe("DATA/SONIDOS/V.OGC", malo);
        trazas.clear();
        CDatosSonido d;
        EXPECT_NE(d.Load("DATA\\SONIDOS\\V.OGC", 1), 0);
        EXPECT_TRUE(TrazaContiene("V.OGC"));
    }
}

} // namespace
