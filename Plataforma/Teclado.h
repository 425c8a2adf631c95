// Keyboard and mouse-button state as the game reads it: the state at the last message taken from the
// queue (GetKeyState) and the physical state at the last pump (GetAsyncKeyState).
#pragma once

#include <cstdint>

namespace plat {

// High bit (0x8000 as a negative int16) when down, low bit toggled at each press.
int16_t GetKeyState(int vk);
int16_t GetAsyncKeyState(int vk);

} // namespace plat
