// Picture files: BMP screenshots, JPEG pictures and "rlc " sprites.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "EngineGrafico/Libreria/CLibreriaGrafica.h"
#include "EngineGrafico/Libreria/CSpriteRLE.h"
#include "EngineGrafico/Libreria/CargadorJPEG.h"
#include "EngineGrafico/Libreria/EscritorBMP.h"
#include "EngineGrafico/Libreria/Mezclas16.h"
#include "Plataforma/Traza.h"
#include "tests/EngineGrafico/ReferenciaRGB565.h"
#include "tools/EscritorRLC.h"
#include "utils/LittleEndian.h"

namespace fs = std::filesystem;

namespace {

// Owns a fresh directory for one test. The destructor removes the whole tree, also when a failed
// ASSERT returns early.
struct CarpetaTemporal {
    CarpetaTemporal() {
        // mkdtemp replaces the X characters in place, so the template must be a writable array and
        // not a literal.
        char plantilla[] = "/tmp/zelmar_imagenesXXXXXX";
        ruta = mkdtemp(plantilla);
    }
    ~CarpetaTemporal() { fs::remove_all(ruta); }
    std::string ruta;
};

// Reads in binary so no byte is translated. A file that cannot be opened gives an empty vector,
// which the size checks then catch.
std::vector<uint8_t> LeeTodo(const std::string& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(f), {});
}

// Swallows trace output while a test provokes failures. The destructor resets the capture to null
// instead of restoring an earlier one, so two of these should not be nested.
struct SilencioTraza {
    SilencioTraza() {
        plat::SetCapturaTraza([](const char*, void*) {}, nullptr);
    }
    ~SilencioTraza() { plat::SetCapturaTraza(nullptr, nullptr); }
};

// A JPEG made by libjpeg's own compressor, in memory.
std::vector<uint8_t> CreaJPEG(int ancho, int alto, int componentes, const uint8_t color[3]) {
    jpeg_compress_struct c;
    jpeg_error_mgr err;
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    unsigned char* salida = nullptr;
    unsigned long tam = 0;
    // With a null buffer and size 0, libjpeg allocates the output itself and may move it as it
    // grows. salida and tam are final only after jpeg_finish_compress.
    jpeg_mem_dest(&c, &salida, &tam);
    c.image_width = JDIMENSION(ancho);
    c.image_height = JDIMENSION(alto);
    c.input_components = componentes;
    c.in_color_space = componentes == 3 ? JCS_RGB : JCS_GRAYSCALE;
    // The defaults depend on in_color_space, so that field is set first; the quality call then
    // adjusts the tables the defaults created.
    jpeg_set_defaults(&c);
    // Top quality keeps the loss small enough for the exact RGB565 comparisons on white and red.
    jpeg_set_quality(&c, 100, TRUE);
    jpeg_start_compress(&c, TRUE);
    std::vector<uint8_t> fila(size_t(ancho) * componentes);
    for (int x = 0; x < ancho; x++)
        for (int k = 0; k < componentes; k++)
            fila[size_t(x * componentes + k)] = color[k];
    while (c.next_scanline < c.image_height) {
        // The same row is written for every scanline; next_scanline is advanced by the library.
        JSAMPROW p = fila.data();
        jpeg_write_scanlines(&c, &p, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    std::vector<uint8_t> bytes(salida, salida + tam);
    // jpeg_destroy_compress does not release the memory destination's buffer, so it is freed here
    // once its bytes are copied.
    free(salida);
    return bytes;
}

} // namespace

TEST(EscritorBMP, ScreenshotIsAStandardBottomUpBMPAndNeverOverwrites) {
    CarpetaTemporal tmp;
    std::vector<uint16_t> frame(640 * 480, 0);
    frame[0] = 0xffff;             // top-left: the last row in the file
    frame[479 * 640 + 1] = 0xf800; // bottom row, second pixel: the first row in the file
    CDescBMP d{nullptr, frame.data(), nullptr, 640, 480, 16, 640 * 2};
    char ruta[512];
    ASSERT_EQ(WriteCaptura(tmp.ruta.c_str(), d, ruta, sizeof(ruta)), 1);
    auto b = LeeTodo(ruta);
    // 54 header bytes, 480 rows of 640 * 3 = 1920 bytes, and 2 more bytes after the pixels: 54 +
    // 921600 + 2 = 921656.
    ASSERT_EQ(b.size(), 921656u);
    EXPECT_EQ(b[0], 'B');
    EXPECT_EQ(b[1], 'M');
    EXPECT_EQ(le::Load32(&b[2]), 921656u);
    EXPECT_EQ(le::Load32(&b[10]), 54u);
    EXPECT_EQ(le::Load32(&b[14]), 40u);
    EXPECT_EQ(le::LoadI32(&b[18]), 640);
    EXPECT_EQ(le::LoadI32(&b[22]), 480);
    EXPECT_EQ(le::Load16(&b[26]), 1);
    EXPECT_EQ(le::Load16(&b[28]), 24);
    EXPECT_EQ(le::Load32(&b[34]), 921600u);
    // Rows are stored bottom first, so the top row of the screen is file row 479.
    const uint8_t* ultimaFila = &b[54 + 479 * 1920];
    // Bytes go blue, green, red. Channels are shifted up without filling the low bits: 31 << 3 =
    // 0xf8 and 63 << 2 = 0xfc, so white does not reach 0xff.
    EXPECT_EQ(std::vector<uint8_t>(ultimaFila, ultimaFila + 3), (std::vector<uint8_t>{0xf8, 0xfc, 0xf8}));
    EXPECT_EQ(std::vector<uint8_t>(&b[54 + 3], &b[54 + 6]), (std::vector<uint8_t>{0, 0, 0xf8}));

    // An existing picture keeps its number and its bytes; the next ones take the following free numbers.
    std::string carpeta = tmp.ruta + "/OUTPUT/CAPTURAS/";
    { std::ofstream(carpeta + "CP000002.BMP") << "mine"; }
    // Number 1 was used by the first capture and 2 by the file just planted, so 3 is the first
    // free one. A null path buffer of size 0 is accepted when the caller does not want the name.
    EXPECT_EQ(WriteCaptura(tmp.ruta.c_str(), d, nullptr, 0), 3);
    EXPECT_EQ(WriteCaptura(tmp.ruta.c_str(), d, nullptr, 0), 4);
    EXPECT_EQ(LeeTodo(carpeta + "CP000002.BMP").size(), 4u);

    // Other depths and a row stride wider than the pixels; odd widths pad each row to 4 bytes.
    uint32_t px32[2 * 3] = {0x00112233, 0x00445566, 0, 0, 0, 0};
    std::string nombre = tmp.ruta + "/p32.bmp";
    // The stride of 12 bytes covers three pixels of which two are written. They take 6 bytes,
    // padded to 8, and the file again ends with 2 extra bytes.
    EXPECT_EQ(WriteBMP({nombre.c_str(), px32, nullptr, 2, 1, 32, 12}), 1);
    auto b32 = LeeTodo(nombre);
    EXPECT_EQ(b32.size(), 54u + 8 + 2);
    EXPECT_EQ(std::vector<uint8_t>(&b32[54], &b32[60]),
              (std::vector<uint8_t>{0x33, 0x22, 0x11, 0x66, 0x55, 0x44}));
    uint8_t paleta[256 * 3] = {};
    paleta[7 * 3] = 9;
    uint8_t px8[1] = {7};
    // Unlike the numbered captures, WriteBMP replaces a file that already has this name. Pixel
    // value 7 picks palette entry 7, whose first component becomes the first byte of the pixel.
    EXPECT_EQ(WriteBMP({nombre.c_str(), px8, paleta, 1, 1, 8, 0}), 1);
    EXPECT_EQ(LeeTodo(nombre)[54], 9);
    // A missing directory is reported as 0, and so is a depth of 12 bits below.
    EXPECT_EQ(WriteBMP({(tmp.ruta + "/no/such/dir.bmp").c_str(), px8, paleta, 1, 1, 8, 0}), 0);
    EXPECT_EQ(WriteBMP({nombre.c_str(), px8, nullptr, 1, 1, 12, 0}), 0);
}

TEST(JPEG, DecodesToRGB565AndOntoAPalette) {
    const uint8_t blanco[3] = {255, 255, 255}, rojo[3] = {255, 0, 0};
    struct Caso {
        const uint8_t* color;
        uint16_t esperado;
    };
    for (Caso c : {Caso{blanco, 0xffff}, Caso{rojo, 0xf800}}) {
        auto bytes = CreaJPEG(16, 8, 3, c.color);
        CFuenteMemoria fuente(bytes.data(), bytes.size());
        int32_t ancho = 0, alto = 0;
        auto px = LoadJPEG(fuente, ancho, alto, nullptr);
        ASSERT_TRUE(px);
        ASSERT_EQ(ancho, 16);
        ASSERT_EQ(alto, 8);
        // Without a palette the returned bytes hold 16-bit pixels, packed row after row with no
        // padding.
        const uint16_t* p = reinterpret_cast<const uint16_t*>(px.get());
        for (int i = 0; i < 16 * 8; i++)
            ASSERT_EQ(p[i], c.esperado) << i;
    }
    // Onto a 16-colour palette: one byte a pixel, every index below 16, red finds the red entry.
    CPaleta paleta;
    ASSERT_EQ(paleta.Create(16, 1), 0);
    // The third components form a ramp of 0, 16, ... 240. Entry 9 then loses its 144 and gets a
    // full first component, which makes it the pure red one.
    for (int i = 0; i < 16; i++)
        paleta.GetColores()[i * 3 + 2] = uint8_t(i * 16);
    paleta.GetColores()[9 * 3] = 255;
    paleta.GetColores()[9 * 3 + 2] = 0;
    auto bytes = CreaJPEG(3, 2, 3, rojo);
    CFuenteMemoria fuente(bytes.data(), bytes.size());
    int32_t ancho = 0, alto = 0;
    auto px = LoadJPEG(fuente, ancho, alto, &paleta);
    ASSERT_TRUE(px);
    for (int i = 0; i < 6; i++)
        EXPECT_EQ(px[size_t(i)], 9);

    // A one-picture library from the JPEG.
    CFuenteMemoria otra(bytes.data(), bytes.size());
    CLibreriaGrafica lib;
    ASSERT_EQ(lib.LoadDesdeImagen(otra, "FOTO", nullptr), 0);
    // The picture was stored as "FOTO", so finding it as "foto" shows that the lookup ignores
    // case.
    CImagen* im = lib.GetImagen("foto");
    ASSERT_NE(im, nullptr);
    EXPECT_EQ(im->m_flags & IMG_16BITS, uint32_t(IMG_16BITS));
    uint16_t d[3] = {};
    im->GetRutinaFila(1, 32, 0, false, false)(im, 1, d, 3, 0, 0, nullptr, nullptr);
    EXPECT_EQ(d[2], 0xf800);
}

TEST(JPEG, GreyPicturesAndCorruptDataFailOrDecodeCleanly) {
    SilencioTraza silencio;
    const uint8_t gris[3] = {128, 0, 0};
    auto bytes = CreaJPEG(5, 3, 1, gris);
    CFuenteMemoria fuente(bytes.data(), bytes.size());
    int32_t ancho = 0, alto = 0;
    auto px = LoadJPEG(fuente, ancho, alto, nullptr);
    ASSERT_TRUE(px);
    // Grey 128 becomes 16, 32 and 16 in the three fields, that is 0x8410. The check below compares
    // only the top five bits and allows one step, since JPEG is lossy.
    uint16_t esperado = uint16_t((128 >> 3) << 11 | (128 >> 2) << 5 | (128 >> 3));
    const uint16_t* p = reinterpret_cast<const uint16_t*>(px.get());
    for (int i = 0; i < 15; i++)
        EXPECT_NEAR(p[i] >> 11, esperado >> 11, 1);

    // Garbage, a header cut short, and a body overwritten: an error result, never an exit.
    std::vector<uint8_t> basura(300, 0x5a);
    std::vector<uint8_t> corta(bytes.begin(), bytes.begin() + 20);
    std::vector<uint8_t> rota = bytes;
    // The first 40 bytes become 0, 31, 62 and so on, which also wipes out the marker a JPEG must
    // start with.
    for (size_t i = 0; i < 40; i++)
        rota[i] = uint8_t(i * 31);
    for (auto* datos : {&basura, &corta, &rota}) {
        CFuenteMemoria f(datos->data(), datos->size());
        EXPECT_FALSE(LoadJPEG(f, ancho, alto, nullptr));
        CImagenJPEG holder;
        // The first attempt may have consumed its source, so the second loader gets a new one over
        // the same bytes.
        CFuenteMemoria f2(datos->data(), datos->size());
        EXPECT_EQ(holder.Load(f2, nullptr), 1);
        EXPECT_FALSE(holder.m_cargada);
    }
}

TEST(SpriteRLE, LoadsChecksAndDrawsItsRows) {
    // Row: transparent 1, opaque 2, transparent 1.
    auto bloque = rlc::EscribeRLC(4, {rlc::Fila({-1, 0x1234, 0x4321, -1})});
    CFuenteMemoria fuente(bloque.data(), bloque.size());
    CSpriteRLE s;
    ASSERT_EQ(s.Load(&fuente), 0);
    EXPECT_EQ(s.m_flags, 0x11u);
    // The 4-byte alignment fixes where each pixel falls, so that f + 1 further down surely starts
    // halfway through a 4-byte word.
    alignas(4) uint16_t d[6] = {7, 7, 7, 7, 7, 7};
    RutinaFila copia = s.GetRutinaFila(1, 0, 0, false, false);
    ASSERT_NE(copia, nullptr);
    // The transparent pixels at both ends must leave the 7s in place.
    copia(&s, 0, d, 4, 0, 0, nullptr, nullptr);
    EXPECT_EQ(std::vector<uint16_t>(d, d + 4), (std::vector<uint16_t>{7, 0x1234, 0x4321, 7}));
    // From source column 2: inside the opaque run, at its second pixel.
    uint16_t e[2] = {9, 9};
    // Source column 3 is transparent, so the second destination pixel keeps its 9.
    copia(&s, 0, e, 2, 2, 0, nullptr, nullptr);
    EXPECT_EQ(e[0], 0x4321);
    EXPECT_EQ(e[1], 9);
    // Subtract at an odd address blends the first pixel like the others.
    alignas(4) uint16_t f[5] = {0xffff, 0xffff, 0xffff, 0xffff, 0xffff};
    // Source column 0 lands on f[1], so the opaque columns 1 and 2 land on f[2] and f[3].
    s.GetRutinaFila(2, 0, 0, false, false)(&s, 0, f + 1, 4, 0, 0, nullptr, nullptr);
    EXPECT_EQ(f[2], ref::Resta(0xffff, 0x1234));
    EXPECT_EQ(f[3], ref::Resta(0xffff, 0x4321));
    // Masked copy: 1 averages, 2 leaves.
    uint8_t m[4] = {0, 1, 2, 0};
    uint16_t g[4] = {0, 0, 0, 0};
    s.GetRutinaFila(1, 0, 0, false, true)(&s, 0, g, 4, 0, 0, nullptr, m);
    EXPECT_EQ(g[1], ref::MediaRapida(0, 0x1234));
    EXPECT_EQ(g[2], 0);
    // Doubled: source columns 0, 0, 1, 1, 2, 2 ...
    uint16_t h[8] = {};
    // The step 0x8000 is half of 0x10000, so each destination pixel advances half a source column
    // and 8 pixels use up all 4 columns.
    s.GetRutinaFila(5, 0, 0, true, false)(&s, 0, h, 8, 0, 0x8000, nullptr, nullptr);
    EXPECT_EQ(std::vector<uint16_t>(h, h + 8),
              (std::vector<uint16_t>{0, 0, 0x1234, 0x1234, 0x4321, 0x4321, 0, 0}));
    for (int modo : {0, 6, 7})
        EXPECT_EQ(s.GetRutinaFila(modo, 0, 0, false, false), nullptr);

    SilencioTraza silencio;
    auto malo = bloque;
    malo[0] = 'X';
    CFuenteMemoria fm(malo.data(), malo.size());
    // A failed load also drops the sprite loaded before: the width falls to 0 and no row routine
    // is offered any more.
    EXPECT_EQ(s.Load(&fm), 1);
    EXPECT_EQ(s.m_ancho, 0u);
    EXPECT_EQ(s.GetRutinaFila(1, 0, 0, false, false), nullptr);
    EXPECT_EQ(s.Load(static_cast<CFuenteBytes*>(nullptr)), 1);
    // Runs that do not add up to the width, an offset past the rows, a body bigger than the stream.
    auto ancho = bloque;
    // The width at byte 4 becomes 5 while the row's runs still add up to 1 + 2 + 1 = 4.
    le::Store32(&ancho[4], 5);
    auto offset = bloque;
    le::Store32(&offset[20], 100);
    auto cuerpo = bloque;
    le::Store32(&cuerpo[16], 0x7fffffff);
    for (auto* b : {&ancho, &offset, &cuerpo}) {
        CFuenteMemoria f(b->data(), b->size());
        EXPECT_EQ(s.Load(&f), 1);
    }
    // Every proper prefix, the empty one included, must be refused, so a cut stream never yields a
    // partial sprite.
    for (size_t n = 0; n < bloque.size(); n++) {
        CFuenteMemoria f(bloque.data(), n);
        EXPECT_EQ(s.Load(&f), 1) << n;
    }
}
