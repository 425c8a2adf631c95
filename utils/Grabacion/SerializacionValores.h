// Save-stream forms of plain values shared by every layer's records. A non-zero flag writes and 0
// reads; 0 is success.
#pragma once

#include "utils/Grabacion/CFlujoGrabacion.h"

#include <cstdint>

// Little-endian words, floats and bytes.
int32_t SerializeI32(int32_t bEscribe, int32_t* valor, CFlujoGrabacion* flujo);
int32_t SerializeU32(int32_t bEscribe, uint32_t* valor, CFlujoGrabacion* flujo);
int32_t SerializeF32(int32_t bEscribe, float* valor, CFlujoGrabacion* flujo);
int32_t SerializeU8(int32_t bEscribe, uint8_t* valor, CFlujoGrabacion* flujo);
// n floats in a row.
int32_t SerializeF32s(int32_t bEscribe, float* valores, int32_t n, CFlujoGrabacion* flujo);
// A byte that stands for a bool.
int32_t SerializeBool(int32_t bEscribe, bool* valor, CFlujoGrabacion* flujo);
