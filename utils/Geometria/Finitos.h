// Whether every coordinate of a point or vector is a finite number: saved games and data files hand
// their floats in as they are, and a NaN or an infinity taken as a position poisons every sum after it.
#pragma once

#include <cmath>

inline bool SonFinitos(const float* v, int n) {
    if (!v) return false;
    for (int i = 0; i < n; ++i)
        if (!std::isfinite(v[i])) return false;
    return true;
}
