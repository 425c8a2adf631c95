/*
 * Lays a wheel's spin and steering over the rotation that the animation gives its bone. SetNodo
 * ties wheels to bones and SetGiro stores their angles; CalculaHueso then looks the bone up and,
 * if it is a bound wheel, changes its local rotation before the base calculation, which runs for
 * every bone.
 */
#include "Juego/Vehiculos/CControlRuedas.h"

#include <cstring>

void CControlRuedas::Clear() {
    for (int32_t i = 0; i < MAX_RUEDAS; i++) {
        m_nodos[i] = -1;
        m_direccion[i] = m_giro[i] = 0;
    }
}

void CControlRuedas::SetNodo(int32_t rueda, int32_t nodo) {
    if (rueda >= 0 && rueda < MAX_RUEDAS) m_nodos[rueda] = nodo < 0 ? -1 : nodo;
}

int32_t CControlRuedas::GetNodo(int32_t rueda) const {
    return rueda >= 0 && rueda < MAX_RUEDAS ? m_nodos[rueda] : -1;
}

int32_t CControlRuedas::GetNumLigadas() const {
    int32_t n = 0;
    for (int32_t nodo : m_nodos)
        n += nodo >= 0 ? 1 : 0;
    return n;
}

void CControlRuedas::SetGiro(int32_t rueda, float direccion, float giro) {
    if (rueda < 0 || rueda >= MAX_RUEDAS) return;
    m_direccion[rueda] = direccion;
    m_giro[rueda] = giro;
}

int32_t CControlRuedas::Rueda(uint32_t hueso) const {
    // Unbound wheels hold -1 and are skipped before the cast, or bone 0xFFFFFFFF would match them.
    // If two wheels share a node, the lower index wins.
    for (int32_t i = 0; i < MAX_RUEDAS; i++)
        if (m_nodos[i] >= 0 && uint32_t(m_nodos[i]) == hueso) return i;
    return -1;
}

void CControlRuedas::CalculaHueso(uint32_t hueso, CTransformNodo* nodo, const CTransformNodo* padre,
                                  const float* r, const float* o) {
    const int32_t i = Rueda(hueso);
    if (i >= 0) {
        // The wheel rolls about its own axle first, then the axle turns with the steering, then the
        // animation's rotation of the bone applies.
        float giro[4], direccion[4], rueda[4], local[4];
        CuaternionY(giro, m_giro[i]);
        CuaternionZ(direccion, m_direccion[i]);
        MulCuaternion(rueda, giro, direccion);
        MulCuaternion(local, rueda, nodo->rotacionLocal);
        // This overwrites the node's rotation, so each call needs a fresh animation rotation or
        // the angles would add up.
        std::memcpy(nodo->rotacionLocal, local, sizeof local);
    }
    CControlHuesos::CalculaHueso(hueso, nodo, padre, r, o);
}
