// The passages between sectors, indexed by sector.
#include "Juego/Caminos/CPasosCamino.h"

// Removes and finds passage records by the entity that owns them, although the maps are keyed by
// sector or border, so each call walks a whole map. The records themselves are not deleted, only
// what points to them.
void CPasosCamino::RemovePuerta(const CBicho* puerta) {
    for (auto& [sector, pasos] : m_sectores)
        if (pasos.puerta && pasos.puerta->puerta == puerta) pasos.puerta = nullptr;
}

void CPasosCamino::RemoveEscala(const CBicho* escala) {
    // Erasing gives the next iterator; advancing an erased one would be undefined.
    for (auto it = m_escalas.begin(); it != m_escalas.end();)
        it = it->second && it->second->escala == escala ? m_escalas.erase(it) : std::next(it);
}

void CPasosCamino::RemoveAccesoEscala(const CBicho* acceso) {
    if (!acceso) return;
    for (auto& [sector, pasos] : m_sectores)
        std::erase_if(pasos.accesos, [acceso](const CAccesoEscala& a) { return a.entidad == acceso; });
}

CEscalaCamino* CPasosCamino::FindEscala(const CBicho* escala) const {
    if (!escala) return nullptr;
    for (const auto& [borde, e] : m_escalas)
        if (e && e->escala == escala) return e;
    return nullptr;
}

CPasosCamino& GetPasosCamino() {
    static CPasosCamino pasos;
    return pasos;
}
