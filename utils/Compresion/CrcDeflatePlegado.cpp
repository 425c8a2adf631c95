// CRC-32 by carry-less multiply: four 128-bit lanes folded 64 bytes at a time (or four 512-bit
// lanes 256 bytes at a time where the CPU has the wide form), folded into one, then reduced to 32
// bits (Barrett). Each form is built for the instructions it needs and called only where the CPU
// reports them, and each has a copying twin that stores every block from the register it folds.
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
// 1536 and 1024 bits: the first and second of four 512-bit lanes onto the last.
constexpr long long kPliegue12Bajo = 0x1821d8bc0, kPliegue12Alto = 0x12e958ac4;
constexpr long long kPliegue8Bajo = 0x1e88ef372, kPliegue8Alto = 0x14a7fe880;

#define CRC_OBJETIVO __attribute__((target("pclmul,sse4.1")))
#define CRC_OBJETIVO_ANCHO __attribute__((target("pclmul,sse4.1,avx512f,vpclmulqdq")))

CRC_OBJETIVO inline __m128i Pliega(__m128i x, __m128i k) {
    return _mm_xor_si128(_mm_clmulepi64_si128(x, k, 0x00), _mm_clmulepi64_si128(x, k, 0x11));
}

// Loads the 16 bytes at p + i and, when copying, stores them at d + i from the same register.
template <bool kCopia> CRC_OBJETIVO inline __m128i Toma(const uint8_t* p, uint8_t* d, ptrdiff_t i) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
    if constexpr (kCopia) _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), v);
    return v;
}

template <bool kCopia> CRC_OBJETIVO_ANCHO inline __m512i TomaAncho(const uint8_t* p, uint8_t* d, size_t i) {
    const __m512i v = _mm512_loadu_si512(p + i);
    if constexpr (kCopia) _mm512_storeu_si512(d + i, v);
    return v;
}

// Folds the n bytes at p on from the 128-bit state x, which stands for the 16 bytes before p: 16
// at a time, then a last partial block as the 16 bytes ending where the data ends (the state's
// leading bytes folded across 128 bits, the rest shifted down beside the new bytes). Then reduces
// the state to the raw register.
template <bool kCopia> CRC_OBJETIVO uint32_t Termina(__m128i x, const uint8_t* p, uint8_t* d, size_t n) {
    const __m128i k1 = _mm_set_epi64x(kPliegue1Alto, kPliegue1Bajo);
    size_t i = 0;
    for (; i + 16 <= n; i += 16)
        x = _mm_xor_si128(Pliega(x, k1), Toma<kCopia>(p, d, ptrdiff_t(i)));
    if (const int r = int(n - i)) {
        const __m128i ultimos = Toma<kCopia>(p, d, ptrdiff_t(n) - 16); // rewrites 16 - r bytes already copied
        const __m128i desplazado = _mm_add_epi8(
            _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15), _mm_set1_epi8(char(r)));
        const __m128i nuevos = _mm_cmpgt_epi8(desplazado, _mm_set1_epi8(15));
        const __m128i cabeza = _mm_shuffle_epi8(x, _mm_sub_epi8(desplazado, _mm_set1_epi8(16)));
        const __m128i resto =
            _mm_blendv_epi8(_mm_shuffle_epi8(x, _mm_or_si128(desplazado, nuevos)), ultimos, nuevos);
        x = _mm_xor_si128(Pliega(cabeza, k1), resto);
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

// The raw register after n bytes (n >= 16) from the raw register c.
template <bool kCopia>
CRC_OBJETIVO uint32_t PliegaBloques(uint32_t c, const uint8_t* p, uint8_t* d, size_t n) {
    if (n < 64)
        return Termina<kCopia>(_mm_xor_si128(Toma<kCopia>(p, d, 0), _mm_cvtsi32_si128(int(c))), p + 16,
                               kCopia ? d + 16 : d, n - 16);
    __m128i x0 = _mm_xor_si128(Toma<kCopia>(p, d, 0), _mm_cvtsi32_si128(int(c)));
    __m128i x1 = Toma<kCopia>(p, d, 16), x2 = Toma<kCopia>(p, d, 32), x3 = Toma<kCopia>(p, d, 48);
    size_t i = 64;
    const __m128i k4 = _mm_set_epi64x(kPliegue4Alto, kPliegue4Bajo);
    for (; i + 64 <= n; i += 64) {
        x0 = _mm_xor_si128(Pliega(x0, k4), Toma<kCopia>(p, d, i));
        x1 = _mm_xor_si128(Pliega(x1, k4), Toma<kCopia>(p, d, i + 16));
        x2 = _mm_xor_si128(Pliega(x2, k4), Toma<kCopia>(p, d, i + 32));
        x3 = _mm_xor_si128(Pliega(x3, k4), Toma<kCopia>(p, d, i + 48));
    }
    const __m128i k1 = _mm_set_epi64x(kPliegue1Alto, kPliegue1Bajo);
    __m128i x = _mm_xor_si128(Pliega(x0, k1), x1);
    x = _mm_xor_si128(Pliega(x, k1), x2);
    x = _mm_xor_si128(Pliega(x, k1), x3);
    return Termina<kCopia>(x, p + i, kCopia ? d + i : d, n - i);
}

CRC_OBJETIVO_ANCHO inline __m512i PliegaAncho(__m512i x, __m512i k, __m512i datos) {
    return _mm512_ternarylogic_epi64(_mm512_clmulepi64_epi128(x, k, 0x00),
                                     _mm512_clmulepi64_epi128(x, k, 0x11), datos, 0x96);
}

CRC_OBJETIVO_ANCHO inline __m512i Constantes(long long bajo, long long alto) {
    return _mm512_set_epi64(alto, bajo, alto, bajo, alto, bajo, alto, bajo);
}

template <int k> CRC_OBJETIVO_ANCHO inline __m128i Cuarto(__m512i x) {
    // The zero-masked form, since this compiler's plain one reads an undefined register.
    return _mm512_maskz_extracti32x4_epi32(0xF, x, k);
}

// As PliegaBloques, 256 bytes a step (n >= 256).
template <bool kCopia>
CRC_OBJETIVO_ANCHO uint32_t PliegaBloquesAnchos(uint32_t c, const uint8_t* p, uint8_t* d, size_t n) {
    __m512i x0 =
        _mm512_xor_si512(TomaAncho<kCopia>(p, d, 0), _mm512_zextsi128_si512(_mm_cvtsi32_si128(int(c))));
    __m512i x1 = TomaAncho<kCopia>(p, d, 64), x2 = TomaAncho<kCopia>(p, d, 128),
            x3 = TomaAncho<kCopia>(p, d, 192);
    size_t i = 256;
    const __m512i k16 = Constantes(kPliegue16Bajo, kPliegue16Alto);
    for (; i + 256 <= n; i += 256) {
        x0 = PliegaAncho(x0, k16, TomaAncho<kCopia>(p, d, i));
        x1 = PliegaAncho(x1, k16, TomaAncho<kCopia>(p, d, i + 64));
        x2 = PliegaAncho(x2, k16, TomaAncho<kCopia>(p, d, i + 128));
        x3 = PliegaAncho(x3, k16, TomaAncho<kCopia>(p, d, i + 192));
    }
    // The four lanes onto the last, each from its distance at once rather than one after another,
    // since every copy pays this chain of carry-less multiplies once.
    const __m512i k4 = Constantes(kPliegue4Bajo, kPliegue4Alto);
    const __m512i medio = PliegaAncho(x1, Constantes(kPliegue8Bajo, kPliegue8Alto), x3);
    __m512i x = PliegaAncho(x0, Constantes(kPliegue12Bajo, kPliegue12Alto), medio);
    x = PliegaAncho(x2, k4, x);
    for (; i + 64 <= n; i += 64)
        x = PliegaAncho(x, k4, TomaAncho<kCopia>(p, d, i));
    // The four quarters onto the last, each from its distance.
    __m128i r = Cuarto<3>(x);
    r = _mm_xor_si128(r, Pliega(Cuarto<0>(x), _mm_set_epi64x(kPliegue384Alto, kPliegue384Bajo)));
    r = _mm_xor_si128(r, Pliega(Cuarto<1>(x), _mm_set_epi64x(kPliegue256Alto, kPliegue256Bajo)));
    r = _mm_xor_si128(r, Pliega(Cuarto<2>(x), _mm_set_epi64x(kPliegue1Alto, kPliegue1Bajo)));
    return Termina<kCopia>(r, p + i, kCopia ? d + i : d, n - i);
}

// A whole form: the fold where there are at least kMinimo bytes, else the narrower form.
template <bool kCopia, size_t kMinimo, uint32_t (*kPliegue)(uint32_t, const uint8_t*, uint8_t*, size_t),
          uint32_t (*kCorta)(uint32_t, uint8_t*, const uint8_t*, size_t)>
uint32_t Forma(uint32_t crc, uint8_t* d, const uint8_t* p, size_t n) {
    if (n < kMinimo) return kCorta(crc, d, p, n);
    return ~kPliegue(~crc, p, d, n);
}

template <bool kCopia> uint32_t Tablas(uint32_t crc, uint8_t* d, const uint8_t* p, size_t n) {
    if constexpr (kCopia) return crc_deflate::CopiaPorTablas16(crc, d, p, n);
    return crc_deflate::PorTablas16(crc, p, n);
}

template <bool kCopia> constexpr auto kPlegado = Forma<kCopia, 16, PliegaBloques<kCopia>, Tablas<kCopia>>;
template <bool kCopia>
constexpr auto kPlegadoAncho = Forma<kCopia, 256, PliegaBloquesAnchos<kCopia>, kPlegado<kCopia>>;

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
    return kPlegado<false>(crc, nullptr, static_cast<const uint8_t*>(datos), n);
}

uint32_t PlegadoAncho(uint32_t crc, const void* datos, size_t n) {
    return kPlegadoAncho<false>(crc, nullptr, static_cast<const uint8_t*>(datos), n);
}

uint32_t CopiaPlegado(uint32_t crc, void* destino, const void* origen, size_t n) {
    return kPlegado<true>(crc, static_cast<uint8_t*>(destino), static_cast<const uint8_t*>(origen), n);
}

uint32_t CopiaPlegadoAncho(uint32_t crc, void* destino, const void* origen, size_t n) {
    return kPlegadoAncho<true>(crc, static_cast<uint8_t*>(destino), static_cast<const uint8_t*>(origen), n);
}

} // namespace crc_deflate
