// What the background and occluded polygon fills of the drawing context read the scenario background
// through: its colours copied into a picture, and its depth at a pixel.
#pragma once

#include <cstdint>

class CFuenteFondoPoligono {
public:
    virtual ~CFuenteFondoPoligono() = default;
    // Fills ancho x alto RGB565 pixels (rows `pitch` pixels apart): pixel (i, j) takes the background
    // pixel ((x16 + i x paso16) >> 16, (y16 + j x paso16) >> 16). False when the background is not there.
    virtual bool CopiaFondo(uint16_t* destino, int32_t pitch, int32_t ancho, int32_t alto, int64_t x16,
                            int64_t y16, int64_t paso16) = 0;
    // The background's depth at a background pixel, in the units of the projection's depth (larger is
    // nearer the viewer).
    virtual float GetProfundidad(int32_t x, int32_t y) = 0;
};

// The background rectangle an occluded fill builds its mask over (background pixels).
struct CZonaOclusion {
    int32_t x = 0, y = 0, ancho = 0, alto = 0;
};
