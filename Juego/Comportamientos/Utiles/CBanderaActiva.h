// A one-byte switch that behaviours keep in their saved records.
#pragma once

#include <cstdint>

class CBanderaActiva {
public:
    void Init() { m_activa = 0; }
    void Clear() {
        if (m_activa) m_activa = 0;
    }
    void Set() { m_activa = 1; }
    bool IsActiva() const { return m_activa != 0; }

private:
    uint8_t m_activa = 0;
};
