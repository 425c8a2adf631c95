// Whether a foe stands close enough to a unit to hear him: the units then speak in their cautious mood.
#pragma once

class CBicho;

// A living creature whose side counts the unit as an enemy, in the unit's scenario, within five cells
// of its sector grid and with nothing of the scenario between their chests.
bool HayEnemigoCerca(const CBicho* bicho);
