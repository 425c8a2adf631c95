// What the window fuzz targets share: an 800 x 600 screen in memory to draw on, and mouse and key events.
#pragma once

#include "EngineGrafico/Libreria/CBufferPixels.h"
#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "utils/Entrada/CEventoEntrada.h"

#include <cstdlib>

inline CSuperficieDibujo& PantallaFuzz() {
    static CBufferMemoria16 pantalla;
    static CSuperficieDibujo superficie;
    if (!pantalla.IsCreado()) {
        if (pantalla.Create(800, 600) != 0) abort();
        superficie.SetBuffer(&pantalla);
    }
    return superficie;
}

// A mouse event at (x, y), or a key event with the key in x.
inline CEventoEntrada EventoFuzz(int32_t codigo, int32_t x, int32_t y) {
    CEventoEntrada e;
    e.codigo = codigo;
    e.teclaX = x;
    e.repeticionY = y;
    return e;
}
