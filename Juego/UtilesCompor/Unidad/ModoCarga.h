// The carrying mode of a unit's walking engine: what the unit holds in its arms picks its walk, idle
// and turn animations (the heavy gun's walk), and the unit's situation follows it.
#pragma once

#include <cstdint>

class CBicho;

// No load, and the heavy machine gun carried by hand.
constexpr int32_t MODO_CARGA_NINGUNA = 0;
constexpr int32_t MODO_CARGA_METRALLON = 8;
// The unit's situation while it carries the heavy gun.
constexpr int32_t SITUACION_CON_METRALLON = 46;

// Sets the walking engine's carrying mode (0..10). Back to no load, the engine also stands the unit
// upright and the unit is on foot again.
void SetModoCarga(CBicho* bicho, int32_t modo);
