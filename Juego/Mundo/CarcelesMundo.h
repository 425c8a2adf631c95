// The mission's prisons ("GESTOR_CARCELES"): one table for the loaded mission, made and freed with its
// world. The table is fixed data, so a restored game reads it from the mission again.
#pragma once

#include <cstdint>

class CGestorCarceles;
class CMundo;
class CNodoEtiqueta;

// Null while the world holds no prisons.
const CGestorCarceles* GetCarcelesMundo();
// Reads the prisons of the mission's world section (none without the block); 0, or 1 when they do not
// read (the world then holds none).
int32_t CargaCarcelesMundo(const CMundo& mundo, const CNodoEtiqueta* mision);
// The world that read them lets them go.
void LiberaCarcelesMundo(const CMundo& mundo);
