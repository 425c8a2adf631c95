// What the world asks of shared vision: on with a mission and off with the world, its cleanup pass
// before the units' update and its assignment pass after, and its chunk of the world's saved part.
#pragma once

#include <cstdint>

class CFlujoGrabacion;

namespace vista_compartida {
int32_t Init();
void Free();
void Tick();
void AsignaObjetivos();
// Non-zero on failure.
int32_t Save(int32_t bEscribe, CFlujoGrabacion* flujo);
} // namespace vista_compartida
