// What the floors below the behaviours read of a unit's behaviour: the speed of a gait (answered in
// Juego/Comportamientos/CComportamiento.cpp) and, of a player's unit, the height of a fall that hurts it
// (Juego/Manejables/ComporUsuario.cpp).
#pragma once

#include <cstdint>

class CBicho;

// The speed the unit's behaviour gives the gait; -1 when the unit has no behaviour.
float GetVelocidadComportamiento(const CBicho* bicho, int32_t paso);
// The lowest fall that hurts a player's unit; -1 when the unit is not one.
float GetAlturaMinimaImpactoUsuario(const CBicho* bicho);
