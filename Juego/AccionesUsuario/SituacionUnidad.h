// A unit's locomotion situation as the actions read it: the engine's own override first, then the unit's
// number; 0 for no unit.
#pragma once

#include "Juego/Motores/CMotor.h"
#include "Juego/Objetos/CBicho.h"

#include <cstdint>

inline int32_t SituacionUnidad(const CBicho* b) {
    if (!b) return 0;
    if (CMotor* m = b->GetMotor())
        if (const int32_t s = m->GetModoMovimiento()) return s;
    return b->m_modoMovimiento;
}
