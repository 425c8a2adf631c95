// The movement-state numbers the pedestrian engine gives its state machine in one movement mode, by row
// (0..5, not checked) and column: starting, the remaining case, turning, and turning past 110 degrees.
#pragma once

#include <cstdint>

int32_t GetEstadoInicioMovimiento(int32_t fila);
int32_t GetEstadoMovimiento(int32_t fila);
int32_t GetEstadoGiro(int32_t fila);
int32_t GetEstadoGiroGrande(int32_t fila);
