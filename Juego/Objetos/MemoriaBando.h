// How long a side remembers having detected a unit: the unit's tick sets the memory to this and lowers
// it while the side sees nothing of it; a saved one lies between.
#pragma once

#include <cstdint>

constexpr int32_t MEMORIA_BANDO = 375; // ticks: 15 seconds
