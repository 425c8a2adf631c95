// A unit's movement situation as its actions and its terminal panel read it: the movement mode its
// walking engine keeps (swimming and diving among them).
#pragma once

#include "Juego/Objetos/CBicho.h"

#include <cstdint>

constexpr int32_t SITUACION_UNIDAD_A_PIE = 1, SITUACION_UNIDAD_NADANDO = 5, SITUACION_UNIDAD_BUCEANDO = 6;

inline int32_t GetSituacionUnidad(const CBicho* bicho) {
    return bicho ? bicho->m_modoMovimiento : 0;
}
