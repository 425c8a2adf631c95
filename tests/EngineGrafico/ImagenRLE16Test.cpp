// 16-bit run-length pictures: storage and reuse, the routine choice, and every row routine against a
// per-pixel reference at both destination alignments.
#include <gtest/gtest.h>

#include <vector>

#include "EngineGrafico/Libreria/CImagenRLE16.h"
#include "EngineGrafico/Libreria/Mezclas16.h"
#include "ReferenciaRGB565.h"
#include "utils/LittleEndian.h"

namespace {

// Rows given as runs {count, pixels}; kinds cycle transparent, translucent, opaque, translucent.
using Tramo = std::vector<uint16_t>; // [0] = count, then the pixels of a drawn run
using Fila = std::vector<Tramo>;

// Builds run-length pictures from readable run lists and compares the row routines, pixel by
// pixel, with a slow reference. Construye packs the runs into the picture's block, Decodifica
// expands the same runs into columns, and Referencia blends one pixel, so the expected row never
// passes through the code under test. GetRutinaFila picks a routine and also fills the shared
// blend record that the routine reads, so it has to be called right before the row is drawn. The
// remaining tests cover that choice, damaged rows and reuse of the block.
void Construye(CImagenRLE16& im, uint32_t ancho, const std::vector<Fila>& filas) {
    std::vector<uint8_t> datos;
    std::vector<uint32_t> offsets;
    for (const Fila& f : filas) {
        // Taken before the row's bytes are appended, so it is where the row starts, counted from
        // the start of the pixel data and not of the block.
        offsets.push_back(uint32_t(datos.size()));
        for (const Tramo& t : f) {
            // The count is a single byte, so a run given here can have at most 255 pixels.
            datos.push_back(uint8_t(t[0]));
            for (size_t i = 1; i < t.size(); i++) {
                // Pixels are stored low byte first and follow the count directly, so they may lie
                // at odd addresses.
                datos.push_back(uint8_t(t[i]));
                datos.push_back(uint8_t(t[i] >> 8));
            }
        }
    }
    ASSERT_EQ(CImagenRLE16::CreateRLE(im, ancho, uint32_t(filas.size()), uint32_t(datos.size())), 0);
    // The block begins with one 32-bit offset per row, and the pixel data follows. Both are filled
    // in after CreateRLE, which provides the block.
    for (size_t i = 0; i < offsets.size(); i++)
        le::Store32(im.GetBloque() + 4 * i, offsets[i]);
    std::copy(datos.begin(), datos.end(), im.GetDatos());
}

// Per column: -1 transparent, else pixel | 0x10000 when translucent.
std::vector<int32_t> Decodifica(const Fila& f) {
    std::vector<int32_t> v;
    // Kinds 0 to 3 are transparent, translucent, opaque and translucent again. A run of count 0
    // adds no column but still moves the kind on, which is how a row can start with drawn pixels.
    int tipo = 0;
    for (const Tramo& t : f) {
        for (uint16_t i = 0; i < t[0]; i++)
            v.push_back(tipo == 0 ? -1 : int32_t(t[1 + i]) | (tipo == 2 ? 0 : 0x10000));
        tipo = (tipo + 1) & 3;
    }
    return v;
}

// Modes 2 to 5 treat translucent and opaque pixels alike. Mode 6 mixes a translucent pixel with
// the destination before weighting it, while mode 7 tints it first and mixes afterwards. The
// results are compared exactly, so MediaRapida and Media are not to be swapped between modes.
uint16_t Referencia(int modo, uint16_t d, uint16_t s, bool translucido, int nivel, uint16_t tinte) {
    switch (modo) {
    case 1:
        return translucido ? ref::MediaRapida(d, s) : s;
    case 2:
        return ref::Resta(d, s);
    case 3:
    case 4:
        return ref::MediaRapida(d, s);
    case 5:
        return ref::Suma(d, s);
    case 6:
        return ref::Peso(d, translucido ? ref::Media(d, s) : s, nivel);
    default: {
        uint16_t t = ref::Tinte(s, nivel, tinte);
        return translucido ? ref::Media(t, d) : t;
    }
    }
}

const uint16_t kPx[] = {0xffff, 0x0000, 0xf800, 0x07e0, 0x001f, 0x8410,
                        0x7bef, 0x1234, 0xfedc, 0x5555, 0xaaaa};

TEST(ImagenRLE16, EveryRoutineEqualsThePerPixelReferenceAtBothAlignments) {
    const uint32_t ancho = 20;
    // The first row uses all the kinds, 0 + 3 + 4 + 2 + 5 + 6 = 20 columns; the second is wholly
    // transparent; the third skips its translucent run with a count of 0.
    std::vector<Fila> filas = {
        {{0},
         {3, 0xffff, 0x0000, 0xf800},
         {4, 0x07e0, 0x001f, 0x8410, 0x7bef},
         {2, 0x1234, 0xfedc},
         {5},
         {6, 1, 2, 3, 4, 5, 6}},
        {{20}},
        {{2},
         {0},
         {18, 0xffff, 0x0000, 0xf800, 0x07e0, 0x001f, 0x8410, 0x7bef, 0x1234, 0xfedc, 0x5555, 0xaaaa, 0x0001,
          0x0020, 0x0800, 0xf81f, 0x07ff, 0xffe0, 0x4208}},
    };
    CImagenRLE16 im;
    Construye(im, ancho, filas);
    const int nivel = 13;
    const uint16_t tinte = 0x3a6c;
    std::vector<uint8_t> mascara(64);
    // Yields 0, 1, 2 repeating: 0 leaves the pixel as it is, 1 makes it translucent in mode 1, and
    // 2 skips it.
    for (size_t i = 0; i < mascara.size(); i++)
        mascara[i] = uint8_t(i * 7 % 3);
    // When scaled, position and step have 16 fraction bits. The shapes must stay within 20 columns
    // and the 64-pixel buffer: 51 pixels from 0.5 in steps of 0.375 end at 19.25, column 19.
    struct Forma {
        bool escalado;
        int32_t posicion, paso, cuenta;
    } formas[] = {{false, 0, 0, 20},
                  {false, 5, 0, 9},
                  {true, 0, 0x10000, 20},
                  {true, 0x8000, 0x6000, 51},
                  {true, 3 << 16, 0x28000, 7}};
    for (int modo = 1; modo <= 7; modo++)
        for (bool enmascarado : {false, true})
            for (const Forma& f : formas)
                for (size_t fila = 0; fila < filas.size(); fila++)
                    for (int alineacion = 0; alineacion < 2; alineacion++) {
                        RutinaFila r = im.GetRutinaFila(modo, nivel, tinte, f.escalado, enmascarado);
                        ASSERT_NE(r, nullptr);
                        uint16_t buffer[64];
                        // The XOR varies the background from one repeat of the 11 colours to the
                        // next, so a pixel blended at the wrong place is likely to show.
                        for (int i = 0; i < 64; i++)
                            buffer[i] = kPx[i % 11] ^ uint16_t(i * 0x0841);
                        std::vector<uint16_t> esperado(buffer, buffer + 64);
                        // Moving the start by one 16-bit pixel covers both positions within a
                        // 32-bit word.
                        uint16_t* d = buffer + alineacion;
                        auto cols = Decodifica(filas[fila]);
                        for (int32_t k = 0; k < f.cuenta; k++) {
                            int32_t c = f.escalado
                                            ? int32_t((int64_t(f.posicion) + int64_t(k) * f.paso) >> 16)
                                            : f.posicion + k;
                            // A scaled row reads the mask by source column counted from the first
                            // one: from 3 in steps of 2.5, pixel 2 falls on column 8 and uses mask
                            // entry 5. Unscaled, the mask follows the destination pixel.
                            int32_t m = f.escalado ? c - (f.posicion >> 16) : k;
                            int32_t v = cols[size_t(c)];
                            if (v < 0) continue;
                            uint16_t& e = esperado[size_t(k + alineacion)];
                            if (enmascarado && mascara[size_t(m)] == 2) continue;
                            bool trans = v & 0x10000;
                            if (enmascarado && modo == 1 && mascara[size_t(m)] == 1) trans = true;
                            e = Referencia(modo, e, uint16_t(v), trans, nivel, tinte);
                        }
                        r(&im, int32_t(fila), d, f.cuenta, f.posicion, f.paso, nullptr, mascara.data());
                        // The whole buffer is compared, so a write before or after the row fails
                        // as well.
                        for (int i = 0; i < 64; i++)
                            ASSERT_EQ(buffer[i], esperado[size_t(i)])
                                << "modo " << modo << " mascara " << enmascarado << " escalado " << f.escalado
                                << " fila " << fila << " alineacion " << alineacion << " pixel " << i;
                    }
}

TEST(ImagenRLE16, RoutineChoiceAndItsBlendRecord) {
    CImagenRLE16 vacia;
    // A picture without data has no routine, and callers have to expect null.
    EXPECT_EQ(vacia.GetRutinaFila(1, 0, 0, false, false), nullptr);
    CImagenRLE16 im;
    Construye(im, 2, {{{0}, {2, 1, 2}}});
    EXPECT_EQ(im.GetRutinaFila(0, 0, 0, false, false), nullptr);
    // Modes 3 and 4 share one routine.
    EXPECT_EQ(im.GetRutinaFila(3, 0, 0, true, true), im.GetRutinaFila(4, 0, 0, true, true));
    SetNivelMezcla(5);
    // Mode 9 is the scaled form of mode 1, 1 + 8 in the table. It ignores the level argument: the
    // record keeps the 5 set before, not 30.
    EXPECT_EQ(im.GetRutinaFila(9, 30, 0, false, false), g_TablaFilasRLE16[9]);
    EXPECT_EQ(im.GetRutinaFila(9, 30, 0, false, false), im.GetRutinaFila(1, 0, 0, true, false));
    EXPECT_EQ(g_EstadoMezcla.nivel, 5u);
    // Mode 7 does take the level and prepares the tint in advance: at level 12 red is multiplied
    // by 20, and the two add up to 32.
    im.GetRutinaFila(7, 12, 0xf800, false, false);
    EXPECT_EQ(g_EstadoMezcla.nivel, 12u);
    EXPECT_EQ(g_EstadoMezcla.tinteRB, 0xf800u * 20);
    EXPECT_EQ(im.m_flags, CImagenRLE16::kFlags);
    // Transparency by position: a first run of count 0 makes the row start translucent.
    EXPECT_FALSE(im.IsTransparente(0, 0));
    EXPECT_TRUE(im.IsTransparente(2, 0));
    EXPECT_TRUE(im.IsTransparente(0, -1));
}

TEST(ImagenRLE16, DamagedRowsGiveNoRoutine) {
    struct Caso {
        std::vector<Fila> filas;
        uint32_t offsetFila0;
    } casos[] = {
        {{{{3}}}, 0},                  // runs short of the width
        {{{{9}}}, 0},                  // a run past the width
        {{{{0}, {4, 1, 2, 3, 4}}}, 0}, // pixels past the data
        {{{{4}}}, 0x7fffffff},         // offset outside the block
    };
    for (auto& c : casos) {
        CImagenRLE16 im;
        Construye(im, 4, c.filas);
        // Picks the third case, the one whose first run has count 0. Its data take 10 bytes;
        // declaring 3 leaves both counts and one pixel byte. The row count stays 1, so the offset
        // table and the data do not move.
        if (c.filas[0][0][0] == 0) {
            // Declare fewer pixel bytes than the run needs by shrinking the block.
            CImagenRLE16::Reuse(im, 4, 1, 3);
        }
        // Done after Construye, which writes a correct offset that this replaces.
        if (c.offsetFila0) le::Store32(im.GetBloque(), c.offsetFila0);
        EXPECT_EQ(im.GetRutinaFila(1, 0, 0, false, false), nullptr);
    }
}

TEST(ImagenRLE16, ReuseKeepsALargeEnoughBlock) {
    CImagenRLE16 im;
    EXPECT_EQ(CImagenRLE16::Reuse(im, 4, 4, 10), 1); // holds nothing
    ASSERT_EQ(CImagenRLE16::CreateRLE(im, 8, 4, 100), 0);
    // The counter is shared by all pictures, so the test compares it with its value before the
    // call.
    uint32_t reusadas = CImagenRLE16::GetNumReusadas();
    EXPECT_EQ(CImagenRLE16::Reuse(im, 4, 2, 50), 0);
    EXPECT_EQ(im.m_alto, 2u);
    // With 2 rows the offset table shrinks to 8 bytes, and the pixel data now start right behind
    // it.
    EXPECT_EQ(im.GetDatos(), im.GetBloque() + 8);
    EXPECT_EQ(CImagenRLE16::GetNumReusadas(), reusadas + 1);
    EXPECT_EQ(CImagenRLE16::Reuse(im, 8, 4, 100), 1); // the same size does not fit
    // A refused reuse empties the picture, so the caller has to create it again.
    EXPECT_EQ(im.m_ancho, 0u);
    // Creation refuses a width of 0 and one of 1 << 20, returning 1 in both cases.
    EXPECT_EQ(CImagenRLE16::CreateRLE(im, 0, 4, 10), 1);
    EXPECT_EQ(CImagenRLE16::CreateRLE(im, 1u << 20, 4, 10), 1);
}

} // namespace
