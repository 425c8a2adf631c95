// The saved records the fuzz targets read: what read back must write, read again into a fresh object
// and write the same bytes.
#pragma once

#include "../Juego/FlujoPrueba.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

// `serializa(objeto, direccion, flujo)` runs the object's own saved form (0 on success); `prepara` sets
// a fresh object up as the one that read (the same font measures, say). Aborts when the record `leido`
// holds does not come back byte for byte.
template <class T, class Serializa, class Prepara = void (*)(T&)>
void CompruebaIdaVuelta(
    T& leido, Serializa serializa, Prepara prepara = [](T&) {}) {
    CFlujoPrueba escrito;
    if (serializa(leido, 1, &escrito) != 0) abort();
    CFlujoPrueba lectura(escrito.Datos());
    T b;
    prepara(b);
    if (serializa(b, 0, &lectura) != 0 || lectura.Quedan() != 0) abort();
    CFlujoPrueba reescrito;
    if (serializa(b, 1, &reescrito) != 0 || reescrito.Datos() != escrito.Datos()) abort();
}
