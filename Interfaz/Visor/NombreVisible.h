// The name a unit shows the player (tooltips, the inventory): the one its behaviour gives, else the text of
// its name code in the game's text table, else in the mission's.
#pragma once

class CBicho;

// Null when the unit has neither.
const char16_t* GetNombreVisible(CBicho* bicho);
