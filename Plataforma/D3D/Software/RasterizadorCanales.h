// The four 8-bit channels of a pixel (b, g, r, a) worked on together in SSE2 lanes by the model rows, with
// the same integer results as the general pipeline's channel by channel sums.
#pragma once

#include "Plataforma/D3D/TiposD3D.h"

#include <emmintrin.h>
#include <xmmintrin.h>

#include <cstdint>

namespace d3d {

// A texel's channels in the low four 16-bit lanes.
[[gnu::always_inline]] inline __m128i CanalesTexel(uint32_t t) {
    return _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(t)), _mm_setzero_si128());
}

// The filtered sample of four texels as the general pipeline sums it per channel: ((t00 (256 - pu) + t10 pu)
// (256 - pv) + (t01 (256 - pu) + t11 pu) pv + 32768) >> 16. The rows' sums are pairs of 16-bit products; the
// vertical sum is taken in floats, exact since it stays below 2^24. Answers 16-bit lanes.
// With the weights made: pesos holds (256 - pu) | pu << 16 in every lane, w0 and w1 256 - pv and pv.
[[gnu::always_inline]] inline __m128i CanalesBilinealPesos(uint32_t t00, uint32_t t10, uint32_t t01, uint32_t t11,
                                                           __m128i pesos, __m128 w0, __m128 w1) {
    const __m128i cero = _mm_setzero_si128();
    auto fila = [&](uint32_t a, uint32_t b) {
        const __m128i pares = _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(a)), _mm_cvtsi32_si128(int(b)));
        return _mm_cvtepi32_ps(_mm_madd_epi16(_mm_unpacklo_epi8(pares, cero), pesos));
    };
    const __m128 s = _mm_add_ps(_mm_add_ps(_mm_mul_ps(fila(t00, t10), w0), _mm_mul_ps(fila(t01, t11), w1)),
                                _mm_set1_ps(32768.0f));
    const __m128i r = _mm_srli_epi32(_mm_cvttps_epi32(s), 16);
    return _mm_packs_epi32(r, r);
}
[[gnu::always_inline]] inline __m128i CanalesBilineal(uint32_t t00, uint32_t t10, uint32_t t01, uint32_t t11,
                                                      uint32_t pu, uint32_t pv) {
    return CanalesBilinealPesos(t00, t10, t01, t11, _mm_set1_epi32(int(pu << 16 | (256 - pu))),
                                _mm_set1_ps(float(256 - pv)), _mm_set1_ps(float(pv)));
}

// Eight texel columns of an R5G6B5 texture's two rows `f0` and `f1` (from their first texel) mixed by the
// second row's weight pv (0..256): per channel a (256 - pv) + d pv, with a and d the channels widened to 8
// bits as DecodificaTexel widens them, written as four floats (b, g, r, a) a column into `salida`. The
// products and their sum stay below 2^16, so 16-bit lanes hold them exactly, as the 32-bit sums of pairs
// do for one column at a time.
[[gnu::always_inline]] inline void ColumnasR5G6B5(const uint8_t* f0, const uint8_t* f1, uint32_t pv, float* salida) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(f0));
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(f1));
    const __m128i w0 = _mm_set1_epi16(short(256 - pv)), w1 = _mm_set1_epi16(short(pv));
    const __m128i m5 = _mm_set1_epi16(31), m6 = _mm_set1_epi16(63);
    auto ancho5 = [](__m128i v) { return _mm_or_si128(_mm_slli_epi16(v, 3), _mm_srli_epi16(v, 2)); };
    auto ancho6 = [](__m128i v) { return _mm_or_si128(_mm_slli_epi16(v, 2), _mm_srli_epi16(v, 4)); };
    auto mezcla = [&](__m128i x, __m128i y) {
        return _mm_add_epi16(_mm_mullo_epi16(x, w0), _mm_mullo_epi16(y, w1));
    };
    const __m128i b = mezcla(ancho5(_mm_and_si128(a, m5)), ancho5(_mm_and_si128(d, m5)));
    const __m128i g = mezcla(ancho6(_mm_and_si128(_mm_srli_epi16(a, 5), m6)),
                             ancho6(_mm_and_si128(_mm_srli_epi16(d, 5), m6)));
    const __m128i r = mezcla(ancho5(_mm_srli_epi16(a, 11)), ancho5(_mm_srli_epi16(d, 11)));
    const __m128i cero = _mm_setzero_si128();
    // Both rows' alpha is 255: 255 (256 - pv) + 255 pv.
    const __m128 alfa = _mm_set1_ps(65280.0f);
    for (int mitad = 0; mitad < 2; mitad++) {
        __m128 cb = _mm_cvtepi32_ps(mitad ? _mm_unpackhi_epi16(b, cero) : _mm_unpacklo_epi16(b, cero));
        __m128 cg = _mm_cvtepi32_ps(mitad ? _mm_unpackhi_epi16(g, cero) : _mm_unpacklo_epi16(g, cero));
        __m128 cr = _mm_cvtepi32_ps(mitad ? _mm_unpackhi_epi16(r, cero) : _mm_unpacklo_epi16(r, cero));
        __m128 ca = alfa;
        _MM_TRANSPOSE4_PS(cb, cg, cr, ca);
        float* o = salida + 16 * mitad;
        _mm_storeu_ps(o, cb);
        _mm_storeu_ps(o + 4, cg);
        _mm_storeu_ps(o + 8, cr);
        _mm_storeu_ps(o + 12, ca);
    }
}

// Div255(t m) + c per 16-bit lane, for t and m up to 255: (y + (y >> 8)) >> 8 with y = t m + 128 is
// (t m + 127) / 255 there.
[[gnu::always_inline]] inline __m128i CanalesModula(__m128i t, __m128i m, __m128i c) {
    const __m128i y = _mm_add_epi16(_mm_mullo_epi16(t, m), _mm_set1_epi16(128));
    return _mm_add_epi16(_mm_srli_epi16(_mm_add_epi16(y, _mm_srli_epi16(y, 8)), 8), c);
}

// The low four 16-bit lanes (0..255) as 0xAARRGGBB.
[[gnu::always_inline]] inline uint32_t CanalesEmpaqueta(__m128i v) {
    return uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(v, v)));
}

// The diffuse colour of a row in 32.32 fixed point, two channels a register, stepped and rounded as
// CDifusoFila steps and rounds it: the nearest integer, clamped to 0..255, in 16-bit lanes.
struct CDifusoSse {
    __m128i c01, c23, d01, d23;
    void Inicia(const int64_t* c, const int64_t* d) {
        c01 = _mm_set_epi64x(c[1], c[0]);
        c23 = _mm_set_epi64x(c[3], c[2]);
        d01 = _mm_set_epi64x(d[1], d[0]);
        d23 = _mm_set_epi64x(d[3], d[2]);
    }
    [[gnu::always_inline]] void Avanza() {
        c01 = _mm_add_epi64(c01, d01);
        c23 = _mm_add_epi64(c23, d23);
    }
    [[gnu::always_inline]] __m128i Canales() const {
        const __m128i altos = Altos();
        return Limita(_mm_packs_epi32(altos, altos));
    }
    // This pixel's channels in the low four lanes and the next one's in the high four; steps past both.
    [[gnu::always_inline]] __m128i CanalesDos() {
        const __m128i este = Altos();
        Avanza();
        const __m128i siguiente = Altos();
        Avanza();
        return Limita(_mm_packs_epi32(este, siguiente));
    }

  private:
    // The high halves of the rounded sums are the channels, well inside 16 bits before clamping.
    [[gnu::always_inline]] __m128i Altos() const {
        const __m128i medio = _mm_set1_epi64x(int64_t(1) << 31);
        return _mm_castps_si128(_mm_shuffle_ps(_mm_castsi128_ps(_mm_add_epi64(c01, medio)),
                                               _mm_castsi128_ps(_mm_add_epi64(c23, medio)), _MM_SHUFFLE(3, 1, 3, 1)));
    }
    [[gnu::always_inline]] static __m128i Limita(__m128i v) {
        return _mm_min_epi16(_mm_max_epi16(v, _mm_setzero_si128()), _mm_set1_epi16(255));
    }
};

// (t a + b + 127) / 255 in each 16-bit lane, for t up to 255 and t a + b up to 255 x 255.
[[gnu::always_inline]] inline __m128i ColorLineal(__m128i t, __m128i a, __m128i b) {
    const __m128i y = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(t, a), b), _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(y, _mm_srli_epi16(y, 8)), 8);
}

// Eight RGB565 pixels at `destino` plus, per channel k, (t a_k + b_k + 127) / 255 of the filtered channel t
// of each (canal[k], up to 255, with t a_k + b_k up to 255 x 255): the target's channel widened as a texel
// is, the sum clamped at 255 and taken back to the channel's width, as an added row's table gives them.
// Here the filtered channels come in 16-bit lanes, a register a channel.
[[gnu::always_inline]] inline void SumaOcho565(uint8_t* destino, const __m128i* canal, const __m128i* a,
                                               const __m128i* b) {
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(destino));
    const __m128i maximo = _mm_set1_epi16(255);
    auto suma = [&](int k, __m128i ancho) {
        return _mm_min_epi16(_mm_add_epi16(ColorLineal(canal[k], a[k], b[k]), ancho), maximo);
    };
    const __m128i b5 = _mm_and_si128(d, _mm_set1_epi16(31));
    const __m128i g6 = _mm_and_si128(_mm_srli_epi16(d, 5), _mm_set1_epi16(63));
    const __m128i r5 = _mm_srli_epi16(d, 11);
    auto expande5 = [](__m128i v) { return _mm_or_si128(_mm_slli_epi16(v, 3), _mm_srli_epi16(v, 2)); };
    const __m128i azul = _mm_srli_epi16(suma(0, expande5(b5)), 3);
    const __m128i verde =
        _mm_srli_epi16(suma(1, _mm_or_si128(_mm_slli_epi16(g6, 2), _mm_srli_epi16(g6, 4))), 2);
    const __m128i rojo = _mm_srli_epi16(suma(2, expande5(r5)), 3);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(destino),
                     _mm_or_si128(_mm_or_si128(_mm_slli_epi16(rojo, 11), _mm_slli_epi16(verde, 5)), azul));
}
inline void SumaOcho565(uint8_t* destino, const uint16_t (*canal)[8], const __m128i* a, const __m128i* b) {
    __m128i t[3];
    for (int k = 0; k < 3; k++)
        t[k] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(canal[k]));
    SumaOcho565(destino, t, a, b);
}

// A comparison function (D3DCMP_*) as three lane masks, so that four depths or alphas take it without a
// branch: a lane passes where it is less, equal or greater and that mask is set.
struct CComparacionSse {
    __m128i menor, igual, mayor;
    explicit CComparacionSse(uint32_t funcion) {
        // What the device does not know passes, as ALWAYS.
        const bool siempre = funcion < D3DCMP_NEVER || funcion > D3DCMP_GREATEREQUAL;
        const bool m = siempre || funcion == D3DCMP_LESS || funcion == D3DCMP_LESSEQUAL ||
                       funcion == D3DCMP_NOTEQUAL,
                   i = siempre || funcion == D3DCMP_EQUAL || funcion == D3DCMP_LESSEQUAL ||
                       funcion == D3DCMP_GREATEREQUAL,
                   g = siempre || funcion == D3DCMP_GREATER || funcion == D3DCMP_NOTEQUAL ||
                       funcion == D3DCMP_GREATEREQUAL;
        menor = _mm_set1_epi32(m ? -1 : 0);
        igual = _mm_set1_epi32(i ? -1 : 0);
        mayor = _mm_set1_epi32(g ? -1 : 0);
    }
    // 16-bit lanes, unsigned.
    [[gnu::always_inline]] __m128i Pasa16(__m128i a, __m128i b) const {
        const __m128i signo = _mm_set1_epi16(short(0x8000));
        a = _mm_xor_si128(a, signo);
        b = _mm_xor_si128(b, signo);
        return Pasa(_mm_cmplt_epi16(a, b), _mm_cmpeq_epi16(a, b), _mm_cmpgt_epi16(a, b));
    }
    // 32-bit lanes, both below 2^31.
    [[gnu::always_inline]] __m128i Pasa32(__m128i a, __m128i b) const {
        return Pasa(_mm_cmplt_epi32(a, b), _mm_cmpeq_epi32(a, b), _mm_cmpgt_epi32(a, b));
    }

private:
    [[gnu::always_inline]] __m128i Pasa(__m128i lt, __m128i eq, __m128i gt) const {
        return _mm_or_si128(_mm_or_si128(_mm_and_si128(lt, menor), _mm_and_si128(eq, igual)),
                            _mm_and_si128(gt, mayor));
    }
};

// Four pixels 0xAARRGGBB (32-bit lanes) as RGB565 in the low four 16-bit lanes: the top 5, 6 and 5 bits of
// red, green and blue.
[[gnu::always_inline]] inline __m128i A565Cuatro(__m128i px) {
    const __m128i r = _mm_and_si128(_mm_srli_epi32(px, 8), _mm_set1_epi32(0xF800));
    const __m128i g = _mm_and_si128(_mm_srli_epi32(px, 5), _mm_set1_epi32(0x07E0));
    const __m128i b = _mm_and_si128(_mm_srli_epi32(px, 3), _mm_set1_epi32(0x001F));
    // Sign-extended from 16 bits, so the saturating pack keeps every value.
    const __m128i v = _mm_srai_epi32(_mm_slli_epi32(_mm_or_si128(_mm_or_si128(r, g), b), 16), 16);
    return _mm_packs_epi32(v, v);
}

// The low 64 bits of `nuevo` where `mascara` is set, of `viejo` elsewhere.
[[gnu::always_inline]] inline __m128i Elige(__m128i mascara, __m128i nuevo, __m128i viejo) {
    return _mm_or_si128(_mm_and_si128(mascara, nuevo), _mm_andnot_si128(mascara, viejo));
}

} // namespace d3d
