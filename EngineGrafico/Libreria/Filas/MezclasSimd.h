// Whole-row RGB565 blends with vector instructions: SSE2, which every x86-64 has, and AVX2 or AVX-512
// where the processor has them, chosen at run time. All run the formulas of NucleosMezcla.h; the caller
// finishes the last pixels (fewer than a vector) with the per-pixel form. Palette rows are looked up with
// AVX-512 byte permutes where the processor has them, one pixel at a time elsewhere.
#pragma once

#include <cstdint>

#include "EngineGrafico/Libreria/Filas/NucleosMezcla.h"
#include "EngineGrafico/Libreria/Filas/TramoFila.h"

namespace mezclas_simd {

// A row's palette (256 entries), split into byte planes for the permutes the first time a run needs it.
struct CPaletaFila {
    explicit CPaletaFila(const uint16_t* p) : paleta(p) {}
    const uint16_t* paleta;
    bool partida = false;
    alignas(64) uint8_t planos[512];
};

} // namespace mezclas_simd

#if defined(__SSE2__)
#include <emmintrin.h>
#define ZELMAR_MEZCLAS_SIMD 1

namespace mezclas_simd {

using nucleos_mezcla::Formula;

// Eight pixels a vector.
struct Vec128 {
    using V = __m128i;
    static constexpr uint32_t N = 8;
    static V Uno(uint16_t v) { return _mm_set1_epi16(int16_t(v)); }
    static V Carga(const void* p) { return _mm_loadu_si128(static_cast<const __m128i*>(p)); }
    static void Guarda(void* p, V v) { _mm_storeu_si128(static_cast<__m128i*>(p), v); }
    static V Y(V a, V b) { return _mm_and_si128(a, b); }
    static V O(V a, V b) { return _mm_or_si128(a, b); }
    static V OX(V a, V b) { return _mm_xor_si128(a, b); }
    static V Suma(V a, V b) { return _mm_add_epi16(a, b); }
    static V Resta(V a, V b) { return _mm_sub_epi16(a, b); }
    static V SumaSat(V a, V b) { return _mm_adds_epu16(a, b); }
    static V RestaSat(V a, V b) { return _mm_subs_epu16(a, b); }
    static V Multiplica(V a, V b) { return _mm_mullo_epi16(a, b); }
    static V MultiplicaAlta(V a, V b) { return _mm_mulhi_epi16(a, b); }
    static V Igual(V a, V b) { return _mm_cmpeq_epi16(a, b); }
    template <int K> static V Derecha(V a) { return _mm_srli_epi16(a, K); }
    template <int K> static V DerechaAritmetica(V a) { return _mm_srai_epi16(a, K); }
    template <int K> static V Izquierda(V a) { return _mm_slli_epi16(a, K); }
};

// The AVX2 rows (sixteen pixels a vector) and the AVX-512 rows (thirty-two), each built apart for its
// instruction set; the number of pixels done.
uint32_t FilaAvx2(Formula f, uint16_t* d, const uint8_t* s, uint32_t n, uint32_t w);
uint32_t FilaAvx512(Formula f, uint16_t* d, const uint8_t* s, uint32_t n, uint32_t w);

// The widest instructions the rows use: what the processor has, or less if a test asked for less.
enum { NIVEL_SSE2, NIVEL_AVX2, NIVEL_AVX512 };
int GetNivelProcesador();
int GetNivel();
// For tests: the rows use no instructions past `nivel` (NIVEL_AVX512 lifts the limit).
void LimitaNivel(int nivel);

// d[i] = F(d[i], s[i]) (w the weight of PESO) over all but the last n % 8 pixels at most; the number done.
template <Formula F> inline uint32_t Fila(uint16_t* d, const uint8_t* s, uint32_t n, uint32_t w = 0) {
    const int nivel = GetNivel();
    uint32_t i = nivel >= NIVEL_AVX512 ? FilaAvx512(F, d, s, n, w) : 0;
    if (nivel >= NIVEL_AVX2) i += FilaAvx2(F, d + i, s + size_t(i) * 2, n - i, w);
    return i + nucleos_mezcla::Fila<Vec128, F>(d + i, s + size_t(i) * 2, n - i, w);
}

// d[i] = paleta[indices[i]] for all n where the processor has AVX-512 byte permutes; the number done, 0
// elsewhere.
uint32_t FilaPaleta(uint16_t* d, const uint8_t* indices, uint32_t n, CPaletaFila& paleta);

// `cuenta` pixels of a plain-coded run-length row from its column `columna`, where the processor has
// AVX-512: fila is the row's data, tramos its blocks of 64 columns and indices theirs, 64-byte aligned
// (see CImagenRLE), or null to walk the runs one after another; opaque pixels go as `opaco` and translucent
// ones as `translucido` (a Formula or VECTOR_COPIA, w the weight of PESO). The count must lie inside the row.
// False, and nothing drawn, where the processor lacks it or the pair has no form.
bool FilaRLEPaleta(int opaco, int translucido, uint16_t* d, uint32_t cuenta, const uint8_t* fila,
                   const CTramoFila* tramos, const uint8_t* indices, uint32_t columna, CPaletaFila& paleta,
                   uint32_t w);

} // namespace mezclas_simd
#endif
