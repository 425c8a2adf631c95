// The weather's ground questions answered from a scenario's sectors.
#include "Juego/Mundo/CSueloEscenario.h"

#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CSector.h"

#include <cmath>

// The handle given out is the sector's own pointer under another type, and null when no scenario
// is set. The other methods turn it back and dereference it unchecked, so callers must stop at a
// null handle.
const CSectorSuelo* CSueloEscenario::GetSectorBajo(float x, float y, float z) const {
    return m_escenario ? Suelo(m_escenario->GetSectorBajo(x, y, z)) : nullptr;
}

float CSueloEscenario::GetAltura(const CSectorSuelo* sector, float x, float y) const {
    return Sector(sector)->GetAltura(x, y);
}

int32_t CSueloEscenario::GetNumBordes(const CSectorSuelo* sector) const {
    return int32_t(Sector(sector)->numBordes);
}

bool CSueloEscenario::GetBorde(const CSectorSuelo* sector, int32_t indice, CBorde* borde) const {
    const CBordeSector* b = Sector(sector)->GetBorde(indice);
    // An edge lacking an end point gives false and leaves *borde untouched.
    if (!b->v0 || !b->v1) return false;
    *borde = {b->v0->x, b->v0->y, b->v1->x, b->v1->y, Suelo(b->GetVecino())};
    return true;
}

float CSueloEscenario::GetPendiente(const CSectorSuelo* sector) const {
    const CSector* s = Sector(sector);
    // The sum of both absolute coefficients, not the length of the gradient: 0.3 and -0.4 give
    // 0.7, not 0.5.
    return std::fabs(s->a) + std::fabs(s->b);
}

uint8_t CSueloEscenario::GetTerreno(const CSectorSuelo* sector) const {
    return Sector(sector)->terreno;
}
