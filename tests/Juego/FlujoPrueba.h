// A save stream over a byte vector for the record tests, and a write-then-read round trip.
#pragma once

#include "utils/Grabacion/CFlujoGrabacion.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

class CFlujoPrueba : public CFlujoGrabacion {
public:
    CFlujoPrueba() = default;
    explicit CFlujoPrueba(std::vector<uint8_t> datos) : m_datos(std::move(datos)) {}
    int32_t Read(void* buffer, int32_t n) override {
        // A negative length from a damaged record reads nothing, as the game's own streams do.
        if (n <= 0) return 0;
        const int32_t k = static_cast<int32_t>(std::min<size_t>(size_t(n), m_datos.size() - m_pos));
        if (k > 0) std::memcpy(buffer, m_datos.data() + m_pos, size_t(k));
        m_pos += size_t(k);
        return k;
    }
    int32_t Write(const void* buffer, int32_t n) override {
        const auto* b = static_cast<const uint8_t*>(buffer);
        m_datos.insert(m_datos.end(), b, b + n);
        return n;
    }
    const std::vector<uint8_t>& Datos() const { return m_datos; }
    size_t Quedan() const { return m_datos.size() - m_pos; }

private:
    std::vector<uint8_t> m_datos;
    size_t m_pos = 0;
};

// Writes a, reads the bytes into b, writes b again: both byte strings must be equal and the read
// must use up the record exactly.
template <class T> std::vector<uint8_t> IdaYVuelta(T& a, T& b, bool* igual) {
    CFlujoPrueba escrito;
    int32_t r = a.Serialize(1, &escrito);
    CFlujoPrueba lectura(escrito.Datos());
    r |= b.Serialize(0, &lectura);
    CFlujoPrueba reescrito;
    r |= b.Serialize(1, &reescrito);
    *igual = r == 0 && lectura.Quedan() == 0 && reescrito.Datos() == escrito.Datos();
    return escrito.Datos();
}
