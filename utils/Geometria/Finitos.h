// Whether every coordinate of a point or vector is a finite number: saved games and data files hand
// their floats in as they are, and a NaN or an infinity taken as a position poisons every sum after it.
#pragma once

#include <cmath>
#include <cstdint>

inline bool SonFinitos(const float* v, int n) {
    if (!v) return false;
    for (int i = 0; i < n; ++i)
        if (!std::isfinite(v[i])) return false;
    return true;
}

// A float as an int, held inside a billion either way (NaN counts as 0): a drawn point that a far
// position puts off every screen still lands off it, never outside the range of int.
inline int32_t EnteroAcotado(float v) {
    if (!(v == v)) return 0;
    return v < -1e9f ? -1000000000 : v > 1e9f ? 1000000000 : int32_t(v);
}
