// The marks a lift or a carrier leaves on the units it takes into another scenario, so that the view
// of the player who commands such a unit can follow it. The unit's interface controller takes them
// once it has looked; they are not saved (a load between the ride and the next tick leaves the view
// where it was).
#pragma once

#include <cstdint>

class CBicho;

enum ECambioEscenario : int32_t {
    CAMBIO_ASCENSOR = 0,   // shown once the ride has settled
    CAMBIO_TRANSPORTE = 1, // shown at once
};

void MarcaCambioEscenario(const CBicho* bicho, ECambioEscenario tipo);
bool IsCambioEscenario(const CBicho* bicho, ECambioEscenario tipo);
// Both marks of the unit taken away.
void ClearCambioEscenario(const CBicho* bicho);
