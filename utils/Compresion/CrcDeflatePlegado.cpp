// CRC-32 by carry-less multiply: four 128-bit lanes folded 64 bytes at a time (or four 512-bit
// lanes 256 bytes at a time where the CPU has the wide form), folded into one 128-bit state that is
// carried from call to call, and reduced to 32 bits (Barrett) only when the value is asked for. Each
// form is built for the instructions it needs and called only where the CPU reports them, and each
// has a copying twin that stores every block from the register it folds.
#include "utils/Compresion/CrcDeflate.h"

#include <cpuid.h>
#include <immintrin.h>

#include <cstring>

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
// leading bytes folded across 128 bits, the rest shifted down beside the new bytes). That block is
// read, and stored again, from before p and d where those bytes are this call's (bAtras); otherwise
// (n < 16 then) it is gathered in a block of ours, since the memory before p and d may be another's.
template <bool kCopia>
CRC_OBJETIVO __m128i Avanza(__m128i x, const uint8_t* p, uint8_t* d, size_t n, bool bAtras) {
    const __m128i k1 = _mm_set_epi64x(kPliegue1Alto, kPliegue1Bajo);
    size_t i = 0;
    for (; i + 16 <= n; i += 16)
        x = _mm_xor_si128(Pliega(x, k1), Toma<kCopia>(p, d, ptrdiff_t(i)));
    if (const int r = int(n - i)) {
        __m128i ultimos;
        if (bAtras) {
            ultimos = Toma<kCopia>(p, d, ptrdiff_t(n) - 16); // rewrites 16 - r bytes already copied
        } else {
            alignas(16) uint8_t bloque[16] = {};
            memcpy(bloque + 16 - r, p, size_t(r));
            if constexpr (kCopia) memcpy(d, p, size_t(r));
            ultimos = _mm_load_si128(reinterpret_cast<const __m128i*>(bloque));
        }
        const __m128i desplazado = _mm_add_epi8(
            _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15), _mm_set1_epi8(char(r)));
        const __m128i nuevos = _mm_cmpgt_epi8(desplazado, _mm_set1_epi8(15));
        const __m128i cabeza = _mm_shuffle_epi8(x, _mm_sub_epi8(desplazado, _mm_set1_epi8(16)));
        const __m128i resto =
            _mm_blendv_epi8(_mm_shuffle_epi8(x, _mm_or_si128(desplazado, nuevos)), ultimos, nuevos);
        x = _mm_xor_si128(Pliega(cabeza, k1), resto);
    }
    return x;
}

// The raw register the state x stands for: 128 to 64 bits (appending the 32 zero bits the reflected
// form owes), 64 to 32, then Barrett.
CRC_OBJETIVO uint32_t Reduce(__m128i x) {
    const __m128i k1 = _mm_set_epi64x(kPliegue1Alto, kPliegue1Bajo);
    const __m128i mascara32 = _mm_set_epi32(0, 0, 0, -1);
    x = _mm_xor_si128(_mm_clmulepi64_si128(k1, x, 0x01), _mm_srli_si128(x, 8));
    x = _mm_xor_si128(_mm_clmulepi64_si128(_mm_and_si128(x, mascara32), _mm_cvtsi64_si128(kPliegue64), 0x00),
                      _mm_srli_si128(x, 4));
    const __m128i pu = _mm_set_epi64x(kCociente, kPolinomio);
    __m128i t = _mm_and_si128(_mm_clmulepi64_si128(_mm_and_si128(x, mascara32), pu, 0x10), mascara32);
    t = _mm_clmulepi64_si128(t, pu, 0x00);
    return uint32_t(_mm_extract_epi32(_mm_xor_si128(x, t), 1));
}

// The state after n bytes (n >= 16), inicial being what the first 16 bytes are xored with to carry
// what came before them.
template <bool kCopia>
CRC_OBJETIVO __m128i PliegaBloques(__m128i inicial, const uint8_t* p, uint8_t* d, size_t n) {
    if (n < 64)
        return Avanza<kCopia>(_mm_xor_si128(Toma<kCopia>(p, d, 0), inicial), p + 16, kCopia ? d + 16 : d,
                              n - 16, true);
    __m128i x0 = _mm_xor_si128(Toma<kCopia>(p, d, 0), inicial);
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
    return Avanza<kCopia>(x, p + i, kCopia ? d + i : d, n - i, true);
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

// As PliegaBloques, 256 bytes a step (n >= 256). Where this was tuned the carry-less multiplier takes
// one instruction every two cycles at any width, so four 512-bit lanes keep it busy: more lanes, or
// 256-bit lanes beside them, add nothing. The copying form is bound as much by its stores, which fetch
// each destination line before writing it, as by the multiplies. Asking for the source ahead helped
// on a quiet machine and cost as much on a loaded one, so the hardware's own prefetch is left to it.
template <bool kCopia>
CRC_OBJETIVO_ANCHO __m128i PliegaBloquesAnchos(__m128i inicial, const uint8_t* p, uint8_t* d, size_t n) {
    __m512i x0 = _mm512_xor_si512(TomaAncho<kCopia>(p, d, 0), _mm512_zextsi128_si512(inicial));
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
    return Avanza<kCopia>(r, p + i, kCopia ? d + i : d, n - i, true);
}

// Continues c over the n bytes at p (copying them to d): a fresh state takes the CRC so far into the
// first 16 bytes, a folded one is carried over them; the fold runs where there are at least kMinimo
// bytes, the 128-bit one below that, and the tables take what is too short to start a fold.
template <bool kCopia, size_t kMinimo, __m128i (*kPliegue)(__m128i, const uint8_t*, uint8_t*, size_t)>
CRC_OBJETIVO void Continua(CCrcDeflate& c, uint8_t* d, const uint8_t* p, size_t n) {
    __m128i* const estado = reinterpret_cast<__m128i*>(c.m_plegado);
    __m128i inicial;
    if (!c.m_bPlegado) {
        if (n < 16) {
            if constexpr (kCopia)
                c.m_crc = crc_deflate::CopiaPorTablas16(c.m_crc, d, p, n);
            else
                c.m_crc = crc_deflate::PorTablas16(c.m_crc, p, n);
            return;
        }
        inicial = _mm_cvtsi32_si128(int(~c.m_crc));
    } else {
        const __m128i x = _mm_load_si128(estado);
        if (n < 16) {
            _mm_store_si128(estado, Avanza<kCopia>(x, p, d, n, false));
            return;
        }
        inicial = Pliega(x, _mm_set_epi64x(kPliegue1Alto, kPliegue1Bajo));
    }
    _mm_store_si128(estado,
                    n >= kMinimo ? kPliegue(inicial, p, d, n) : PliegaBloques<kCopia>(inicial, p, d, n));
    c.m_bPlegado = true;
}

template <bool kCopia> constexpr auto kPlegado = Continua<kCopia, 16, PliegaBloques<kCopia>>;
template <bool kCopia> constexpr auto kPlegadoAncho = Continua<kCopia, 256, PliegaBloquesAnchos<kCopia>>;

// A form's copying twin where there is a destination, else the form that only reads.
template <void (*kCopia)(CCrcDeflate&, uint8_t*, const uint8_t*, size_t),
          void (*kLee)(CCrcDeflate&, uint8_t*, const uint8_t*, size_t)>
void Segun(CCrcDeflate& crc, void* destino, const void* origen, size_t n) {
    const uint8_t* p = static_cast<const uint8_t*>(origen);
    if (destino)
        kCopia(crc, static_cast<uint8_t*>(destino), p, n);
    else
        kLee(crc, nullptr, p, n);
}

CRC_OBJETIVO uint32_t ValorPlegado(const uint8_t* estado) {
    return ~Reduce(_mm_load_si128(reinterpret_cast<const __m128i*>(estado)));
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

void ContinuaPlegado(CCrcDeflate& crc, void* destino, const void* origen, size_t n) {
    Segun<kPlegado<true>, kPlegado<false>>(crc, destino, origen, n);
}

void ContinuaPlegadoAncho(CCrcDeflate& crc, void* destino, const void* origen, size_t n) {
    Segun<kPlegadoAncho<true>, kPlegadoAncho<false>>(crc, destino, origen, n);
}

} // namespace crc_deflate

uint32_t CCrcDeflate::Valor() const {
    // Only a folding form leaves a folded state, and only on a CPU that has it.
    return m_bPlegado ? ValorPlegado(m_plegado) : m_crc;
}
