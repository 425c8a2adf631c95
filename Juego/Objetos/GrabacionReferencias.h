// Save-stream forms of references and plain values that the object model's records share.
#pragma once

#include "utils/Grabacion/CFlujoGrabacion.h"

#include <cstdint>
#include <vector>

class CBicho;
class CSector;

// Little-endian words, floats and bytes.
int32_t SerializeI32(int32_t bEscribe, int32_t* valor, CFlujoGrabacion* flujo);
int32_t SerializeU32(int32_t bEscribe, uint32_t* valor, CFlujoGrabacion* flujo);
int32_t SerializeF32(int32_t bEscribe, float* valor, CFlujoGrabacion* flujo);
int32_t SerializeU8(int32_t bEscribe, uint8_t* valor, CFlujoGrabacion* flujo);
// n floats in a row.
int32_t SerializeF32s(int32_t bEscribe, float* valores, int32_t n, CFlujoGrabacion* flujo);
// A byte that stands for a bool.
int32_t SerializeBool(int32_t bEscribe, bool* valor, CFlujoGrabacion* flujo);

// A unit by its 32-character name, empty for none; reading finds the name in the world and fails
// (with a trace) for a name it does not know.
int32_t SerializeRefBicho(int32_t bEscribe, CBicho** bicho, CFlujoGrabacion* flujo);
// A count, then that many unit references; reading replaces the list's content.
int32_t SerializeListaBichos(int32_t bEscribe, std::vector<CBicho*>& lista, CFlujoGrabacion* flujo);
// A sector by its number and the index of its scenario, -1 and -1 for none.
int32_t SerializeRefEnte(int32_t bEscribe, CSector** sector, CFlujoGrabacion* flujo);
