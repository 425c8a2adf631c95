// The weapons' sounds made sure to be loaded once a mission or a saved game has loaded, so that the
// first shot of each weapon does not wait for its sound.
#pragma once

#include <cstdint>

// Asks the sound manager for each weapon sound in turn, stopping at the first it refuses; the number
// asked for before the stop (all 32 when none is refused).
int32_t PrecargaSonidosArmas();
