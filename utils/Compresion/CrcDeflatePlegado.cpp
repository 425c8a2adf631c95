// CRC-32 by carry-less multiply: four 128-bit lanes folded 64 bytes at a time, folded into one,
// then reduced to 32 bits (Barrett). Built for CPUs with PCLMULQDQ and SSE4.1 and called only
// where the CPU reports them.
#include "utils/Compresion/CrcDeflate.h"

#include <cpuid.h>
#include <immintrin.h>

namespace {

// x^k mod P for the fold distances, bit-reflected and shifted as the reflected form needs: the
// pair for 512 bits (four lanes), for 128 bits (one lane), the 64-to-32-bit fold, and the
// polynomial with its Barrett quotient.
constexpr long long kPliegue4Bajo = 0x154442bd4, kPliegue4Alto = 0x1c6e41596;
constexpr long long kPliegue1Bajo = 0x1751997d0, kPliegue1Alto = 0x0ccaa009e;
constexpr long long kPliegue64 = 0x163cd6124;
constexpr long long kPolinomio = 0x1db710641, kCociente = 0x1f7011641;

#define CRC_OBJETIVO __attribute__((target("pclmul,sse4.1")))

CRC_OBJETIVO inline __m128i Pliega(__m128i x, __m128i k) {
    return _mm_xor_si128(_mm_clmulepi64_si128(x, k, 0x00), _mm_clmulepi64_si128(x, k, 0x11));
}

CRC_OBJETIVO inline __m128i Carga(const uint8_t* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

// The folded register state over n bytes (n >= 64, a multiple of 16) from the raw register c.
CRC_OBJETIVO uint32_t PliegaBloques(uint32_t c, const uint8_t* p, size_t n) {
    __m128i x0 = _mm_xor_si128(Carga(p), _mm_cvtsi32_si128(int(c)));
    __m128i x1 = Carga(p + 16), x2 = Carga(p + 32), x3 = Carga(p + 48);
    p += 64;
    n -= 64;
    const __m128i k4 = _mm_set_epi64x(kPliegue4Alto, kPliegue4Bajo);
    while (n >= 64) {
        x0 = _mm_xor_si128(Pliega(x0, k4), Carga(p));
        x1 = _mm_xor_si128(Pliega(x1, k4), Carga(p + 16));
        x2 = _mm_xor_si128(Pliega(x2, k4), Carga(p + 32));
        x3 = _mm_xor_si128(Pliega(x3, k4), Carga(p + 48));
        p += 64;
        n -= 64;
    }
    const __m128i k1 = _mm_set_epi64x(kPliegue1Alto, kPliegue1Bajo);
    __m128i x = _mm_xor_si128(Pliega(x0, k1), x1);
    x = _mm_xor_si128(Pliega(x, k1), x2);
    x = _mm_xor_si128(Pliega(x, k1), x3);
    while (n >= 16) {
        x = _mm_xor_si128(Pliega(x, k1), Carga(p));
        p += 16;
        n -= 16;
    }
    // 128 to 64 bits (appending the 32 zero bits the reflected form owes), 64 to 32, then Barrett.
    const __m128i mascara32 = _mm_set_epi32(0, 0, 0, -1);
    x = _mm_xor_si128(_mm_clmulepi64_si128(k1, x, 0x01), _mm_srli_si128(x, 8));
    x = _mm_xor_si128(_mm_clmulepi64_si128(_mm_and_si128(x, mascara32), _mm_cvtsi64_si128(kPliegue64), 0x00),
                      _mm_srli_si128(x, 4));
    const __m128i pu = _mm_set_epi64x(kCociente, kPolinomio);
    __m128i t = _mm_and_si128(_mm_clmulepi64_si128(_mm_and_si128(x, mascara32), pu, 0x10), mascara32);
    t = _mm_clmulepi64_si128(t, pu, 0x00);
    return uint32_t(_mm_extract_epi32(_mm_xor_si128(x, t), 1));
}

} // namespace

namespace crc_deflate {

bool HayCrcPlegado() {
    unsigned a, b, c, d;
    if (!__get_cpuid(1, &a, &b, &c, &d)) return false;
    return (c & bit_PCLMUL) && (c & bit_SSE4_1);
}

uint32_t Plegado(uint32_t crc, const void* datos, size_t n) {
    const uint8_t* p = static_cast<const uint8_t*>(datos);
    if (n < 64) return PorTablas16(crc, p, n);
    size_t plegados = n & ~size_t(15);
    uint32_t c = PliegaBloques(~crc, p, plegados);
    return PorTablas16(~c, p + plegados, n - plegados);
}

} // namespace crc_deflate
