// Whether one unit lies ahead of another across scenarios, whether it can be reached by a straight
// movement, and the pair of a drug and what it can be mixed into.
#pragma once

#include "Juego/Objetos/CBicho.h"

#include <cstdint>

// Whether the other unit lies within 90 degrees of the unit's facing, seen through the dummies of
// either when they stand in different scenarios; false when no pairing shares a scenario.
bool IsBichoEnMitadDelantera(const CBicho* otro, const CBicho* bicho);
// Squared distance below (r1 + r2 + 7)^2, their collision radii, and the movement of that kind free.
bool IsBichoAlcanzablePorRadios(const CBicho* bicho, const CBicho* otro, int32_t tipo);
bool IsBichoAlcanzable(const CBicho* bicho, const CBicho* otro, int32_t tipo, float limite2);
bool IsPuntoAlcanzable(const CBicho* bicho, const CLugar& lugar, int32_t tipo, float limite2);
bool IsMovimientoBloqueadoHastaBicho(const CBicho* bicho, const CBicho* otro, int32_t tipo);
// A drug and a bottle or dog food, in either order; never a unit with itself.
bool IsParNarcotico(const CBicho* a, const CBicho* b);
