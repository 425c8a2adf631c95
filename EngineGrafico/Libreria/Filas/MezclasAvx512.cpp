// The AVX-512 rows: the whole-row blends thirty-two pixels a vector, palette rows looked up with byte
// permutes, and palette run-length rows drawn sixty-four pixels at a time. Everything between the target
// pragmas is built for those instruction sets and reached only through the functions below them, which
// the rows call only where the processor has them. The blend templates are first included inside that
// region, so their instantiations for this file's lane type share no code with the rest of the program.
#include <cstddef>
#include <cstdint>
#include <type_traits>

#if defined(__SSE2__)

// Each intrinsic carries its own instruction set, so the header stands outside the region.
#include <immintrin.h>

#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx512f,avx512bw,avx512vbmi,bmi2"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx512f,avx512bw,avx512vbmi,bmi2")
#endif

#include "EngineGrafico/Libreria/Filas/NucleosMezcla.h"
#include "EngineGrafico/Libreria/Filas/TramoFila.h"

namespace {

struct Vec512 {
    using V = __m512i;
    static constexpr uint32_t N = 32;
    static V Uno(uint16_t v) { return _mm512_set1_epi16(int16_t(v)); }
    static V Carga(const void* p) { return _mm512_loadu_si512(p); }
    static void Guarda(void* p, V v) { _mm512_storeu_si512(p, v); }
    static V Y(V a, V b) { return _mm512_and_si512(a, b); }
    static V O(V a, V b) { return _mm512_or_si512(a, b); }
    static V OX(V a, V b) { return _mm512_xor_si512(a, b); }
    static V Suma(V a, V b) { return _mm512_add_epi16(a, b); }
    static V Resta(V a, V b) { return _mm512_sub_epi16(a, b); }
    static V SumaSat(V a, V b) { return _mm512_adds_epu16(a, b); }
    static V RestaSat(V a, V b) { return _mm512_subs_epu16(a, b); }
    static V Multiplica(V a, V b) { return _mm512_mullo_epi16(a, b); }
    static V MultiplicaAlta(V a, V b) { return _mm512_mulhi_epi16(a, b); }
    static V Igual(V a, V b) { return _mm512_movm_epi16(_mm512_cmpeq_epi16_mask(a, b)); }
    template <int K> static V Derecha(V a) { return _mm512_srli_epi16(a, K); }
    template <int K> static V DerechaAritmetica(V a) { return _mm512_srai_epi16(a, K); }
    template <int K> static V Izquierda(V a) { return _mm512_slli_epi16(a, K); }
};

uint32_t FilaMuyAncha(nucleos_mezcla::Formula f, uint16_t* d, const uint8_t* s, uint32_t n, uint32_t w) {
    return nucleos_mezcla::FilaDeFormula<Vec512>(f, d, s, n, w);
}

// The palette's 256 entries split into 256 low bytes and 256 high bytes, four registers each: each
// register of a plane is the even (or odd) bytes of two 64-byte blocks of the palette.
struct CPlanosPaleta {
    __m512i lo[4], hi[4];
    explicit CPlanosPaleta(const uint16_t* paleta) {
        alignas(64) static constexpr uint8_t kPares[64] = {
            0,  2,  4,   6,   8,   10,  12,  14,  16,  18,  20,  22,  24,  26,  28,  30,
            32, 34, 36,  38,  40,  42,  44,  46,  48,  50,  52,  54,  56,  58,  60,  62,
            64, 66, 68,  70,  72,  74,  76,  78,  80,  82,  84,  86,  88,  90,  92,  94,
            96, 98, 100, 102, 104, 106, 108, 110, 112, 114, 116, 118, 120, 122, 124, 126};
        const __m512i pares = _mm512_load_si512(kPares),
                      impares = _mm512_add_epi8(pares, _mm512_set1_epi8(1));
        for (int k = 0; k < 4; k++) {
            const __m512i a = _mm512_loadu_si512(paleta + 64 * k),
                          b = _mm512_loadu_si512(paleta + 64 * k + 32);
            lo[k] = _mm512_permutex2var_epi8(a, pares, b);
            hi[k] = _mm512_permutex2var_epi8(a, impares, b);
        }
    }
    explicit CPlanosPaleta(const uint8_t* planos) {
        for (int k = 0; k < 4; k++) {
            lo[k] = _mm512_loadu_si512(planos + 64 * k);
            hi[k] = _mm512_loadu_si512(planos + 256 + 64 * k);
        }
    }
    void Guarda(uint8_t* planos) const {
        for (int k = 0; k < 4; k++) {
            _mm512_storeu_si512(planos + 64 * k, lo[k]);
            _mm512_storeu_si512(planos + 256 + 64 * k, hi[k]);
        }
    }
};

// Sixty-four pixels for sixty-four indices: each byte plane looked up in its two 128-entry halves, the
// half picked by the index's top bit, and the planes interleaved back into pixels in order.
void BuscaSesentaYCuatro(const CPlanosPaleta& p, __m512i indices, __m512i& primeros, __m512i& ultimos) {
    // The unpacks below pair bytes within 128-bit lanes: low halves give the first 32 pixels and high
    // halves the last 32 if the indices are first put in that order (pixels 8L.. and 32 + 8L.. in lane L).
    alignas(64) static constexpr uint8_t kOrden[64] = {
        0,  1,  2,  3,  4,  5,  6,  7,  32, 33, 34, 35, 36, 37, 38, 39, 8,  9,  10, 11, 12, 13,
        14, 15, 40, 41, 42, 43, 44, 45, 46, 47, 16, 17, 18, 19, 20, 21, 22, 23, 48, 49, 50, 51,
        52, 53, 54, 55, 24, 25, 26, 27, 28, 29, 30, 31, 56, 57, 58, 59, 60, 61, 62, 63};
    indices = _mm512_maskz_permutexvar_epi8(~__mmask64(0), _mm512_load_si512(kOrden), indices);
    const __mmask64 alto = _mm512_movepi8_mask(indices);
    __m512i lo = _mm512_mask_blend_epi8(alto, _mm512_permutex2var_epi8(p.lo[0], indices, p.lo[1]),
                                        _mm512_permutex2var_epi8(p.lo[2], indices, p.lo[3]));
    __m512i hi = _mm512_mask_blend_epi8(alto, _mm512_permutex2var_epi8(p.hi[0], indices, p.hi[1]),
                                        _mm512_permutex2var_epi8(p.hi[2], indices, p.hi[3]));
    primeros = _mm512_unpacklo_epi8(lo, hi);
    ultimos = _mm512_unpackhi_epi8(lo, hi);
}

void PaletaMuyAncha(uint16_t* d, const uint8_t* indices, uint32_t n, const uint8_t* planosPaleta) {
    const CPlanosPaleta planos(planosPaleta);
    for (uint32_t i = 0; i < n; i += 64) {
        // The last block reads and writes only the pixels left, through masks.
        const uint32_t quedan = n - i;
        const __mmask64 m = quedan >= 64 ? ~__mmask64(0) : (__mmask64(1) << quedan) - 1;
        __m512i a, b;
        BuscaSesentaYCuatro(planos, _mm512_maskz_loadu_epi8(m, indices + i), a, b);
        _mm512_mask_storeu_epi16(d + i, __mmask32(m), a);
        _mm512_mask_storeu_epi16(d + i + 32, __mmask32(m >> 32), b);
    }
}

// The lowest n bits set, n of any size (bzhi itself reads only the low byte of n).
inline uint64_t Primeros(uint32_t n) {
    return n >= 64 ? ~uint64_t(0) : _bzhi_u64(~uint64_t(0), n);
}

// The drawn pixels of one half (thirty-two pixels) of a block: opaque ones (mask mo) as the form O,
// translucent ones (mt) as the formula T, the rest of the destination left as it is.
template <int O, int T> void DibujaMitad(uint16_t* q, __m512i c, __mmask32 mo, __mmask32 mt, uint32_t w) {
    using nucleos_mezcla::Aplica, nucleos_mezcla::Formula;
    if constexpr (O == nucleos_mezcla::VECTOR_COPIA) {
        if (mt) {
            const __m512i dv = _mm512_maskz_loadu_epi16(mt, q);
            c = _mm512_mask_blend_epi16(mt, c, Aplica<Vec512, Formula(T)>(dv, c, w));
        }
        _mm512_mask_storeu_epi16(q, mo | mt, c);
    } else {
        const __mmask32 m = mo | mt;
        if (!m) return;
        const __m512i dv = _mm512_maskz_loadu_epi16(m, q);
        __m512i r = Aplica<Vec512, Formula(O)>(dv, c, w);
        if constexpr (T != O) r = _mm512_mask_blend_epi16(mt, r, Aplica<Vec512, Formula(T)>(dv, c, w));
        _mm512_mask_storeu_epi16(q, m, r);
    }
}

// One run of kind K (n pixels, n <= 255, its indices at p) laid out from pixel x a byte a pixel: its kind
// in `tipos` and its indices in `indices`, with wide stores that run past the run into room the next run
// overwrites. p moves past the run's indices.
template <int K>
inline void DespliegaTramo(uint8_t* indices, uint8_t* tipos, size_t x, const uint8_t*& p, size_t n) {
    const __m512i clase = _mm512_set1_epi8(char(K));
    _mm512_storeu_si512(tipos + x, clase);
    if constexpr (K != 0)
        _mm512_storeu_si512(indices + x, _mm512_maskz_loadu_epi8(_bzhi_u64(~uint64_t(0), n), p));
    if (n > 64) [[unlikely]] {
        for (size_t i = 64; i < n; i += 64) {
            _mm512_storeu_si512(tipos + x + i, clase);
            if constexpr (K != 0)
                _mm512_storeu_si512(indices + x + i,
                                    _mm512_maskz_loadu_epi8(_bzhi_u64(~uint64_t(0), n - i), p + i));
        }
    }
    if constexpr (K != 0) p += n;
}

// `cuenta` pixels of a plain-coded run-length row from column `columna` (inside the row), `fila` the
// row's data, in stretches of up to kTramo pixels, for pictures that keep no blocks of their own. First
// the runs are laid out a pixel a byte, then the stretch is looked up and drawn sixty-four pixels a block,
// the kinds giving each block's opaque and translucent masks. The kinds are unrolled in their cycle
// (transparent, translucent, opaque, translucent), and the drawing is free of per-run branches. Each run's
// length is read where the run before it ends, and only while pixels remain, as the per-pixel walk does.
template <int O, int T>
void TramosMuyAnchos(uint16_t* d, uint32_t cuenta, const uint8_t* fila, uint32_t columna,
                     const CPlanosPaleta& tabla, uint32_t w) {
    // The run holding the first column, its kind and the pixels left in it. Pointer-wide lengths go from
    // their load straight into the addresses.
    int tipo = 0;
    const uint8_t* p = fila;
    size_t n = *p++;
    while (columna >= n) {
        columna -= uint32_t(n);
        if (tipo) p += n;
        tipo = (tipo + 1) & 3;
        n = *p++;
    }
    // A transparent run has no indices: p stays on the next run's length.
    if (tipo) p += columna;
    n -= columna;
    // The next run's length; its indices follow it where it has them.
    auto siguiente = [&] { n = *p++; };
    // A copy of its own, so that the planes stay in registers across the stores to the row.
    const CPlanosPaleta planos = tabla;
    constexpr uint32_t kTramo = 512;
    // Room for the last run, which may start just before kTramo, and for the 64 bytes of a wide store.
    alignas(64) uint8_t indices[kTramo + 256 + 64], tipos[kTramo + 256 + 64];
    for (;;) {
        const uint32_t limite = cuenta < kTramo ? cuenta : kTramo;
        // Lays the runs out from the current one until `limite` pixels are; the pixels laid. tipo is left
        // as the kind of the last run laid.
        const size_t x = [&] {
            size_t x = 0;
            auto paso = [&](auto k) {
                constexpr int K = decltype(k)::value;
                DespliegaTramo<K>(indices, tipos, x, p, n);
                x += n;
                if (x >= limite) {
                    tipo = K;
                    return true;
                }
                siguiente();
                return false;
            };
            using C0 = std::integral_constant<int, 0>;
            using C1 = std::integral_constant<int, 1>;
            using C2 = std::integral_constant<int, 2>;
            using C3 = std::integral_constant<int, 3>;
            switch (tipo) {
            case 0:
                if (paso(C0())) return x;
                [[fallthrough]];
            case 1:
                if (paso(C1())) return x;
                [[fallthrough]];
            case 2:
                if (paso(C2())) return x;
                [[fallthrough]];
            default:
                if (paso(C3())) return x;
            }
            for (;;)
                if (paso(C0()) || paso(C1()) || paso(C2()) || paso(C3())) return x;
        }();
        const uint32_t hechos = x < cuenta ? uint32_t(x) : cuenta;
        for (uint32_t b = 0; b < hechos; b += 64) {
            const __m512i clases = _mm512_loadu_si512(tipos + b);
            const uint64_t dentro = Primeros(hechos - b);
            const uint64_t opacos = _mm512_cmpeq_epi8_mask(clases, _mm512_set1_epi8(2)) & dentro;
            const uint64_t translucidos = _mm512_test_epi8_mask(clases, _mm512_set1_epi8(1)) & dentro;
            if (!(opacos | translucidos)) continue;
            __m512i primeros, ultimos;
            BuscaSesentaYCuatro(planos, _mm512_loadu_si512(indices + b), primeros, ultimos);
            DibujaMitad<O, T>(d + b, primeros, __mmask32(opacos), __mmask32(translucidos), w);
            DibujaMitad<O, T>(d + b + 32, ultimos, __mmask32(opacos >> 32), __mmask32(translucidos >> 32), w);
        }
        d += hechos;
        cuenta -= hechos;
        if (!cuenta) return;
        // The stretch ended on a run's end: the next one starts the next stretch.
        tipo = (tipo + 1) & 3;
        siguiente();
    }
}

// `cuenta` pixels of a plain-coded run-length row from column `columna` (inside the row) through the
// row's blocks of 64 columns and their indices (see CImagenRLE): each block that the count touches is
// looked up and drawn in one go, with no pass over its runs. The first and last blocks are cut to the
// count by their masks; d is where column `columna` goes.
template <int O, int T>
void BloquesMuyAnchos(uint16_t* d, uint32_t cuenta, const CTramoFila* tramos, const uint8_t* indices,
                      uint32_t columna, const CPlanosPaleta& tabla, uint32_t w) {
    const CPlanosPaleta planos = tabla;
    const uint32_t fin = columna + cuenta;
    for (uint32_t b = columna / 64; b * 64 < fin; b++) {
        const CTramoFila& t = tramos[b];
        const uint32_t desde = b * 64;
        const uint64_t dentro = Primeros(fin - desde) & ~Primeros(columna > desde ? columna - desde : 0);
        const uint64_t dibujados = t.dibujados & dentro;
        if (!dibujados) continue;
        const uint64_t translucidos = t.translucidos & dibujados, opacos = dibujados & ~translucidos;
        __m512i primeros, ultimos;
        BuscaSesentaYCuatro(planos, _mm512_load_si512(indices + size_t(b) * 64), primeros, ultimos);
        // The block's first column lies before d in the first block; its masked lanes touch nothing.
        uint16_t* q = reinterpret_cast<uint16_t*>(reinterpret_cast<uintptr_t>(d) +
                                                  (uintptr_t(desde) - uintptr_t(columna)) * 2);
        DibujaMitad<O, T>(q, primeros, __mmask32(opacos), __mmask32(translucidos), w);
        DibujaMitad<O, T>(q + 32, ultimos, __mmask32(opacos >> 32), __mmask32(translucidos >> 32), w);
    }
}

} // namespace

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif

#include "EngineGrafico/Libreria/Filas/MezclasSimd.h"

namespace mezclas_simd {

uint32_t FilaAvx512(Formula f, uint16_t* d, const uint8_t* s, uint32_t n, uint32_t w) {
    return FilaMuyAncha(f, d, s, n, w);
}

namespace {
const uint8_t* Planos(CPaletaFila& paleta) {
    if (!paleta.partida) {
        CPlanosPaleta(paleta.paleta).Guarda(paleta.planos);
        paleta.partida = true;
    }
    return paleta.planos;
}
} // namespace

uint32_t FilaPaleta(uint16_t* d, const uint8_t* indices, uint32_t n, CPaletaFila& paleta) {
    if (GetNivel() < NIVEL_AVX512) return 0;
    PaletaMuyAncha(d, indices, n, Planos(paleta));
    return n;
}

namespace {
template <int O, int T>
void DibujaTramos(uint16_t* d, uint32_t cuenta, const uint8_t* fila, const CTramoFila* tramos,
                  const uint8_t* indices, uint32_t columna, const CPlanosPaleta& planos, uint32_t w) {
    if (tramos && indices)
        BloquesMuyAnchos<O, T>(d, cuenta, tramos, indices, columna, planos, w);
    else
        TramosMuyAnchos<O, T>(d, cuenta, fila, columna, planos, w);
}
} // namespace

bool FilaRLEPaleta(int opaco, int translucido, uint16_t* d, uint32_t cuenta, const uint8_t* fila,
                   const CTramoFila* tramos, const uint8_t* indices, uint32_t columna, CPaletaFila& paleta,
                   uint32_t w) {
    using namespace nucleos_mezcla;
    if (GetNivel() < NIVEL_AVX512) return false;
    // Split here, in registers, unless a lookup of this row has split them already.
    const CPlanosPaleta planos = paleta.partida ? CPlanosPaleta(paleta.planos) : CPlanosPaleta(paleta.paleta);
    if (opaco == VECTOR_COPIA && translucido == MEDIA) {
        DibujaTramos<VECTOR_COPIA, MEDIA>(d, cuenta, fila, tramos, indices, columna, planos, w);
        return true;
    }
    if (opaco != translucido) return false;
    switch (opaco) {
    case SUMA:
        DibujaTramos<SUMA, SUMA>(d, cuenta, fila, tramos, indices, columna, planos, w);
        return true;
    case RESTA:
        DibujaTramos<RESTA, RESTA>(d, cuenta, fila, tramos, indices, columna, planos, w);
        return true;
    case MEDIA:
        DibujaTramos<MEDIA, MEDIA>(d, cuenta, fila, tramos, indices, columna, planos, w);
        return true;
    case MEDIA_EXACTA:
        DibujaTramos<MEDIA_EXACTA, MEDIA_EXACTA>(d, cuenta, fila, tramos, indices, columna, planos, w);
        return true;
    case PESO:
        DibujaTramos<PESO, PESO>(d, cuenta, fila, tramos, indices, columna, planos, w);
        return true;
    default:
        return false;
    }
}

} // namespace mezclas_simd

#endif
