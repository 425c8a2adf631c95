// The 32-byte game-controller state: 16 button bytes, then four 32-bit axis values.
#pragma once

#include <cstdint>

struct CRegistro32 {
    uint8_t m_botones[16];
    int32_t m_ejes[4];

    CRegistro32() : m_botones{}, m_ejes{} {}
};
static_assert(sizeof(CRegistro32) == 32, "the controller state is 32 bytes");
