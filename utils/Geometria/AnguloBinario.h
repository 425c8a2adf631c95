// Radians to a binary angle (2^32 a turn) by the one rule every part of the game shares.
#pragma once

#include <cstdint>

// The radians rounded to float, times 2^31 times 0.31830987, through 64 bits and truncated; a value no
// 64-bit integer holds (or not a number) gives 0.
inline uint32_t AnguloDesdeRadianes(float radianes) {
    const float v = radianes * 2147483648.0f * 0.31830987f;
    if (!(v > -9.2e18f && v < 9.2e18f)) return 0;
    return uint32_t(uint64_t(int64_t(v)));
}
