// A 2D bounding box that bounds nothing yet, and the helper that resets a record to it.
#pragma once

#include <cstdint>

struct CLimitesCaja {
    float m_minX, m_minY, m_maxX, m_maxY;
};

constexpr float LIMITE_CAJA_ABIERTA = 1e8f;

// Stores the value in the record's leading field, opens the box; true when the value is 0.
template <class TCampo> inline bool InitLimitesCaja(TCampo& campo, CLimitesCaja& caja, TCampo valor) {
    campo = valor;
    caja = {-LIMITE_CAJA_ABIERTA, -LIMITE_CAJA_ABIERTA, LIMITE_CAJA_ABIERTA, LIMITE_CAJA_ABIERTA};
    return valor == 0;
}
