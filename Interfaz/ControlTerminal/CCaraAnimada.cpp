// A portrait's face animation and its queue.
#include "Interfaz/ControlTerminal/CCaraAnimada.h"

bool CCaraAnimada::AddAnimacion(int32_t set, int32_t indice, bool mezcla, bool reemplaza) {
    if (indice < 0) return false;
    const CPendiente p{set, indice, mezcla};
    if (reemplaza || !m_bActiva) {
        m_cola.clear();
        // Cutting in on a sequence still playing blends out of it, or the head would jump.
        Empieza(CPendiente{set, indice, mezcla || m_bActiva});
        return true;
    }
    if (m_cola.size() >= MAX_COLA) m_cola.pop_front();
    m_cola.push_back(p);
    return true;
}

void CCaraAnimada::Clear() {
    m_cola.clear();
    m_bActiva = false;
    m_actual = CSecuencias3D::CEstado{};
    m_previo = CSecuencias3D::CPrevio{};
}

void CCaraAnimada::Empieza(const CPendiente& p) {
    if (m_bActiva) m_previo = CSecuencias3D::CPrevio{m_actual.cara, m_actual.indice, m_actual.contador};
    m_actual = CSecuencias3D::CEstado{p.set, p.indice, p.mezcla && m_bActiva ? FRAMES_MEZCLA : 0, 0};
    m_bActiva = true;
}

CSecuencias3D::CPose CCaraAnimada::Paso(const CSecuencias3D& secuencias) {
    if (!m_bActiva) return CSecuencias3D::CPose{};
    const int32_t antes = m_actual.contador;
    CSecuencias3D::CPose pose = secuencias.Paso(m_actual, m_previo);
    // The frame counter goes back at the sequence's end; a sequence the set lacks ends at once.
    const bool fin = !pose.valida || m_actual.contador <= antes;
    if (fin && !m_cola.empty()) {
        const CPendiente p = m_cola.front();
        m_cola.pop_front();
        Empieza(p);
    } else if (!pose.valida) {
        m_actual.contador = 0;
    }
    return pose;
}
