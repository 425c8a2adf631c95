// The world's invasion map ("MAPA_INVASION"): one for the loaded mission, made and freed with its
// world, read in two passes (its crossings name entities), aged every tick and saved with the world.
#pragma once

#include <cstdint>

class CFlujoGrabacion;
class CGrafoRutas;
class CMundo;
class CNodoEtiqueta;

// The mission's map, null when the world has none. While the world holds one, the walkers read it
// through the contract's `GetMapaInvasion`.
CGrafoRutas* GetGrafoInvasion();
// Reads the map of the mission's world section (nothing without one); the second pass runs now, or
// after a restored game's entities are read when `restaurando`. 0, or 1 when the map does not read.
int32_t CargaMapaInvasion(CMundo& mundo, const CNodoEtiqueta* mision, bool restaurando);
// The second pass of a restored game.
void ResuelveMapaInvasion(CMundo& mundo, const CNodoEtiqueta* mision);
void TickMapaInvasion();
// Nothing for a mission without a map; else "MAPA", its loaded byte, its edges and "MAPA" again.
int32_t SerializeMapaInvasion(CMundo& mundo, int32_t bEscribe, CFlujoGrabacion* flujo);
// The world that made the map lets it go.
void LiberaMapaInvasion(const CMundo& mundo);
