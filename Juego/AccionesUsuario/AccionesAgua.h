// What the water actions share: the posture codes of a unit in water (its situation there) and the zero bytes their saved
// layouts keep in reserve.
#pragma once

#include <cstdint>

class CFlujoGrabacion;

constexpr int32_t SITUACION_NADANDO = 5;
constexpr int32_t SITUACION_BUCEANDO = 6;

// n bytes written as zero; read and not compared. 0 on success.
int32_t SerializeCeros(int32_t bEscribe, int32_t n, CFlujoGrabacion* flujo);
