// What an animator asks of the effects it does not draw itself: a footprint where a foot comes down and a
// blood emitter at the unit's chest. The effects side answers these; each request leaves a trace line.
#pragma once

#include <cstdint>

class CBicho;
class CSector;

// A print of a foot (the footsteps' codes: 0 right, 1 left, 2 another) on the ground at pos (world units),
// turned to the unit's heading.
void DejaHuella(CBicho* dueno, int32_t pie, const float* pos, uint32_t angulo, CSector* sector);

// A blood emitter of one burst at pos: kind 0 in the open air or water, kind 1 under water. False when
// none could be made; the animator then keeps none.
bool CreaEmisorSangre(CBicho* dueno, int32_t tipo, int32_t particulas, const float* pos, int32_t escenario);
