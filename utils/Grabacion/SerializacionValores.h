// Save-stream forms of plain values shared by every layer's records. A non-zero flag writes and 0
// reads; 0 is success.
#pragma once

#include "utils/Grabacion/CFlujoGrabacion.h"

#include <cstdint>
#include <limits>

// Little-endian words, floats and bytes.
int32_t SerializeI32(int32_t bEscribe, int32_t* valor, CFlujoGrabacion* flujo);
int32_t SerializeU32(int32_t bEscribe, uint32_t* valor, CFlujoGrabacion* flujo);
int32_t SerializeF32(int32_t bEscribe, float* valor, CFlujoGrabacion* flujo);
int32_t SerializeU8(int32_t bEscribe, uint8_t* valor, CFlujoGrabacion* flujo);
// The one check of a saved float, for every reader of a save's bytes: 1 for a NaN or a value beyond
// -limite..limite (an infinity passes only the default limit: some distances and times save "none" so),
// with the reason on the trace channel; 0 with the value in *valor.
constexpr float kSinLimiteF32 = std::numeric_limits<float>::infinity();
int32_t LeeF32(const uint8_t* bytes, float* valor, float limite = kSinLimiteF32);
// SerializeF32 whose read value must lie within -limite..limite.
int32_t SerializeF32Limite(int32_t bEscribe, float* valor, float limite, CFlujoGrabacion* flujo);
// A saved counter or state read back must lie in min..max: 1 otherwise, naming `que` and the value on the
// trace channel. A counter the game steps on is bounded so, so that no load makes it run past its type.
int32_t CompruebaRango(int32_t valor, int32_t min, int32_t max, const char* que);
// A countdown that starts at `desde` (0 or more) and is lowered once a tick until it reaches 0 or below:
// it lies in -1..desde.
int32_t CompruebaCuentaAtras(int32_t cuenta, int32_t desde, const char* que);
int32_t SerializeI32Rango(int32_t bEscribe, int32_t* valor, int32_t min, int32_t max, const char* que,
                          CFlujoGrabacion* flujo);
// n floats in a row.
int32_t SerializeF32s(int32_t bEscribe, float* valores, int32_t n, CFlujoGrabacion* flujo);
// A byte that stands for a bool.
int32_t SerializeBool(int32_t bEscribe, bool* valor, CFlujoGrabacion* flujo);
