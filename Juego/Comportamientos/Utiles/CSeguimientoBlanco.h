// What a soldier keeps of the unit he follows: its last two known places, so that he can aim ahead of
// it instead of at where it stood.
#pragma once

#include "utils/Referencias/CReferencia.h"

#include <cstdint>

class CBicho;
class CSector;
struct CRegistroEstimulo;

class CSeguimientoBlanco {
public:
    // A new sighting at the world's tick `ahora`. The place before it counts only when it was of the
    // same unit on this tick or the one before; otherwise both places start at the sighting.
    void Update(const CRegistroEstimulo& estimulo, int32_t ahora);
    // Where the unit goes if it keeps its pace for twenty ticks, stopped where the way stops it; the
    // last place itself when the two places do not share a scenario or the way leaves every sector.
    void GetPosPrevista(float* pos, CSector** sector) const;

    // Weak: a unit destroyed meanwhile is a new one to the next sighting.
    CRefBicho fuente;
    float ultima[3] = {};
    CSector* sectorUltima = nullptr;
    float anterior[3] = {};
    CSector* sectorAnterior = nullptr;
    // Before the first sighting: no tick a world reaches, so that it takes its place.
    int32_t tick = -2;
};
