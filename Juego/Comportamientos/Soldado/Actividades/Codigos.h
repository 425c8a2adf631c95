// Four-character codes (sounds, speech lines, tooltips), the first character in the highest byte.
#pragma once

#include <cstdint>

constexpr uint32_t Codigo4(const char* s) {
    return uint32_t(uint8_t(s[0])) << 24 | uint32_t(uint8_t(s[1])) << 16 | uint32_t(uint8_t(s[2])) << 8 |
           uint32_t(uint8_t(s[3]));
}
