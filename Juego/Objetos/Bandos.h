// The number of sides, shared by the entities and the mission catalogue's side relations.
#pragma once

#include <cstdint>

constexpr int32_t NUM_BANDOS = 5;
