// What the shooting tests ask of the world and the effects before a shot near an explosive: the
// world's children list (the units whose behaviour made them children) and the explosion parameters
// of a kind: the effects answer them from their explosion table, over which a test may lay its own
// values per kind.
#pragma once

#include <cstdint>
#include <vector>

class CBicho;

const std::vector<CBicho*>& GetListaNinos();
void SetListaNinos(std::vector<CBicho*> ninos);
// A child enters the list once, and leaves it when its behaviour lets it go.
void AddNino(CBicho* nino);
void RemoveNino(CBicho* nino);
// Value i (0..2) of the explosion kind's parameters; 0 for a kind or value not known.
float GetDatoExplosion(int32_t tipo, int32_t i);
void SetDatosExplosion(int32_t tipo, float v0, float v1, float v2);
