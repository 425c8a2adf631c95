// The video decoder: opening from a byte source, frame order, looping, pacing and pixel copies.
#include "Plataforma/Reloj.h"
#include "Plataforma/Video/DecodificadorVideo.h"
#include "tests/Plataforma/VideoClipPrueba.h"

#include <gtest/gtest.h>

using namespace prueba_video;

namespace {

// A file that fails to open gives null, which the decoder's Open refuses, so the calling test
// fails at its own assertion.
std::unique_ptr<plat::IFuenteVideo> Fuente(const std::string& ruta) {
    auto f = std::make_unique<plat::CFuenteFicheroVideo>();
    if (f->Open(ruta.c_str()) != 0) return nullptr;
    return f;
}

// Copies the whole current frame into a tightly packed buffer, two bytes a pixel, and picks one.
// DoFrame must have succeeded first, since a copy with nothing decoded is an error.
uint16_t PixelDe(plat::CDecodificadorVideo& v, int x, int y) {
    std::vector<uint16_t> buf(size_t(v.GetAncho()) * v.GetAlto(), 0);
    EXPECT_EQ(0, v.CopyToBuffer(buf.data(), v.GetAncho() * 2, v.GetAncho(), v.GetAlto(), 0, 0,
                                plat::FORMATO_VIDEO_R5G6B5));
    return buf[size_t(y) * v.GetAncho() + x];
}

// Channels of two R5G6B5 values differ by at most one step (rounding of the colour conversion).
void ExpectCasiIgual(uint16_t esperado, uint16_t real) {
    // The channels are compared one by one because a single step of red is already 2048 in the
    // packed value.
    EXPECT_LE(std::abs((esperado >> 11) - (real >> 11)), 1) << std::hex << esperado << " " << real;
    EXPECT_LE(std::abs(((esperado >> 5) & 63) - ((real >> 5) & 63)), 1)
        << std::hex << esperado << " " << real;
    EXPECT_LE(std::abs((esperado & 31) - (real & 31)), 1) << std::hex << esperado << " " << real;
}

} // namespace

TEST(VideoDecodificador, BadSourcesFailCleanly) {
    CCarpetaTemporal tmp;
    // Repeatable noise (7, 138, 13, ...), so a failure can be reproduced.
    std::vector<uint8_t> basura(5000);
    for (size_t i = 0; i < basura.size(); ++i)
        basura[i] = uint8_t(i * 131 + 7);
    std::vector<uint8_t> cortado = ClipY4M(8, 6, 15, 1);
    cortado.resize(20); // the header line alone, cut short
    const std::string rutas[] = {tmp.Ruta("NO_EXISTE.BIK"), tmp.Escribe("VACIO.BIK", {}),
                                 tmp.Escribe("BASURA.BIK", basura), tmp.Escribe("CORTADO.BIK", cortado)};
    for (const auto& ruta : rutas) {
        CCapturaTraza traza;
        plat::CDecodificadorVideo v;
        auto f = std::make_unique<plat::CFuenteFicheroVideo>();
        // Either the source or the decoder may be the one to refuse a file; in both cases the
        // decoder must stay closed and a line must be traced.
        if (f->Open(ruta.c_str()) == 0) {
            EXPECT_NE(0, v.Open(std::move(f), {})) << ruta;
        }
        EXPECT_FALSE(v.IsAbierto()) << ruta;
        EXPECT_FALSE(traza.lineas.empty()) << ruta;
        // On a decoder that never opened, DoFrame reports an error and NextFrame has to return
        // without harm.
        EXPECT_NE(0, v.DoFrame());
        v.NextFrame();
    }
    // A folder is no source either: Ruta("") is the temporary folder itself.
    plat::CFuenteFicheroVideo carpeta;
    CCapturaTraza traza;
    EXPECT_NE(0, carpeta.Open(tmp.Ruta("").c_str()));
    plat::CDecodificadorVideo v;
    EXPECT_NE(0, v.Open(nullptr, {}));
}

TEST(VideoDecodificador, AGameNameFindsTheFileWhateverItsCase) {
    CCarpetaTemporal tmp;
    const std::vector<uint8_t> clip = ClipY4M(8, 6, 15, 1);
    tmp.Escribe("intro.bik", clip);
    plat::CFuenteFicheroVideo f;
    // The file on disk is lower case; the name asked for is upper case and comes after a
    // backslash, so both the separator and the case have to be resolved.
    ASSERT_EQ(0, f.Open((tmp.Ruta("") + "\\INTRO.BIK").c_str()));
    EXPECT_EQ(int64_t(clip.size()), f.GetSize());
}

TEST(VideoDecodificador, DecodesEveryFrameInOrderAndStartsAgainAfterTheLast) {
    CCarpetaTemporal tmp;
    plat::CDecodificadorVideo v;
    ASSERT_EQ(0, v.Open(Fuente(tmp.Escribe("CLIP.Y4M", ClipY4M(8, 6, 15, 5))), {}));
    EXPECT_EQ(8, v.GetAncho());
    EXPECT_EQ(6, v.GetAlto());
    EXPECT_EQ(5u, v.GetNumFotogramas());
    int32_t num, den;
    v.GetFotogramasPorSegundo(num, den);
    // Compared as a quotient, so the rate need not be stored as 15 over 1.
    EXPECT_EQ(15, num / den);

    // The second round proves the return to the start: after the fifth NextFrame the current frame
    // must be 1 again, with the first picture's pixels.
    for (int vuelta = 0; vuelta < 2; ++vuelta) {
        for (int f = 0; f < 5; ++f) {
            // The decoder numbers frames from 1, while f and Luma count from 0.
            EXPECT_EQ(uint32_t(f + 1), v.GetFotogramaActual());
            if (f == 2) { // a frame that is never asked for is skipped, and the order holds
                v.NextFrame();
                continue;
            }
            ASSERT_EQ(0, v.DoFrame());
            ExpectCasiIgual(Gris565(Luma(f, 0)), PixelDe(v, 0, 0));
            // The opposite corner, in the last row: for frame 1 its luma is 16 + 15 + 50 = 81,
            // which becomes grey 76, that is 9 in red and blue and 19 in green.
            ExpectCasiIgual(Gris565(Luma(f, 5)), PixelDe(v, 7, 5));
            v.NextFrame();
        }
    }
}

TEST(VideoDecodificador, CopiesInThirtyTwoBitsAndRefusesUnknownFormats) {
    CCarpetaTemporal tmp;
    plat::CDecodificadorVideo v;
    ASSERT_EQ(0, v.Open(Fuente(tmp.Escribe("CLIP.Y4M", ClipY4M(4, 2, 15, 1))), {}));
    // Room for 4 x 2 pixels of four bytes. With a pitch of 16 bytes, buf[4] is the first pixel of
    // row 1.
    uint32_t buf[8] = {};
    EXPECT_NE(0, v.CopyToBuffer(buf, 16, 4, 2, 0, 0, plat::FORMATO_VIDEO_X8R8G8B8)) << "nothing decoded yet";
    ASSERT_EQ(0, v.DoFrame());
    ASSERT_EQ(0, v.CopyToBuffer(buf, 16, 4, 2, 0, 0, plat::FORMATO_VIDEO_X8R8G8B8));
    const uint32_t g = buf[4] & 0xFF; // row 1
    EXPECT_EQ(g, (buf[4] >> 8) & 0xFF);
    EXPECT_EQ(g, (buf[4] >> 16) & 0xFF);
    // Luma 19 lies 3 above black, and 3 * 255 / 219 gives 3; the margin of 2 absorbs the
    // conversion's rounding.
    EXPECT_NEAR(int(g), (int(Luma(0, 1)) - 16) * 255 / 219, 2);
    CCapturaTraza traza;
    EXPECT_NE(0, v.CopyToBuffer(buf, 16, 4, 2, 0, 0, 7));
    // A line of four pixels needs 16 bytes, so a pitch of 4 would make the rows overlap.
    EXPECT_NE(0, v.CopyToBuffer(buf, 4, 4, 2, 0, 0, plat::FORMATO_VIDEO_X8R8G8B8)) << "pitch below a line";
}

TEST(VideoDecodificador, WaitPacesFramesAndStandsStillWhilePaused) {
    plat::CRelojManual reloj;
    // The clock is shared by the whole program and this one is a local object, so it is put in
    // place before the decoder opens and taken out again at the end.
    plat::SetReloj(&reloj);
    CCarpetaTemporal tmp;
    plat::CDecodificadorVideo v;
    plat::CParamsVideo forzado;
    // The forced rate must win over the clip's own 15: at 25 a frame lasts 40000 microseconds, at
    // 15 it would last about 66667 and the check after 40 ms would fail.
    forzado.fpsNumerador = 25;
    forzado.fpsDenominador = 1;
    ASSERT_EQ(0, v.Open(Fuente(tmp.Escribe("CLIP.Y4M", ClipY4M(4, 2, 15, 3))), forzado));
    EXPECT_FALSE(v.Wait()) << "the first frame is due at once";
    v.NextFrame();
    reloj.Avanza(39000);
    EXPECT_TRUE(v.Wait());
    reloj.Avanza(1000);
    EXPECT_FALSE(v.Wait()) << "25 frames a second: one every 40 ms";
    v.NextFrame();
    v.Pause(true);
    reloj.Avanza(100000);
    // 100 ms have gone by, more than two frames' worth, yet a paused decoder keeps telling the
    // caller to wait.
    EXPECT_TRUE(v.Wait());
    v.Pause(false);
    EXPECT_TRUE(v.Wait()) << "the paused time does not count";
    // The pause began right after NextFrame, so a whole frame time of 40 ms is still owed once it
    // ends.
    reloj.Avanza(40000);
    EXPECT_FALSE(v.Wait());
    plat::SetReloj(nullptr);
}
