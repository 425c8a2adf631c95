// A small picture library for cursor tests: 1 x 1 transparent pictures under the given names.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "utils/LittleEndian.h"

// A version-101 library of 1 x 1 transparent pictures with the given names (no palettes).
inline std::vector<uint8_t> LibreriaNombres(const std::vector<std::string>& nombres) {
    const uint32_t n = uint32_t(nombres.size());
    std::vector<uint8_t> f(24 + 76 * n + 9 * n, 0);
    le::Store32(&f[4], 101);
    le::Store32(&f[8], n);
    for (uint32_t i = 0; i < n; i++) {
        uint8_t* r = &f[24 + 76 * i];
        std::memcpy(r, nombres[i].data(), std::min<size_t>(nombres[i].size(), 32));
        le::Store32(r + 32, 9 * i);
        le::Store32(r + 44, 2 | 0x10); // kind 2, no palette
        le::Store32(r + 48, 1);
        le::Store32(r + 52, 1);
        uint8_t* d = &f[24 + 76 * n + 9 * i]; // size 1, row offset 0, one transparent run of 1
        le::Store32(d, 1);
        d[8] = 1;
    }
    return f;
}
