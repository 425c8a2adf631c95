// Per-object random generator: each owner keeps its own, so one owner's draws never change
// another's sequence. Same linear congruential formula as the C library of the original.
#pragma once

#include "utils/CIdNombre.h"

#include <cstdint>
#include <cstring>

class CAleatorio {
public:
    static constexpr uint32_t MAX = 32767;

    // Seeds from a text: the state becomes its CRC-32, so the same text gives the same sequence.
    int Set(const char* semilla) {
        if (!semilla) return 1;
        m_estado = Crc32(semilla, std::strlen(semilla));
        return 0;
    }
    void SetEstado(uint32_t estado) { m_estado = estado; }
    uint32_t GetEstado() const { return m_estado; }

    // 0 .. 32767.
    uint32_t Next() {
        m_estado = m_estado * 214013u + 2531011u;
        return (m_estado >> 16) & 0x7FFF;
    }
    static constexpr uint32_t GetMax() { return MAX; }

private:
    uint32_t m_estado = 0;
};
