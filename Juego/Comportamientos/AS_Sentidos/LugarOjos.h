// Where a unit's eyes are while it leans at something: the standing place and facing of the window,
// door, ladder, special link or ladder access it is attached to, in that order; else, while it looks
// through the transfer that starts at its wall corner, the transfer's far end.
#pragma once

#include <cstdint>

class CBicho;
struct CLugar;

// False when the unit is attached to none of them (or the one it is attached to gives no place).
bool GetLugarOjosEnganche(const CBicho* bicho, CLugar* lugar, uint32_t* angulo);

// The attachment the eye comes from, in the same order, and how a trace line names its kind ("la
// ventana", "la puerta" ...); null when none.
const CBicho* GetObjetoOjos(const CBicho* bicho, const char** clase);
// True when the eye is at the far end of a transfer (no attachment gives it).
bool IsOjosEnTransfer(const CBicho* bicho);
