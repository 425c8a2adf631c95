// Occlusion mask of a scenery element: a rectangle of the background with a coverage of 0 (open),
// 1 (edge, half covered) or 2 (covered) per pixel, read row by row through a clip rectangle.
#pragma once

#include <cstdint>

#include "EngineGrafico/Libreria/CSuperficieDibujo.h"

class CMascaraGrafica {
public:
    virtual ~CMascaraGrafica() = default;

    virtual void Free() { inicializada = 0; }
    // Clips the mask to R and makes the clipped origin relative to R's origin; the index is the
    // caller's instance number (kinds with per-instance state use it). Returns 0.
    virtual int32_t SetClip(int32_t indice, const CRectangulo& r);
    // Coverage of the span [x, x + longitud) of a row (clip coordinates): 0 outside the mask.
    // Returns 0, or 1 when the mask is not initialised.
    virtual int32_t EscribeFila(int32_t indice, int32_t fila, int32_t x, int32_t longitud, uint8_t* buffer);
    // As EscribeFila but only raises the buffer: the maximum of old and new coverage; outside the
    // mask the buffer is left alone.
    virtual int32_t CombinaFila(int32_t indice, int32_t fila, int32_t x, int32_t longitud, uint8_t* buffer);

    void Init();

    CRectangulo rect{0, 0, 0, 0};
    CRectangulo recorte{0, 0, 0, 0};
    int32_t saltoColumna = 0;
    int32_t saltoFila = 0;
    uint8_t propiaBorrar = 0;  // the set's DeleteAll frees and deletes it
    uint8_t propiaLiberar = 0; // the set's Free deletes it
    uint8_t inicializada = 0;
    uint8_t visible = 0;

protected:
    // Decodes n pixels of mask row filaMascara from mask column columna, writing or combining them.
    virtual void Decodifica(int32_t indice, int32_t filaMascara, int32_t columna, int32_t n, uint8_t* out,
                            bool combina) = 0;

private:
    int32_t Fila(int32_t indice, int32_t fila, int32_t x, int32_t longitud, uint8_t* buffer, bool combina);
};
