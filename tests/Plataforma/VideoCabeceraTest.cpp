// A clip's length and size from its own header, beside what the decoder counts for the same file.
#include "Plataforma/Video/CabeceraVideo.h"
#include "Plataforma/Video/DecodificadorVideo.h"
#include "tests/Plataforma/VideoClipPrueba.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace prueba_video;

namespace {

// Gives -1 when the file itself cannot be opened, so that a lost test file is not mistaken for a
// header refused by LeeCabeceraVideo, which the damaged cases expect as exactly 1.
int Lee(const std::string& ruta, plat::CCabeceraVideo& c) {
    plat::CFuenteFicheroVideo f;
    if (f.Open(ruta.c_str()) != 0) return -1;
    return plat::LeeCabeceraVideo(f, c);
}

// Builds a stream from any header text, sound or not; bytesFotograma must already count all the
// planes of a frame. Every second frame marker carries a parameter, so a reader that takes each
// marker for six bytes loses its place at the second frame.
std::vector<uint8_t> Y4M(const std::string& cabecera, size_t bytesFotograma, int fotogramas) {
    std::vector<uint8_t> v(cabecera.begin(), cabecera.end());
    for (int i = 0; i < fotogramas; ++i) {
        const std::string marca = i % 2 ? "FRAME Ixyz\n" : "FRAME\n";
        v.insert(v.end(), marca.begin(), marca.end());
        v.insert(v.end(), bytesFotograma, uint8_t(16 + i));
    }
    return v;
}

// Lowest byte first: 320 (0x140) is stored as 40 01 00 00. The vector is not grown, so it must
// already hold en + 4 bytes.
void Pon32(std::vector<uint8_t>& v, size_t en, uint32_t x) {
    for (int k = 0; k < 4; ++k)
        v[en + k] = uint8_t(x >> (8 * k));
}

// A bare 44-byte header with no frame data behind it. The frame count goes in twice, at 8 and at
// 16, and the rate as 15 over 1 at 28 and 32.
std::vector<uint8_t> CabeceraPropia(uint32_t fotogramas, uint32_t ancho, uint32_t alto) {
    std::vector<uint8_t> v(44, 0);
    v[0] = 'B', v[1] = 'I', v[2] = 'K', v[3] = 'i';
    Pon32(v, 8, fotogramas);
    Pon32(v, 16, fotogramas);
    Pon32(v, 20, ancho);
    Pon32(v, 24, alto);
    Pon32(v, 28, 15);
    Pon32(v, 32, 1);
    return v;
}

} // namespace

// The frame count decides when a clip in the world ends: it must be the decoder's own for every stream
// the decoder reads, whatever the colour space, and a last frame cut short is not one.
TEST(VideoCabecera, CountsWhatTheDecoderCounts) {
    CCarpetaTemporal tmp;
    struct Caso {
        const char* nombre;
        std::vector<uint8_t> bytes;
        uint32_t fotogramas;
        int32_t ancho, alto;
    };
    // A 4:4:4 frame of 8 x 6 takes 144 bytes; without its last 10 the seventh is incomplete, and 6
    // must be counted.
    std::vector<uint8_t> cortado = ClipY4M(8, 6, 25, 7);
    cortado.resize(cortado.size() - 10);
    // Frame sizes follow the colour space: 7 x 5 in 4:2:0 is 35 luma bytes plus two chroma planes
    // of 4 x 3, the halves rounded up. A header with no C tag counts as 4:2:0 (16 + 8 for 4 x 4),
    // and mono has luma alone.
    const Caso casos[] = {
        {"444.BIK", ClipY4M(8, 6, 15, 5), 5, 8, 6},
        {"420.BIK", Y4M("YUV4MPEG2 W7 H5 F25:1 Ip A1:1 C420jpeg\n", 35 + 2 * 4 * 3, 9), 9, 7, 5},
        {"SINC.BIK", Y4M("YUV4MPEG2 W4 H4 F25:1\n", 16 + 8, 3), 3, 4, 4},
        {"MONO.BIK", Y4M("YUV4MPEG2 W6 H2 F8:1 Cmono\n", 12, 4), 4, 6, 2},
        {"CORTADO.BIK", cortado, 6, 8, 6},
    };
    for (const Caso& c : casos) {
        const std::string ruta = tmp.Escribe(c.nombre, c.bytes);
        plat::CCabeceraVideo cab;
        ASSERT_EQ(0, Lee(ruta, cab)) << c.nombre;
        EXPECT_EQ(c.fotogramas, cab.numFotogramas) << c.nombre;
        EXPECT_EQ(c.ancho, cab.ancho) << c.nombre;
        EXPECT_EQ(c.alto, cab.alto) << c.nombre;
        // The decoder takes ownership of its source, so it gets a newly opened one on the same
        // file.
        auto f = std::make_unique<plat::CFuenteFicheroVideo>();
        ASSERT_EQ(0, f->Open(ruta.c_str()));
        plat::CDecodificadorVideo v;
        ASSERT_EQ(0, v.Open(std::move(f), {})) << c.nombre;
        EXPECT_EQ(v.GetNumFotogramas(), cab.numFotogramas) << c.nombre;
    }
    plat::CCabeceraVideo cab;
    // With no frames to decode, this header is compared with the numbers written into it and not
    // with the decoder.
    ASSERT_EQ(0, Lee(tmp.Escribe("PROPIO.BIK", CabeceraPropia(120, 320, 240)), cab));
    EXPECT_EQ(120u, cab.numFotogramas);
    EXPECT_EQ(320, cab.ancho);
    EXPECT_EQ(240, cab.alto);
    EXPECT_EQ(15, cab.fpsNumerador);
}

TEST(VideoCabecera, DamagedHeadersAreRefusedWithATrace) {
    CCarpetaTemporal tmp;
    std::vector<uint8_t> corta = CabeceraPropia(10, 64, 64);
    // 30 bytes end inside the field that starts at 28, so the rate cannot be read whole.
    corta.resize(30);
    // The right opening words, but no line end in 2000 bytes: the search for one has to give up.
    std::vector<uint8_t> sinFin(2000, 'W');
    const std::string inicio = "YUV4MPEG2 ";
    std::copy(inicio.begin(), inicio.end(), sinFin.begin());
    // Among these, a single 4 x 4 frame of 23 bytes is one short of the 24 it needs, which leaves
    // a clip with no whole frame.
    const std::vector<uint8_t> casos[] = {
        {},
        {'B', 'I'},
        corta,
        CabeceraPropia(0, 64, 64),
        CabeceraPropia(10, 0, 64),
        CabeceraPropia(10, 64, 5000),
        CabeceraPropia(0xFFFFFFFFu, 64, 64),
        sinFin,
        Y4M("YUV4MPEG2 W0 H4 F25:1\n", 8, 2),
        Y4M("YUV4MPEG2 W4 H-3 F25:1\n", 8, 2),
        Y4M("YUV4MPEG2 W4 H4 F25:1 C420p10\n", 48, 2),
        Y4M("YUV4MPEG2 W4 H4 F25:1\n", 23, 1),
        std::vector<uint8_t>(64, 0x5A),
    };
    int i = 0;
    for (const auto& bytes : casos) {
        // A new capture for each case, so a line traced by one cannot satisfy the check of the
        // next.
        CCapturaTraza traza;
        plat::CCabeceraVideo cab;
        EXPECT_EQ(1, Lee(tmp.Escribe("MALO" + std::to_string(i) + ".BIK", bytes), cab)) << i;
        EXPECT_EQ(0u, cab.numFotogramas) << i;
        EXPECT_FALSE(traza.lineas.empty()) << i;
        ++i;
    }
}
