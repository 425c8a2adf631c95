// The units a hunting animal has given up chasing: added when a chase fails or its path is too long,
// skipped when it looks for new prey, and aged once a tick so that each is let go after 100 ticks.
#pragma once

#include "utils/Referencias/CReferencia.h"

#include <cstdint>
#include <list>

class CBicho;
class CFlujoGrabacion;

class CListaPresasIgnoradas {
public:
    static constexpr int32_t CONTADOR_INICIAL = 100;

    void Clear();
    // Empties the list one node at a time, then sets the active flag.
    void Vacia(uint8_t activo);
    // Dropped while the list is being walked. The same unit may be added more than once.
    void Add(CBicho* unidad);
    bool Contains(const CBicho* unidad);
    // Drops the nodes whose counter is exactly 1.
    void Purga();
    // One tick less for every node: a counter comes down to 1, where the next purge takes it.
    void Envejece();
    int32_t GetNum() const { return int32_t(m_nodos.size()); }
    bool IsActiva() const { return m_bActiva != 0; }
    // A walk holds the list: insertions wait for its end.
    void Bloquea() { m_bloqueos++; }
    void Desbloquea() {
        if (m_bloqueos > 0) m_bloqueos--;
    }

    // The count, each node's unit and counter, then the active byte; 0, or 1 on a bad record.
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);

private:
    struct CNodo {
        CRefBicho unidad;
        int32_t contador = CONTADOR_INICIAL;
    };
    std::list<CNodo> m_nodos;
    int32_t m_bloqueos = 0;
    uint8_t m_bActiva = 0;
};
