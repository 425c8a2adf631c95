// The command interface's unit groups as the game sees them: a unit that falls leaves every group
// the player stored it in. The interface registers its receiver while it runs; without one a unit
// is in no group.
#pragma once

#include <cstdint>

class CBicho;

// How many group entries the unit left (0 when it was in none or no interface listens).
int32_t RemoveBichoGrupos(const CBicho* bicho);

using FuncGruposUnidades = int32_t (*)(const CBicho* bicho);
void SetReceptorGruposUnidades(FuncGruposUnidades receptor);
