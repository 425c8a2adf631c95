// Face store of the 3D background: growth and trimming of its three shared arrays.
#include "EngineGrafico/Fondo3D/CAlmacenCaras.h"

#include <cstddef>
#include <new>

// Keeps three parallel arrays in step, so one offset from Reserve addresses an entry's index and
// both its coordinate pairs. Init must succeed before Reserve or Trim has any effect. Growing and
// trimming can move the storage, so pointers taken from the getters must be fetched again
// afterwards.
bool CAlmacenCaras::Crece(uint32_t capacidad) {
    try {
        m_indices.resize(capacidad);
        m_coords.resize(size_t(capacidad) * 2);
        m_coords2.resize(size_t(capacidad) * 2);
    } catch (const std::bad_alloc&) {
        return false;
    }
    m_capacidad = capacidad;
    return true;
}

int CAlmacenCaras::Init(uint32_t capacidad, uint32_t paso) {
    Free();
    m_paso = paso;
    if (capacidad > MAX_ENTRADAS || !Crece(capacidad)) {
        Free();
        return 1;
    }
    m_inicializado = true;
    return 0;
}

void CAlmacenCaras::Free() {
    m_indices = {};
    m_coords = {};
    m_coords2 = {};
    m_inicializado = false;
    m_capacidad = m_paso = m_usados = 0;
}

int32_t CAlmacenCaras::Reserve(uint32_t n) {
    if (!m_inicializado) return -1;
    if (n == 0) return int32_t(m_usados);
    if (n > MAX_ENTRADAS - m_usados) return -1;
    if (m_usados + n > m_capacidad) {
        // Summed in 64 bits before capping. With 3990 of 4000 entries used and a step of 2000,
        // asking for 15 grows the arrays to 6000.
        const uint64_t nueva = uint64_t(m_capacidad) + (m_paso > n ? m_paso : n);
        const uint32_t capacidad = nueva > MAX_ENTRADAS ? MAX_ENTRADAS : uint32_t(nueva);
        if (!Crece(capacidad)) return -1;
    }
    const uint32_t offset = m_usados;
    m_usados += n;
    return int32_t(offset);
}

void CAlmacenCaras::Trim() {
    if (!m_inicializado) return;
    m_indices.resize(m_usados);
    m_indices.shrink_to_fit();
    m_coords.resize(size_t(m_usados) * 2);
    m_coords.shrink_to_fit();
    m_coords2.resize(size_t(m_usados) * 2);
    m_coords2.shrink_to_fit();
    m_capacidad = m_usados;
}
