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

class Animador;

// The particle effects an animator keeps while its current animation asks for them (the flamethrower's
// flame at the weapon's tip, splashes at hands and feet, shore steps, paddling, tobacco smoke, cold
// breath, a torch's flame and sparks, bubbles). They are only seen: nothing the simulation reads comes
// from them and no save holds them; the updates make them again as the animation asks.
class CEfectosAnimador;

// At each change of the animator's current animation: smoke and breath start afresh, bubbles go, the
// flame starts or stops emitting.
void PreparaEfectosAnimador(Animador& animador, CEfectosAnimador*& efectos);
// Each pose update of a visible animator, after its own step.
void UpdateEfectosAnimador(Animador& animador, CEfectosAnimador*& efectos);
// Flames on the body (a burning unit): switched on they burn at its bones each update until switched
// off, then their last particles die out.
void SetLlamasCuerpoAnimador(Animador& animador, CEfectosAnimador*& efectos, bool on);
bool TieneLlamasCuerpo(const CEfectosAnimador* efectos);
// Drops them: all (`conLlama`), or all but the flames (a unit made invisible keeps its flames).
void LiberaEfectosAnimador(CEfectosAnimador*& efectos, bool conLlama = true);
