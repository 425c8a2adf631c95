// Eight RGB565 pixels at a time (SSE2, which every x86-64 has) for the additive, subtractive and alpha
// blends of whole rows, bit for bit the per-pixel formulas of Mezclas16.h: each formula works channel by
// channel, so 16-bit lanes hold it without the 32-bit intermediates the scalar form uses.
#pragma once

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#define ZELMAR_MEZCLAS_SIMD 1

namespace mezclas_simd {

// Saturating add; a carry out of blue also sets the lowest green bit, one out of green the lowest red bit.
inline __m128i Suma(__m128i d, __m128i s) {
    const __m128i rojo = _mm_set1_epi16(int16_t(0xf800)), verde = _mm_set1_epi16(0x7e0);
    const __m128i azul = _mm_set1_epi16(0x1f);
    __m128i r = _mm_adds_epu16(_mm_and_si128(d, rojo), _mm_and_si128(s, rojo));
    __m128i g = _mm_add_epi16(_mm_and_si128(d, verde), _mm_and_si128(s, verde));
    __m128i b = _mm_add_epi16(_mm_and_si128(d, azul), _mm_and_si128(s, azul));
    __m128i acarreoG = _mm_cmpeq_epi16(_mm_and_si128(g, _mm_set1_epi16(0x800)), _mm_set1_epi16(0x800));
    __m128i acarreoB = _mm_cmpeq_epi16(_mm_and_si128(b, _mm_set1_epi16(0x20)), _mm_set1_epi16(0x20));
    __m128i v = _mm_or_si128(_mm_and_si128(r, rojo), _mm_or_si128(g, b));
    return _mm_or_si128(v, _mm_or_si128(_mm_and_si128(acarreoG, verde), _mm_and_si128(acarreoB, azul)));
}

// Per-channel d - s, clamped at 0.
inline __m128i Resta(__m128i d, __m128i s) {
    const __m128i rojo = _mm_set1_epi16(int16_t(0xf800)), verde = _mm_set1_epi16(0x7e0);
    const __m128i azul = _mm_set1_epi16(0x1f);
    __m128i r = _mm_subs_epu16(_mm_and_si128(d, rojo), _mm_and_si128(s, rojo));
    __m128i g = _mm_subs_epu16(_mm_and_si128(d, verde), _mm_and_si128(s, verde));
    __m128i b = _mm_subs_epu16(_mm_and_si128(d, azul), _mm_and_si128(s, azul));
    return _mm_or_si128(r, _mm_or_si128(g, b));
}

// (w x s + (32 - w) x d) / 32 per channel, w in 0..32.
inline __m128i Peso(__m128i d, __m128i s, uint32_t w) {
    const __m128i peso = _mm_set1_epi16(int16_t(w)), resto = _mm_set1_epi16(int16_t(32 - w));
    const __m128i cinco = _mm_set1_epi16(0x1f), verde = _mm_set1_epi16(0x7e0);
    auto canal = [&](__m128i a, __m128i b) {
        return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(b, peso), _mm_mullo_epi16(a, resto)), 5);
    };
    __m128i r = canal(_mm_srli_epi16(d, 11), _mm_srli_epi16(s, 11));
    __m128i g = _mm_and_si128(canal(_mm_and_si128(d, verde), _mm_and_si128(s, verde)), verde);
    __m128i b = canal(_mm_and_si128(d, cinco), _mm_and_si128(s, cinco));
    return _mm_or_si128(_mm_slli_epi16(r, 11), _mm_or_si128(g, b));
}

// d[i] = F(d[i], s[i]) for the first n - n % 8 pixels; the number done. The source is read unaligned.
template <class F> inline uint32_t Fila(uint16_t* d, const uint8_t* s, uint32_t n, F&& f) {
    uint32_t i = 0;
    for (; i + 8 <= n; i += 8) {
        __m128i vd = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        __m128i vs = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + size_t(i) * 2));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), f(vd, vs));
    }
    return i;
}

} // namespace mezclas_simd
#endif
