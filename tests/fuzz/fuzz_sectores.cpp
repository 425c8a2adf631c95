// Fuzz target: arbitrary bytes as a sector file, loaded, then walked and queried when it loads.
#include "Juego/Geometria/CArrayEscenarios.h"
#include "Juego/Geometria/CCargadorSectores.h"
#include "Juego/Geometria/CEscenario.h"
#include "Plataforma/Traza.h"
#include "../Juego/Geometria/RecorridoCeldas.h"

#include <cstdlib>
#include <memory>

namespace {

CSector* Recorre(const CEscenario& e, float x, float y) {
    return prueba::Recorre(e, x, y, [](CSector*) { return true; });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t n) {
    plat::SetCapturaTraza([](const char*, void*) {}, nullptr);
    CCargadorSectores c;
    if (c.Init(1) != 0) abort();
    if (c.LoadMemoria(datos, n, "fuzz", 0) != 0) return 0;
    std::unique_ptr<CArrayEscenarios> mundo(c.GetArray()); // every scenario read: the array is ours
    CEscenario* e = mundo ? mundo->Get(0) : nullptr;
    if (!e || !e->construido) abort();
    c.MarcaCubiertos();
    // Queries over the bounds and walks between sector centres must stay in bounds and end.
    const float w = e->maxX - e->minX, h = e->maxY - e->minY;
    for (int i = 0; i < 16; ++i) {
        const float x = e->minX + w * float(i) / 15, y = e->minY + h * float(15 - i) / 15;
        e->GetSectorBajo(x, y, 50);
        e->GetSectorEncima(x, y, -50);
        if (e->GetSector(x, y) != Recorre(*e, x, y)) abort();
    }
    // The locator and the containment rule agree on every vertex, where outlines meet.
    for (uint32_t i = 0; i < e->GetNumSectores() && i < 64; ++i) {
        const CSector* s = e->GetSectorPorNumero(i);
        for (int32_t k = 0; s->contorno && k < s->numBordes; ++k)
            if (e->GetSector(s->contorno[k].x, s->contorno[k].y) != Recorre(*e, s->contorno[k].x, s->contorno[k].y))
                abort();
    }
    for (uint32_t i = 0; i + 1 < e->GetNumSectores() && i < 32; ++i) {
        CSector* a = e->GetSectorPorNumero(i);
        CSector* b = e->GetSectorPorNumero(e->GetNumSectores() - 1 - i);
        if (a->numBordes == 0) continue;
        CSector* s;
        CPunto3D p;
        CBordeSector* borde;
        e->IsLineaLibre({a->cx, a->cy, a->cz}, {b->cx, b->cy, b->cz}, a, 15, 15, &s, &p, &borde);
        e->TestLineaExplosion({a->cx, a->cy, a->cz + 10}, {b->cx, b->cy, b->cz}, a, &s, &p);
        e->GetSectorRecorrido({a->cx, a->cy}, {b->cx, b->cy}, a);
    }
    e->MarcaBordesPared(true, true);
    e->AgrupaBordesPared();
    return 0;
}
