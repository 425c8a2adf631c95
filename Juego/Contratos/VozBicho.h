// What a player unit says: every event leaves a trace line, and the command interface, once it
// registers its receiver, plays it from the unit's speech set.
#pragma once

#include <cstdint>

class CBicho;

void PlayVozBicho(CBicho* bicho, int32_t voz);

// The command interface's receiver of the units' speech; null when none is running.
using FuncVozBicho = void (*)(CBicho* bicho, int32_t voz);
void SetReceptorVozBicho(FuncVozBicho receptor);
