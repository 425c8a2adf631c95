// Which animation a carried body or object plays while its carrier plays a given one.
#pragma once

#include <cstdint>

// Fills the map from the pair table; the program's start-up calls it once.
void InitMapaAnimacionesTransportadas();
// The carried animation for a carrier animation; -1 without a pair and for any index outside the
// catalogue (the carrier plays none while its animation is -1).
int32_t GetAnimacionTransportada(int32_t animacion);
