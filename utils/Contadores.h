// Steps of the run counters that saved games carry: a value read back from a file may already stand at
// the top of its range, where a plain increment would overflow.
#pragma once

#include <cstdint>

// Counts and ticks: they stay at the top once there (2^31 ticks are over two years of play).
constexpr int32_t PasoSaturado(int32_t v) {
    return v < INT32_MAX ? v + 1 : v;
}

// Stamps compared only for equality: they go on through the negative values as 32-bit words do.
constexpr int32_t PasoCiclico(int32_t v) {
    return static_cast<int32_t>(static_cast<uint32_t>(v) + 1u);
}

// Ids handed out from a counter that starts at 0: after the largest they start over from 0.
constexpr int32_t PasoId(int32_t v) {
    return v >= 0 && v < INT32_MAX ? v + 1 : 0;
}
