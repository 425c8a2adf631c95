// Span routines against a plain per-pixel reference written from the pixel rules, on random spans of
// every table entry; blend arithmetic and gradient set-up worked values.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include "EngineGrafico/Rasterizador/EstadoSpan.h"

namespace {

// Where the source colour comes from: the state's flat colour, one texel of either layout, five
// filtered texels of either layout, or none for the group that touches only depth.
enum class F { Plano, Lineal, Tira, FLineal, FTira, Nada };
// The pixel test and what a visible pixel stores. Z16P and Z32P only test, Z16G and Z32G also
// store depth, Z32S replaces just the upper half of the cell and Z32L sets the cell to 0xffff. M0
// to M2 must stay adjacent, because the code selects the mask tests by range.
enum class P { Siempre, Z16P, Z16G, M0, MNo0, MNo2, M2, Z32G, Z32L, Z32P, Z32S };
struct Grupo {
    int g;
    F f;
    P p;
};
// Numbers missing here are the groups that have no routine; listing one would fail the null
// assertion in the random test. Groups with equal rules are listed separately, so each table entry
// is run.
const Grupo kGrupos[] = {
    {0, F::Plano, P::Siempre},   {1, F::Plano, P::Z16P},       {2, F::Plano, P::Siempre},
    {3, F::Plano, P::Z16G},      {4, F::Plano, P::Siempre},    {5, F::Plano, P::Z16P},
    {6, F::Plano, P::Siempre},   {7, F::Plano, P::Z16G},       {8, F::Plano, P::M0},
    {9, F::Plano, P::MNo0},      {10, F::Lineal, P::MNo2},     {11, F::Lineal, P::M2},
    {12, F::FLineal, P::MNo2},   {13, F::FLineal, P::M2},      {14, F::Lineal, P::Siempre},
    {15, F::Lineal, P::Z16G},    {16, F::FLineal, P::Siempre}, {17, F::FLineal, P::Z16G},
    {18, F::Lineal, P::Siempre}, {19, F::Lineal, P::Z16G},     {20, F::FLineal, P::Siempre},
    {21, F::FLineal, P::Z16G},   {26, F::Tira, P::Siempre},    {27, F::Tira, P::Z16G},
    {28, F::FTira, P::Siempre},  {29, F::FTira, P::Z16G},      {30, F::Tira, P::Siempre},
    {31, F::Tira, P::Z16G},      {32, F::FTira, P::Siempre},   {33, F::FTira, P::Z16G},
    {34, F::Plano, P::Z32G},     {35, F::Nada, P::Z32L},       {36, F::Plano, P::Z32P},
    {37, F::Plano, P::Z32S},     {39, F::Lineal, P::Z32G},     {41, F::FLineal, P::Z32G},
    {43, F::Lineal, P::Z32P},    {45, F::FLineal, P::Z32P},    {47, F::Lineal, P::Z32S},
    {49, F::FLineal, P::Z32S},
};

// Channel arithmetic written out per channel.
uint16_t Canales(int r, int g, int b) {
    // Nothing is masked, so callers must pass channels within 31, 63 and 31; a blue of 32 would
    // spill into green.
    return uint16_t(r << 11 | g << 5 | b);
}
// d is the destination and c the source. Modes 3 and 4 halve each side before adding, so odd low
// bits are lost: 1 and 1 give 0, not 1. Mode 5 falls to the default.
uint16_t MezclaRef(int m, uint16_t d, uint16_t c) {
    const int dr = d >> 11, dg = (d >> 5) & 63, db = d & 31, cr = c >> 11, cg = (c >> 5) & 63, cb = c & 31;
    switch (m) {
    case 1:
        return c;
    case 2:
        return Canales(std::max(dr - cr, 0), std::max(dg - cg, 0), std::max(db - cb, 0));
    case 3:
    case 4:
        return Canales(dr / 2 + cr / 2, dg / 2 + cg / 2, db / 2 + cb / 2);
    default:
        return Canales(std::min(dr + cr, 31), std::min(dg + cg, 63), std::min(db + cb, 31));
    }
}

// The same 65536 bytes serve both layouts. cols and filas must be powers of two up to 256, since
// the readers use size minus one as a mask. The palette starts uninitialised and has to be filled
// before a texel is read.
struct Textura {
    uint32_t cols, filas;
    std::vector<uint8_t> texels = std::vector<uint8_t>(65536);
    uint16_t paleta[256];
};

uint16_t TexelLineal(const Textura& t, uint32_t u, uint32_t v) {
    // Coordinates are 16.16, and the mask also wraps negative ones: -1.0 shifts to -1, which with
    // 8 columns becomes column 7.
    const uint32_t c = (int32_t(u) >> 16) & (t.cols - 1), r = (v >> 16) & (t.filas - 1);
    return t.paleta[t.texels[r * 256 + c]];
}
// Strip layout: 8.14 coordinates, rows wrapping at 8 at least.
uint16_t TexelTira(const Textura& t, uint32_t u14, uint32_t v14) {
    // A strip holds 8 rows of 256 columns, 2048 bytes, with the 8 rows of a column side by side.
    // Forcing the low three bits on means a texture of 2 rows still reads rows 0 to 7.
    const uint32_t c = (u14 >> 14) & (t.cols - 1), r = (v14 >> 14) & ((t.filas - 1) | 7);
    return t.paleta[t.texels[(r & 7) + c * 8 + (r >> 3) * 2048]];
}
// The centre e weighs as much as the four outer taps together. Both divisions truncate, and their
// order matters to the exact result.
uint16_t Filtro(uint16_t a, uint16_t b, uint16_t c, uint16_t d, uint16_t e) {
    auto ch = [&](int s, int m) {
        return ((((a >> s) & m) + ((b >> s) & m) + ((c >> s) & m) + ((d >> s) & m)) / 4 + ((e >> s) & m)) / 2;
    };
    return Canales(ch(11, 31), ch(5, 63), ch(0, 31));
}
// Turns 16.16 into 8.14 by dropping two fraction bits and keeping 8 whole bits, so values wrap at
// 256 texels: -1.0 becomes 255.0.
uint32_t A22(uint32_t x) {
    return (x >> 2) & 0x3fffff;
}

struct Caso {
    std::vector<uint16_t> pix;
    std::vector<uint16_t> z16;
    std::vector<uint32_t> z32;
    std::vector<uint8_t> mascara;
};

// The reference: one pixel at a time from the rules of each span kind. Group 31 pairs its pixels from the
// first 4-byte boundary (`inicio` counts pixels from one) and steps over a pair whose second pixel is hidden
// with the doubled strip steps, which drop the lowest bits after the doubling instead of before.
void Referencia(const Grupo& g, int m, const EstadoSpan& e, const Textura& t, int32_t inicio, Caso& c) {
    // Unsigned copies let the steps wrap around, where signed sums could overflow.
    uint32_t u = e.u, v = e.v, z = e.z;
    uint32_t u14 = A22(u), v14 = A22(v);
    // The strip steps are truncated once and then accumulated, so u14 is not the same as A22(u)
    // further along: a step of 3 becomes 0 and u14 never moves.
    const uint32_t pu14 = A22(e.pasoU), pv14 = A22(e.pasoV);
    // 1 when the span starts halfway through a pixel pair, so its first pixel stands alone.
    const int32_t solo = inicio & 1;
    for (int32_t i = 0; i < e.cuenta; ++i) {
        const int32_t x = inicio + i;
        bool dibuja = true;
        // For mask tests z is a 16.16 column into the mask line. Other kinds carry arbitrary depth
        // here, so they must not be used as an index.
        const uint8_t mb = (g.p >= P::M0 && g.p <= P::M2) ? c.mascara[int32_t(z) >> 16] : 0;
        switch (g.p) {
        case P::Z16P:
        case P::Z16G:
            dibuja = z < c.z16[x];
            break;
        case P::M0:
            dibuja = mb == 0;
            break;
        case P::MNo0:
            dibuja = mb != 0;
            break;
        case P::MNo2:
            dibuja = mb != 2;
            break;
        case P::M2:
            dibuja = mb == 2;
            break;
        case P::Z32G:
        case P::Z32L:
        case P::Z32P:
        case P::Z32S:
            // Only the low 16 bits are depth; the upper bits carry another value and take no part.
            // Equal depth counts as hidden.
            dibuja = (c.z32[x] & 0xffff) > (z & 0xffff);
            break;
        default:
            break;
        }
        if (dibuja) {
            uint16_t col = 0;
            switch (g.f) {
            case F::Plano:
                col = uint16_t(e.color);
                break;
            case F::Lineal:
                col = TexelLineal(t, u, v);
                break;
            case F::Tira:
                col = TexelTira(t, u14, v14);
                break;
            case F::FLineal:
                col = Filtro(TexelLineal(t, u - e.filtroDxU, v - e.filtroDxV),
                             TexelLineal(t, u + e.filtroDxU, v + e.filtroDxV),
                             TexelLineal(t, u - e.filtroDyU, v - e.filtroDyV),
                             TexelLineal(t, u + e.filtroDyU, v + e.filtroDyV), TexelLineal(t, u, v));
                break;
            case F::FTira: {
                // Half steps are fixed here, so this matches only a set-up made with argument 2,
                // as the random test does.
                const uint32_t du = A22(e.pasoU >> 1), dv = A22(e.pasoV >> 1), qu = A22(e.pasoUy >> 1),
                               qv = A22(e.pasoVy >> 1);
                // A negative tap is formed by adding the texture size less the half step. With 16
                // columns and a step of 0.5 that is 15.75, which wraps to -0.25. Rows wrap at 8 or
                // more, so for fewer than 8 rows this differs from a plain subtraction and must
                // stay an addition.
                const uint32_t nu = A22((t.cols << 16) - (e.pasoU >> 1)),
                               nv = A22((t.filas << 16) - (e.pasoV >> 1));
                const uint32_t nqu = A22((t.cols << 16) - (e.pasoUy >> 1)),
                               nqv = A22((t.filas << 16) - (e.pasoVy >> 1));
                col = Filtro(TexelTira(t, u14 + nu, v14 + nv), TexelTira(t, u14 + qu, v14 + qv),
                             TexelTira(t, u14 + du, v14 + dv), TexelTira(t, u14 + nqu, v14 + nqv),
                             TexelTira(t, u14, v14));
                break;
            }
            default:
                break;
            }
            // This kind leaves the colour buffer alone, so the blend mode has no effect on it.
            if (g.p == P::Z32L)
                c.z32[x] = 0xffff;
            else
                c.pix[x] = MezclaRef(m, c.pix[x], col);
            if (g.p == P::Z16G) c.z16[x] = uint16_t(z);
            if (g.p == P::Z32G) c.z32[x] = z;
            if (g.p == P::Z32S) c.z32[x] = (z & 0xffff0000) | (c.z32[x] & 0xffff);
        }
        // Coordinates and depth advance for hidden pixels too.
        u += e.pasoU;
        v += e.pasoV;
        u14 += pu14;
        v14 += pv14;
        z += e.pasoZ;
        // Example: a step of 6 gives A22(12) = 3 against 2 x A22(6) = 2, so the hidden pair moves
        // one unit further. Differences above bit 21 vanish under the texel masks.
        if (g.g == 31 && !dibuja && i >= solo && (i - solo) % 2 == 1) {
            u14 += A22(uint32_t(e.pasoU) * 2) - 2 * pu14;
            v14 += A22(uint32_t(e.pasoV) * 2) - 2 * pv14;
        }
    }
}

TEST(Spans, CadaRutinaIgualaLaReferenciaPorPixelEnSpansAleatorios) {
    std::mt19937 rng(1234);
    auto R = [&](uint32_t n) { return uint32_t(rng() % n); };
    Textura t;
    for (auto& b : t.texels)
        b = uint8_t(rng());
    for (auto& p : t.paleta)
        p = uint16_t(rng());
    int probados = 0;
    for (const Grupo& g : kGrupos)
        for (int m = 1; m <= 5; ++m) {
            RutinaSpan rutina = GetRutinaSpan(g.g, m);
            ASSERT_NE(nullptr, rutina) << g.g;
            for (int rep = 0; rep < 40; ++rep) {
                t.cols = 1u << R(9);
                t.filas = 1u << R(9);
                // Covers empty spans and both pair alignments. The last pixel is at most 9 + 66 =
                // 75 of 96, which leaves room on both sides for stray writes to show up in the
                // comparison.
                const int32_t cuenta = int32_t(R(68)), inicio = 8 + int32_t(R(2));
                Caso c;
                c.pix.resize(96);
                for (auto& p : c.pix)
                    p = uint16_t(rng());
                c.z16.resize(96);
                for (auto& z : c.z16)
                    z = uint16_t(R(65536));
                c.z32.resize(96);
                for (auto& z : c.z32)
                    z = rng();
                c.mascara.resize(256);
                for (auto& b : c.mascara)
                    b = uint8_t(R(4));
                EstadoSpan& e = g_EstadoSpan;
                // The state is global and keeps values from the previous span, so it is cleared
                // before anything is set.
                memset(&e, 0, sizeof(e));
                e.pasoU = int32_t(R(0x60000)) - 0x30000;
                e.pasoV = int32_t(R(0x60000)) - 0x30000;
                e.pasoUy = int32_t(R(0x60000)) - 0x30000;
                e.pasoVy = int32_t(R(0x60000)) - 0x30000;
                // These hold the texture size until the gradient call turns them into masks, so
                // the sizes and steps must be set before it.
                e.mascaraU = int32_t(t.cols);
                e.mascaraV = t.filas;
                if (g.f == F::Tira || g.f == F::FTira)
                    SetGradientesTira(2);
                else
                    SetGradientesLineal(2);
                e.u = int32_t(rng());
                e.v = int32_t(rng());
                e.color = uint32_t(uint16_t(rng())) * 0x10001u;
                if (g.p == P::Z16P || g.p == P::Z16G) {
                    // Over 67 pixels the depth stays between 6800 and 63199, so it never leaves 16
                    // bits.
                    e.z = int32_t(R(30000) + 20000);
                    e.pasoZ = int32_t(R(401)) - 200;
                } else if (g.p >= P::M0 && g.p <= P::M2) {
                    // The column stays below 100 + 66 x 1.5 = 199, inside the 256 mask bytes.
                    e.z = int32_t(R(100 << 16));
                    e.pasoZ = int32_t(R(0x18000));
                } else {
                    e.z = int32_t(rng());
                    e.pasoZ = int32_t(rng());
                }
                // Doubled as unsigned because the random step can be any 32-bit value.
                e.pasoZ2 = int32_t(uint32_t(e.pasoZ) * 2);
                e.textura = t.texels.data();
                e.paleta = t.paleta;
                e.lineaMascara = c.mascara.data();
                // Buffers and state are copied before the routine runs, so both sides start from
                // the same input and nothing the routine changes reaches the reference.
                Caso ref = c;
                EstadoSpan copia = e;
                copia.cuenta = cuenta;
                Referencia(g, m, copia, t, inicio, ref);
                e.cuenta = cuenta;
                e.destino = c.pix.data() + inicio;
                e.bufferZ = c.z16.data() + inicio;
                e.bufferZ32 = c.z32.data() + inicio;
                rutina();
                // Whole buffers are compared, so a write outside the span fails as well as a wrong
                // pixel.
                ASSERT_EQ(ref.pix, c.pix) << "group " << g.g << " mode " << m << " count " << cuenta;
                ASSERT_EQ(ref.z16, c.z16) << "group " << g.g << " mode " << m;
                ASSERT_EQ(ref.z32, c.z32) << "group " << g.g << " mode " << m;
                ++probados;
            }
        }
    EXPECT_EQ(40 * 5 * int(sizeof(kGrupos) / sizeof(kGrupos[0])), probados);
}

// A span that crosses a limit is dropped whole, not clipped: 8 to 23 overlaps the allowed 16 to 47
// and still writes nothing. The end limit is exclusive, as the span filling 16 to 47 shows.
TEST(Spans, UnSpanFueraDeLosLimitesNoEscribeNada) {
    std::vector<uint16_t> pix(64, 7);
    std::vector<uint16_t> z16(64, 0xffff);
    std::vector<uint32_t> z32(64, 0xffff);
    std::vector<uint8_t> texels(65536, 3);
    uint16_t paleta[256] = {};
    paleta[3] = 0x1234;
    SetLimitesSpan(pix.data() + 16, pix.data() + 48);
    struct Caso {
        int32_t inicio, cuenta;
        bool escribe;
    } const casos[] = {{16, 32, true}, {8, 16, false}, {40, 16, false}, {-4, 8, false}};
    for (int32_t grupo : {0, 14, 26, 31, 39}) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(testing::Message() << "group " << grupo << " from " << c.inicio);
            std::fill(pix.begin(), pix.end(), uint16_t(7));
            std::fill(z16.begin(), z16.end(), uint16_t(0xffff));
            std::fill(z32.begin(), z32.end(), 0xffffu);
            EstadoSpan& e = g_EstadoSpan;
            memset(&e, 0, sizeof(e));
            // With a 1 x 1 texture every texel is index 3, whose palette entry equals the flat
            // colour, so one count of 0x1234 works for all the groups.
            e.mascaraU = 1;
            e.mascaraV = 1;
            grupo == 26 || grupo == 31 ? SetGradientesTira(0) : SetGradientesLineal(0);
            e.color = 0x12341234u;
            e.textura = texels.data();
            e.paleta = paleta;
            // Nearer than every depth cell, so the depth test cannot be the reason for a missing
            // pixel.
            e.z = 100;
            // Pointers outside the vector are formed only from its own storage: a padded one.
            static std::vector<uint16_t> relleno(256, 7);
            uint16_t* base = c.inicio < 0 ? relleno.data() + 64 + c.inicio : pix.data() + c.inicio;
            e.destino = base;
            e.bufferZ = z16.data() + std::max(c.inicio, 0);
            e.bufferZ32 = z32.data() + std::max(c.inicio, 0);
            e.cuenta = c.cuenta;
            GetRutinaSpan(grupo, 1)();
            const size_t escritos = size_t(std::count(pix.begin(), pix.end(), uint16_t(0x1234)));
            EXPECT_EQ(c.escribe ? size_t(c.cuenta) : 0u, escritos);
            EXPECT_EQ(256, std::count(relleno.begin(), relleno.end(), uint16_t(7)));
        }
    }
    // The limits outlast this test, and other tests draw into buffers of their own, so they have
    // to be removed here.
    SetLimitesSpan(nullptr, nullptr);
}

TEST(Spans, LasEntradasVaciasYLosModos3y4) {
    for (int g : {22, 23, 24, 25, 38, 40, 42, 44, 46, 48})
        for (int m = 1; m <= 5; ++m)
            EXPECT_EQ(nullptr, GetRutinaSpan(g, m)) << g;
    // Compares routine addresses; for the empty groups both sides are null.
    for (int g = 0; g < NUM_GRUPOS_SPAN; ++g)
        EXPECT_EQ(GetRutinaSpan(g, 3), GetRutinaSpan(g, 4));
    EXPECT_EQ(nullptr, GetRutinaSpan(50, 1));
    EXPECT_EQ(nullptr, GetRutinaSpan(0, 6));
}

TEST(Spans, ValoresDeLasMezclas) {
    const struct {
        int m;
        uint16_t d, c, r;
    } casos[] = {{5, 0x001f, 0x0001, 0x001f}, {5, 0x07e0, 0x0020, 0x07e0}, {5, 0x8410, 0x8410, 0xffff},
                 {3, 0xffff, 0x0000, 0x7bef}, {3, 0x0821, 0x0821, 0x0000}, {2, 0x0000, 0xffff, 0x0000},
                 {2, 0xffff, 0x0821, 0xf7de}};
    // Saturation must stay within its channel: blue 31 + 1 remains 31 without carrying into green.
    // For 0x8410 the doubled channels 32, 64 and 32 clamp to 31, 63 and 31, giving 0xffff.
    for (const auto& c : casos) {
        uint16_t p = c.d;
        // Points at a local variable, so a later test has to set its own destination before
        // running a routine.
        g_EstadoSpan.destino = &p;
        g_EstadoSpan.cuenta = 1;
        g_EstadoSpan.color = c.c;
        GetRutinaSpan(0, c.m)();
        EXPECT_EQ(c.r, p) << c.m;
    }
    EXPECT_EQ(0x7bef, FiltroCincoTomas(0, 0, 0, 0, 0xffff));
    EXPECT_EQ(0x7bef, FiltroCincoTomas(0xffff, 0xffff, 0xffff, 0xffff, 0));
    EXPECT_EQ(0x0020, FiltroCincoTomas(0x0841, 0x0841, 0x0841, 0x0841, 0));
}

TEST(Spans, GradientesDeLasDosDisposiciones) {
    EstadoSpan& e = g_EstadoSpan;
    e.mascaraU = 64;
    e.mascaraV = 32;
    e.pasoU = 0x18000;
    e.pasoV = 0;
    e.filtroDxU = 12345;
    SetGradientesLineal(0);
    EXPECT_EQ(63, e.mascaraU);
    // 32 rows give 31, kept in the upper half where the whole part of v lies.
    EXPECT_EQ(0x1f0000u, e.mascaraV);
    EXPECT_EQ(0x30000, e.pasoU2);
    EXPECT_EQ(12345, e.filtroDxU); // k = 0 leaves the filter alone
    // The call above replaced the sizes with masks, so they are set again.
    e.mascaraU = 64;
    e.mascaraV = 32;
    SetGradientesTira(0);
    EXPECT_EQ((63u << 18) | 0x3fff, e.mascaraUTira);
    // Shifted right by 15, the fields give the byte offset: row bits 0 to 2 at the bottom, the
    // column from bit 18 times 8, and the strip from bit 26 times 2048.
    EXPECT_EQ((7u << 15) | (3u << 26) | 0x3fff, e.mascaraVTira);
    // A step of 1.5: fraction 0x2000, whole part at bit 18, and bits 14 to 17 all set so that a
    // carry out of the fraction ripples through to the column.
    EXPECT_EQ(0x2000u | 0x3c000 | (1 << 18), e.pasoUTira);
    // Filter taps: k = 1 the steps themselves, k = 3 a quarter rounded towards minus infinity.
    e.mascaraU = 1;
    e.mascaraV = 1;
    e.pasoU = -5;
    e.pasoUy = 7;
    SetGradientesLineal(3);
    EXPECT_EQ(-2, e.filtroDxU);
    EXPECT_EQ(1, e.filtroDyU);
    EXPECT_EQ(0, e.mascaraU); // one column: every pixel reads column 0
    e.mascaraU = 1;
    e.mascaraV = 1;
    SetGradientesTira(1);
    EXPECT_EQ(0x3fffu, e.mascaraUTira);
    EXPECT_EQ(0x10005, e.filtroDxU); // the wrapped negative offset
}

TEST(Spans, TiraDeDieciseisPorDieciseis) {
    // u = 5.0, v = 9.0: byte (9 & 7) + 5 x 8 + (9 >> 3) x 2048 = 2089.
    Textura t;
    t.cols = t.filas = 16;
    // Every other byte is index 0 and yields colour 0, so only a read of byte 2089 can produce the
    // expected value.
    for (auto& p : t.paleta)
        p = 0;
    t.texels[2089] = 7;
    t.paleta[7] = 0xabcd;
    EstadoSpan& e = g_EstadoSpan;
    e.mascaraU = 16;
    e.mascaraV = 16;
    e.pasoU = e.pasoV = 0;
    SetGradientesTira(0);
    uint16_t p = 0;
    e.u = 0x50000;
    e.v = 0x90000;
    e.destino = &p;
    e.cuenta = 1;
    e.textura = t.texels.data();
    e.paleta = t.paleta;
    GetRutinaSpan(26, 1)();
    EXPECT_EQ(0xabcd, p);
}

} // namespace
