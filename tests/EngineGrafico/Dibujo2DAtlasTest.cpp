// Pictures through the device atlases: the ARGB conversion of run-length rows, the same picture drawn as
// an atlas quad and by the software row routines, and the placement cache across frames.
#include "tests/EngineGrafico/Dibujo2DPrueba.h"

#include "EngineGrafico/Libreria/CBufferPixels.h"
#include "EngineGrafico/Libreria/CPaleta.h"
#include "EngineGrafico/Libreria/D3D/CCacheAtlas.h"
#include "EngineGrafico/Libreria/Dibujo2D/ConversionAtlas.h"

#include <cstdlib>

namespace {

struct CasoConversion {
    const char* nombre;
    uint32_t flags;
    std::vector<uint8_t> fila;
    std::vector<uint32_t> texels;
};

class Dibujo2DConversion : public ::testing::TestWithParam<CasoConversion> {};

TEST_P(Dibujo2DConversion, FilaATexels) {
    const CasoConversion& c = GetParam();
    CPaleta paleta;
    ASSERT_EQ(0, paleta.Create(32, 1));
    for (int i = 0; i < 32; i++) {
        paleta.GetColores()[3 * i] = uint8_t(i);
        paleta.GetColores()[3 * i + 1] = uint8_t(2 * i);
        paleta.GetColores()[3 * i + 2] = uint8_t(3 * i);
    }
    CImagenRLE img;
    CreaRLE(img, uint32_t(c.texels.size()), {c.fila}, c.flags);
    img.SetPaleta(&paleta);
    std::vector<uint32_t> salida(c.texels.size(), 0xDEADBEEF);
    ASSERT_EQ(0, ConvierteImagenARGB(&img, salida.data(), uint32_t(salida.size())));
    EXPECT_EQ(c.texels, salida);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, Dibujo2DConversion,
    ::testing::Values(
        // Kinds 0..3: transparent, half, opaque, half; the 1 x 0xFFFF runs show the colour expansion.
        CasoConversion{"Bits16",
                       IMG_16BITS,
                       {1, 1, 0xFF, 0xFF, 1, 0xFF, 0xFF, 1, 0x1F, 0x00},
                       {0, 0x7FF8FCF8, 0xFFF8FCF8, 0x7F0000F8}},
        // A count past the width is cut there; the row ends with it.
        CasoConversion{"Bits16Cortada", IMG_16BITS, {0, 9, 0xFF, 0xFF, 0xFF, 0xFF}, {0x7FF8FCF8, 0x7FF8FCF8}},
        CasoConversion{"Plana", 0, {1, 1, 2, 1, 3}, {0, 0x7F020406, 0xFF030609}},
        CasoConversion{
            "ParesAlfa8", IMG_TEXTURA, {1, 1, 2, 0x40, 0, 1, 3, 0x80}, {0, 0x40020406, 0x80030609}},
        // Level 15 gives 240, 16 and above 255.
        CasoConversion{"ParesAlfa4", IMG_ALFA, {0, 2, 2, 15, 3, 16}, {0xF0020406, 0xFF030609}},
        // Nibble-packed: a leading count of 0 keeps the transparent state for the next run.
        CasoConversion{"Nibbles", IMG_ALFA | IMG_4BITS, {0, 1, 2, 0x82, 0x13}, {0, 0x80020406, 0x10030609}}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST(Dibujo2DConversionErrores, SinDatosNoEscribe) {
    uint32_t texel = 7;
    EXPECT_EQ(1, ConvierteImagenARGB(nullptr, &texel, 1));
    CImagenRLE vacia;
    EXPECT_EQ(1, ConvierteImagenARGB(&vacia, &texel, 1));
    EXPECT_EQ(7u, texel);
}

// Rows whose offsets point past the data or whose runs end early stay transparent instead of reading on.
TEST(Dibujo2DConversionErrores, FilaTruncadaQuedaTransparente) {
    CImagenRLE img;
    CreaRLE(img, 4, {{1, 3, 0xFF}}, IMG_16BITS);
    std::vector<uint32_t> salida(4, 0xDEADBEEF);
    ASSERT_EQ(0, ConvierteImagenARGB(&img, salida.data(), 4));
    EXPECT_EQ((std::vector<uint32_t>{0, 0, 0, 0}), salida);
    le::Store32(img.GetBloque(), 1000);
    ASSERT_EQ(0, ConvierteImagenARGB(&img, salida.data(), 4));
    EXPECT_EQ((std::vector<uint32_t>{0, 0, 0, 0}), salida);
}

// The same picture through the device (an atlas quad with block 30) and through the software row routine of
// a mode; blends may round differently by one step of a channel.
struct CasoModo {
    const char* nombre;
    uint32_t flags;
    int32_t modo;
    int32_t nivel;
    uint32_t alfaVertice;
};

class Dibujo2DAtlasModos : public Dibujo2DPrueba, public ::testing::WithParamInterface<CasoModo> {};

void CompruebaCanales(uint16_t a, uint16_t b, int x, int y) {
    int dr = std::abs((a >> 11) - (b >> 11)), dg = std::abs((a >> 5 & 63) - (b >> 5 & 63)),
        db = std::abs((a & 31) - (b & 31));
    EXPECT_TRUE(dr <= 1 && dg <= 1 && db <= 1)
        << "pixel " << x << "," << y << ": " << std::hex << a << " vs " << b;
}

TEST_P(Dibujo2DAtlasModos, QuadIgualARutinaSoftware) {
    const CasoModo& c = GetParam();
    CPaleta paleta;
    ASSERT_EQ(0, paleta.Create(4, 1));
    const uint8_t colores[12] = {248, 0, 0, 0, 252, 0, 0, 0, 248, 128, 64, 32};
    std::memcpy(paleta.GetColores(), colores, sizeof colores);
    paleta.BuildRampa(g_FormatoRGB565, 1, 1, 1, 0, 0, -1);

    CImagenRLE img;
    if (c.flags & IMG_ALFA) // transparent, then pairs (index, level)
        CreaRLE(img, 6,
                {{1, 4, 0, 16, 1, 8, 2, 4, 3, 12, 0, 1, 0}, {0, 6, 0, 16, 1, 16, 2, 16, 3, 16, 0, 2, 1, 2}},
                c.flags);
    else if (c.modo == MODO_NORMAL) // transparent, half, opaque, half runs
        CreaRLE(img, 6, {{1, 2, 0, 1, 2, 2, 3, 1, 0}, {0, 0, 6, 3, 2, 1, 0, 1, 2}}, c.flags);
    else // opaque only: the alpha modes weigh every drawn pixel alike
        CreaRLE(img, 6, {{0, 0, 6, 0, 1, 2, 3, 0, 1}, {0, 0, 6, 3, 2, 1, 0, 3, 3}}, c.flags);
    ASSERT_TRUE(img.ValidaFilas(4));
    img.SetPaleta(&paleta);

    const uint32_t fondo = 0xFF408020;
    const int x0 = 5, y0 = 7;
    std::vector<uint16_t> software(size_t(kLado) * kLado, RGB565(fondo));
    RutinaFila rutina = img.GetRutinaFila(c.modo, c.nivel, 0, false, false);
    ASSERT_NE(nullptr, rutina);
    for (uint32_t fila = 0; fila < img.m_alto; fila++)
        rutina(&img, int32_t(fila), &software[size_t(y0 + fila) * kLado + x0], int32_t(img.m_ancho), 0, 0,
               paleta.GetRampa16(0), nullptr);

    CBufferMemoria16 ventana;
    ASSERT_EQ(0, ventana.Create(kLado, kLado));
    CSuperficieDibujo superficie;
    superficie.SetBuffer(&ventana);
    Empieza(fondo);
    CPlazaAtlas plaza;
    ASSERT_EQ(0, UploadImagenAtlas(&img, &plaza));
    m_disp->ApplyEstado(30);
    DrawSprite(superficie, plaza, plaza.pagina->m_slotTextura, x0, y0, 1, 1, 1,
               c.alfaVertice << 24 | 0xFFFFFF);
    Termina();
    for (int y = y0 - 1; y < y0 + 3; y++)
        for (int x = x0 - 1; x < x0 + 8; x++)
            CompruebaCanales(Pixel(x, y), software[size_t(y) * kLado + x], x, y);
}

INSTANTIATE_TEST_SUITE_P(Modos, Dibujo2DAtlasModos,
                         ::testing::Values(CasoModo{"Normal", 0, MODO_NORMAL, 0, 255},
                                           CasoModo{"AlfaMitad", 0, MODO_ALFA, 16, 127},
                                           CasoModo{"AlfaCuarto", 0, MODO_ALFA, 8, 63},
                                           CasoModo{"NormalConAlfaPorPixel", IMG_ALFA, MODO_NORMAL, 0, 255}),
                         [](const auto& info) { return std::string(info.param.nombre); });

using Dibujo2DAtlas = Dibujo2DPrueba;

TEST_F(Dibujo2DAtlas, CacheConvierteUnaVezPorFrame) {
    CImagenRLE img;
    CreaRLE(img, 3, {{0, 0, 3, 1, 2, 3}});
    ASSERT_TRUE(img.ValidaFilas(0));
    Empieza(0);
    CPlazaAtlas a, b, otra;
    ASSERT_EQ(0, UploadImagenAtlas(&img, &a));
    ASSERT_EQ(0, UploadImagenAtlas(&img, &b));
    EXPECT_EQ(a.pagina, b.pagina);
    EXPECT_EQ(a.x, b.x);
    EXPECT_EQ(3, b.ancho);
    // A new frame empties the atlas and the cache: the picture is placed again at the start of the page,
    // after another picture took the place it had.
    Termina();
    Empieza(0);
    ASSERT_TRUE(PlaceRectAtlas(ATLAS_IMAGENES, 8, 8, &otra));
    ASSERT_EQ(0, UploadImagenAtlas(&img, &b));
    EXPECT_EQ(8, b.x);
    Termina();
}

TEST_F(Dibujo2DAtlas, AtlasDeEscenaSoloSeVaciaTrasInvalidar) {
    CPlazaAtlas p;
    Empieza(0);
    ASSERT_TRUE(PlaceRectAtlas(ATLAS_ESCENA, 10, 10, &p));
    Termina();
    Empieza(0);
    ASSERT_TRUE(PlaceRectAtlas(ATLAS_ESCENA, 10, 10, &p));
    EXPECT_EQ(10, p.x); // kept across the frame
    Termina();
    InvalidateAtlas();
    Empieza(0);
    ASSERT_TRUE(PlaceRectAtlas(ATLAS_ESCENA, 10, 10, &p));
    EXPECT_EQ(0, p.x);
    Termina();
}

TEST_F(Dibujo2DAtlas, SinSitioOSinDatosFalla) {
    CImagenRLE grande, vacia;
    CreaRLE(grande, 600, {{0, 0, 255, 0, 0, 255, 0, 0, 90}}); // wider than a page
    CPlazaAtlas p;
    Empieza(0);
    EXPECT_EQ(1, UploadImagenAtlas(&grande, &p));
    EXPECT_EQ(1, UploadImagenAtlas(&vacia, &p));
    EXPECT_EQ(1, UploadImagenAtlas(nullptr, &p));
    std::vector<uint16_t> pixels(600 * 2);
    CBufferMemoria16 ventana;
    ASSERT_EQ(0, ventana.Create(kLado, kLado));
    CSuperficieDibujo superficie;
    superficie.SetBuffer(&ventana);
    EXPECT_FALSE(DrawImagenHardware(superficie, pixels.data(), 600, 2, 0, 0, 0xFFFFFFFF));
    Termina();
}

// RGB565 pixels go to the screen unchanged, clipped to the surface.
TEST_F(Dibujo2DAtlas, DrawImagenHardwareCopiaPixels) {
    const uint16_t pixels[6] = {0xF800, 0x07E0, 0x001F, 0xFFFF, 0x8410, 0x0841};
    CBufferMemoria16 ventana;
    ASSERT_EQ(0, ventana.Create(kLado, kLado));
    CSuperficieDibujo superficie;
    superficie.SetBufferRect(&ventana, {10, 10, 2, 50});
    Empieza(0xFF000000);
    EXPECT_TRUE(DrawImagenHardware(superficie, pixels, 3, 2, 0, 0, 0xFFFFFFFF));
    Termina();
    EXPECT_EQ(0xF800, Pixel(10, 10));
    EXPECT_EQ(0x07E0, Pixel(11, 10));
    EXPECT_EQ(0x0000, Pixel(12, 10)); // outside the surface
    EXPECT_EQ(0xFFFF, Pixel(10, 11));
    EXPECT_EQ(0x8410, Pixel(11, 11));
}

} // namespace
