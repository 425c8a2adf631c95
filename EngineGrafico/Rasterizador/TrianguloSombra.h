// Triangles into a 16-bit shadow level buffer: every covered cell keeps the highest level drawn into it.
#pragma once

#include <cstdint>

struct VerticeSombra {
    float x, y, z;
};
struct RectSombra {
    int32_t izquierda, arriba, derecha, abajo;
};

// Binary angle (2^31 half a turn) of the direction (dx, dy), as the shadow code converts it: the float
// angle times 2^31 / pi, taken through 64 bits and wrapped to 32.
int32_t AnguloBinario(float dy, float dx);

// False for a triangle that faces away, has no area or a corner under 1.1 degrees; true otherwise.
bool DrawTrianguloSombra(const VerticeSombra* v, uint16_t* buffer, uint32_t base, float escalaZ,
                         RectSombra clip, int32_t offsetColumna, int32_t offsetFila, int32_t pitch,
                         float escala, int32_t offsetNivel);

// Expresses (e, f) in the basis (a, b), (c, d): stores X x 256 and Y x 256, truncated.
void SolveCoordenadas256(float a, float b, float c, float d, float e, float f, int32_t* x, int32_t* y);
