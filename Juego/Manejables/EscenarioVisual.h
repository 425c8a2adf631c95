// The scenario a scenario is shown in: a building's interior may be drawn inside its street, and the
// description of the scenario that is shown decides whether the subjective camera may look at it.
#pragma once

#include <cstdint>

class CDescripcionEscenario;
class CSector;

// The shown scenario's index: the parent that the description names, else the index itself.
int32_t GetEscenarioVisual(int32_t escenario);
// -1 without sector.
int32_t GetEscenarioVisualSector(const CSector* sector);
// The shown scenario's description; null when the world or either description is missing.
const CDescripcionEscenario* GetDescEscenarioVisual(int32_t escenario);
