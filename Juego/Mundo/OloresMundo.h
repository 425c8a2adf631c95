// The world's odour sources: each of the player's units that stands on a floor gives off a smell where
// it stands. The list is taken afresh at the start of the creatures' step, so it needs no saving: a
// loaded game builds it again from the units before anyone smells.
#pragma once

#include "utils/Referencias/CReferencia.h"

#include <cstdint>
#include <vector>

class CBicho;
class CSector;

struct CFuenteOlor {
    float pos[3] = {};
    CSector* sector = nullptr;
    // Weak: a smell taken before its unit left the world names nobody rather than a freed unit.
    CRefBicho bicho;
};

class CListaOlores {
public:
    // One source per unit given, in the given order, for each that is in play and stands in a sector.
    void Rellena(CBicho* const* bichos, uint32_t n);
    void Clear() { m_fuentes.clear(); }
    const std::vector<CFuenteOlor>& GetFuentes() const { return m_fuentes; }

private:
    std::vector<CFuenteOlor> m_fuentes;
};
