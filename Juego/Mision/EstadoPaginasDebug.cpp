// The debug pages' process-wide state.
#include "Juego/Mision/EstadoPaginasDebug.h"

// Drops one page-kind entry by its rank among equals, keeping the others' order: from 0, 1, 0,
// tipo 0 with n 1 removes the last.
void CEstadoPaginasDebug::RemoveTipoPagina(uint8_t tipo, int32_t n) {
    if (n < 0 || n >= int32_t(m_tipos.size())) return;
    int32_t vistos = 0;
    for (auto it = m_tipos.begin(); it != m_tipos.end(); ++it) {
        if (*it != tipo) continue;
        if (vistos == n) {
            m_tipos.erase(it);
            return;
        }
        ++vistos;
    }
}

CEstadoPaginasDebug& GetEstadoPaginasDebug() {
    static CEstadoPaginasDebug estado;
    return estado;
}
