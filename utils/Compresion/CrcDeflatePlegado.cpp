// CRC-32 by carry-less multiply: four 128-bit lanes folded 64 bytes at a time (or four 512-bit
// lanes 256 bytes at a time where the CPU has the wide form), folded into one, then reduced to 32
// bits (Barrett). Each form is built for the instructions it needs and called only where the CPU
// reports them.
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
// The same for the wide lanes: 2048 bits (four 512-bit lanes), 512 bits (one), and the 384, 256
// and 128 bits that bring each quarter of a 512-bit lane onto the last.
constexpr long long kPliegue16Bajo = 0x11542778a, kPliegue16Alto = 0x1322d1430;
constexpr long long kPliegue384Bajo = 0x3db1ecdc, kPliegue384Alto = 0x174359406;
constexpr long long kPliegue256Bajo = 0xf1da05aa, kPliegue256Alto = 0x15a546366;

#define CRC_OBJETIVO __attribute__((target("pclmul,sse4.1")))
#define CRC_OBJETIVO_ANCHO __attribute__((target("pclmul,sse4.1,avx512f,vpclmulqdq")))

CRC_OBJETIVO inline __m128i Pliega(__m128i x, __m128i k) {
    return _mm_xor_si128(_mm_clmulepi64_si128(x, k, 0x00), _mm_clmulepi64_si128(x, k, 0x11));
}

CRC_OBJETIVO inline __m128i Carga(const uint8_t* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

// Folds 16 bytes at a time on from the 128-bit state x, then reduces it to the raw register.
CRC_OBJETIVO uint32_t Termina(__m128i x, const uint8_t* p, size_t n) {
    const __m128i k1 = _mm_set_epi64x(kPliegue1Alto, kPliegue1Bajo);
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

// The raw register after n bytes (n >= 64, a multiple of 16) from the raw register c.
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
    return Termina(x, p, n);
}

CRC_OBJETIVO_ANCHO inline __m512i PliegaAncho(__m512i x, __m512i k, __m512i datos) {
    return _mm512_ternarylogic_epi64(_mm512_clmulepi64_epi128(x, k, 0x00), _mm512_clmulepi64_epi128(x, k, 0x11),
                                     datos, 0x96);
}

CRC_OBJETIVO_ANCHO inline __m512i Constantes(long long bajo, long long alto) {
    return _mm512_set_epi64(alto, bajo, alto, bajo, alto, bajo, alto, bajo);
}

template <int k> CRC_OBJETIVO_ANCHO inline __m128i Cuarto(__m512i x) {
    alignas(64) __m128i cuartos[4];
    _mm512_store_si512(cuartos, x);
    return cuartos[k];
}

// As PliegaBloques, 256 bytes a step (n >= 256, a multiple of 16).
CRC_OBJETIVO_ANCHO uint32_t PliegaBloquesAnchos(uint32_t c, const uint8_t* p, size_t n) {
    __m512i x0 = _mm512_xor_si512(_mm512_loadu_si512(p), _mm512_zextsi128_si512(_mm_cvtsi32_si128(int(c))));
    __m512i x1 = _mm512_loadu_si512(p + 64), x2 = _mm512_loadu_si512(p + 128), x3 = _mm512_loadu_si512(p + 192);
    p += 256;
    n -= 256;
    const __m512i k16 = Constantes(kPliegue16Bajo, kPliegue16Alto);
    while (n >= 256) {
        x0 = PliegaAncho(x0, k16, _mm512_loadu_si512(p));
        x1 = PliegaAncho(x1, k16, _mm512_loadu_si512(p + 64));
        x2 = PliegaAncho(x2, k16, _mm512_loadu_si512(p + 128));
        x3 = PliegaAncho(x3, k16, _mm512_loadu_si512(p + 192));
        p += 256;
        n -= 256;
    }
    const __m512i k4 = Constantes(kPliegue4Bajo, kPliegue4Alto);
    __m512i x = PliegaAncho(x0, k4, x1);
    x = PliegaAncho(x, k4, x2);
    x = PliegaAncho(x, k4, x3);
    while (n >= 64) {
        x = PliegaAncho(x, k4, _mm512_loadu_si512(p));
        p += 64;
        n -= 64;
    }
    // The four quarters onto the last, each from its distance.
    __m128i r = Cuarto<3>(x);
    r = _mm_xor_si128(r, Pliega(Cuarto<0>(x), _mm_set_epi64x(kPliegue384Alto, kPliegue384Bajo)));
    r = _mm_xor_si128(r, Pliega(Cuarto<1>(x), _mm_set_epi64x(kPliegue256Alto, kPliegue256Bajo)));
    r = _mm_xor_si128(r, Pliega(Cuarto<2>(x), _mm_set_epi64x(kPliegue1Alto, kPliegue1Bajo)));
    return Termina(r, p, n);
}

} // namespace

namespace crc_deflate {

bool HayCrcPlegado() {
    unsigned a, b, c, d;
    if (!__get_cpuid(1, &a, &b, &c, &d)) return false;
    return (c & bit_PCLMUL) && (c & bit_SSE4_1);
}

bool HayCrcPlegadoAncho() {
    __builtin_cpu_init();
    return HayCrcPlegado() && __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("vpclmulqdq");
}

uint32_t Plegado(uint32_t crc, const void* datos, size_t n) {
    const uint8_t* p = static_cast<const uint8_t*>(datos);
    if (n < 64) return PorTablas16(crc, p, n);
    size_t plegados = n & ~size_t(15);
    uint32_t c = PliegaBloques(~crc, p, plegados);
    return PorTablas16(~c, p + plegados, n - plegados);
}

uint32_t PlegadoAncho(uint32_t crc, const void* datos, size_t n) {
    const uint8_t* p = static_cast<const uint8_t*>(datos);
    if (n < 256) return Plegado(crc, p, n);
    size_t plegados = n & ~size_t(15);
    uint32_t c = PliegaBloquesAnchos(~crc, p, plegados);
    return PorTablas16(~c, p + plegados, n - plegados);
}

} // namespace crc_deflate
