// Texture pool, texture entries and picture uploads: slots and palettes, device refusals reported, rows
// stepped by the lock's pitch, texels written in the texture's own format.
#include "D3DPrueba.h"

#include "EngineGrafico/Libreria/CPaleta.h"
#include "EngineGrafico/Libreria/D3D/CImagenTextura.h"
#include "EngineGrafico/Libreria/D3D/SubidaImagenes.h"

using namespace d3d;

namespace {

// Reads a texel back as stored, in the texture's own format: a P8 texture gives the palette index
// and not a colour. The slot must hold a texture, because the result of GetTextura is used without
// a check.
uint32_t Texel(CGestorTexturas* pool, int32_t slot, uint32_t x, uint32_t y) {
    return pool->GetTextura(slot)->GetSuperficie()->LeePixel(x, y);
}

// A palette whose colour i is (i, 255 - i, i / 2).
void PaletaPrueba(CPaleta& p) {
    // Three bytes a colour, in the order red, green, blue. The three channels differ for almost
    // all indices, so a swapped channel or a wrong index shows up: colour 9 is (9, 246, 4).
    ASSERT_EQ(0, p.Create(256, 0));
    for (int i = 0; i < 256; i++) {
        p.GetColores()[i * 3] = uint8_t(i);
        p.GetColores()[i * 3 + 1] = uint8_t(255 - i);
        p.GetColores()[i * 3 + 2] = uint8_t(i / 2);
    }
}
// The same colour packed as A8R8G8B8, for comparing with converted texels. ColorPrueba(9, 200) is
// 0xC809F604. i must not pass 255, or 255 - i wraps round.
uint32_t ColorPrueba(uint32_t i, uint32_t alfa) {
    return alfa << 24 | i << 16 | (255 - i) << 8 | i / 2;
}

} // namespace

TEST_F(D3DPrueba, LosSlotsLiberadosSeReutilizanYLaPistaSaltaLosOcupados) {
    for (int i = 0; i < 10; i++)
        ASSERT_EQ(i, Pool()->CreateTextura(D3DFMT_A8, 16, 16, 0, -1));
    // An A8 texel takes one byte, so each 16 x 16 texture counts 256.
    EXPECT_EQ(10 * 256u, Pool()->GetBytesTexturas());
    Pool()->ReleaseTextura(5);
    Pool()->ReleaseTextura(5); // an empty slot is harmless
    Pool()->ReleaseTextura(-1);
    // The hint moves back to the freed slot, and neither the second release nor the one of -1
    // disturbs it. Once slot 5 is filled again the hint passes over 6 to 9, which are in use, and
    // gives 10.
    EXPECT_EQ(5, Pool()->GetSiguienteTextura());
    EXPECT_EQ(5, Pool()->CreateTextura(D3DFMT_A8, 16, 16, 0, -1));
    EXPECT_EQ(10, Pool()->GetSiguienteTextura());
    // SetTextura returns the slot number it was given, even when no texture is there: -1 and 700
    // both come back unchanged.
    EXPECT_EQ(-1, Pool()->SetTextura(-1, 0));
    EXPECT_EQ(700, Pool()->SetTextura(700, 0));
}

TEST_F(D3DPrueba, LasTexturasP8LlevanSuPaletaYLaSueltanConEllas) {
    EXPECT_TRUE(Pool()->IsPaletaOcupada(Pool()->GetPaletaDefecto()));
    // The default palette is already in use here, so the later checks compare with this starting
    // total and not with zero.
    const uint64_t bytesPaletas = Pool()->GetBytesPaletas();
    // A paletted texture may be made without colours: it then owns no palette slot, and setting a
    // null palette leaves it at -1.
    int32_t sinColores = Pool()->CreateTexturaPaletizada(D3DFMT_P8, 16, 16, 0, nullptr);
    ASSERT_NE(-1, sinColores);
    EXPECT_TRUE(Pool()->GetTextura(sinColores)->IsPaletizada());
    EXPECT_EQ(-1, Pool()->GetTextura(sinColores)->m_slotPaleta);
    EXPECT_EQ(-1, Pool()->GetTextura(sinColores)->SetPaleta(nullptr));

    // Entry i has i in its low byte and 0x80 as alpha. Entry 7, 0x80000007, must therefore come
    // back with blue 7 and with the alpha in peFlags.
    uint32_t colores[256];
    for (uint32_t i = 0; i < 256; i++)
        colores[i] = 0x80000000u | i;
    int32_t conColores = Pool()->CreateTexturaPaletizada(D3DFMT_P8, 16, 16, 0, colores);
    int32_t paleta = Pool()->GetTextura(conColores)->m_slotPaleta;
    ASSERT_NE(-1, paleta);
    EXPECT_EQ(bytesPaletas + BYTES_PALETA_D3D, Pool()->GetBytesPaletas());
    PALETTEENTRY e[256];
    Dev()->GetPaletteEntries(uint32_t(paleta), e);
    EXPECT_EQ(7, e[7].peBlue);
    EXPECT_EQ(0x80, e[7].peFlags);
    // The texture owns the palette made from its colours, so one release gives back both the slot
    // and its bytes.
    Pool()->ReleaseTextura(conColores);
    EXPECT_FALSE(Pool()->IsPaletaOcupada(paleta));
    EXPECT_EQ(bytesPaletas, Pool()->GetBytesPaletas());
    // Releasing a free palette slot hands it back and changes no total.
    EXPECT_EQ(paleta, Pool()->ReleasePaleta(paleta));
    EXPECT_EQ(bytesPaletas, Pool()->GetBytesPaletas());
    EXPECT_EQ(-1, Pool()->ReleasePaleta(-1));
}

TEST(D3DPaletas, BuildPaletaD3DPorModos) {
    CPaleta p;
    PaletaPrueba(p);
    // One index per rule. The inverse mode gives index 9 an alpha of 255 - 9 = 246. In the doubled
    // mode, 128 to 254 repeat the colours from 0 at alpha 127, so 254 is colour 126. In the grid
    // mode, index 53 = 16 * 3 + 5 takes colour 3 and alpha 5 * 16 = 80.
    const struct {
        int32_t modo;
        uint32_t alfa, indice, esperado;
    } casos[] = {
        {PALETA_ALFA_FIJA, 200, 9, ColorPrueba(9, 200)},
        {PALETA_ALFA_INDICE, 0, 9, ColorPrueba(9, 9)},
        {PALETA_ALFA_INVERSA, 0, 9, ColorPrueba(9, 246)},
        {PALETA_128_DOBLE, 255, 127, ColorPrueba(127, 255)},
        {PALETA_128_DOBLE, 255, 128, ColorPrueba(0, 127)},
        {PALETA_128_DOBLE, 255, 254, ColorPrueba(126, 127)},
        {PALETA_128_DOBLE, 255, 255, 0},
        {PALETA_MITAD_SUPERIOR, 255, 200, ColorPrueba(200, 127)},
        {PALETA_MITAD_SUPERIOR, 255, 255, 0},
        {PALETA_REJILLA_16, 0, 16 * 3 + 5, ColorPrueba(3, 80)},
    };
    for (auto& c : casos) {
        uint32_t salida[256] = {};
        CGestorTexturas::BuildPaletaD3D(&p, salida, c.alfa, c.modo);
        EXPECT_EQ(c.esperado, salida[c.indice]) << "mode " << c.modo << " entry " << c.indice;
    }
    // No palette data: nothing written, but the clear entry of modes 3 and 4 still is.
    uint32_t salida[256];
    // A filler other than 0 tells an entry that was left alone from one that was written as 0.
    for (uint32_t& s : salida)
        s = 0x12345678;
    CGestorTexturas::BuildPaletaD3D(nullptr, salida, 255, PALETA_128_DOBLE);
    EXPECT_EQ(0x12345678u, salida[0]);
    EXPECT_EQ(0u, salida[255]);
}

// The device refusing a texture is reported, not hidden behind a slot whose lock is null.
TEST_F(D3DPrueba, UnaTexturaQueElDispositivoNoHaceEsUnFallo) {
    CConfiguracionAdaptador config;
    config.formatos[1] = false; // A8
    SetConfiguracionAdaptador(config);
    // The device has to be made again after the configuration changes; Crea deletes the one from
    // SetUp first.
    ASSERT_EQ(0, Crea());
    const uint64_t bytes = Pool()->GetBytesTexturas();
    // Three refusals: a format that is switched off, a width of zero and a width too large.
    // Afterwards slot 0 must still be empty and the byte total unchanged, so a failed creation
    // leaves nothing behind.
    EXPECT_EQ(-1, Pool()->CreateTextura(D3DFMT_A8, 16, 16, 0, -1));
    EXPECT_EQ(-1, Pool()->CreateTextura(D3DFMT_A8R8G8B8, 0, 16, 0, -1));
    EXPECT_EQ(-1, Pool()->CreateTextura(D3DFMT_A8R8G8B8, 100000, 16, 0, -1));
    EXPECT_EQ(nullptr, Pool()->GetTextura(0));
    EXPECT_EQ(bytes, Pool()->GetBytesTexturas());
    // The same refusal on an entry outside the pool. Lock must give null and Upload must report 1
    // instead of writing through that null pointer.
    CTexturaD3D t;
    EXPECT_EQ(1, t.Create(D3DFMT_A8, 16, 16, 0, -1, false));
    EXPECT_EQ(nullptr, t.Lock(nullptr, nullptr));
    EXPECT_EQ(1, t.Upload(std::vector<uint8_t>(256).data(), nullptr));
}

// Rows of a texture are as far apart as the lock says, which is more than width x bytes here.
TEST_F(D3DPrueba, LasFilasSeEscribenAlPasoDelBloqueo) {
    CConfiguracionAdaptador config;
    config.rellenoFilas = 12;
    SetConfiguracionAdaptador(config);
    ASSERT_EQ(0, Crea());
    int32_t slot = Pool()->CreateTextura(D3DFMT_A8R8G8B8, 16, 16, 0, -1);
    ASSERT_NE(-1, slot);
    // Makes sure that the padding took effect. With a pitch of exactly 64 bytes the checks below
    // would pass even if it were ignored.
    ASSERT_NE(16u * 4, Pool()->GetTextura(slot)->GetSuperficie()->GetPitch());
    std::vector<uint32_t> pixels(256);
    for (uint32_t i = 0; i < 256; i++)
        pixels[i] = 0xFF000000u | i;
    Pool()->UploadTextura(slot, pixels.data());
    // The source is packed without padding, so pixel 17 is column 1 of row 1. Stepping the texture
    // by 64 bytes instead of its pitch would put it in the wrong place.
    EXPECT_EQ(0xFF000000u | 17, Texel(Pool(), slot, 1, 1));
    EXPECT_EQ(0xFF000000u | 255, Texel(Pool(), slot, 15, 15));

    // A picture upload at an offset: row 1 of the picture lands on texture row 3.
    CImagenRLE img;
    // A row is a series of run counts: transparent, kind 1, kind 2, kind 3, with the pixels after
    // each count that has any. Both rows here have just a kind 2 run of two pixels.
    CreaRLE(img, 2, {{0, 0, 2, 7, 8}, {0, 0, 2, 9, 10}});
    int32_t p8 = Pool()->CreateTexturaPaletizada(D3DFMT_P8, 16, 16, 0, nullptr);
    ASSERT_EQ(0, UploadImagenTextura(&img, p8, 4, 2, nullptr));
    EXPECT_EQ(9u, Texel(Pool(), p8, 4, 3));
    EXPECT_EQ(10u, Texel(Pool(), p8, 5, 3));
    EXPECT_EQ(0u, Texel(Pool(), p8, 4, 4));
    // The picture is 2 wide, so at column 15 it would end at 17 in a texture of 16. It is rejected
    // as a whole, not cut.
    EXPECT_EQ(1, UploadImagenTextura(&img, p8, 15, 15, nullptr)) << "a rectangle past the texture";
}

// 16-bit run-length pixels: transparent, then 0xFFFF in a kind 1, 2 and 3 run; written in the texture's
// format.
TEST_F(D3DPrueba, LosPixelsDe16BitsSeEscribenEnElFormatoDeLaTextura) {
    CImagenRLE img;
    // Pixels are stored low byte first, so the last one, 0x1F 0xF8, is 0xF81F: red and blue full
    // and no green.
    CreaRLE(img, 4, {{1, 1, 0xFF, 0xFF, 1, 0xFF, 0xFF, 1, 0x1F, 0xF8}}, IMG_16BITS);
    // Kinds 1 and 3 are half transparent, with alpha 0x80 or 8, and kind 2 is opaque. A1R5G5B5 has
    // one alpha bit, which all three set, and R5G6B5 has none. Widened channels get zeros in their
    // low bits: 31 becomes 0xF8 and 63 becomes 0xFC.
    const struct {
        uint32_t formato;
        uint32_t texel[4];
    } casos[] = {
        {D3DFMT_A8R8G8B8, {0, 0x80F8FCF8u, 0xFFF8FCF8u, 0x80F800F8u}},
        {D3DFMT_R5G6B5, {0, 0xFFFF, 0xFFFF, 0xF81F}},
        {D3DFMT_A1R5G5B5, {0, 0xFFFF, 0xFFFF, 0xFC1F}},
        {D3DFMT_A4R4G4B4, {0, 0x8FFF, 0xFFFF, 0x8F0F}},
    };
    for (auto& c : casos) {
        int32_t slot = Pool()->CreateTextura(c.formato, 16, 16, 0, -1);
        ASSERT_NE(-1, slot);
        ASSERT_EQ(0, UploadImagenTextura(&img, slot, 0, 0, nullptr));
        CSuperficie* s = Pool()->GetTextura(slot)->GetSuperficie();
        for (uint32_t x = 0; x < 4; x++) {
            uint32_t bpp = BytesPorPixel(D3DFORMAT(c.formato));
            // Starts at 0 because a 16-bit format copies only two bytes into it.
            uint32_t v = 0;
            memcpy(&v, s->GetDatos() + x * bpp, bpp);
            EXPECT_EQ(c.texel[x], v) << "format " << c.formato << " x " << x;
        }
        // Nothing past the picture's width was touched.
        for (uint32_t b = 0; b < BytesPorPixel(D3DFORMAT(c.formato)); b++)
            EXPECT_EQ(0, s->GetDatos()[4 * BytesPorPixel(D3DFORMAT(c.formato)) + b]);
    }
}

TEST_F(D3DPrueba, VariantesPaletizadasEnA8R8G8B8YP8) {
    CPaleta pal;
    PaletaPrueba(pal);
    // One coded row and the texels it must give. flags selects the coding of the row, and the
    // number of texels is also the picture's width, so the runs must add up to it.
    struct Caso {
        const char* nombre;
        uint32_t flags;
        std::vector<uint8_t> fila;
        uint32_t formato;
        std::vector<uint32_t> texels;
    };
    // In "pairs8" the lone 1 after the two pairs has no data bytes and gives a clear texel, before
    // a last run with the pair 7, 0x30. In "nibbles argb" the byte 0x5A gives colour 10 from its
    // low half and alpha 0x50 from its high half.
    const Caso casos[] = {
        // plain: kinds 1 and 3 at half the colour's alpha
        {"plain argb",
         0,
         {1, 1, 5, 1, 6, 1, 7},
         D3DFMT_A8R8G8B8,
         {0, ColorPrueba(5, 127), ColorPrueba(6, 255), ColorPrueba(7, 127)}},
        {"plain p8", 0, {1, 1, 5, 1, 6, 1, 7}, D3DFMT_P8, {0, 5, 6, 7}},
        // 8-bit alpha pairs: kinds 1 and 3 carry (index, alpha)
        {"pairs8",
         IMG_TEXTURA,
         {1, 2, 5, 0x40, 9, 0x10, 1, 1, 7, 0x30},
         D3DFMT_A8R8G8B8,
         {0, ColorPrueba(5, 0x40), ColorPrueba(9, 0x10), 0, ColorPrueba(7, 0x30)}},
        // 4-bit alpha pairs: level 15 gives 240, 16 gives 255
        {"pairs4",
         IMG_ALFA,
         {1, 2, 5, 15, 6, 16},
         D3DFMT_A8R8G8B8,
         {0, ColorPrueba(5, 240), ColorPrueba(6, 255)}},
        // 4-bit indices without alpha: their own coding, two indices a byte, the first in the low bits
        {"4-bit p8", IMG_4BITS, {1, 2, 0x21}, D3DFMT_P8, {0, 1, 2}},
        // nibble-packed: a first count of 0 keeps the transparent state; texel = the byte's nibbles swapped
        {"nibbles p8", IMG_ALFA | IMG_4BITS, {0, 2, 1, 0x5A}, D3DFMT_P8, {0, 0, 0xA5}},
        {"nibbles argb",
         IMG_ALFA | IMG_4BITS,
         {0, 2, 1, 0x5A},
         D3DFMT_A8R8G8B8,
         {0, 0, ColorPrueba(10, 0x50)}},
    };
    for (const Caso& c : casos) {
        CImagenRLE img;
        uint32_t ancho = uint32_t(c.texels.size());
        CreaRLE(img, ancho, {c.fila}, c.flags);
        img.SetPaleta(&pal);
        int32_t slot = Pool()->CreateTextura(c.formato, 16, 16, 0, -1);
        ASSERT_NE(-1, slot);
        ASSERT_EQ(0, UploadImagenTextura(&img, slot, 0, 0, nullptr)) << c.nombre;
        for (uint32_t x = 0; x < ancho; x++)
            EXPECT_EQ(c.texels[x], Texel(Pool(), slot, x, 0)) << c.nombre << " x " << x;
    }
}

TEST_F(D3DPrueba, LasSubidasRechazanImagenesAusentesYNoLeenFueraDeLasFilas) {
    EXPECT_EQ(1, UploadImagenTextura(nullptr, 0, 0, 0, nullptr));
    CImagenMemoria memoria;
    ASSERT_EQ(0, memoria.Create(4, 4, 8));
    int32_t slot = Pool()->CreateTextura(D3DFMT_A8R8G8B8, 16, 16, 0, -1);
    EXPECT_EQ(1, UploadImagenTextura(&memoria, slot, 0, 0, nullptr)) << "no run-length rows";
    CImagenRLE img;
    CreaRLE(img, 4, {{1, 3, 1, 2}}, 0);
    // Clearing this flag bit is enough for the picture to count as having no pixels, although its
    // rows are still there.
    img.m_flags &= ~2u;
    EXPECT_EQ(1, UploadImagenTextura(&img, slot, 0, 0, nullptr)) << "no pixel data";
    // Truncated rows and offsets past the data: converted as far as they go.
    CImagenRLE rota;
    // Row 0 announces 8 pixels of two bytes but holds only one, and the offset of row 1 is then
    // moved to 9999, past the data. Broken rows still return 0, while an unknown slot returns 1.
    CreaRLE(rota, 8, {{0, 8, 1, 2}, {}}, IMG_16BITS);
    le::Store32(rota.GetBloque() + 4, 9999);
    EXPECT_EQ(0, UploadImagenTextura(&rota, slot, 0, 0, nullptr));
    EXPECT_EQ(1, UploadImagenTextura(&rota, 12345, 0, 0, nullptr));
}

TEST(D3DAlfa, CopyImagenAlfaEnBufferPorFormato) {
    CImagenRLE img;
    // One transparent pixel, then one of kind 1 whose byte 0xA7 is the alpha to store.
    CreaRLE(img, 2, {{1, 1, 0xA7}});
    // A transparent pixel clears the whole texel in all five formats. For the other pixel A8R8G8B8
    // keeps the colour already there, 0x00112233 becoming 0xA7112233, while A4R4G4B4 and A8L8 lose
    // it, and A4R4G4B4 keeps only the high half of the alpha: 0xA000.
    const struct {
        uint32_t formato;
        uint32_t previo, transparente, texel;
    } casos[] = {
        {D3DFMT_A8R8G8B8, 0x00112233, 0, 0xA7112233},
        {D3DFMT_A4R4G4B4, 0x1234, 0, 0xA000},
        {D3DFMT_A8, 0x55, 0, 0xA7},
        {D3DFMT_P8, 0x55, 0, 0xA7},
        {D3DFMT_A8L8, 0x1234, 0, 0xA700},
    };
    for (auto& c : casos) {
        uint32_t bpp = BytesPorPixelFormato(c.formato);
        uint8_t buffer[8];
        // Both texels are filled beforehand, so that kept and cleared colour bits can be told
        // apart.
        for (int i = 0; i < 2; i++)
            memcpy(buffer + i * bpp, &c.previo, bpp);
        ASSERT_EQ(0, CopyImagenAlfaEnBuffer(&img, buffer, 8, c.formato));
        uint32_t t0 = 0, t1 = 0;
        memcpy(&t0, buffer, bpp);
        memcpy(&t1, buffer + bpp, bpp);
        EXPECT_EQ(c.transparente, t0) << c.formato;
        EXPECT_EQ(c.texel, t1) << c.formato;
    }
}

TEST(D3DLados, ElLadoDeTexturaEsLaPotenciaDeDosQueLoContiene) {
    // The smallest side is 16 and the largest 1024. An exact power of two stays as it is, 300 goes
    // up to 512, and 1025 gives 0 because no allowed side can hold it.
    const uint32_t casos[][2] = {{1, 16}, {16, 16}, {17, 32}, {300, 512}, {1024, 1024}, {1025, 0}};
    for (auto& c : casos)
        EXPECT_EQ(c[1], LadoTextura(c[0])) << c[0];
}

TEST_F(D3DPrueba, UnaImagenTexturaTieneSusTexturasSegunElFormatoP8) {
    CPaleta pal;
    PaletaPrueba(pal);
    CImagenRLE origen;
    std::vector<std::vector<uint8_t>> filas(300, std::vector<uint8_t>{0, 17, 0});
    // The runs add up to the width: 1 + 1 + 1 + 0 + 14 = 17.
    filas[0] = {1, 1, 4, 1, 9, 0, 14}; // transparent, kind 1 (4), kind 2 (9), empty kind 3, 14 transparent
    CreaRLE(origen, 17, filas);
    origen.SetPaleta(&pal);
    origen.m_hotX = 3;

    CImagenTextura img;
    img.Init(17, 300, &origen);
    EXPECT_EQ(6u, img.m_flags);
    EXPECT_EQ(3, img.m_hotX);
    EXPECT_EQ(nullptr, img.GetRutinaFila(MODO_NORMAL, 0, 0, false, false));
    ASSERT_EQ(CImagenTextura::MODO_P8_INDICES_ALFA, img.m_modo);
    CTexturaD3D* color = Pool()->GetTextura(img.m_slotColor);
    CTexturaD3D* alfa = Pool()->GetTextura(img.m_slotAlfa);
    ASSERT_TRUE(color && alfa);
    // The sides are rounded up separately, so 17 x 300 becomes 32 x 512.
    EXPECT_EQ(32, color->m_ancho);
    EXPECT_EQ(512, color->m_alto);
    EXPECT_EQ(color->m_slotPaleta, alfa->m_slotPaleta);
    // The picture is split over two textures at the same coordinates: one holds the palette index,
    // the other the alpha. Kind 1 is stored as 128, kind 2 as 255 and a transparent pixel as 0.
    EXPECT_EQ(4u, Texel(Pool(), img.m_slotColor, 1, 0));
    EXPECT_EQ(128u, Texel(Pool(), img.m_slotAlfa, 1, 0));
    EXPECT_EQ(255u, Texel(Pool(), img.m_slotAlfa, 2, 0));
    EXPECT_EQ(0u, Texel(Pool(), img.m_slotAlfa, 3, 0));
    // The alpha texture does not own the shared palette.
    int32_t paleta = color->m_slotPaleta;
    // The alpha texture goes first, on its own: if it owned the palette, the colour texture would
    // lose it here. Its slot is then set to -1 so that Free does not release it a second time.
    Pool()->ReleaseTextura(img.m_slotAlfa);
    img.m_slotAlfa = -1;
    EXPECT_TRUE(Pool()->IsPaletaOcupada(paleta));
    img.Free();
    EXPECT_FALSE(Pool()->IsPaletaOcupada(paleta));

    // Without P8 textures the picture becomes one A8R8G8B8 texture.
    CConfiguracionAdaptador config;
    // The first picture has already been freed, as Crea deletes the device and the pool that held
    // its textures.
    config.formatos[0] = false;
    SetConfiguracionAdaptador(config);
    ASSERT_EQ(0, Crea());
    CImagenTextura argb;
    argb.Init(17, 300, &origen);
    EXPECT_EQ(CImagenTextura::MODO_ARGB, argb.m_modo);
    ASSERT_NE(-1, argb.m_slotColor);
    EXPECT_EQ(uint32_t(D3DFMT_A8R8G8B8), Pool()->GetTextura(argb.m_slotColor)->m_formato);
    // Pixel 2 of row 0 is the kind 2 pixel with index 9, now stored as an opaque colour instead of
    // an index and a separate alpha.
    EXPECT_EQ(ColorPrueba(9, 255), Texel(Pool(), argb.m_slotColor, 2, 0));
    // Freed while the device still exists, because TearDown deletes it along with the pool.
    argb.Free();
}
