// Hostile video files: odd frame sizes that made the colour conversion write past its buffer, and
// files of formats the game's videos never use. The conversion runs inside the media library, which
// the sanitizers cannot see into: these tests are also run in a release build (a write past the
// buffer then aborts the process when the buffer is freed).
#include "Plataforma/Video/DecodificadorVideo.h"
#include "tests/Plataforma/VideoClipPrueba.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace prueba_video;

namespace {

// A "YUV4MPEG2" 4:2:0 stream: every luma sample of a frame is `Luma(frame, row)`, chroma neutral.
std::vector<uint8_t> ClipY420(int ancho, int alto, int fotogramas) {
    std::string cab =
        "YUV4MPEG2 W" + std::to_string(ancho) + " H" + std::to_string(alto) + " F25:1 Ip A1:1 C420jpeg\n";
    std::vector<uint8_t> v(cab.begin(), cab.end());
    const size_t croma = size_t((ancho + 1) / 2) * size_t((alto + 1) / 2);
    for (int f = 0; f < fotogramas; ++f) {
        const char* marca = "FRAME\n";
        v.insert(v.end(), marca, marca + 6);
        for (int y = 0; y < alto; ++y)
            v.insert(v.end(), size_t(ancho), Luma(f, y));
        v.insert(v.end(), croma * 2, 128);
    }
    return v;
}

std::unique_ptr<plat::IFuenteVideo> Fuente(const std::string& ruta) {
    auto f = std::make_unique<plat::CFuenteFicheroVideo>();
    if (f->Open(ruta.c_str()) != 0) return nullptr;
    return f;
}

} // namespace

TEST(VideoFicherosHostiles, TheFiftyOneByteClipIsTheTwoByTwoCase) {
    const std::vector<uint8_t> clip = ClipY420(2, 2, 1);
    ASSERT_EQ(51u, clip.size());
    const char cabecera[] = "YUV4MPEG2 W2 H2 F25:1 Ip A1:1 C420jpeg\nFRAME\n";
    EXPECT_EQ(0, memcmp(clip.data(), cabecera, sizeof(cabecera) - 1));
}

// Each frame is copied into buffers of exactly the picture's size with guard bytes after them; the
// pixels must be the frame's and the guards untouched, in both copy formats.
TEST(VideoFicherosHostiles, OddSizedFramesConvertWithinTheirBuffers) {
    struct Caso {
        int ancho, alto, fotogramas;
    };
    const Caso casos[] = {{2, 2, 1}, {1, 2, 30}, {17, 9, 3}, {638, 478, 2}, {3, 1, 2}};
    constexpr size_t kGuarda = 64;
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.ancho) + "x" + std::to_string(c.alto));
        CCarpetaTemporal tmp;
        plat::CDecodificadorVideo v;
        ASSERT_EQ(0,
                  v.Open(Fuente(tmp.Escribe("Capturas.bik", ClipY420(c.ancho, c.alto, c.fotogramas))), {}));
        ASSERT_EQ(uint32_t(c.fotogramas), v.GetNumFotogramas());
        for (int f = 0; f < c.fotogramas; ++f) {
            ASSERT_EQ(0, v.DoFrame()) << f;
            for (int32_t bpp : {2, 4}) {
                const size_t bytes = size_t(c.ancho) * bpp * c.alto;
                std::vector<uint8_t> buf(bytes + kGuarda, 0xA5);
                const int32_t formato = bpp == 2 ? plat::FORMATO_VIDEO_R5G6B5 : plat::FORMATO_VIDEO_X8R8G8B8;
                ASSERT_EQ(
                    0, v.CopyToBuffer(buf.data(), c.ancho * bpp, c.ancho, c.alto, 0, 0, uint32_t(formato)));
                EXPECT_EQ(std::vector<uint8_t>(kGuarda, 0xA5),
                          std::vector<uint8_t>(buf.begin() + bytes, buf.end()));
                // The last row's first pixel: its grey level, from the row's luma.
                const uint8_t* p = buf.data() + size_t(c.alto - 1) * c.ancho * bpp;
                const uint16_t esperado = Gris565(Luma(f, c.alto - 1));
                const int verde = bpp == 2 ? (p[0] | p[1] << 8) >> 5 & 63 : p[1] >> 2;
                EXPECT_LE(std::abs(verde - ((esperado >> 5) & 63)), 1) << "frame " << f << " bpp " << bpp;
            }
            v.NextFrame();
        }
        v.Close();
    }
}

TEST(VideoFicherosHostiles, FormatsTheGameDoesNotUseAreRefused) {
    // A 2 x 2 24-bit BMP picture: the media library reads it, the game's videos are never one.
    std::vector<uint8_t> bmp = {'B', 'M', 70, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0,  0,
                                2,   0,   0,  0, 2, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0,  0, 16, 0,
                                0,   0,   0,  0, 0, 0, 0, 0, 0, 0, 0,  0, 0, 0, 0,  0, 0,  0};
    bmp.resize(70, 0x40);
    CCarpetaTemporal tmp;
    CCapturaTraza traza;
    plat::CDecodificadorVideo v;
    EXPECT_NE(0, v.Open(Fuente(tmp.Escribe("Capturas.bik", bmp)), {}));
    EXPECT_FALSE(v.IsAbierto());
    EXPECT_NE(std::string::npos, traza.Todo().find("not a video format")) << traza.Todo();
}

// What the media library itself says about a broken clip goes to the trace channel with the program's
// own lines, never straight to the error output: a program that silences its trace silences it too.
TEST(VideoFicherosHostiles, TheLibrarysOwnErrorsGoToTheTraceNotTheErrorOutput) {
    std::vector<uint8_t> clip = ClipY420(16, 16, 2);
    const std::string roto = "YUV4MPEG2 W16 H16 F25:1 Ip A1:1 C999xyz\n";
    std::copy(roto.begin(), roto.end(), clip.begin());
    clip.resize(roto.size() + 20);
    CCarpetaTemporal tmp;
    CCapturaTraza traza;
    testing::internal::CaptureStderr();
    {
        plat::CDecodificadorVideo v;
        if (v.Open(Fuente(tmp.Escribe("Capturas.bik", clip)), {}) == 0)
            for (int i = 0; i < 4; ++i)
                v.DoFrame();
    }
    const std::string salida = testing::internal::GetCapturedStderr();
    EXPECT_NE(std::string::npos, traza.Todo().find("the media library says")) << traza.Todo();
    EXPECT_EQ(salida, "");
}
