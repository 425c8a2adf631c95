// A fuzz input read as a save stream: reads stop at its end, writes are refused. An empty input is a
// null pointer with no bytes: a read copies nothing rather than hand memcpy that pointer. A stream that
// is written and read back is the record tests' own (tests/Juego/FlujoPrueba.h).
#pragma once

#include "utils/Grabacion/CFlujoGrabacion.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

class CFlujoFuzz : public CFlujoGrabacion {
public:
    CFlujoFuzz(const uint8_t* d, size_t n) : m_d(d), m_n(n) {}
    int32_t Read(void* destino, int32_t n) override {
        const size_t k = n < 0 ? 0 : std::min(size_t(n), m_n - m_pos);
        if (k) std::memcpy(destino, m_d + m_pos, k);
        m_pos += k;
        return int32_t(k);
    }
    int32_t Write(const void*, int32_t) override { return -1; }

private:
    const uint8_t* m_d;
    size_t m_n;
    size_t m_pos = 0;
};
