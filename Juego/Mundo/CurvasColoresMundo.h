// The process-wide colour curves of the running mission: the ambient pair that turns a scenario's
// pictures and tiles to night or sepia (or tints them), and the normal pair. Built at every mission load
// and restore from the mission's "CURVAS_COLORES" lists or, without them, from the visual mode's tables.
#pragma once

#include <cstdint>

class CCurvasColor;
class CNodoEtiqueta;

namespace curvas_mundo {

// Visual modes: 0 normal, 1 night, 2 sepia, 3 colorized (with the world's colour, see SetColorize).
// `mundo` is the world section (null on a restore: only the mode's tables). 0; a "CURVAS_COLORES"
// list of more than 8 points or of items that are not three numbers is reported and left out.
int32_t Load(const CNodoEtiqueta* mundo, int32_t modo, const uint8_t colorize[3]);
// The world's colorize colour, kept for the loads that take none (null colorize).
void SetColorize(const uint8_t colorize[3]);
void Free();

// The sets, null while not built.
const CCurvasColor* GetAmbiente();
const CCurvasColor* GetAmbiente2();
const CCurvasColor* GetNormal();
const CCurvasColor* GetNormal2();

} // namespace curvas_mundo
