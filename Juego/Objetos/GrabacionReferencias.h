// Save-stream forms of the references that the object model's records share, beside the plain values.
#pragma once

#include "utils/Grabacion/CFlujoGrabacion.h"
#include "utils/Grabacion/SerializacionValores.h"
#include "utils/Referencias/CReferencia.h"

#include <cstdint>
#include <vector>

class CBicho;
class CSector;

// A unit by its 32-character name, empty for none; reading finds the name in the world and fails
// (with a trace) for a name it does not know.
int32_t SerializeRefBicho(int32_t bEscribe, CBicho** bicho, CFlujoGrabacion* flujo);
// The same for a weak unit reference.
int32_t SerializeRefBichoReferencia(int32_t bEscribe, CRefBicho* ref, CFlujoGrabacion* flujo);
// A count, then that many unit references; reading replaces the list's content.
int32_t SerializeListaBichos(int32_t bEscribe, std::vector<CBicho*>& lista, CFlujoGrabacion* flujo);
// A sector by its number and the index of its scenario, -1 and -1 for none.
int32_t SerializeRefEnte(int32_t bEscribe, CSector** sector, CFlujoGrabacion* flujo);
