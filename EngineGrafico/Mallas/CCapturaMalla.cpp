// Capture buffers, their output, the face sort and the detail level.
#include "EngineGrafico/Mallas/CCapturaMalla.h"

#include <algorithm>
#include <cstddef>
#include <cmath>

#include "EngineGrafico/Mallas/CPoseMalla.h"

namespace {

// Both buffers are shared by every CCapturaMalla, and an empty vector means they have not been
// created. Pixels are packed by the current capture's own width, so row f starts at f x ancho, not
// at f x 512.
std::vector<uint16_t> s_pixels;
std::vector<uint32_t> s_profundidades;
// How much of each buffer from its start a capture may have written since it was last cleared: a capture
// writes only inside its own width x height, so clearing that prefix gives back whole clean buffers.
size_t s_suciosPixels = 0, s_suciosProfundidad = 0;
// Origin of the last successful PreparaCaptura, kept apart from any capture object.
int32_t s_origenX = 0, s_origenY = 0;
float s_nivel = 0;
// Slow frames minus fast frames since the level last changed.
int32_t s_contador = 0;
int32_t s_nivelEntero = 0;

// Widens 5-6-5 to 8-8-8 with the low bits left at zero, so 0xFFFF gives 0xF8FCF8. Alpha stays 0
// for the caller to set.
uint32_t Expande(uint32_t c) {
    return ((c >> 11) & 31) << 19 | ((c >> 5) & 63) << 10 | (c & 31) << 3;
}

} // namespace

CCapturaMalla& GetCapturaMalla() {
    static CCapturaMalla s_captura;
    return s_captura;
}

int32_t CreaBuffersCaptura() {
    // Every model rendered anew asks for clean buffers: filling all of them each time cost more than the
    // rendering itself.
    const size_t n = size_t(ANCHO_CAPTURA) * ALTO_CAPTURA;
    // The first call, or one after LiberaBuffersCaptura, fills all 409600 elements; later calls
    // clean just the prefixes marked as written.
    if (s_pixels.size() != n || s_profundidades.size() != n) {
        s_pixels.assign(n, COLOR_CAPTURA_VACIO);
        s_profundidades.assign(n, PROFUNDIDAD_VACIA);
    } else {
        std::fill_n(s_pixels.begin(), s_suciosPixels, COLOR_CAPTURA_VACIO);
        std::fill_n(s_profundidades.begin(), s_suciosProfundidad, PROFUNDIDAD_VACIA);
    }
    s_suciosPixels = s_suciosProfundidad = 0;
    return 0;
}

// From here the getters return null and Begin returns 1, until CreaBuffersCaptura is called again.
void LiberaBuffersCaptura() {
    s_pixels = {};
    s_profundidades = {};
    s_suciosPixels = s_suciosProfundidad = 0;
}

void GetOrigenCaptura(int32_t* x, int32_t* y) {
    *x = s_origenX;
    *y = s_origenY;
}

uint16_t* CCapturaMalla::GetPixels16() {
    return s_pixels.empty() ? nullptr : s_pixels.data();
}
uint32_t* CCapturaMalla::GetProfundidades() {
    return s_profundidades.empty() ? nullptr : s_profundidades.data();
}

int32_t CCapturaMalla::Begin(uint32_t w, uint32_t h, bool z) {
    // Tested before any member changes, so a refused Begin leaves the previous capture's size and
    // mode as they were.
    if (w > ANCHO_CAPTURA || h > ALTO_CAPTURA || s_pixels.empty()) return 1;
    ancho = w;
    alto = h;
    profundidad = z;
    activa = true;
    // The larger mark is kept: a 20 x 10 capture after an uncleared 100 x 50 one must still leave
    // 5000 elements to clean.
    s_suciosPixels = std::max(s_suciosPixels, size_t(w) * h);
    s_suciosProfundidad = std::max(s_suciosProfundidad, size_t(w) * h);
    return 0;
}

// Size, mode and pixels are untouched, so ToPixels still works after it.
bool CCapturaMalla::End() {
    const bool antes = activa;
    activa = false;
    return antes;
}

void CCapturaMalla::Clear() {
    const size_t n = size_t(ancho) * alto;
    if (n > s_pixels.size()) return;
    std::fill_n(s_pixels.begin(), n, COLOR_CAPTURA_VACIO);
    // A prefix shorter than the mark leaves possible leftovers beyond n, so the mark then has to
    // stay.
    if (n >= s_suciosPixels) s_suciosPixels = 0;
    if (!profundidad) return;
    std::fill_n(s_profundidades.begin(), n, PROFUNDIDAD_VACIA);
    if (n >= s_suciosProfundidad) s_suciosProfundidad = 0;
}

void CCapturaMalla::ToPixels(uint32_t* destino, int32_t pitch, uint32_t corte) {
    // These early returns skip the final Clear too.
    if (!destino || ancho < 3 || alto < 3 || s_pixels.empty()) return;
    const uint32_t sombra = Expande(colorSombra) | 0x80000000u;
    for (uint32_t f = 1; f + 1 < alto; ++f) {
        // The pitch counts pixels, not bytes. Output row 0 is capture row 1, which drops the
        // margin.
        uint32_t* d = destino + ptrdiff_t(f - 1) * pitch;
        for (uint32_t c = 1; c + 1 < ancho; ++c) {
            const size_t i = size_t(f) * ancho + c;
            const uint16_t p = s_pixels[i];
            uint32_t r;
            if (profundidad) {
                const uint32_t z = s_profundidades[i];
                // Bits 23 to 30 of the depth are compared with the cut. An empty depth holds 255
                // there and 0xffff in its low half, so it turns transparent for any cut below 255.
                if (((z >> 23) & 0xff) > corte)
                    r = (z & 0xffff) == 0xffff ? 0 : Expande(p) | 0xff000000u;
                else
                    r = sombra;
            } else {
                // Without depth values, two reserved colours tell empty and shadow pixels from
                // drawn ones.
                r = p == COLOR_CAPTURA_VACIO  ? 0
                    : p == COLOR_MARCA_SOMBRA ? sombra
                                              : Expande(p) | 0xff000000u;
            }
            d[c - 1] = r;
        }
    }
    Clear();
}

int32_t PreparaCaptura(const float* minimo, const float* maximo, CCapturaMalla* captura, bool profundidad) {
    if (!minimo || !maximo || !captura) return 1;
    const int32_t izq = FloorFloat(minimo[0]), arriba = FloorFloat(minimo[1]);
    const int32_t der = RoundFloat(maximo[0]), abajo = RoundFloat(maximo[1]);
    // 64 bits keep the difference of two extreme 32-bit edges from overflowing.
    const int64_t w = int64_t(der) - izq, h = int64_t(abajo) - arriba;
    if (w <= 0 || h <= 0 || w + 2 > ANCHO_CAPTURA || h + 2 > ALTO_CAPTURA) return 1;
    if (captura->Begin(uint32_t(w + 2), uint32_t(h + 2), profundidad) != 0) return 1;
    // Puts the box's first pixel just inside the margin: with izq 10 and der 51 the capture is 43
    // wide and the origin -9, so screen x 10 lands on column 1.
    captura->origenX = s_origenX = 1 - izq;
    captura->origenY = s_origenY = 1 - arriba;
    return 0;
}

// Times from 14.4 to 21.6 ms leave the count alone. The level moves one step once slow frames
// outnumber fast ones by 11, or the reverse, and the count then restarts, even at the limits 0 and
// 3.
void AjustaNivelDetalle(float ms) {
    if (ms > 21.6f)
        ++s_contador;
    else if (ms < 14.4f)
        --s_contador;
    if (s_contador > 10) {
        s_nivel = std::min(s_nivel + 1.0f, 3.0f);
        s_contador = 0;
        s_nivelEntero = int32_t(s_nivel);
    } else if (s_contador < -10) {
        s_nivel = std::max(s_nivel - 1.0f, 0.0f);
        s_contador = 0;
        s_nivelEntero = int32_t(s_nivel);
    }
}

int32_t GetNivelDetalle() {
    return s_nivelEntero;
}
void SetNivelDetalle(int32_t nivel) {
    s_nivelEntero = nivel;
    s_nivel = float(nivel);
    s_contador = 0;
}

// Key bits above the low 16 are ignored. Keys 5, 9, 5 sort to faces 0, 2, 1 and are written as 1,
// 2, 0.
void OrdenaCaras(const uint32_t* claves, uint32_t n, uint32_t* orden) {
    // Four stable passes of four bits, largest key first: a stable ascending sort read backwards.
    std::vector<uint32_t> a(n), b(n);
    for (uint32_t i = 0; i < n; ++i)
        a[i] = i;
    for (int pasada = 0; pasada < 4; ++pasada) {
        // Counts go one slot up, so the running sum turns each slot into the start of its digit:
        // digits 2, 0, 2 give start 0 for digit 0 and start 1 for digit 2.
        uint32_t cuenta[17] = {};
        const int sh = 4 * pasada;
        for (uint32_t i = 0; i < n; ++i)
            ++cuenta[((claves[a[i]] >> sh) & 15) + 1];
        for (int k = 0; k < 16; ++k)
            cuenta[k + 1] += cuenta[k];
        // Walking a in its current order keeps equal digits in the order of the earlier passes, on
        // which the whole sort depends.
        for (uint32_t i = 0; i < n; ++i)
            b[cuenta[(claves[a[i]] >> sh) & 15]++] = a[i];
        a.swap(b);
    }
    for (uint32_t i = 0; i < n; ++i)
        orden[i] = a[n - 1 - i];
}
