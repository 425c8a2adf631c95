// The verbs no player's interface gives in a network game. Coming from the wire they are forged, and
// every machine refuses them alike.
#pragma once

#include <cstdint>

bool IsVerboSinInterfazRed(int32_t verbo);
