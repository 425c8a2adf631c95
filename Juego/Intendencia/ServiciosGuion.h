// What the mission script's conditions and operations ask of the units, their holders and inventories,
// the object-kind and suit tables, line of sight and the free-spot search.
#pragma once

#include <cstdint>

class CBicho;

namespace servicios_guion {

// One of the three holder links of the object is the container: the unit whose inventory holds it,
// the vehicle it rides and the unit that carries it outside an inventory.
bool IsSostenidoPor(const CBicho* objeto, const CBicho* contenedor);
// Something holds it in an inventory or carries it.
bool IsLlevado(const CBicho* objeto);
// No free item in its inventory and nobody aboard it.
bool IsVacio(const CBicho* bicho);
// Into the container's inventory when it fits there; false, untouched, when it does not.
bool MeteEnInventario(CBicho* objeto, CBicho* contenedor);
// An object kind by its "TPB_" name in any case; -1 for none or an unknown name.
int32_t FindTipoObjeto(const char* nombre);
// The second flag word's gagged bit.
bool IsAmordazado(const CBicho* bicho);
// The straight line between two points of that scenario, from the sector under the first, is free of
// its geometry, of the units that block sight and of its occluding objects.
bool IsLineaLibre(int32_t escenario, const float* p1, const float* p2);
// A free spot beside the target for the unit; false when none.
bool BuscaPosicionLibre(CBicho* bicho, CBicho* junto, float* pos);
// A player's unit wears a suit of that name and that rank ("NINGUNTRAJE" and rank 0 when he wears none).
bool TrajePuesto(const CBicho* bicho, const char* traje, const char* rango);
// The script's death: an impact of cause 2 at its default damage, from nobody.
void MataBicho(CBicho* bicho);

} // namespace servicios_guion
