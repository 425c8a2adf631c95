// Background files: what the writer makes loads to the expected directory, grids and colours; tile
// sizes, level choice, tile changes; hostile files are refused with their name on the trace channel.
#include "FondoPrueba.h"
#include "RecorridoFondo.h"

#include <algorithm>
#include <string>

#include "Plataforma/Traza.h"
#include "utils/LittleEndian.h"

namespace {

// Shared by the two tests that install the capture below. It only grows until a test clears it, so
// a search for a name must follow a clear.
std::string g_trazas;
void CapturaTraza(const char* linea, void*) {
    g_trazas += linea;
    g_trazas += '\n';
}

// Answers 0 when the file loads, anything else when it is refused. The name given here is the one
// the refusal tests look for in the trace lines.
int Carga(const std::vector<uint8_t>& d, CFicheroFondo& f) {
    return f.LoadMemoria(3, d.data(), d.size(), "HOSTIL.FCDE", nullptr);
}

} // namespace

TEST(FondoFichero, ElEscritorCargaConSusNivelesYRejillas) {
    fcde::Camara c;
    c.imagen = fcde::Generada(200, 100);
    c.zooms = {2, 0, 1};
    c.valorA = 11;
    c.valorB = -4;
    c.cambios = {{5, 2, 1}};
    // Both versions must give the same directory. The same camera is written twice, so the checks
    // on view 1 also show that the second view's records are found.
    for (uint32_t version : {0x00030000u, 0x00040000u}) {
        const std::vector<uint8_t> d = fcde::Escribe({c, c}, version);
        CFicheroFondo f;
        ASSERT_EQ(0, Carga(d, f));
        ASSERT_EQ(2u, f.m_directorio.m_numCamaras);
        ASSERT_EQ(3u, f.m_directorio.m_numNiveles);
        // Level 1 is the second entry of the zoom list {2, 0, 1}, so it holds zoom index 0, the
        // full size. Tiles are 64 pixels wide and part tiles count: 200 x 100 needs 4 columns and
        // 2 rows.
        const CNivelMosaico* n = f.m_directorio.GetNivel(1, 1);
        ASSERT_NE(nullptr, n);
        EXPECT_EQ(0u, n->zoom);
        EXPECT_EQ(200u, n->rejilla.m_ancho);
        EXPECT_EQ(4u, n->rejilla.m_columnas);
        EXPECT_EQ(2u, n->rejilla.m_filas);
        EXPECT_EQ(11, n->rejilla.m_valorA);
        EXPECT_EQ(-4, n->rejilla.m_valorB);
        EXPECT_EQ(100u, f.m_directorio.GetNivel(0, 0)->rejilla.m_ancho); // zoom index 2: 0.5
        ASSERT_EQ(1u, n->rejilla.m_cambios.size());
        EXPECT_EQ(5u, n->rejilla.m_cambios[0].clave);
        EXPECT_TRUE(f.m_colores.IsConstruida());
        EXPECT_EQ(nullptr, f.m_directorio.GetNivel(2, 0));
    }
    std::vector<uint8_t> v5 = fcde::Escribe({c});
    // The rest of the file stays valid, so only the version word at byte 4 can cause the refusal.
    le::Store32(&v5[4], 0x00050000);
    CFicheroFondo f;
    EXPECT_NE(0, Carga(v5, f));
}

// With five views, stored view 0 goes to slot 4 and stored view i to slot i - 1. The value pairs
// don't move along with the pictures: slot 3 shows stored view 4, 320 wide, yet carries the 30
// written with camera 3. Different widths and values per camera tell the two mappings apart.
TEST(FondoFichero, CincoVistasPonenLaPrimeraEnLaRanuraCuatro) {
    std::vector<fcde::Camara> camaras(5);
    for (uint32_t i = 0; i < 5; ++i) {
        camaras[i].imagen = fcde::Generada(64 * (i + 1), 64);
        camaras[i].valorA = int32_t(i) * 10;
    }
    const std::vector<uint8_t> d = fcde::Escribe(camaras);
    CFicheroFondo f;
    ASSERT_EQ(0, Carga(d, f));
    EXPECT_EQ(64u, f.m_directorio.GetNivel(4, 0)->rejilla.m_ancho);  // stored view 0
    EXPECT_EQ(128u, f.m_directorio.GetNivel(0, 0)->rejilla.m_ancho); // stored view 1
    EXPECT_EQ(0, f.m_directorio.GetNivel(4, 0)->rejilla.m_valorA);   // pair 0
    EXPECT_EQ(0, f.m_directorio.GetNivel(0, 0)->rejilla.m_valorA);   // pair 0 too
    EXPECT_EQ(30, f.m_directorio.GetNivel(3, 0)->rejilla.m_valorA);  // stored view 4: pair 3
}

TEST(FondoFichero, TamanoDeTeselaYCambios) {
    CRejillaTeselas r;
    EXPECT_TRUE(r.Init(100, 64, 0, 0, 2));
    EXPECT_EQ(2u, r.m_columnas);
    EXPECT_EQ(1u, r.m_filas);
    // A tile's size is the distance to the next tile's offset, limited to BYTES_TESELA. The last
    // tile has no next one and answers the limit; a column outside the grid answers 0.
    r.SetOffset(0, 0, 1000);
    r.SetOffset(1, 0, 31000);
    EXPECT_EQ(BYTES_TESELA, r.GetTamanoTesela(0, 0)); // 30,000 further: cut
    EXPECT_EQ(BYTES_TESELA, r.GetTamanoTesela(1, 0)); // the last tile
    EXPECT_EQ(0u, r.GetTamanoTesela(2, 0));
    r.SetOffset(1, 0, 1500);
    EXPECT_EQ(500u, r.GetTamanoTesela(0, 0));
    // Two changes share key 9 and tile (1, 0). Key 8 matches neither and leaves the offset at
    // 1500; key 9 applies both in list order and counts both.
    r.m_cambios = {{9, 1, 0, 4000}, {9, 1, 0, 5000}};
    EXPECT_EQ(0u, r.ApplyCambios(nullptr, 0, 0, 8));
    EXPECT_EQ(1500u, r.GetOffset(1, 0));
    EXPECT_EQ(2u, r.ApplyCambios(nullptr, 0, 0, 9));
    EXPECT_EQ(5000u, r.GetOffset(1, 0)); // the later entry stays
    // A failed Init must also invalidate a grid that was usable before.
    EXPECT_FALSE(r.Init(0, 64, 0, 0, 0));
    EXPECT_FALSE(r.IsValida());
}

TEST(FondoFichero, FindNivelYEscalas) {
    FuenteMemoria m(FicheroGenerado(128, 128, {2, 0, 1}));
    CFuenteMosaico& s = m.fuente;
    // The levels here have scales 0.5, 1.0 and 0.7 in that order. 0.6 takes the lower neighbour,
    // 0.1 lies under them all and takes the smallest, 2.0 takes the largest.
    EXPECT_EQ(1, s.FindNivel(0, 0, 1.0f));
    EXPECT_EQ(0, s.FindNivel(0, 0, 0.6f));
    EXPECT_EQ(0, s.FindNivel(0, 0, 0.1f));
    EXPECT_EQ(1, s.FindNivel(0, 0, 2.0f));
    EXPECT_FLOAT_EQ(0.7f, s.GetEscalaNivel(0, 0, 2));
    // -1 stands for "no such level": here the key is unknown, and after Close even key 0 answers
    // it.
    EXPECT_FLOAT_EQ(-1.0f, s.GetEscalaNivel(1, 0, 0));
    EXPECT_TRUE(s.HasZoom(0, 0, 2));
    EXPECT_FALSE(s.HasZoom(0, 0, 3));
    s.Close();
    EXPECT_FLOAT_EQ(-1.0f, s.GetEscalaNivel(0, 0, 0));
    EXPECT_EQ(nullptr, s.GetDirectorio(0));
}

TEST(FondoFichero, ColoresYUV) {
    struct Caso {
        int y, cb, cr;
        // Packed as 5-6-5. In the third case R 200 gives 0xC800 and G 75 drops to 72, giving
        // 0x240, so the pixel is 0xCA40.
        uint16_t pixel;
    };
    // Y 100, Cb 50, Cr 200: R 200, G 75, B 0.
    for (const Caso& c : {Caso{255, 128, 128, 0xFFFF}, Caso{0, 128, 128, 0},
                          Caso{100, 50, 200, uint16_t((200 & 0xF8) << 8 | (75 & 0xFC) << 3)}})
        EXPECT_EQ(c.pixel, GetColorYUV(c.y, c.cb, c.cr)) << c.y << " " << c.cb << " " << c.cr;
    // 256 Y levels in 16 banks of 16, then 32 Cb levels from 256 and 32 Cr levels from 288. An
    // 18-bit code picks one of each: 12345 has bank 0, Y 9, Cb 24 and Cr 3, so it reads entries 9,
    // 280 and 291.
    uint8_t niveles[320];
    fcde::Niveles(niveles);
    CTablasColorMosaico t;
    ASSERT_TRUE(t.Build(niveles, nullptr));
    for (uint32_t codigo : {0u, 12345u, 262143u, 0x2A5F3u})
        EXPECT_EQ(fcde::PixelCodigo(codigo), t.GetTabla(0)[codigo]) << codigo;
    EXPECT_EQ(t.GetTabla(0), t.GetTabla(1)); // no transformed table
    // Every code of levels that reach both clamps, against the colour of its three levels.
    for (int i = 0; i < 320; i++)
        niveles[i] = uint8_t(i * 97 + 13);
    // Building again on the same object must replace the earlier tables. As 97 is odd, the
    // products modulo 256 give the Y levels every byte value once.
    ASSERT_TRUE(t.Build(niveles, nullptr));
    // Mismatches are counted, so a broken table reports one number and not a failure per code.
    int distintos = 0;
    for (uint32_t c = 0; c < NUM_CODIGOS_COLOR; c++)
        distintos +=
            t.GetTabla(0)[c] != GetColorYUV(niveles[((c >> 14) << 4) | (c & 15)],
                                            niveles[256 + ((c >> 9) & 31)], niveles[288 + ((c >> 4) & 31)]);
    EXPECT_EQ(distintos, 0);
}

TEST(FondoFichero, BloquesDeColorContraElEscritor) {
    uint8_t niveles[320];
    fcde::Niveles(niveles);
    CTablasColorMosaico t;
    ASSERT_TRUE(t.Build(niveles, nullptr));
    const fcde::Imagen im = fcde::Generada(100, 70);
    uint16_t esperado[64 * 64], pixels[64 * 64];
    // Column 1 starts at pixel 64 of a picture 100 wide, so this tile also covers an area beyond
    // the picture's right edge.
    const std::vector<uint8_t> tesela = fcde::Tesela(im, 1, 0, esperado);
    // 64 blocks of 8 x 8 pixels, 56 bytes each, follow the first 8 bytes. The stride of 128 is in
    // bytes, 64 pixels of 2. Block 10 lands at x 16, y 8 and is read from byte 568.
    for (int k = 0; k < 64; ++k)
        DecodeBloque(t.GetTabla(0), pixels + (k / 8) * 8 * 64 + (k % 8) * 8, 128, &tesela[8 + 56 * k]);
    EXPECT_EQ(0, memcmp(esperado, pixels, sizeof(pixels)));
    // Each 4 x 4 quadrant has its own bank: only the top-left one changes with bits 15-12.
    std::vector<uint8_t> b(tesela.begin() + 8, tesela.begin() + 8 + 56);
    uint16_t antes[64], despues[64];
    DecodeBloque(t.GetTabla(0), antes, 16, b.data());
    // Flipping bit 12 always selects another bank, whatever the block held.
    le::Store32(b.data(), le::Load32(b.data()) ^ 0x1000);
    DecodeBloque(t.GetTabla(0), despues, 16, b.data());
    int cambiadosDentro = 0;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            if (x < 4 && y < 4)
                cambiadosDentro += antes[y * 8 + x] != despues[y * 8 + x];
            else
                EXPECT_EQ(antes[y * 8 + x], despues[y * 8 + x]) << x << "," << y;
        }
    // Not all 16 pixels need to differ, since two banks can hold levels that give the same colour.
    EXPECT_GT(cambiadosDentro, 8);
}

TEST(FondoFichero, FicherosHostilesSeRechazanConSuNombre) {
    const std::vector<uint8_t> bueno = FicheroGenerado(130, 70);
    plat::SetCapturaTraza(CapturaTraza, nullptr);
    // Every truncation is refused, and nothing is kept.
    for (size_t n = 0; n < 900 && n < bueno.size(); n += 7) {
        // The first round passes an empty vector, whose data() may be null.
        std::vector<uint8_t> d(bueno.begin(), bueno.begin() + ptrdiff_t(n));
        CFicheroFondo f;
        EXPECT_NE(0, Carga(d, f)) << n;
        EXPECT_EQ(0u, f.m_directorio.m_numCamaras);
    }
    // Byte 109 holds the directory's offset, unaligned, hence the byte-wise load. The directory
    // has the view count at 0, the level count at 4 and the first level record's offset at 8.
    const uint32_t dir = le::Load32(&bueno[109]);
    const uint32_t registro = le::Load32(&bueno[dir + 8]);
    struct Caso {
        const char* que;
        size_t pos;
        uint32_t valor;
    };
    // Each case overwrites one 32-bit word. A 130 x 70 picture has 3 x 2 tiles, so six offsets of
    // 4 bytes stand between the record's byte 20 and its first change. Some values target 32-bit
    // arithmetic: a width of 0xFFFFFFFF plus 63 wraps to 62, and 0x10000000 changes of 16 bytes
    // wrap to 0.
    const Caso casos[] = {
        {"magic", 0, 0x45444346 ^ 1},
        {"word at 8", 8, 2},
        {"directory offset", 109, 0x7FFFFFF0},
        {"no views", dir, 0},
        {"too many views", dir, 6},
        {"too many levels", dir + 4, 11},
        {"level record offset", dir + 8, 0xFFFFFF00},
        {"huge width", registro + 4, 0xFFFFFFFF},
        {"zero height", registro + 8, 0},
        {"change count", registro + 16, 0x10000000},
        {"tile offset", registro + 20, uint32_t(bueno.size())},
        {"change column", registro + 20 + 4 * 6 + 4, 99},
        {"change offset", registro + 20 + 4 * 6 + 12, 0x7FFFFFFF},
    };
    for (const Caso& c : casos) {
        std::vector<uint8_t> d = bueno;
        le::Store32(&d[c.pos], c.valor);
        // Without this, the name left by an earlier case would satisfy the search below.
        g_trazas.clear();
        CFicheroFondo f;
        EXPECT_NE(0, Carga(d, f)) << c.que;
        EXPECT_NE(std::string::npos, g_trazas.find("HOSTIL.FCDE")) << c.que;
    }
    plat::SetCapturaTraza(nullptr, nullptr);
    // The untouched file still loads, so the refusals above come from the changed words.
    CFicheroFondo f;
    EXPECT_EQ(0, Carga(bueno, f));
    // A read past the end of the file stops there.
    uint8_t buf[BYTES_TESELA];
    EXPECT_EQ(10u, f.ReadTesela(uint32_t(bueno.size() - 10), BYTES_TESELA, buf));
    EXPECT_EQ(0u, f.ReadTesela(uint32_t(bueno.size()), 4, buf));
    EXPECT_NE(0, f.Load(0, "/no/such/FONDO.FCDE", nullptr));
}

TEST(FondoFichero, MutacionesAleatoriasNoSalenDeLosLimites) {
    // Byte changes all over a small file, each loaded and viewed (the sanitizers watch every read).
    fcde::Camara c;
    c.imagen = fcde::Generada(90, 70);
    c.zooms = {0, 2};
    c.cambios = {{3, 1, 0}};
    const std::vector<uint8_t> bueno = fcde::Escribe({c});
    plat::SetCapturaTraza(CapturaTraza, nullptr);
    // A fixed seed makes the same 150 files on every run, so a failure can be repeated.
    uint32_t estado = 12345, cargados = 0;
    for (int i = 0; i < 150; ++i) {
        std::vector<uint8_t> d = bueno;
        for (int k = 0; k < 1 + i % 4; ++k) {
            estado = estado * 214013u + 2531011u;
            // Every other change in the last bytes, where the level records and directory lie.
            const size_t pos = (i & 1) ? (estado >> 8) % d.size() : d.size() - 1 - (estado >> 8) % 400;
            // Were the file shorter than 400 bytes, the subtraction above could wrap to a huge
            // position; this brings it back to the last byte.
            const size_t dentro = std::min(pos, d.size() - 1);
            d[dentro] = uint8_t(estado >> 3);
        }
        // The remainder is less than the size, so at least one byte is left.
        if (i % 7 == 0) d.resize(d.size() - (estado >> 10) % d.size());
        // Taken from the unchanged file, because the copy's own offset may have been altered or
        // cut off by now.
        const size_t dir = le::Load32(&bueno[109]);
        if (i % 5 == 0 && dir + 8 <= d.size())
            le::Store32(&d[dir + 8], le::Load32(&d[dir + 8]) ^ (estado & 0xFFFF));
        cargados += RecorreFicheroFondo(d.data(), d.size());
    }
    plat::SetCapturaTraza(nullptr, nullptr);
    // Without a lower bound the test would also pass if every file were refused at loading and no
    // tile were ever viewed.
    EXPECT_GT(cargados, 10u); // tile data changes load; broken tables do not
}
