// The entities the world makes by itself, never described by a mission (viewpoints, smoke cans): neutral,
// named from a prefix, with the behaviour that drives them.
#pragma once

#include <cstdint>

class CBicho;
class CComportamiento;
class CMundo;
class CSector;

// The entity at the place, with the behaviour (already set up; deleted with the entity when it cannot be
// made), inserted in the world and in the lists of `listas`; null when it cannot be made.
CBicho* CreaBichoNeutral(CMundo* mundo, const char* prefijo, const float* pos, CSector* sector, uint32_t angulo,
                         CComportamiento* compor, uint32_t listas);
