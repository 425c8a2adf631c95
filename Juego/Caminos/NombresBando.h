// The sides' names: the name a side is written under in built unit texts, and the side a name in data
// stands for.
#pragma once

#include <cstdint>

// "BANDO1" .. "BANDO5" for sides 0 .. 4; an empty name for any other number.
const char* GetNombreBando(int32_t bando);
// "ALIADO" 0, "ALEMAN" 2, "NEUTRAL" 4, "BANDO1" .. "BANDO5" 0 .. 4, in any case; -1 for anything else
// and for no name.
int32_t ParseBando(const char* nombre);
