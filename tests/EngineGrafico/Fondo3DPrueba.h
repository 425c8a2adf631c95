// Shared pieces of the 3D background tests: a plain-coloured texture of a 3D background file.
#pragma once

#include <cstdint>
#include <string>

#include "tools/EscritorMBI.h"

// A 2 x 2 texture of palette entry 1 in one colour; with `clave`, entry 0 is the transparent magenta.
inline mbi::Textura TexturaLisa(const std::string& nombre, uint8_t r, uint8_t g, uint8_t b,
                                bool clave = false) {
    mbi::Textura t;
    t.nombre = nombre;
    t.ancho = t.alto = 2;
    t.paleta[3] = r;
    t.paleta[4] = g;
    t.paleta[5] = b;
    if (clave) {
        t.paleta[0] = 255;
        t.paleta[2] = 255;
    }
    t.indices = {1, 1, 1, 1};
    return t;
}
