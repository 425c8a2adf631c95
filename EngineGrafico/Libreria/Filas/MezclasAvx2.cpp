// The AVX2 rows of the whole-row blends, and the choice of instruction level. Everything between the
// target pragmas is built for AVX2 and reached only through FilaAvx2, which the rows call only where the
// processor has it. The blend templates are first included inside that region, so their AVX2
// instantiations (with a lane type of this file alone) share no code with the rest of the program.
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
    static V MultiplicaAlta(V a, V b) { return _mm256_mulhi_epi16(a, b); }
    static V Igual(V a, V b) { return _mm256_cmpeq_epi16(a, b); }
    template <int K> static V Derecha(V a) { return _mm256_srli_epi16(a, K); }
    template <int K> static V DerechaAritmetica(V a) { return _mm256_srai_epi16(a, K); }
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

#include "EngineGrafico/Libreria/Filas/MezclasSimd.h"

namespace mezclas_simd {

namespace {
int s_nivelMaximo = NIVEL_AVX512;
} // namespace

uint32_t FilaAvx2(Formula f, uint16_t* d, const uint8_t* s, uint32_t n, uint32_t w) {
    return FilaAncha(f, d, s, n, w);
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
