// The cable walker's point queue (see the header).
#include "Juego/Comportamientos/Utiles/CColaPuntos.h"

#include "utils/Geometria/AnguloBinario.h"

#include <cmath>
#include <cstdlib>

namespace {
// 90 degrees: a turn back towards the current point above this means the next point was passed.
constexpr uint32_t LIMITE_PASADO = 0x40000000u;

// Bearing of a plan vector as a binary angle, where the full turn spans 32 bits and differences
// wrap by themselves.
uint32_t Rumbo(float dx, float dy) {
    return AnguloDesdeRadianes(float(std::atan2(double(dy), double(dx))));
}
} // namespace

void CColaPuntos::Init() {
    // Init does not delete queued points, so Free has to run Vacia first.
    m_puntos.Init();
    m_numPuntos = 0;
    m_reserva = 0;
    m_actual[0] = m_actual[1] = m_actual[2] = 0;
    m_bActual = 0;
}

void CColaPuntos::Vacia() {
    CPuntoCola* p = nullptr;
    while (m_puntos.PopPrimero(&p)) {
        p->valido = 0;
        delete p;
    }
    m_numPuntos = 0;
}

void CColaPuntos::Free() {
    Vacia();
    Init();
}

void CColaPuntos::SetPuntoActual(float x, float y, float z) {
    if (m_bActual) Vacia();
    m_actual[0] = x, m_actual[1] = y, m_actual[2] = z;
    m_bActual = 1;
}

void CColaPuntos::AddPunto(float x, float y, float z, const CCable* cable) {
    auto* p = new CPuntoCola{x, y, z, cable, 1};
    // The queue owns its points; one it refuses is deleted here and not counted.
    if (!m_puntos.Add(p)) {
        delete p;
        return;
    }
    m_numPuntos++;
}

const CPuntoCola* CColaPuntos::GetSiguiente() {
    if (m_puntos.IsVacia()) return nullptr;
    return static_cast<Nodo*>(m_puntos.GetUltimoNodo())->m_item;
}

bool CColaPuntos::RemoveNodo(Nodo* nodo) {
    if (!nodo) return false;
    CPuntoCola* p = nodo->m_item;
    // The point was read from the node beforehand, because the node may not be used after its
    // removal.
    if (!m_puntos.RemoveNodo(nodo)) return false;
    delete p;
    m_numPuntos--;
    return true;
}

void CColaPuntos::Avanza(const float* pos, float paso, float* salida) {
    salida[0] = pos[0], salida[1] = pos[1], salida[2] = pos[2];
    if (m_puntos.IsVacia()) return;
    auto* nodo = static_cast<Nodo*>(m_puntos.GetUltimoNodo());
    // A copy, since RemoveNodo deletes the point and its coordinates are still needed afterwards.
    const CPuntoCola s = *nodo->m_item;
    float dx = s.x - m_actual[0], dy = s.y - m_actual[1];
    const bool degenerada = dx == 0 && dy == 0;
    if (!degenerada) {
        const float l = std::sqrt(dx * dx + dy * dy);
        dx /= l, dy /= l;
        salida[0] = pos[0] + dx * paso;
        salida[1] = pos[1] + dy * paso;
    }
    const int32_t d =
        int32_t(Rumbo(salida[0] - s.x, salida[1] - s.y) - Rumbo(m_actual[0] - s.x, m_actual[1] - s.y));
    // The magnitude of INT32_MIN does not fit in an int32_t, so it is capped before abs.
    const uint32_t dif = d == INT32_MIN ? uint32_t(INT32_MAX) : uint32_t(std::abs(d));
    // Going from (0,0) to (10,0) with step 2, x 7 becomes 9 and the point stays; x 9 becomes 11,
    // the bearings differ by half a turn and it is dropped.
    if (dif > LIMITE_PASADO || degenerada) {
        RemoveNodo(nodo);
        m_actual[0] = s.x, m_actual[1] = s.y, m_actual[2] = s.z;
    }
}
