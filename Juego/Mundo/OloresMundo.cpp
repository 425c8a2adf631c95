#include "Juego/Mundo/OloresMundo.h"

#include "Juego/Objetos/CBicho.h"

#include <cstring>

void CListaOlores::Rellena(CBicho* const* bichos, uint32_t n) {
    // Cleared without giving the room back: the same units fill it every tick.
    m_fuentes.resize(0);
    for (uint32_t i = 0; i < n; ++i) {
        CBicho* b = bichos[i];
        if (!b || !b->GetSector() || (b->GetFlags(11) & EST_FUERA_DE_JUEGO)) continue;
        CFuenteOlor& f = m_fuentes.emplace_back();
        std::memcpy(f.pos, b->GetPosicion(), sizeof f.pos);
        f.sector = b->GetSector();
        f.bicho.Set(b);
    }
}
