// Palette colours, their RGB565 row cache and the default brightness transform.
#include "EngineGrafico/Libreria/CPaleta.h"

#include <cstring>
#include <new>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "EngineGrafico/Libreria/D3D/CCurvasColor.h"
#include "EngineGrafico/Libreria/Mezclas16.h"

// Each channel is shifted right to drop its low bits and then left into place; the last three
// values are the channel masks. The second format gives green five bits and leaves bit 5 clear, so
// white is 0xffff in the first and 0xffdf in the second.
const FormatoPixel g_FormatoRGB565 = {3, 2, 3, 11, 5, 0, 0xf800, 0x7e0, 0x1f};
const FormatoPixel g_FormatoFX = {3, 3, 3, 11, 6, 0, 0xf800, 0x7c0, 0x1f};

// Fills one row by passing each colour, three bytes apart, through Transforma, so a derived class
// needs to supply only the per-colour step.
void CTransformacionColor::BuildRampa16(int fila, int numFilas, uint16_t* destino, const uint8_t* colores,
                                        uint32_t n) const {
    for (uint32_t i = 0; i < n; i++) {
        uint8_t c[3];
        Transforma(fila, numFilas, colores + i * 3, c);
        destino[i] = RGB565De(c[0], c[1], c[2]);
    }
}

// Row a of r runs from black at 0, through the unchanged colour at the middle row, towards white.
// The fixed factors suit r = 32: for c = 200, row 8 gives 200 * 8 * 16 >> 8 = 100, and row 24
// gives (25600 + 32768) >> 8 = 228. Row 31 takes 255 to 255, so the byte does not overflow.
void CTransformacionBrillo::Transforma(int a, int r, const uint8_t entrada[3], uint8_t salida[3]) const {
    int h = r / 2;
    for (int i = 0; i < 3; i++) {
        int c = entrada[i];
        if (a < h)
            salida[i] = uint8_t((c * a * h) >> 8);
        else if (a == h)
            salida[i] = uint8_t(c);
        else
            salida[i] = uint8_t((c * (r - a) * 16 + (a - h) * 4096) >> 8);
    }
}

// One shared object that lasts as long as the program; palettes point to it and must not delete
// it.
CTransformacionColor* GetTransformacionBrillo() {
    static CTransformacionBrillo brillo;
    return &brillo;
}

CPaleta::CPaleta() : m_numColores(0), m_numFilas(0), m_flag(0), m_transformacion(nullptr) {}

int CPaleta::Create(uint32_t numColores, uint32_t numFilas) {
    Free();
    m_flag = 1;
    if (numColores == 0) return 1;
    // Zeroed, so a new palette is black until its colours are set.
    m_colores.reset(new (std::nothrow) uint8_t[size_t(numColores) * 3]());
    m_sellos.reset(numFilas ? new (std::nothrow) uint32_t[numFilas]() : nullptr);
    if (!m_colores || (numFilas && !m_sellos)) {
        m_colores.reset();
        m_sellos.reset();
        return 1;
    }
    // The counts are set only once both arrays exist, because a count other than 0 is what tells
    // Free that there is something to release.
    m_numColores = numColores;
    m_numFilas = numFilas;
    m_transformacion = GetTransformacionBrillo();
    return 0;
}

void CPaleta::Free() {
    if (!m_numColores) return;
    m_colores.reset();
    m_cache.reset();
    m_sellos.reset();
    m_numColores = 0;
    m_numFilas = 0;
}

// An unchanged count keeps the built rows. Any other count drops them, so they must be built again
// before GetRampa16 returns one. Changing to 0 leaves the palette without rows and returns 1.
int CPaleta::SetNumRampas(uint32_t numFilas) {
    if (numFilas == m_numFilas) return 0;
    m_cache.reset();
    m_sellos.reset();
    m_numFilas = 0;
    if (numFilas == 0) return 1;
    m_sellos.reset(new (std::nothrow) uint32_t[numFilas]());
    if (!m_sellos) return 1;
    m_numFilas = numFilas;
    return 0;
}

// Allocated on first need and kept afterwards, so RangoRampa can call it every time.
int CPaleta::CreateCache16() {
    if (m_cache) return 0;
    if (!m_numColores || !m_numFilas) return 1;
    m_cache.reset(new (std::nothrow) uint16_t[size_t(GetPasoFila()) * m_numFilas]());
    return m_cache ? 0 : 1;
}

uint16_t* CPaleta::GetRampa16(uint32_t fila) const {
    if (!m_cache || fila >= m_numFilas) return nullptr;
    return m_cache.get() + size_t(fila) * GetPasoFila();
}

namespace {
// 101 * 0.5 gives 50, and 200 * 1.5 is held at 255.
inline int Escala(uint8_t v, float factor) {
    int r = int(float(v) * factor); // truncated toward zero
    return r < 0 ? 0 : (r > 255 ? 255 : r);
}
inline int Byte(int32_t v) {
    return v < 0 ? 0 : (v > 255 ? 255 : v);
}
// Channels must be within 0..255, or their bits would carry into the neighbouring channel. In
// RGB565, (255, 128, 0) gives 0xf800 + 0x0400 = 0xfc00.
inline uint16_t Empaqueta(const FormatoPixel& f, int r, int g, int b) {
    return uint16_t(((r >> f.desplDerR) << f.desplIzqR) + ((g >> f.desplDerG) << f.desplIzqG) +
                    ((b >> f.desplDerB) << f.desplIzqB));
}
} // namespace

// Checks the request before allocating anything. The end it sets is exclusive, and a negative
// count means up to the last colour. With 256 colours, start 10 and count 20 end at 30, while
// start 250 and count 10 end at 256. On false, ultimo must not be used.
bool CPaleta::RangoRampa(uint32_t fila, int32_t primero, int32_t cuenta, uint32_t& ultimo) {
    if (cuenta == 0 || !m_numColores || fila >= m_numFilas || primero < 0 ||
        uint32_t(primero) >= m_numColores)
        return false;
    if (CreateCache16()) return false;
    ultimo = m_numColores;
    if (cuenta > 0 && uint32_t(primero) + uint32_t(cuenta) < ultimo)
        ultimo = uint32_t(primero) + uint32_t(cuenta);
    return true;
}

void CPaleta::BuildRampa(const FormatoPixel& f, float fr, float fg, float fb, uint32_t fila, int32_t primero,
                         int32_t cuenta) {
    uint32_t ultimo;
    if (!RangoRampa(fila, primero, cuenta, ultimo)) return;
    bool escala = fr != 1.0f || fg != 1.0f || fb != 1.0f;
    uint16_t* destino = GetRampa16(fila);
    uint32_t i = uint32_t(primero);
#if defined(__SSE2__)
    // Eight colours a step, each channel as Escala and Empaqueta work it out: the product of the same
    // floats, truncated, clamped to 0..255 (a 16-bit saturation first keeps the sign), shifted and added
    // in 16 bits. A factor of 1 gives the channel itself, so the unscaled ramp takes the same path.
    {
        const __m128 factor[3] = {_mm_set1_ps(fr), _mm_set1_ps(fg), _mm_set1_ps(fb)};
        const __m128i der[3] = {_mm_cvtsi32_si128(f.desplDerR), _mm_cvtsi32_si128(f.desplDerG),
                                _mm_cvtsi32_si128(f.desplDerB)};
        const __m128i izq[3] = {_mm_cvtsi32_si128(f.desplIzqR), _mm_cvtsi32_si128(f.desplIzqG),
                                _mm_cvtsi32_si128(f.desplIzqB)};
        const __m128i cero = _mm_setzero_si128(), tope = _mm_set1_epi16(255);
        // Runs only while eight whole colours remain, so it never reads past the 24 bytes of its
        // step.
        for (; i + 8 <= ultimo; i += 8) {
            const uint8_t* c = m_colores.get() + i * 3;
            __m128i suma = cero;
            for (int k = 0; k < 3; k++) {
                // Colours are stored as triples, so one channel of neighbouring colours lies three
                // bytes apart.
                const __m128i a = _mm_setr_epi32(c[k], c[3 + k], c[6 + k], c[9 + k]);
                const __m128i b = _mm_setr_epi32(c[12 + k], c[15 + k], c[18 + k], c[21 + k]);
                const __m128i va = _mm_cvttps_epi32(_mm_mul_ps(_mm_cvtepi32_ps(a), factor[k]));
                const __m128i vb = _mm_cvttps_epi32(_mm_mul_ps(_mm_cvtepi32_ps(b), factor[k]));
                const __m128i v = _mm_min_epi16(_mm_max_epi16(_mm_packs_epi32(va, vb), cero), tope);
                suma = _mm_add_epi16(suma, _mm_sll_epi16(_mm_srl_epi16(v, der[k]), izq[k]));
            }
            // Unaligned store, because the range may start at any colour.
            _mm_storeu_si128(reinterpret_cast<__m128i*>(destino + i), suma);
        }
    }
#endif
    // Finishes the colours left over, or does all of them without SSE2: of 20 colours from 0, the
    // last 4 come here.
    for (; i < ultimo; i++) {
        const uint8_t* c = m_colores.get() + i * 3;
        int r = c[0], g = c[1], b = c[2];
        if (escala) {
            r = Escala(c[0], fr);
            g = Escala(c[1], fg);
            b = Escala(c[2], fb);
        }
        destino[i] = Empaqueta(f, r, g, b);
    }
}

// The same range rules as BuildRampa, with the curves in place of the three factors.
void CPaleta::BuildRampaTransformada(const FormatoPixel& f, float factor, const CCurvasColor& curvas,
                                     uint32_t fila, int32_t primero, int32_t cuenta) {
    uint32_t ultimo;
    if (!RangoRampa(fila, primero, cuenta, ultimo)) return;
    uint16_t* destino = GetRampa16(fila);
    for (uint32_t i = uint32_t(primero); i < ultimo; i++) {
        const uint8_t* c = m_colores.get() + i * 3;
        int32_t r = c[0], g = c[1], b = c[2];
        curvas.Apply(r, g, b, factor);
        // Apply changes the three values in place and they are wider than a byte, so each is
        // clamped before packing.
        destino[i] = Empaqueta(f, Byte(r), Byte(g), Byte(b));
    }
}
