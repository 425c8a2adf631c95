// The row-routine tables of library run-length pictures and of 16-bit and 8-bit in-memory pictures.
#include "EngineGrafico/Libreria/CImagen.h"
#include "EngineGrafico/Libreria/Filas/CodigosFila.h"
#include "EngineGrafico/Libreria/Filas/MezclasSimd.h"
#include "EngineGrafico/Libreria/Filas/OperacionesFila.h"

#include <cstring>
#include <type_traits>

namespace {

// Fills three tables of row-drawing functions, laid out by variant (plain, scaled, masked, both)
// and drawing mode. The entries share one signature, so the unscaled templates take a step they
// ignore, and the blend is fixed at compile time by the Op argument. RLE and RLEEsc check the
// picture, palette and row, then leave the decoding to FilaRLE and FilaRLEEscalada; Mem and MemEsc
// clip to the picture's width and blend here. The downcasts from CImagen are not checked at run
// time, so a table's routines may only be given pictures of the class they cast to.
template <class Cod, class Op, bool Masc, bool Espejo = false>
void RLE(const CImagen* img, int32_t fila, uint16_t* d, int32_t cuenta, int32_t columna, int32_t,
         const uint16_t* paleta, const uint8_t* mascara) {
    auto* r = static_cast<const CImagenRLE*>(img);
    // A null img stays null through the cast, so testing r covers it. The sign of fila is tested
    // before the conversions below, where -1 would become row 4294967295.
    if (!r || !paleta || fila < 0) return;
    FilaRLE<Cod, Op, Masc, Espejo>(r->GetDatosFila(uint32_t(fila)), r->m_ancho, d, cuenta, columna, paleta,
                                   mascara, r->GetTramosFila(uint32_t(fila)),
                                   r->GetIndicesTramos(uint32_t(fila)));
}

// Unlike RLE, this passes no blocks or block indices on, only the row's run data. Both Salta flags
// default to false, so a table entry has to ask for half-covered pixels to be left alone: the
// first flag for opaque pixels, the second for translucent ones.
template <class Cod, class Op, bool Masc, bool SaltaOM1 = false, bool SaltaTM1 = false>
void RLEEsc(const CImagen* img, int32_t fila, uint16_t* d, int32_t cuenta, int32_t posicion, int32_t paso,
            const uint16_t* paleta, const uint8_t* mascara) {
    auto* r = static_cast<const CImagenRLE*>(img);
    if (!r || !paleta || fila < 0) return;
    FilaRLEEscalada<Cod, Op, Masc, SaltaOM1, SaltaTM1>(r->GetDatosFila(uint32_t(fila)), r->m_ancho, d, cuenta,
                                                       posicion, paso, paleta, mascara);
}

// In-memory rows: 8-bit indices through the palette row, or RGB565 values.
template <bool Ocho> inline uint32_t PixelMemoria(const uint8_t* fila, uint32_t x, const uint16_t* paleta) {
    if constexpr (Ocho) {
        return paleta[fila[x]];
    } else {
        // Copied bytewise because the row is a plain byte pointer with no promise of 2-byte
        // alignment.
        uint16_t v;
        memcpy(&v, fila + size_t(x) * 2, 2);
        return v;
    }
}

// Draws source columns one to one, from columna on. The mask is counted from the first drawn
// pixel, not from the picture's column 0: mascara[0] belongs to d[0].
template <bool Ocho, class Op, bool Masc>
void Mem(const CImagen* img, int32_t fila, uint16_t* d, int32_t cuenta, int32_t columna, int32_t,
         const uint16_t* paleta, const uint8_t* mascara) {
    auto* m = static_cast<const CImagenMemoria*>(img);
    if (!m || !d || fila < 0 || cuenta <= 0 || columna < 0 || uint32_t(columna) >= m->m_ancho) return;
    // A 16-bit picture may come with a null palette and an unmasked routine with a null mask,
    // since neither is read there.
    if ((Ocho && !paleta) || (Masc && !mascara)) return;
    const uint8_t* pixels = m->GetPixelsFila(uint32_t(fila));
    if (!pixels) return;
    uint32_t n = uint32_t(cuenta);
    // columna is already known to be below m_ancho, so the subtraction cannot wrap. With a width
    // of 100, column 90 and a count of 20, n becomes 10 and the last 10 destination pixels stay as
    // they were.
    if (n > m->m_ancho - uint32_t(columna)) n = m->m_ancho - uint32_t(columna);
    const uint8_t* fuente = pixels + (Ocho ? size_t(columna) : size_t(columna) * 2);
    if constexpr (!Ocho && !Masc && std::is_same_v<Op, OpNormal>) {
        // An opaque copy needs no blend, and memmove also allows the two rows to overlap.
        memmove(d, fuente, size_t(n) * 2);
    } else {
        uint32_t i = 0;
        if constexpr (Ocho && !Masc) {
            // Only stores the palette pointer; the byte planes stay unset until partida says they
            // have been split. The table lives for this one row, so a later change to the palette
            // cannot meet stale planes.
            mezclas_simd::CPaletaFila tabla(paleta);
            TramoPaleta<Op, false>(d, fuente, n, tabla);
            return;
        }
#ifdef ZELMAR_MEZCLAS_SIMD
        if constexpr (!Ocho && !Masc) {
            // A negative form means there is no blend formula, so i stays 0 and the loop below
            // does the whole row. Otherwise Fila returns how many pixels it did and the loop
            // finishes the rest: of 45 pixels, 40 go in vectors and 5 remain. The level is passed
            // as the weight, which only PESO reads.
            if constexpr (constexpr int f = FormaVectorial<Op, false>(); f >= 0)
                i = mezclas_simd::Fila<nucleos_mezcla::Formula(f)>(d, fuente, n, g_EstadoMezcla.nivel);
        }
#endif
        // The rest one pixel at a time, with nothing but the two rows in the loop, so that the compiler
        // can vectorise the simpler blends itself.
        for (; i < n; i++)
            d[i] = Px<Op, false, Masc, false, false>(d[i], PixelMemoria<Ocho>(fuente, i, paleta), 16,
                                                     Masc ? mascara[i] : 0);
    }
}

// posicion and paso are 16.16 fixed point: a step of 0x8000 draws each source column twice,
// 0x20000 takes every second one. Negative steps are refused, which lets both loops rely on the
// position never going back.
template <bool Ocho, class Op, bool Masc, bool SaltaOM1 = false>
void MemEsc(const CImagen* img, int32_t fila, uint16_t* d, int32_t cuenta, int32_t posicion, int32_t paso,
            const uint16_t* paleta, const uint8_t* mascara) {
    auto* m = static_cast<const CImagenMemoria*>(img);
    if (!m || !d || fila < 0 || cuenta <= 0 || paso < 0) return;
    if ((Ocho && !paleta) || (Masc && !mascara)) return;
    const uint8_t* pixels = m->GetPixelsFila(uint32_t(fila));
    if (!pixels) return;
    // Held in 64 bits so that adding the step repeatedly cannot overflow near the end of the
    // 32-bit range.
    int64_t pos = posicion;
    // Passes over destination pixels that fall left of column 0. From -0x18000 with a step of
    // 0x8000, three pixels are left untouched and drawing starts at position 0. A zero step would
    // never reach the picture, hence the early return.
    while (cuenta > 0 && pos < 0) {
        if (paso == 0) return;
        d++;
        pos += paso;
        cuenta--;
    }
    // The mask holds one byte per source column, counted from the first column drawn after the
    // left clip, so an enlarged column reuses its mask byte for each of its pixels.
    const int64_t c0 = pos >> 16;
    for (; cuenta > 0; cuenta--, d++, pos += paso) {
        int64_t c = pos >> 16;
        // The position never decreases, so once one column is past the right edge the rest are
        // too.
        if (c >= int64_t(m->m_ancho)) break;
        *d = Px<Op, false, Masc, SaltaOM1, false>(*d, PixelMemoria<Ocho>(pixels, uint32_t(c), paleta), 16,
                                                  Masc ? mascara[c - c0] : 0);
    }
}

// One block of seven modes (mode 0 has no routine) for the in-memory tables.
#define BLOQUE_MEM(R, Ocho, Masc, MediaExacta, ...)                                                          \
    nullptr, R<Ocho, OpNormal, Masc __VA_OPT__(, ) __VA_ARGS__>,                                             \
        R<Ocho, OpResta, Masc __VA_OPT__(, ) __VA_ARGS__>,                                                   \
        R<Ocho, OpMedia, Masc __VA_OPT__(, ) __VA_ARGS__>,                                                   \
        R<Ocho, MediaExacta, Masc __VA_OPT__(, ) __VA_ARGS__>,                                               \
        R<Ocho, OpSuma, Masc __VA_OPT__(, ) __VA_ARGS__>, R<Ocho, OpAlfa, Masc __VA_OPT__(, ) __VA_ARGS__>

} // namespace

// Four blocks of seven, in the order plain, scaled, masked, scaled and masked: masked mode 5 sits
// at 2 x 7 + 5 = 19, which is Mem with OpSuma. Mode 4 averages exactly without a mask but uses the
// same average as mode 3 with one. Null slots have no routine, so an entry must be tested before
// it is called.
const RutinaFila g_RutinasMemoria16[kNumRutinasMemoria] = {
    BLOQUE_MEM(Mem, false, false, OpMediaExacta),
    BLOQUE_MEM(MemEsc, false, false, OpMediaExacta),
    BLOQUE_MEM(Mem, false, true, OpMedia),
    BLOQUE_MEM(MemEsc, false, true, OpMedia),
};

// 8-bit pictures average in both half modes; scaled and masked, half-covered pixels of those modes stay.
const RutinaFila g_RutinasMemoria8[kNumRutinasMemoria] = {
    BLOQUE_MEM(Mem, true, false, OpMedia),
    BLOQUE_MEM(MemEsc, true, false, OpMedia),
    BLOQUE_MEM(Mem, true, true, OpMedia),
    nullptr,
    MemEsc<true, OpNormal, true>,
    MemEsc<true, OpResta, true>,
    MemEsc<true, OpMedia, true, true>,
    MemEsc<true, OpMedia, true, true>,
    MemEsc<true, OpSuma, true>,
    MemEsc<true, OpAlfa, true>,
};

// Has to come after the includes, because the vector types there have a member called N that this
// macro would replace; it is undefined again right after the table.
#define N nullptr
// Blocks here hold eight modes, not seven, with four variants per coding: plain coding, per-pixel
// alpha, 4-bit, then 4-bit with alpha. Masked alpha in mode 5 is block 6, slot 6 x 8 + 5 = 53, RLE
// with OpSumaBajos. The position alone gives an entry its meaning, so dropping or adding one N
// shifts all the routines after it. Mode 0, the mirrored copy, exists only in the first block.
const RutinaFila g_RutinasRLE[kNumRutinasRLE] = {
    // plain coding
    RLE<CodPlana, OpNormal, false, true>,
    RLE<CodPlana, OpNormal, false>,
    RLE<CodPlana, OpResta, false>,
    RLE<CodPlana, OpMedia, false>,
    RLE<CodPlana, OpMedia, false>,
    RLE<CodPlana, OpSuma, false>,
    RLE<CodPlana, OpAlfa, false>,
    RLE<CodPlana, OpTinte, false>,
    // plain, scaled
    N,
    RLEEsc<CodPlana, OpNormal, false>,
    RLEEsc<CodPlana, OpResta, false>,
    RLEEsc<CodPlana, OpMedia, false>,
    RLEEsc<CodPlana, OpMedia, false>,
    RLEEsc<CodPlana, OpSuma, false>,
    RLEEsc<CodPlana, OpAlfa, false>,
    RLEEsc<CodPlana, OpTinte, false>,
    // plain, masked
    N,
    RLE<CodPlana, OpNormal, true>,
    RLE<CodPlana, OpResta, true>,
    RLE<CodPlana, OpMedia, true>,
    RLE<CodPlana, OpMedia, true>,
    RLE<CodPlana, OpSuma, true>,
    RLE<CodPlana, OpAlfa, true>,
    RLE<CodPlana, OpTinte, true>,
    // plain, scaled and masked: half-covered translucent pixels of mode 1 and every half-covered pixel of
    // the half modes stay as they are
    N,
    RLEEsc<CodPlana, OpNormal, true, false, true>,
    RLEEsc<CodPlana, OpResta, true>,
    RLEEsc<CodPlana, OpMedia, true, true, true>,
    RLEEsc<CodPlana, OpMedia, true, true, true>,
    RLEEsc<CodPlana, OpSuma, true>,
    RLEEsc<CodPlana, OpAlfa, true>,
    RLEEsc<CodPlana, OpTinte, true>,
    // per-pixel alpha
    N,
    RLE<CodAlfa, OpPeso, false>,
    RLE<CodAlfa, OpRestaBajos, false>,
    RLE<CodAlfa, OpPeso, false>,
    RLE<CodAlfa, OpPeso, false>,
    RLE<CodAlfa, OpSumaBajos, false>,
    RLE<CodAlfa, OpPeso, false>,
    N,
    // per-pixel alpha, scaled
    N,
    RLEEsc<CodAlfa, OpPeso, false>,
    RLEEsc<CodAlfa, OpRestaBajos, false>,
    RLEEsc<CodAlfa, OpPeso, false>,
    RLEEsc<CodAlfa, OpPeso, false>,
    RLEEsc<CodAlfa, OpSumaBajos, false>,
    RLEEsc<CodAlfa, OpPeso, false>,
    N,
    // per-pixel alpha, masked
    N,
    RLE<CodAlfa, OpPeso, true>,
    RLE<CodAlfa, OpRestaBajos, true>,
    RLE<CodAlfa, OpPeso, true>,
    RLE<CodAlfa, OpPeso, true>,
    RLE<CodAlfa, OpSumaBajos, true>,
    RLE<CodAlfa, OpPeso, true>,
    N,
    // per-pixel alpha, scaled and masked
    N,
    RLEEsc<CodAlfa, OpPeso, true>,
    RLEEsc<CodAlfa, OpRestaBajos, true>,
    RLEEsc<CodAlfa, OpPeso, true>,
    RLEEsc<CodAlfa, OpPeso, true>,
    RLEEsc<CodAlfa, OpSumaBajos, true>,
    RLEEsc<CodAlfa, OpPeso, true>,
    N,
    // 4-bit
    N,
    RLE<Cod4Bits, OpSumaBajos, false>,
    RLE<Cod4Bits, OpSumaBajos, false>,
    RLE<Cod4Bits, OpSumaBajos, false>,
    RLE<Cod4Bits, OpSumaBajos, false>,
    RLE<Cod4Bits, OpSumaBajos, false>,
    RLE<Cod4Bits, OpSumaBajos, false>,
    N,
    // 4-bit, scaled
    N,
    RLEEsc<Cod4Bits, OpSumaBajos, false>,
    RLEEsc<Cod4Bits, OpSumaBajos, false>,
    RLEEsc<Cod4Bits, OpSumaBajos, false>,
    RLEEsc<Cod4Bits, OpSumaBajos, false>,
    RLEEsc<Cod4Bits, OpSumaBajos, false>,
    RLEEsc<Cod4Bits, OpSumaBajos, false>,
    N,
    // 4-bit, masked and 4-bit, scaled and masked: none
    N,
    N,
    N,
    N,
    N,
    N,
    N,
    N,
    N,
    N,
    N,
    N,
    N,
    N,
    N,
    N,
    // 4-bit with alpha: mode 1 only
    N,
    RLE<Cod4BitsAlfa, OpPeso, false>,
    N,
    N,
    N,
    N,
    N,
    N,
    N,
    N,
    N,
    N,
    N,
    N,
    N,
    N,
    N,
    N,
    N,
    N,
    N,
    N,
};
#undef N
