// What the actions that throw or put down an inventory object share: the order's target point, the
// same-scenario test and the launch message that hands the object to its own behaviour.
#pragma once

#include <cstdint>

class CBicho;
class CSector;
struct COrdenBicho;

namespace lanzamiento {

// The order's point (A0..A2) and sector (A3). False for a point that is no place (no sector or not a
// finite number), which nothing could be dropped at.
bool LeePunto(const COrdenBicho* orden, float* punto, CSector** sector);
// Whether the sector lies in the unit's scenario.
bool IsEnEscenario(const CBicho* unidad, CSector* sector);
// Whether the unit's animation is at its release moment: its first timed event, else its first frame.
bool IsMomentoSoltar(const CBicho* unidad, int32_t animacion);
// Message 128 to the object with its launch record: thrown by the unit to the point, through nothing.
void EnviaLanzado(CBicho* lanzador, CBicho* objeto, const float* punto, CSector* sector);

} // namespace lanzamiento
