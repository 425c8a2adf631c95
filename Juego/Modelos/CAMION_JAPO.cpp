/*
 * Finds the lorry's body and wheel bones by name, keeps the roll and height values set on the
 * model, and turns them into bone poses through a control object. The model holds its own copy of
 * these values and also writes them to the control when there is one, so Aplica can rebuild a
 * control from nothing. BindHuesos must run before wheels or body can be posed, since an unbound
 * bone stays at -1 and matches no query. Serialize stores the bone indices in one block and the
 * motion values in a second.
 */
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

// Answers true only when some value would move the bone, comparing with exact zero. The pivot's
// turn counts for a wheel too, because the wheels are carried round with the body.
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
    // The base call runs for every bone, posed above or not.
    CControlHuesos::CalculaHueso(hueso, t, padre, r, o);
}

void CAMION_JAPO::Limpia() {
    LimpiaRodado();
    m_carroceria = -1;
    for (int32_t& h : m_ruedas)
        h = -1;
    m_giro = 0;
    std::memset(m_alturas, 0, sizeof m_alturas);
    std::memset(m_alturaPuesta, 0, sizeof m_alturaPuesta);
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
    // The control has just been reset to its defaults, so bones go in first and a value whose flag
    // is unset stays at zero.
    m_control->carroceria = m_carroceria;
    std::memcpy(m_control->ruedas, m_ruedas, sizeof m_ruedas);
    AplicaRodado();
    if (m_flags & JAPO_GIRO) m_control->giro = AnguloARadianes(m_giro);
    if (m_flags & JAPO_ALTURA) m_control->altura = m_altura;
    for (int32_t i = 0; i < NUM_RUEDAS_CAMION_JAPO; ++i)
        if (m_alturaPuesta[i]) m_control->alturas[i] = m_alturas[i];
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

int32_t CAMION_JAPO::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    return SerializaModelo(bEscribe, flujo, [&](bool escribe) {
        // Seven indices of four bytes make 28. A failure here returns 1 before the second block is
        // touched.
        if (SerializaBloque(flujo, escribe, 28, [&](CCamposBloque& c) {
                c.I32(m_carroceria);
                for (int32_t& h : m_ruedas)
                    c.I32(h);
            }) != 0)
            return 1;
        return SerializaBloque(flujo, escribe, 72, [&](CCamposBloque& c) {
            CamposRodado(c);
            c.I32(m_giro);
            for (float& h : m_alturas)
                c.F32(h);
            for (uint8_t& p : m_alturaPuesta)
                c.U8(p);
            // Six one-byte marks plus two skipped bytes make eight, which keeps the float after
            // them on a four-byte step.
            c.Salta(2);
            c.F32(m_altura);
        });
    });
}
