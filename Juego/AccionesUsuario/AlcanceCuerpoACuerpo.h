// When a unit walking up to a victim for a blow (a stun, a push, a gag, an injection) already has him
// within arm's reach: the approach to his own spot can stall against his body, and standing this
// close counts as having arrived.
#pragma once

#include "Juego/Objetos/CBicho.h"

#include <cmath>

// Planar reach between the two units' centres, and the height difference still in reach.
constexpr float kAlcanceCuerpoACuerpo = 30.0f;
constexpr float kAlturaCuerpoACuerpo = 30.0f;

inline bool IsAlAlcance(const CBicho* unidad, const CBicho* victima) {
    if (!unidad || !victima) return false;
    const float* a = unidad->GetPosicion();
    const float* v = victima->GetPosicion();
    const float dz = v[2] - a[2];
    return std::hypot(v[0] - a[0], v[1] - a[1]) <= kAlcanceCuerpoACuerpo && dz < kAlturaCuerpoACuerpo &&
           dz > -kAlturaCuerpoACuerpo;
}
