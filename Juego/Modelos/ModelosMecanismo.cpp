/*
 * Turns the searchlight's lamp and slides the lift's doors. Both models keep their value with a
 * flag bit, so it can be set before a control exists and is put back by Aplica after binding. The
 * controls act only on a bound bone with a non-zero value; otherwise the animated transform passes
 * unchanged to CControlHuesos. Each Serialize stores flags, value and bone indices.
 */
#include "Juego/Modelos/ModelosMecanismo.h"

#include <cstring>

#include "Juego/Modelos/GirosVehiculo.h"

namespace {

constexpr const char* kAscensor[NUM_HUESOS_ASCENSOR] = {"ASCENSOR", "PUERTA_IZ", "PUERTA_DER"};

} // namespace

void CControlFoco::CalculaHueso(uint32_t hueso, CTransformNodo* t, const CTransformNodo* padre, const float* r,
                                const float* o) {
    // Reusing the test keeps the two methods in agreement. The turn replaces the lamp's whole
    // local rotation, and the angle keeps its sign, unlike the wheels' rolling angles.
    if (IsHuesoControlado(hueso)) CuaternionY(t->rotacionLocal, giro);
    CControlHuesos::CalculaHueso(hueso, t, padre, r, o);
}

void FOCO::Limpia() {
    m_flags = 0;
    m_giro = 0;
    m_hueso = -1;
}

void FOCO::BindHuesos(CDescripcionFigura* figura) {
    m_hueso = FindHuesoModelo(figura, "FOCO");
    Aplica();
}

void FOCO::Aplica() {
    if (!m_control) return;
    *m_control = CControlFoco{};
    m_control->lampara = m_hueso;
    // If no angle was ever set, the fresh control's zero stands and the lamp is left to the
    // animation.
    if (m_flags & FOCO_GIRO) m_control->giro = m_giro;
}

void FOCO::SetGiroFoco(float radianes) {
    m_giro = radianes;
    m_flags |= FOCO_GIRO;
    if (m_control) m_control->giro = radianes;
}

int32_t FOCO::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    return SerializaModelo(bEscribe, flujo, [&](bool escribe) {
        // One block holds everything: flags, angle and bone index, four bytes each, 12 in all.
        return SerializaBloque(flujo, escribe, 12, [&](CCamposBloque& c) {
            c.U32(m_flags);
            c.F32(m_giro);
            c.I32(m_hueso);
        });
    });
}

bool CControlAscensor::IsHuesoControlado(uint32_t hueso) {
    const int32_t i = IndiceHueso(huesos, NUM_HUESOS_ASCENSOR, hueso);
    // The cabin has a slot and is saved, but it is never controlled; only the doors move.
    return (i == ASCENSOR_PUERTA_IZ || i == ASCENSOR_PUERTA_DER) && apertura != 0;
}

void CControlAscensor::CalculaHueso(uint32_t hueso, CTransformNodo* t, const CTransformNodo* padre,
                                    const float* r, const float* o) {
    // The opening replaces the local Y position, it is not added to it: at 0.5 the right door sits
    // at 0.5 and the left at -0.5, while X and Z keep their animated values. At 0 neither door is
    // touched.
    if (IsHuesoControlado(hueso))
        t->traslacionLocal[1] = IndiceHueso(huesos, NUM_HUESOS_ASCENSOR, hueso) == ASCENSOR_PUERTA_DER ? apertura : -apertura;
    CControlHuesos::CalculaHueso(hueso, t, padre, r, o);
}

void ASCENSOR::Limpia() {
    m_flags = 0;
    m_apertura = 0;
    for (int32_t& h : m_huesos)
        h = -1;
}

void ASCENSOR::BindHuesos(CDescripcionFigura* figura) {
    for (int32_t i = 0; i < NUM_HUESOS_ASCENSOR; ++i)
        m_huesos[i] = FindHuesoModelo(figura, kAscensor[i]);
    Aplica();
}

void ASCENSOR::Aplica() {
    if (!m_control) return;
    *m_control = CControlAscensor{};
    // The indices are copied whatever the flags say; only the opening depends on its bit.
    std::memcpy(m_control->huesos, m_huesos, sizeof m_huesos);
    if (m_flags & ASCENSOR_APERTURA) m_control->apertura = m_apertura;
}

void ASCENSOR::SetAperturaPuertas(float apertura) {
    m_apertura = apertura;
    m_flags |= ASCENSOR_APERTURA;
    if (m_control) m_control->apertura = apertura;
}

int32_t ASCENSOR::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    return SerializaModelo(bEscribe, flujo, [&](bool escribe) {
        // Flags and opening take 8 bytes, the three bone indices 12 in a second block. A failure
        // in the first block returns at once, leaving the second unprocessed.
        if (SerializaBloque(flujo, escribe, 8, [&](CCamposBloque& c) {
                c.U32(m_flags);
                c.F32(m_apertura);
            }) != 0)
            return 1;
        return SerializaBloque(flujo, escribe, 12, [&](CCamposBloque& c) {
            for (int32_t& h : m_huesos)
                c.I32(h);
        });
    });
}
