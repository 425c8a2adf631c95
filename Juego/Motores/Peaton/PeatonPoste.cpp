// The moves on a pole the sniper's rifle asks for: the step to the pole's axis, where the unit can turn
// and aim, the step back to holding the pole, and the drop off it. The climb is in PeatonPosteTrepar.cpp.
#include "Juego/Motores/Peaton/GeometriaPeaton.h"
#include "Juego/Motores/Peaton/MotorPeaton.h"
#include "Juego/Motores/Peaton/AnimacionesPeaton.h"

#include "Juego/Geometria/CEscenario.h"
#include "Juego/Objetos/CBicho.h"
#include "Plataforma/Traza.h"

#include <cmath>

using peaton::P3;

namespace {

// How far from the axis a unit holds the pole.
constexpr float DISTANCIA_EJE = 18.0f;
// Holding a pole.
constexpr int32_t POSTURA_POSTE = 20;

// Walkable: flag bit 0 set and bit 11 clear.
bool Andable(const CSector* s) {
    return s && s->HasFlags(FlagSector::TRANSITABLE) && !s->HasFlags(FlagSector::ALAMBRADA);
}

CSector* SectorAlcanzado(CSector* desde, const float* p, const float* q) {
    return desde && desde->escenario ? desde->escenario->GetSectorDestino(P3(p), P3(q), desde) : nullptr;
}

} // namespace

void MotorPeaton::SujetaPoste(CBicho* poste) {
    if (!m_pBicho || !poste) return;
    m_poste = poste;
    for (int i = 0; i < 3; i++) {
        m_posPoste[i] = poste->GetPosicion()[i];
        m_posInicioPoste[i] = m_pBicho->GetPosicion()[i];
    }
    m_enEjePoste = 0;
    EnterSujetoAPoste();
    m_estado = ESTADO_MOTOR_LLEGADO;
}

void MotorPeaton::EmpiezaApuntarEnPoste() {
    if (m_congelado) return;
    m_paradaPedida = 0;
    CancelManiobra();
    if (!m_pBicho || m_tipoEstado != TEP_PALO || !m_poste) {
        FallaOrden("EmpiezaApuntarEnPoste", "sin poste");
        return;
    }
    const float* p = m_pBicho->GetPosicion();
    const float eje[3] = {m_poste->GetPosicion()[0], m_poste->GetPosicion()[1], p[2]};
    CSector* s = SectorAlcanzado(m_pBicho->GetSector(), p, eje);
    if (!s) {
        FallaOrden("EmpiezaApuntarEnPoste", "eje fuera del suelo");
        return;
    }
    for (int i = 0; i < 3; i++)
        m_paso.pos[i] = eje[i];
    m_paso.sector = s;
    m_paso.angulo = m_pBicho->GetAngulo();
    ApplyPaso();
    m_enEjePoste = 1;
    SetEstado(EP_POSTE_EN_EJE);
    m_estado = ESTADO_MOTOR_LLEGADO;
    plat::Traza("PEATON %s: apunta en el eje de %s", m_pBicho->GetNombre(), m_poste->GetNombre());
}

void MotorPeaton::TerminaApuntarEnPoste() {
    // Unlike the pole's other moves this one leaves a transition under way alone.
    if (m_congelado) return;
    m_paradaPedida = 0;
    if (!m_pBicho || m_tipoEstado != TEP_PALO) {
        FallaOrden("TerminaApuntarEnPoste", "sin poste");
        return;
    }
    const float* p = m_pBicho->GetPosicion();
    const uint32_t rumbo = m_pBicho->GetAngulo();
    const float a = AnguloARadianesPeaton(rumbo);
    float q[3] = {p[0] - DISTANCIA_EJE * std::cos(a), p[1] - DISTANCIA_EJE * std::sin(a), p[2]};
    uint32_t angulo = rumbo;
    CSector* s = SectorAlcanzado(m_pBicho->GetSector(), p, q);
    if (!Andable(s)) {
        // Back where the unit took hold, facing the pole.
        q[0] = m_posInicioPoste[0], q[1] = m_posInicioPoste[1];
        m_posInicioPoste[2] = p[2];
        const CEscenario* e = m_pBicho->GetSector() ? m_pBicho->GetSector()->escenario : nullptr;
        s = e ? e->GetSectorBajo(q[0], q[1], q[2]) : nullptr;
        angulo = peaton::RumboHacia(m_posInicioPoste, m_posPoste);
    }
    if (!s || !s->HasFlags(FlagSector::TRANSITABLE)) {
        FallaOrden("TerminaApuntarEnPoste", "sin sitio");
        return;
    }
    for (int i = 0; i < 3; i++)
        m_paso.pos[i] = q[i];
    m_paso.sector = s;
    m_paso.angulo = angulo;
    ApplyPasoYGiro();
    m_enEjePoste = 0;
    EnterSujetoAPoste();
    m_estado = ESTADO_MOTOR_LLEGADO;
    plat::Traza("PEATON %s: deja de apuntar en el poste", m_pBicho->GetNombre());
}

void MotorPeaton::AbandonaModoEspecial() {
    if (m_congelado || !m_pBicho || m_tipoEstado != TEP_PALO) return;
    m_paradaPedida = 0;
    // Off the pole only over ground the unit may stand on.
    CSector* s = m_pBicho->GetSector();
    if (!Andable(s) || !IsSectorPermitidoCanijo(s)) {
        FallaOrden("AbandonaModoEspecial", "sin suelo");
        return;
    }
    plat::Traza("PEATON %s: se suelta de %s", m_pBicho->GetNombre(), m_poste ? m_poste->GetNombre() : "-");
    m_poste = nullptr;
    m_enEjePoste = 0;
    m_oclusorPuesto = 0;
    m_velVertical = -1.0f;
    m_peticion.PlayAnimacion(IdAnimPeaton(AP_SALTO_BARANDA_T3));
    SetManiobraEspecial(true);
    EnterCaida();
    m_estado = ESTADO_MOTOR_MOVIENDOSE;
}
