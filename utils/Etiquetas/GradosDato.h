// The angles a data reader takes.
#pragma once

#include <cstdint>

class CNodoEtiqueta;

// The widest angle in degrees a reader takes from data: a thousand turns, far beyond any heading or
// turn rate the data means. What is not a number, infinite or wider is refused by the readers, where a
// conversion to a binary angle would overflow its integer.
constexpr double MAX_GRADOS_DATO = 360000.0;
constexpr bool IsGradosDato(double grados) {
    return grados >= -MAX_GRADOS_DATO && grados <= MAX_GRADOS_DATO;
}

// The node's key in degrees (defecto when absent) into grados; false, with a trace line naming the reader
// and the value, when it is no angle.
bool LeeGradosDato(const CNodoEtiqueta* nodo, const char* clave, const char* lector, double* grados,
                   double defecto = 0.0);

// Degrees the readers took (IsGradosDato) to a binary angle, reduced to a turn first so that the 64-bit
// step never overflows and any angle wraps.
uint32_t GradosDatoAVuelta(double grados);

// LeeGradosDato's angle as a binary angle by GradosDatoAVuelta; *angulo is left as it was when refused.
bool LeeAnguloDato(const CNodoEtiqueta* nodo, const char* clave, const char* lector, uint32_t* angulo,
                   double defecto = 0.0);
