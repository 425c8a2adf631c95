// What the shooting tests ask of the world before a shot near an explosive: the world's children list
// (the units whose behaviour made them children).
#pragma once

#include <vector>

class CBicho;

const std::vector<CBicho*>& GetListaNinos();
void SetListaNinos(std::vector<CBicho*> ninos);
// A child enters the list once, and leaves it when its behaviour lets it go.
void AddNino(CBicho* nino);
void RemoveNino(CBicho* nino);
