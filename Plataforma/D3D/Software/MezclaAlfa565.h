// Source-alpha blending of texels over an RGB565 row, eight pixels at a time (SSE2, which every x86-64
// has). A texel comes in pre-multiplied, as one 64-bit entry of four 16-bit lanes: 255 - a, then
// b x a + 127, g x a + 127, r x a + 127. Each channel is then round((s a + d (255 - a)) / 255) of the
// target's channel widened to 8 bits, the same value the scalar blend gives: every lane stays below
// 65536, and ((x + 127) x 0x8081) >> 23 is that rounding for all x up to 255 x 255.
#pragma once

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace d3d {

// The entry of a texel 0xAARRGGBB.
inline uint64_t EntradaMezclaAlfa(uint32_t t) {
    const uint64_t a = t >> 24;
    auto canal = [&](int k) { return ((t >> (8 * k)) & 255) * a + 127; };
    return (255 - a) | canal(0) << 16 | canal(1) << 32 | canal(2) << 48;
}

// Blends the texels whose entries `entrada(k)` points to over d[0..n); the number of pixels done (a multiple
// of eight; the caller does the rest).
template <class Entrada> inline int64_t MezclaAlfa565(uint8_t* d, int64_t n, Entrada&& entrada) {
    int64_t k = 0;
#if defined(__SSE2__)
    const __m128i cinco = _mm_set1_epi16(31), seis = _mm_set1_epi16(63);
    const __m128i x21 = _mm_set1_epi16(0x21), x41 = _mm_set1_epi16(0x41);
    const __m128i x8081 = _mm_set1_epi16(int16_t(0x8081));
    const __m128i rojo = _mm_set1_epi16(int16_t(0xF800)), verde = _mm_set1_epi16(0x7E0);
    // Straight from the table into the vector's halves, without a pass through general registers.
    auto par = [&](int64_t i) {
        const __m128d bajo = _mm_castsi128_pd(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(entrada(i))));
        return _mm_castpd_si128(_mm_loadh_pd(bajo, reinterpret_cast<const double*>(entrada(i + 1))));
    };
    for (; k + 8 <= n; k += 8) {
        // Four pairs of entries into one vector per lane kind.
        const __m128i v01 = par(k), v23 = par(k + 2), v45 = par(k + 4), v67 = par(k + 6);
        const __m128i t0 = _mm_unpacklo_epi16(v01, v23), t1 = _mm_unpackhi_epi16(v01, v23);
        const __m128i t2 = _mm_unpacklo_epi16(v45, v67), t3 = _mm_unpackhi_epi16(v45, v67);
        const __m128i u0 = _mm_unpacklo_epi16(t0, t1), u1 = _mm_unpackhi_epi16(t0, t1);
        const __m128i u2 = _mm_unpacklo_epi16(t2, t3), u3 = _mm_unpackhi_epi16(t2, t3);
        const __m128i ia = _mm_unpacklo_epi64(u0, u2), sb = _mm_unpackhi_epi64(u0, u2);
        const __m128i sg = _mm_unpacklo_epi64(u1, u3), sr = _mm_unpackhi_epi64(u1, u3);
        __m128i* p = reinterpret_cast<__m128i*>(d + k * 2);
        const __m128i t = _mm_loadu_si128(p);
        // The target widened as R5G6B5 decodes: (v << 3) | (v >> 2) is (v x 0x21) >> 2, and so on.
        const __m128i b8 = _mm_srli_epi16(_mm_mullo_epi16(_mm_and_si128(t, cinco), x21), 2);
        const __m128i g8 = _mm_srli_epi16(_mm_mullo_epi16(_mm_and_si128(_mm_srli_epi16(t, 5), seis), x41), 4);
        const __m128i r8 = _mm_srli_epi16(_mm_mullo_epi16(_mm_srli_epi16(t, 11), x21), 2);
        // (x + 127) x 0x8081 >> 16; the channel is that >> 7, and only its top 5 or 6 bits are kept.
        const __m128i b = _mm_mulhi_epu16(_mm_add_epi16(sb, _mm_mullo_epi16(b8, ia)), x8081);
        const __m128i g = _mm_mulhi_epu16(_mm_add_epi16(sg, _mm_mullo_epi16(g8, ia)), x8081);
        const __m128i r = _mm_mulhi_epu16(_mm_add_epi16(sr, _mm_mullo_epi16(r8, ia)), x8081);
        const __m128i v =
            _mm_or_si128(_mm_and_si128(_mm_slli_epi16(r, 1), rojo),
                         _mm_or_si128(_mm_and_si128(_mm_srli_epi16(g, 4), verde), _mm_srli_epi16(b, 10)));
        _mm_storeu_si128(p, v);
    }
#else
    (void)d, (void)n, (void)entrada;
#endif
    return k;
}

} // namespace d3d
