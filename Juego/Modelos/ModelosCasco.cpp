/*
 * Poses a hull on one bone and, for the patrol boat, a turret on a second. Each setter keeps its
 * value in the model, marks it with a flag bit and passes it on if a control exists; Aplica
 * rebuilds the control from those kept values once the bones are bound. When a bone is computed,
 * the control overwrites its local transform first and then hands the node to CControlHuesos.
 * Flags, values and bone indices all go into the saved game.
 */
#include "Juego/Modelos/ModelosCasco.h"

#include "Juego/Modelos/GirosVehiculo.h"

namespace {

// The order must match the PATRULLERA_ indices, because BindHuesos fills slot i from entry i and
// the save stores the slots in that same order.
constexpr const char* kPatrullera[NUM_HUESOS_PATRULLERA] = {"Fogonazo1", "Fogonazo2", "Torreta", "Casco"};

// The hull's values by their dirty bits.
void AplicaCasco(CPoseCasco& c, uint32_t flags, int32_t a, int32_t b, float altura) {
    // A value whose bit is clear leaves the pose as it was: with flags 0x2 only the height
    // changes, and a and b are ignored.
    if (flags & CASCO_INCLINACION) c.a = AnguloARadianes(a), c.b = AnguloARadianes(b);
    if (flags & CASCO_ALTURA) c.altura = altura;
}

// Four fields of four bytes make 16, which the block sizes in both Serialize methods count on. The
// angles are stored as the integers the setters received, not as radians.
void CamposCasco(CCamposBloque& c, uint32_t& flags, int32_t& a, int32_t& b, float& altura) {
    c.U32(flags);
    c.I32(a);
    c.I32(b);
    c.F32(altura);
}

} // namespace

// Both parts replace the animated values instead of adding to them. A hull with only a height set
// still gets its rotation rewritten, from two zero angles; its local X and Y position stay as they
// were.
void CPoseCasco::Pose(CTransformNodo* t) const {
    InclinacionCarroceria(a, b, t->rotacionLocal);
    t->traslacionLocal[2] = altura;
}

void CControlCasco::CalculaHueso(uint32_t hueso, CTransformNodo* t, const CTransformNodo* padre, const float* r,
                                 const float* o) {
    if (casco.Controla(hueso)) casco.Pose(t);
    CControlHuesos::CalculaHueso(hueso, t, padre, r, o);
}

void CModeloCasco::Limpia() {
    m_flags = 0;
    m_hueso = -1;
    m_a = m_b = 0;
    m_altura = 0;
}

void CModeloCasco::BindHuesos(CDescripcionFigura* figura) {
    m_hueso = FindHuesoModelo(figura, m_raiz);
    Aplica();
}

void CModeloCasco::Aplica() {
    if (!m_control) return;
    // Starting from an empty pose returns values whose flag is clear to zero, so nothing from an
    // earlier state lingers.
    m_control->casco = CPoseCasco{};
    m_control->casco.hueso = m_hueso;
    AplicaCasco(m_control->casco, m_flags, m_a, m_b, m_altura);
}

void CModeloCasco::SetInclinacion(int32_t a, int32_t b) {
    m_a = a, m_b = b;
    m_flags |= CASCO_INCLINACION;
    // The final 0 is never read, since only the tilt bit is passed; the height already in the
    // control survives.
    if (m_control) AplicaCasco(m_control->casco, CASCO_INCLINACION, a, b, 0);
}

void CModeloCasco::SetAlturaCarroceria(float h) {
    m_altura = h;
    m_flags |= CASCO_ALTURA;
    if (m_control) m_control->casco.altura = h;
}

int32_t CModeloCasco::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    return SerializaModelo(bEscribe, flujo, [&](bool escribe) {
        if (SerializaBloque(flujo, escribe, 4, [&](CCamposBloque& c) { c.I32(m_hueso); }) != 0) return 1;
        return SerializaBloque(flujo, escribe, 16,
                               [&](CCamposBloque& c) { CamposCasco(c, m_flags, m_a, m_b, m_altura); });
    });
}

bool CControlPatrullera::IsHuesoControlado(uint32_t hueso) {
    if (casco.Controla(hueso)) return true;
    // A turret at angle zero is left to the animation, and the sign test keeps an unbound slot of
    // -1 from matching a bone once cast to unsigned.
    return torreta >= 0 && uint32_t(torreta) == hueso && giroTorreta != 0;
}

void CControlPatrullera::CalculaHueso(uint32_t hueso, CTransformNodo* t, const CTransformNodo* padre,
                                      const float* r, const float* o) {
    // The turret angle is negated, so 0.5 becomes a turn of -0.5 about Z, and only the rotation is
    // replaced.
    if (casco.Controla(hueso))
        casco.Pose(t);
    else if (torreta >= 0 && uint32_t(torreta) == hueso && giroTorreta != 0)
        CuaternionZ(t->rotacionLocal, -giroTorreta);
    CControlHuesos::CalculaHueso(hueso, t, padre, r, o);
}

void PATRULLERA::Limpia() {
    m_flags = 0;
    for (int32_t& h : m_huesos)
        h = -1;
    m_a = m_b = 0;
    m_altura = m_torreta = 0;
}

void PATRULLERA::BindHuesos(CDescripcionFigura* figura) {
    for (int32_t i = 0; i < NUM_HUESOS_PATRULLERA; ++i)
        m_huesos[i] = FindHuesoModelo(figura, kPatrullera[i]);
    Aplica();
}

void PATRULLERA::Aplica() {
    if (!m_control) return;
    *m_control = CControlPatrullera{};
    // Only the hull and turret slots reach the control; the two Fogonazo slots are just bound and
    // saved.
    m_control->casco.hueso = m_huesos[PATRULLERA_CASCO];
    m_control->torreta = m_huesos[PATRULLERA_TORRETA];
    AplicaCasco(m_control->casco, m_flags, m_a, m_b, m_altura);
    if (m_flags & CASCO_TORRETA) m_control->giroTorreta = m_torreta;
}

void PATRULLERA::SetInclinacion(int32_t a, int32_t b) {
    m_a = a, m_b = b;
    m_flags |= CASCO_INCLINACION;
    if (m_control) AplicaCasco(m_control->casco, CASCO_INCLINACION, a, b, 0);
}

void PATRULLERA::SetAlturaCarroceria(float h) {
    m_altura = h;
    m_flags |= CASCO_ALTURA;
    if (m_control) m_control->casco.altura = h;
}

void PATRULLERA::SetGiroTorreta(float radianes) {
    m_torreta = radianes;
    m_flags |= CASCO_TORRETA;
    if (m_control) m_control->giroTorreta = radianes;
}

int32_t PATRULLERA::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    return SerializaModelo(bEscribe, flujo, [&](bool escribe) {
        // The 16 bytes of hull fields plus the turret's float give 20. Here the values precede the
        // bone indices, the reverse of CModeloCasco, so the two layouts are not interchangeable.
        if (SerializaBloque(flujo, escribe, 20, [&](CCamposBloque& c) {
                CamposCasco(c, m_flags, m_a, m_b, m_altura);
                c.F32(m_torreta);
            }) != 0)
            return 1;
        return SerializaBloque(flujo, escribe, 16, [&](CCamposBloque& c) {
            for (int32_t& h : m_huesos)
                c.I32(h);
        });
    });
}
