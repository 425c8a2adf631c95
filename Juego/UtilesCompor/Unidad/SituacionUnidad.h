// A unit's movement situation as its actions and its terminal panel read it. The walking engine keeps
// swimming and diving as the unit's posture, while the situation word stays on foot: a unit on foot whose
// posture swims or dives is in that situation.
#pragma once

#include "Juego/Objetos/CBicho.h"

#include <cstdint>

constexpr int32_t SITUACION_UNIDAD_A_PIE = 1, SITUACION_UNIDAD_NADANDO = 5, SITUACION_UNIDAD_BUCEANDO = 6;

inline int32_t GetSituacionUnidad(const CBicho* bicho) {
    if (!bicho) return 0;
    const int32_t postura = bicho->GetPostura();
    const bool agua = postura == SITUACION_UNIDAD_NADANDO || postura == SITUACION_UNIDAD_BUCEANDO;
    return bicho->m_modoMovimiento == SITUACION_UNIDAD_A_PIE && agua ? postura : bicho->m_modoMovimiento;
}
