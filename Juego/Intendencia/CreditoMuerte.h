// Who is credited with a death: the killer, else the last unit that hurt the dead one; for a placed or
// thrown weapon the one who set it, for a vehicle its driver; and the player whose unit that is.
#pragma once

#include <cstdint>

class CBicho;

// The unit credited with the death of `muerto` by `asesino` (the blow's author, or its cause), or, when
// the death came with no killer, by the last unit that hurt it; null without either.
CBicho* AsesinoAcreditado(const CBicho* muerto, CBicho* asesino);
// The player slot of a credited unit: a player's unit (kind 100) is the local player's alone, or its
// owner's in a network game; -1 for any other unit, or an owner not in the game.
int32_t JugadorAcreditado(const CBicho* acreditado);
