#include "Juego/Modelos/CAMION_JAPO.h"

#include <cstring>

namespace {

constexpr const char* kCuerpo = "CAMION JAP";
constexpr const char* kRuedas[NUM_RUEDAS_CAMION_JAPO] = {"CAMION JAP R1", "CAMION JAP R2", "CAMION JAP R3",
                                                         "CAMION JAP R4", "CAMION JAP R5", "CAMION JAP R6"};

bool Dirigida(int32_t rueda) {
    return rueda == 0 || rueda == 3;
}

} // namespace

bool CControlCamionJapo::IsHuesoControlado(uint32_t hueso) {
    if (carroceria >= 0 && uint32_t(carroceria) == hueso)
        return a != 0 || b != 0 || altura != 0 || pivote.angulo != 0;
    const int32_t i = IndiceHueso(ruedas, NUM_RUEDAS_CAMION_JAPO, hueso);
    if (i < 0) return false;
    return giro != 0 || alturas[i] != 0 || pivote.angulo != 0 || (Dirigida(i) && direccion != 0);
}

void CControlCamionJapo::CalculaHueso(uint32_t hueso, CTransformNodo* t, const CTransformNodo* padre,
                                      const float* r, const float* o) {
    float q[4];
    if (carroceria >= 0 && uint32_t(carroceria) == hueso) {
        InclinacionCarroceria(a, b, q);
        PoseHuesoVehiculo(t, padre, o, q, pivote, altura);
    } else if (const int32_t i = IndiceHueso(ruedas, NUM_RUEDAS_CAMION_JAPO, hueso); i >= 0) {
        GiroRueda(giro, Dirigida(i) ? direccion : 0.0f, q);
        PoseHuesoVehiculo(t, padre, o, q, pivote, alturas[i]);
    }
    CControlHuesos::CalculaHueso(hueso, t, padre, r, o);
}

void CAMION_JAPO::Limpia() {
    m_flags = 0;
    m_carroceria = -1;
    for (int32_t& h : m_ruedas)
        h = -1;
    std::memset(m_pivote, 0, sizeof m_pivote);
    m_anguloPivote = m_a = m_b = m_direccion = m_giro = 0;
    std::memset(m_alturas, 0, sizeof m_alturas);
    std::memset(m_alturaPuesta, 0, sizeof m_alturaPuesta);
    m_altura = 0;
}

void CAMION_JAPO::BindHuesos(CDescripcionFigura* figura) {
    m_carroceria = FindHuesoModelo(figura, kCuerpo);
    for (int32_t i = 0; i < NUM_RUEDAS_CAMION_JAPO; ++i)
        m_ruedas[i] = FindHuesoModelo(figura, kRuedas[i]);
    Aplica();
}

void CAMION_JAPO::Aplica() {
    if (!m_control) return;
    *m_control = CControlCamionJapo{};
    m_control->carroceria = m_carroceria;
    std::memcpy(m_control->ruedas, m_ruedas, sizeof m_ruedas);
    if (m_flags & JAPO_INCLINACION) m_control->a = AnguloARadianes(m_a), m_control->b = AnguloARadianes(m_b);
    if (m_flags & JAPO_PIVOTE) {
        std::memcpy(m_control->pivote.punto, m_pivote, sizeof m_pivote);
        m_control->pivote.activo = 1;
        m_control->pivote.angulo = AnguloARadianes(m_anguloPivote);
    }
    if (m_flags & JAPO_DIRECCION) m_control->direccion = AnguloARadianes(m_direccion);
    if (m_flags & JAPO_GIRO) m_control->giro = AnguloARadianes(m_giro);
    if (m_flags & JAPO_ALTURA) m_control->altura = m_altura;
    for (int32_t i = 0; i < NUM_RUEDAS_CAMION_JAPO; ++i)
        if (m_alturaPuesta[i]) m_control->alturas[i] = m_alturas[i];
}

void CAMION_JAPO::SetInclinacion(int32_t a, int32_t b) {
    m_a = a, m_b = b;
    m_flags |= JAPO_INCLINACION;
    if (m_control) m_control->a = AnguloARadianes(a), m_control->b = AnguloARadianes(b);
}

void CAMION_JAPO::SetAlturaCarroceria(float h) {
    m_altura = h;
    m_flags |= JAPO_ALTURA;
    if (m_control) m_control->altura = h;
}

void CAMION_JAPO::SetAnguloDireccion(int32_t b) {
    m_direccion = b;
    m_flags |= JAPO_DIRECCION;
    if (m_control) m_control->direccion = AnguloARadianes(b);
}

void CAMION_JAPO::SetGiroRuedas(int32_t b) {
    m_giro = b;
    m_flags |= JAPO_GIRO;
    if (m_control) m_control->giro = AnguloARadianes(b);
}

void CAMION_JAPO::SetAlturaRueda(int32_t rueda, float h) {
    if (rueda < 0 || rueda >= NUM_RUEDAS_CAMION_JAPO) return;
    m_alturas[rueda] = h;
    m_alturaPuesta[rueda] = 1;
    if (m_control) m_control->alturas[rueda] = h;
}

void CAMION_JAPO::SetPivote(const float* punto) {
    if (!punto) return;
    std::memcpy(m_pivote, punto, sizeof m_pivote);
    m_flags |= JAPO_PIVOTE;
    if (!m_control) return;
    std::memcpy(m_control->pivote.punto, punto, sizeof m_pivote);
    m_control->pivote.activo = 1;
}

void CAMION_JAPO::SetAnguloPivote(int32_t b) {
    m_anguloPivote = b;
    if (m_control) m_control->pivote.angulo = AnguloARadianes(b);
}

void CAMION_JAPO::QuitaPivote() {
    m_flags &= ~JAPO_PIVOTE;
    if (m_control) m_control->pivote.activo = 0;
}

int32_t CAMION_JAPO::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    return SerializaModelo(bEscribe, flujo, [&](bool escribe) {
        if (SerializaBloque(flujo, escribe, 28, [&](CCamposBloque& c) {
                c.I32(m_carroceria);
                for (int32_t& h : m_ruedas)
                    c.I32(h);
            }) != 0)
            return 1;
        return SerializaBloque(flujo, escribe, 72, [&](CCamposBloque& c) {
            c.U32(m_flags);
            for (float& v : m_pivote)
                c.F32(v);
            c.I32(m_anguloPivote);
            c.I32(m_a);
            c.I32(m_b);
            c.I32(m_direccion);
            c.I32(m_giro);
            for (float& h : m_alturas)
                c.F32(h);
            for (uint8_t& p : m_alturaPuesta)
                c.U8(p);
            c.Salta(2);
            c.F32(m_altura);
        });
    });
}
