// Occlusion masks: run-length rows, delta-coded bands, clipping and hostile encoded blocks.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "EngineGrafico/Escenario/CMascaraGraficaDelta.h"
#include "EngineGrafico/Escenario/CMascaraGraficaTramos.h"
#include "utils/CAleatorio.h"
#include "utils/LittleEndian.h"

namespace {

// Yields a value in 0..n-1. For n = 0 it answers 0 without dividing and without drawing, so such a
// call leaves the random sequence where it was.
uint32_t R(CAleatorio& rnd, uint32_t n) {
    return n ? rnd.Next() % n : 0;
}

// A mask served straight from a coverage array, so any size can feed the encoder.
class MascaraPlana : public CMascaraGrafica {
public:
    // The array is sized from the parameters because rect has no useful value until the body runs.
    // Coverage is stored row by row, ancho bytes to a row.
    MascaraPlana(int32_t ancho, int32_t alto) : cob(size_t(ancho) * size_t(alto)) {
        Init();
        rect = {0, 0, ancho, alto};
        recorte = rect;
    }
    // Uses rect.ancho as the row stride and checks no bounds. A test may move rect.x and rect.y
    // freely, but changing the width would shift every row after the first.
    uint8_t& at(int32_t x, int32_t y) { return cob[size_t(y) * size_t(rect.ancho) + size_t(x)]; }
    std::vector<uint8_t> cob;

protected:
    // The first argument, the instance, is ignored because nothing is cached here. f and c count
    // from the mask's own corner, and the caller must keep c to c + n inside the row. With combina
    // the larger coverage wins, so merging 1 onto 2 leaves 2.
    void Decodifica(int32_t, int32_t f, int32_t c, int32_t n, uint8_t* out, bool combina) override {
        for (int32_t i = 0; i < n; ++i) {
            uint8_t v = cob[size_t(f) * size_t(rect.ancho) + size_t(c + i)];
            out[i] = combina ? std::max(out[i], v) : v;
        }
    }
};

// Shapes that exercise both encodings: drifting spans with soft edges, noise, and crowded rows.
MascaraPlana Aleatoria(CAleatorio& rnd, int32_t ancho, int32_t alto, int32_t tipo) {
    MascaraPlana m(ancho, alto);
    // a falls in 0..ancho-1 and b in a..ancho, so the first span may be empty but never inverted.
    // The + 1 is what lets b reach the right edge.
    int32_t a = int32_t(R(rnd, uint32_t(ancho))), b = a + int32_t(R(rnd, uint32_t(ancho - a) + 1));
    for (int32_t y = 0; y < alto; ++y) {
        if (tipo == 0) {
            // Each edge drifts by -2..2 a row, and about one time in 16 it also jumps 12 pixels
            // outwards, which breaks up the small deltas. Clamping b from below with the new a
            // keeps a <= b.
            a = std::clamp(a + int32_t(R(rnd, 5)) - 2 - (R(rnd, 16) == 0 ? 12 : 0), 0, ancho);
            b = std::clamp(b + int32_t(R(rnd, 5)) - 2 + (R(rnd, 16) == 0 ? 12 : 0), a, ancho);
            for (int32_t x = a; x < b; ++x)
                m.at(x, y) = 2;
            // The test for a non-empty span matters because a can equal ancho, where at() would
            // land in the next row or past the array. The right edge needs at least two pixels, so
            // a one-pixel span is not softened twice.
            if (a < b && R(rnd, 2)) m.at(a, y) = 1;
            if (b - 1 > a && R(rnd, 2)) m.at(b - 1, y) = 1;
            // A stray pixel of 0, 1 or 2 can open a hole in the span or add a second one beside
            // it.
            if (R(rnd, 8) == 0) m.at(int32_t(R(rnd, uint32_t(ancho))), y) = uint8_t(R(rnd, 3));
        } else {
            // Kind 1 is pure noise. The other is a checkerboard of two-pixel cells: row 0 covers x
            // = 0, 1, 4, 5 and row 1 covers 2, 3, 6, 7, which gives many short spans in every row.
            for (int32_t x = 0; x < ancho; ++x)
                m.at(x, y) = tipo == 1 ? uint8_t(R(rnd, 3)) : uint8_t((x / 2 + y) % 2 ? 0 : 1 + R(rnd, 2));
        }
    }
    return m;
}

// Decodes m through one instance and compares it with the plain coverage in verdad. Clipping to
// the whole of m.rect makes row and column arguments count from the mask's corner. A failed ASSERT
// leaves only this helper, so the calling test goes on.
void CompruebaFilas(CMascaraGrafica& m, MascaraPlana& verdad, CAleatorio& rnd, int32_t indice) {
    int32_t w = verdad.rect.ancho, h = verdad.rect.alto;
    m.SetClip(indice, m.rect);
    std::vector<uint8_t> fila(size_t(w) + 64);
    for (int32_t y = 0; y < h; ++y) {
        ASSERT_EQ(m.EscribeFila(indice, y, 0, w, fila.data()), 0);
        ASSERT_TRUE(std::equal(fila.begin(), fila.begin() + w, verdad.cob.begin() + size_t(y) * size_t(w)))
            << "row " << y;
    }
    // Partial spans reaching past both sides, and merges onto existing coverage.
    for (int32_t i = 0; i < 200; ++i) {
        int32_t y = int32_t(R(rnd, uint32_t(h))), x = int32_t(R(rnd, uint32_t(w + 16))) - 8;
        // For w = 8, x runs over -8..15 and n over 1..24, so spans can straddle either side, cover
        // the whole row or miss it altogether.
        int32_t n = 1 + int32_t(R(rnd, uint32_t(std::min(w, 40) + 16)));
        bool combina = R(rnd, 2);
        std::vector<uint8_t> viejo(static_cast<size_t>(n));
        for (auto& v : viejo)
            v = uint8_t(R(rnd, 3));
        // The call works on a copy because the expected merge result still needs the old coverage.
        std::vector<uint8_t> got = viejo;
        if (combina)
            m.CombinaFila(indice, y, x, n, got.data());
        else
            m.EscribeFila(indice, y, x, n, got.data());
        for (int32_t k = 0; k < n; ++k) {
            int32_t cx = x + k;
            bool dentro = cx >= 0 && cx < w;
            uint8_t v = dentro ? verdad.at(cx, y) : 0;
            // Outside the mask the two calls differ: a plain write must store 0, while a merge
            // must leave the old value alone.
            uint8_t esperado = combina ? (dentro ? std::max(viejo[size_t(k)], v) : viejo[size_t(k)]) : v;
            ASSERT_EQ(got[size_t(k)], esperado) << "row " << y << " x " << x << " n " << n << " k " << k;
        }
    }
}

} // namespace

TEST(MascarasTramos, PictureRunsSplitLongStretchesAndDecode) {
    // Picture rows lie 512 bytes apart although only 300 pixels of each are used.
    std::vector<uint8_t> img(512 * 3, 0);
    std::fill(img.begin(), img.begin() + 300, 0);
    for (int32_t x = 0; x < 300; ++x)
        img[512 + size_t(x)] = uint8_t((x / 7) % 4);
    for (int32_t x = 0; x < 300; ++x)
        img[1024 + size_t(x)] = x < 10 ? 2 : 3;
    CMascaraGraficaTramos m;
    ASSERT_TRUE(m.FromPicture(300, 3, img.data(), {5, 6, 0, 0}));
    EXPECT_TRUE(m.Valida());
    // Runs cycle through four phases and each length is one byte. Row 0 is 300 pixels of phase 0,
    // so it takes 255, then three empty runs to come round to phase 0 again, then 45: 255 + 45 =
    // 300.
    EXPECT_EQ((std::vector<uint8_t>(m.datos.begin(), m.datos.begin() + 5)),
              (std::vector<uint8_t>{255, 0, 0, 0, 45}));
    EXPECT_EQ(m.rect.x, 5);
    m.SetClip(0, m.rect);
    std::vector<uint8_t> fila(300);
    for (int32_t y = 0; y < 3; ++y) {
        ASSERT_EQ(m.EscribeFila(0, y, 0, 300, fila.data()), 0);
        for (int32_t x = 0; x < 300; ++x) {
            // Phases 1 and 3 both decode to soft coverage 1, one for each side of the solid phase
            // 2.
            static constexpr uint8_t valor[4] = {0, 1, 2, 1};
            ASSERT_EQ(fila[size_t(x)], valor[img[size_t(y) * 512 + size_t(x)]]) << y << "," << x;
        }
    }
    img[7] = 4; // matches no phase
    EXPECT_FALSE(m.FromPicture(300, 3, img.data(), {0, 0, 0, 0}));
    EXPECT_EQ(m.EscribeFila(0, 0, 0, 4, fila.data()), 1); // not initialised
}

TEST(MascarasTramos, ValidaRejectsOffsetsAndShortRows) {
    // The single row is 10 pixels wide, so its runs must add up to 10 starting at the offset. 4 +
    // 5 stops at 9, offset 2 is already past two runs, and -1 and 3 lie outside a single run.
    struct Caso {
        int32_t offset;
        std::vector<uint8_t> runs;
        bool valida;
    } casos[] = {
        {0, {4, 6}, true}, {0, {4, 5}, false}, {2, {4, 6}, false}, {-1, {10}, false}, {3, {10}, false}};
    for (const auto& c : casos) {
        CMascaraGraficaTramos m;
        ASSERT_EQ(m.Create({0, 0, 10, 1}, uint32_t(c.runs.size())), 0);
        m.offsets[0] = c.offset;
        m.datos = c.runs;
        EXPECT_EQ(m.Valida(), c.valida) << c.offset;
        uint8_t fila[10];
        m.SetClip(0, m.rect);
        m.EscribeFila(0, 0, 0, 10, fila); // never reads past the runs
    }
    CMascaraGraficaTramos m;
    EXPECT_EQ(m.Create({0, 0, 0, 4}, 4), 1);
    EXPECT_EQ(m.Create({0, 0, 4, 1 << 20}, 4), 1);
}

TEST(MascarasBase, ClipMakesRowsRelativeAndEmptyClipAnswersZero) {
    MascaraPlana m(10, 10);
    m.rect = {100, 50, 10, 10};
    for (int32_t y = 0; y < 10; ++y)
        for (int32_t x = 0; x < 10; ++x)
            m.at(x, y) = uint8_t((x + y) % 3);
    // The mask spans x 100..109 and y 50..59, the clip x 104..123 and y 52..54. They share 6
    // columns and 3 rows, with 4 columns and 2 rows of the mask skipped.
    m.SetClip(0, {104, 52, 20, 3});
    EXPECT_EQ(m.recorte.x, 0);
    EXPECT_EQ(m.recorte.ancho, 6);
    EXPECT_EQ(m.recorte.alto, 3);
    EXPECT_EQ(m.saltoColumna, 4);
    EXPECT_EQ(m.saltoFila, 2);
    uint8_t fila[8];
    // Row 1, column 4 of the clip is row 3, column 8 of the mask: (8 + 3) % 3 = 2, then (9 + 3) %
    // 3 = 0. The other six pixels lie past the mask and must be zero.
    m.EscribeFila(0, 1, 4, 8, fila);
    EXPECT_EQ((std::vector<uint8_t>(fila, fila + 8)), (std::vector<uint8_t>{2, 0, 0, 0, 0, 0, 0, 0}));
    m.SetClip(0, {0, 0, 50, 50}); // misses the mask
    // Filling with 7 first proves that the call writes the zeros itself.
    std::fill(fila, fila + 8, 7);
    m.EscribeFila(0, 0, 0, 8, fila);
    EXPECT_EQ((std::vector<uint8_t>(fila, fila + 8)), std::vector<uint8_t>(8, 0));
}

TEST(MascarasDelta, EncodeDecodeIsLosslessOnRandomMasks) {
    CAleatorio rnd;
    rnd.SetEstado(1234);
    struct Tam {
        int32_t w, h;
    } tams[] = {{1, 1}, {8, 8}, {13, 20}, {64, 37}, {300, 16}, {1030, 9}};
    for (const auto& t : tams)
        for (int32_t tipo = 0; tipo < 3; ++tipo) {
            SCOPED_TRACE(testing::Message() << t.w << "x" << t.h << " kind " << tipo);
            MascaraPlana verdad = Aleatoria(rnd, t.w, t.h, tipo);
            CMascaraGraficaDelta d;
            ASSERT_TRUE(d.Build(verdad));
            EXPECT_TRUE(d.Valida());
            CompruebaFilas(d, verdad, rnd, tipo);
            // The same bytes attached from elsewhere decode the same.
            std::vector<uint8_t> copia(d.Datos(), d.Datos() + d.Tam());
            CMascaraGraficaDelta a;
            // copia is declared before a, so the bytes outlive the mask attached to them.
            ASSERT_TRUE(a.Attach(verdad.rect, copia.data(), uint32_t(copia.size())));
            CompruebaFilas(a, verdad, rnd, 5);
        }
    // Both masks leave scope on each pass, so the shared count of live masks must be back at zero.
    EXPECT_EQ(CMascaraGraficaDelta::MascarasVivas(), 0);
}

TEST(MascarasDelta, RunLengthMasksConvertIdentically) {
    std::vector<uint8_t> img(512 * 20, 0);
    CAleatorio rnd;
    rnd.SetEstado(7);
    for (int32_t y = 0; y < 20; ++y)
        for (int32_t x = 10 + y; x < 40 + (y % 5); ++x)
            img[size_t(y) * 512 + size_t(x)] = x == 10 + y ? 1 : 2;
    CMascaraGraficaTramos t;
    ASSERT_TRUE(t.FromPicture(50, 20, img.data(), {0, 0, 0, 0}));
    MascaraPlana verdad(50, 20);
    t.SetClip(0, t.rect);
    for (int32_t y = 0; y < 20; ++y)
        t.EscribeFila(0, y, 0, 50, &verdad.at(0, y));
    CMascaraGraficaDelta d;
    ASSERT_TRUE(d.Build(t));
    CompruebaFilas(d, verdad, rnd, 0);
    // The last band holds rows 16-19 and is the third of three table entries.
    uint32_t ultima = le::Load32(d.Datos() + 8);
    EXPECT_LT(ultima + 12, d.Tam());
}

TEST(MascarasDelta, BandEncodingChoice) {
    MascaraPlana lleno(8, 8);
    std::fill(lleno.cob.begin(), lleno.cob.end(), 2);
    CMascaraGraficaDelta d;
    ASSERT_TRUE(d.Build(lleno));
    // Two table entries, then per band a one-byte header with code 2 in slot 1 and no literal.
    ASSERT_EQ(d.Tam(), 8u + 2u);
    // 0x08 is 2 << 2: slots are two bits wide, and the clear lowest bit marks the block form.
    // Eight rows still get a second table entry, whose empty band costs one header byte of 0.
    EXPECT_EQ(d.Datos()[8], 0x08);
    EXPECT_EQ(d.Datos()[9], 0x00);

    // Seven one-pixel spans at x = 0, 2, ... 12. Four rows need one 4-byte table entry, so the
    // band header is byte 4.
    MascaraPlana siete(16, 4);
    for (int32_t x = 0; x < 14; x += 2)
        siete.at(x, 0) = 2;
    ASSERT_TRUE(d.Build(siete));
    EXPECT_EQ(d.Datos()[4] & 1, 0) << "seven spans force the block form";

    MascaraPlana cuna(40, 8);
    // Both ends move one pixel right per row, from 5..29 in row 0 to 12..36 in row 7.
    for (int32_t y = 0; y < 8; ++y)
        for (int32_t x = 5 + y; x < 30 + y; ++x)
            cuna.at(x, y) = 2;
    ASSERT_TRUE(d.Build(cuna));
    EXPECT_EQ(d.Datos()[8] & 1, 1) << "a steadily moving span is cheaper as spans";
    EXPECT_LE(d.Tam(), 8u + 1u + 5u + 2u);
}

TEST(MascarasDelta, SoftPixelsAtTheRangeEdges) {
    MascaraPlana m(16, 1);
    const uint8_t fila[6] = {1, 2, 2, 1, 0, 1};
    // The row gets a span over columns 2..5 with soft ends and a lone soft pixel at column 7.
    std::copy(fila, fila + 6, m.cob.begin() + 2);
    CMascaraGraficaDelta d;
    ASSERT_TRUE(d.Build(m));
    // The reads below are about span edges, so they would prove little if the encoder had picked
    // the block form.
    ASSERT_EQ(d.Datos()[4] & 1, 1); // one band: a one-entry table
    d.SetClip(0, d.rect);
    uint8_t out[8];
    d.EscribeFila(0, 0, 3, 3, out); // starts inside the span: no soft pixel on the left
    EXPECT_EQ((std::vector<uint8_t>(out, out + 3)), (std::vector<uint8_t>{2, 2, 1}));
    d.EscribeFila(0, 0, 2, 4, out); // ends exactly at the span's end: its soft pixel is kept
    EXPECT_EQ((std::vector<uint8_t>(out, out + 4)), (std::vector<uint8_t>{1, 2, 2, 1}));
    d.EscribeFila(0, 0, 2, 3, out); // ends before it: interior only
    EXPECT_EQ((std::vector<uint8_t>(out, out + 3)), (std::vector<uint8_t>{1, 2, 2}));
}

TEST(MascarasDelta, MasksSharingAnInstanceNeverReadEachOthersBands) {
    CAleatorio rnd;
    rnd.SetEstado(99);
    MascaraPlana va = Aleatoria(rnd, 30, 24, 0), vb = Aleatoria(rnd, 30, 24, 0);
    CMascaraGraficaDelta a, b;
    ASSERT_TRUE(a.Build(va));
    ASSERT_TRUE(b.Build(vb));
    a.SetClip(0, a.rect);
    b.SetClip(0, b.rect);
    uint8_t fa[30], fb[30];
    // Both masks use instance 0 and ask for the same row in turn, so a decoded band remembered by
    // instance and row alone would hand one mask the other's pixels. The order visits bands 0, 1,
    // 2, 0, 0, 2, 0, which covers a repeat and jumps backwards.
    for (int32_t y : {0, 9, 17, 3, 3, 20, 0}) {
        a.EscribeFila(0, y, 0, 30, fa);
        b.EscribeFila(0, y, 0, 30, fb);
        ASSERT_TRUE(std::equal(fa, fa + 30, &va.at(0, y))) << y;
        ASSERT_TRUE(std::equal(fb, fb + 30, &vb.at(0, y))) << y;
    }
}

TEST(MascarasDelta, HostileBlocksAreRefusedAndNeverReadOutOfBounds) {
    CAleatorio rnd;
    rnd.SetEstado(5);
    MascaraPlana verdad = Aleatoria(rnd, 48, 30, 0);
    for (int32_t y = 0; y < 8; ++y)
        verdad.at(3, y) = 1; // a literal block in band 0 too
    CMascaraGraficaDelta d;
    ASSERT_TRUE(d.Build(verdad));
    // The bytes are copied out before Free, as they belong to d.
    const std::vector<uint8_t> bueno(d.Datos(), d.Datos() + d.Tam());
    d.Free();
    CMascaraGraficaDelta a;
    for (size_t n = 0; n < bueno.size(); ++n) {
        // Each piece of a fresh heap block so that any overread is caught.
        std::vector<uint8_t> corto(bueno.begin(), bueno.begin() + ptrdiff_t(n));
        EXPECT_FALSE(a.Attach(verdad.rect, corto.data(), uint32_t(n))) << n;
    }
    std::vector<uint8_t> malo = bueno;
    // The second table entry is made one larger than the third.
    le::Store32(malo.data() + 4, le::Load32(malo.data() + 8) + 1); // bands out of order
    EXPECT_FALSE(a.Attach(verdad.rect, malo.data(), uint32_t(malo.size())));
    EXPECT_FALSE(a.Attach({0, 0, 48, 0}, bueno.data(), uint32_t(bueno.size())));
    // Random corruption either fails the check or decodes within the mask.
    std::vector<uint8_t> fila(48);
    for (int32_t i = 0; i < 300; ++i) {
        malo = bueno;
        // The XOR value is 1..255, so each hit changes its byte, though a later hit on the same
        // byte may undo it.
        for (int32_t k = 0; k < 3; ++k)
            malo[R(rnd, uint32_t(malo.size()))] ^= uint8_t(1 + R(rnd, 255));
        // Damage that still passes the check may decode to other pixels, so no values are
        // compared; the loop only has to run without touching memory outside the mask.
        if (!a.Attach(verdad.rect, malo.data(), uint32_t(malo.size()))) continue;
        a.SetClip(1, a.rect);
        for (int32_t y = 0; y < 30; ++y)
            a.EscribeFila(1, y, 0, 48, fila.data());
    }
    // a is still in scope and may hold the last accepted block, so it is released before counting.
    a.Free();
    EXPECT_EQ(CMascaraGraficaDelta::MascarasVivas(), 0);
}
