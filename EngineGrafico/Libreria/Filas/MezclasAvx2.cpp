// The AVX2 rows of the whole-row blends, and where the processor has it, the table lookup of palette
// rows with AVX-512 byte permutes. Everything between the target pragmas is built for those instruction
// sets and reached only through FilaAvx2 and PaletaAvx512, which the rows call only where the processor
// has them. The blend templates
// are first included inside that region, so their AVX2 instantiations (with a lane type of this file
// alone) share no code with the rest of the program.
#include <cstdint>

#if defined(__SSE2__)

// Each intrinsic carries its own instruction set, so the header stands outside the regions.
#include <immintrin.h>

#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2")
#endif

#include "EngineGrafico/Libreria/Filas/NucleosMezcla.h"

namespace {

// Sixteen pixels a vector.
struct Vec256 {
    using V = __m256i;
    static constexpr uint32_t N = 16;
    static V Uno(uint16_t v) { return _mm256_set1_epi16(int16_t(v)); }
    static V Carga(const void* p) { return _mm256_loadu_si256(static_cast<const __m256i*>(p)); }
    static void Guarda(void* p, V v) { _mm256_storeu_si256(static_cast<__m256i*>(p), v); }
    static V Y(V a, V b) { return _mm256_and_si256(a, b); }
    static V O(V a, V b) { return _mm256_or_si256(a, b); }
    static V OX(V a, V b) { return _mm256_xor_si256(a, b); }
    static V Suma(V a, V b) { return _mm256_add_epi16(a, b); }
    static V Resta(V a, V b) { return _mm256_sub_epi16(a, b); }
    static V SumaSat(V a, V b) { return _mm256_adds_epu16(a, b); }
    static V RestaSat(V a, V b) { return _mm256_subs_epu16(a, b); }
    static V Multiplica(V a, V b) { return _mm256_mullo_epi16(a, b); }
    static V Igual(V a, V b) { return _mm256_cmpeq_epi16(a, b); }
    template <int K> static V Derecha(V a) { return _mm256_srli_epi16(a, K); }
    template <int K> static V Izquierda(V a) { return _mm256_slli_epi16(a, K); }
};

uint32_t FilaAncha(nucleos_mezcla::Formula f, uint16_t* d, const uint8_t* s, uint32_t n, uint32_t w) {
    return nucleos_mezcla::FilaDeFormula<Vec256>(f, d, s, n, w);
}

} // namespace

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif

#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx512f,avx512bw,avx512vbmi"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx512f,avx512bw,avx512vbmi")
#endif

namespace {

// The palette's 256 entries split into 256 low bytes and 256 high bytes: each 64-byte block of planes
// is the even (or odd) bytes of two 64-byte blocks of the palette.
void PartePlanos(const uint16_t* paleta, uint8_t* planos) {
    __m512i pares, impares;
    alignas(64) uint8_t orden[64];
    for (int j = 0; j < 64; j++)
        orden[j] = uint8_t(2 * j);
    pares = _mm512_load_si512(orden);
    impares = _mm512_add_epi8(pares, _mm512_set1_epi8(1));
    for (int k = 0; k < 4; k++) {
        __m512i a = _mm512_loadu_si512(paleta + 64 * k), b = _mm512_loadu_si512(paleta + 64 * k + 32);
        _mm512_storeu_si512(planos + 64 * k, _mm512_permutex2var_epi8(a, pares, b));
        _mm512_storeu_si512(planos + 256 + 64 * k, _mm512_permutex2var_epi8(a, impares, b));
    }
}

struct CPlanosPaleta {
    __m512i lo[4], hi[4];
    explicit CPlanosPaleta(const uint8_t* planos) {
        for (int k = 0; k < 4; k++) {
            lo[k] = _mm512_loadu_si512(planos + 64 * k);
            hi[k] = _mm512_loadu_si512(planos + 256 + 64 * k);
        }
    }
};

// Sixty-four pixels for sixty-four indices: each byte plane looked up in its two 128-entry halves, the
// half picked by the index's top bit, and the planes interleaved back into pixels in order.
void BuscaSesentaYCuatro(const CPlanosPaleta& p, __m512i indices, __m512i& primeros, __m512i& ultimos) {
    const __mmask64 alto = _mm512_movepi8_mask(indices);
    __m512i lo = _mm512_mask_blend_epi8(alto, _mm512_permutex2var_epi8(p.lo[0], indices, p.lo[1]),
                                        _mm512_permutex2var_epi8(p.lo[2], indices, p.lo[3]));
    __m512i hi = _mm512_mask_blend_epi8(alto, _mm512_permutex2var_epi8(p.hi[0], indices, p.hi[1]),
                                        _mm512_permutex2var_epi8(p.hi[2], indices, p.hi[3]));
    // The unpacks work within 128-bit lanes: x0 holds pixels 0-7, 16-23, 32-39, 48-55 and x1 the rest.
    __m512i x0 = _mm512_unpacklo_epi8(lo, hi), x1 = _mm512_unpackhi_epi8(lo, hi);
    primeros = _mm512_permutex2var_epi64(x0, _mm512_set_epi64(11, 10, 3, 2, 9, 8, 1, 0), x1);
    ultimos = _mm512_permutex2var_epi64(x0, _mm512_set_epi64(15, 14, 7, 6, 13, 12, 5, 4), x1);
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

} // namespace

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif

#include "EngineGrafico/Libreria/Filas/MezclasSimd.h"

namespace mezclas_simd {

namespace {
int s_nivelMaximo = NIVEL_AVX512;
} // namespace

uint32_t FilaAvx2(Formula f, uint16_t* d, const uint8_t* s, uint32_t n, uint32_t w) {
    return FilaAncha(f, d, s, n, w);
}

uint32_t FilaPaleta(uint16_t* d, const uint8_t* indices, uint32_t n, CPaletaFila& paleta) {
    if (GetNivel() < NIVEL_AVX512) return 0;
    if (!paleta.partida) {
        PartePlanos(paleta.paleta, paleta.planos);
        paleta.partida = true;
    }
    PaletaMuyAncha(d, indices, n, paleta.planos);
    return n;
}

int GetNivelProcesador() {
    // Asked inside a function: the processor's feature table is filled before the first answer.
    static const int nivel = [] {
        __builtin_cpu_init();
        if (!__builtin_cpu_supports("avx2")) return NIVEL_SSE2;
        if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
            __builtin_cpu_supports("avx512vbmi"))
            return NIVEL_AVX512;
        return NIVEL_AVX2;
    }();
    return nivel;
}

int GetNivel() {
    return GetNivelProcesador() < s_nivelMaximo ? GetNivelProcesador() : s_nivelMaximo;
}

void LimitaNivel(int nivel) {
    s_nivelMaximo = nivel;
}

} // namespace mezclas_simd

#endif
