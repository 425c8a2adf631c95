// A unit's aim pose: its figure blends a weapon's fire animation toward a target while the animator
// plays nothing of its own. The unit's animator keeps the pose; a unit without one cannot aim so.
#pragma once

#include <cstdint>

class CBicho;
class CMezclaPunteria;

// A fresh pose for a shot (it ends with its fire animation), or the aim kept with the pose there is
// (held on its last frame until released); each answers 1 and leaves no pose when the figure cannot
// aim with that animation.
int32_t IniciaApuntado(CBicho* bicho, const float* objetivo, int32_t animacion);
int32_t SetApuntado(CBicho* bicho, const float* objetivo, int32_t animacion);
void SetPuntoApuntado(CBicho* bicho, const float* objetivo);
void ClearApuntado(CBicho* bicho);
CMezclaPunteria* GetApuntado(const CBicho* bicho);
// The unit's tick: the pose steps, and goes once it has run out.
void UpdateApuntado(CBicho* bicho);
