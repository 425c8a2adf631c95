// The AVX-512 rows of the whole-row blends (thirty-two pixels a vector). Everything between the target
// pragmas is built for that instruction set and reached only through FilaAvx512, which the rows call only
// where the processor has it. The blend templates are first included inside that region, so their
// instantiations for this file's lane type share no code with the rest of the program.
#include <cstdint>

#if defined(__SSE2__)

// Each intrinsic carries its own instruction set, so the header stands outside the region.
#include <immintrin.h>

#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx512f,avx512bw"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx512f,avx512bw")
#endif

#include "EngineGrafico/Libreria/Filas/NucleosMezcla.h"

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
    static V Igual(V a, V b) { return _mm512_movm_epi16(_mm512_cmpeq_epi16_mask(a, b)); }
    template <int K> static V Derecha(V a) { return _mm512_srli_epi16(a, K); }
    template <int K> static V Izquierda(V a) { return _mm512_slli_epi16(a, K); }
};

uint32_t FilaMuyAncha(nucleos_mezcla::Formula f, uint16_t* d, const uint8_t* s, uint32_t n, uint32_t w) {
    return nucleos_mezcla::FilaDeFormula<Vec512>(f, d, s, n, w);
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

} // namespace mezclas_simd

#endif
