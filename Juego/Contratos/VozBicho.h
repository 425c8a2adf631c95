// What a player unit says: the command interface plays the unit's speech set; not built yet, so
// the one stand-in body traces the event.
#pragma once

#include <cstdint>

class CBicho;

void PlayVozBicho(CBicho* bicho, int32_t voz);
