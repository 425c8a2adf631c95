// A player unit's capability set: 64 bits, one for each thing it can do with what it carries (a knife,
// a time bomb, a medkit ...), rebuilt with its record every tick. The backpack's buttons for those things
// stand exactly while their bit is set.
#pragma once

#include <cstdint>

class CBicho;
struct InfoManejable;

// The item keys whose button is present exactly when the unit has one capability bit: true, with that
// bit, for a key of the table.
bool TablaCapacidadItems(int32_t clave, int32_t* bit);
// The object kind whose carrying gives a capability bit; 0 for a bit no carried object gives.
int32_t GetTipoCapacidad(int32_t bit);
// The unit's capabilities as they stand now: a bit for each carried object of its kind, and the badge's
// for a unit that distracts by rank. Its record takes them each tick.
uint64_t GetCapacidadesUnidad(const CBicho* bicho);
bool TieneCapacidad(const CBicho* bicho, int32_t bit);
bool TieneCapacidad(const InfoManejable& info, int32_t bit);
// The unit's capabilities that no object gives by itself: the badge's, of a unit that distracts by rank.
constexpr int32_t CAPACIDAD_INSIGNIA = 11;
// The knife thrown: a unit with the throwing action that carries a knife.
constexpr int32_t CAPACIDAD_CUCHILLO_LANZABLE = 53;
