// What the point locator replaces, for the tests and the fuzz target that check it: the point's
// cell list walked in order, box then outline, the first sector the filter accepts.
#pragma once

#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CSector.h"

namespace prueba {

template <class F> CSector* Recorre(const CEscenario& e, float x, float y, F acepta) {
    if (!(x >= e.minX && x < e.maxX && y >= e.minY && y < e.maxY)) return nullptr;
    int32_t c, f;
    e.rejilla.GetCelda(x, y, &c, &f);
    CSector** lista;
    const uint32_t n = e.rejilla.GetCeldaSectores(c, f, &lista);
    for (uint32_t k = 0; k < n; ++k)
        if (lista[k]->ContainsPunto(x, y) && acepta(lista[k])) return lista[k];
    return nullptr;
}

} // namespace prueba
