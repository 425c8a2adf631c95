// A diver steered directly: the base engine's control word sets, each tick, the thrust, turn and
// vertical controls that the controlled diving state consumes. A diver that must come up is sent up
// instead of obeying.
#include "Juego/Motores/Peaton/MotorPeaton.h"

#include "Juego/Objetos/CBicho.h"
#include "Plataforma/Traza.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int32_t AVANCE_BUCEO_LENTO = 41;
constexpr int32_t AVANCE_BUCEO_RAPIDO = 42;
constexpr float VEL_SUBIDA_EMERGER = 1.3f;
constexpr float PASO_VERTICAL = 0.2f;
constexpr float MAX_VERTICAL = 2.0f;

uint32_t ConSigno(uint32_t giro, bool positivo) {
    const bool esPositivo = int32_t(giro) >= 0;
    return esPositivo == positivo ? giro : 0u - giro;
}

} // namespace

// Rule of every control: the must-surface flag sends the diver up at once.
bool MotorPeaton::SubeSiDebeEmerger() {
    if (!DebeEmerger()) return false;
    SetEstado(EP_EMERGER);
    Copia3Paso();
    m_velVertical = VEL_SUBIDA_EMERGER;
    return true;
}

void MotorPeaton::Copia3Paso() {
    const float* p = m_pBicho->GetPosicion();
    m_paso.pos[0] = p[0];
    m_paso.pos[1] = p[1];
    m_paso.pos[2] = p[2];
    m_paso.sector = m_pBicho->GetSector();
}

float& MotorPeaton::VelBuceoEnUso() {
    return m_segundaVelBuceo ? m_velBuceo2 : m_umbralVelBuceo;
}

// Thrust and vertical controls share their animation requests: no turning animation, no idle, and the
// slow or fast diving walk by the speed.
void MotorPeaton::PideAvanceControlBuceo() {
    ClearAnimacionGiro();
    m_peticion.SetQuieto(0);
    if (m_modoBuceo == 1)
        m_peticion.SetAvance(GetVelocidadActual() > m_umbralVelBuceo ? AVANCE_BUCEO_RAPIDO : AVANCE_BUCEO_LENTO);
}

bool MotorPeaton::StartControlDirecto(intptr_t giro, intptr_t velocidad, intptr_t velocidad2, intptr_t, intptr_t) {
    if (m_congelado || !m_pBicho) return false;
    m_paradaPedida = 0;
    const bool base = ActivaControles();
    if (SubeSiDebeEmerger()) return base;
    if (!base) return false;
    m_velGiro = uint32_t(giro);
    m_giroBuceo = m_empujeBuceo = m_segundaVelBuceo = 0;
    m_umbralVelBuceo = FloatDeArg(velocidad);
    m_velBuceo2 = FloatDeArg(velocidad2);
    m_anguloObjetivo = m_pBicho->GetAngulo();
    m_controlDirecto = 1;
    m_primerTick = 1;
    SetEstado(EP_BUCEANDO);
    PideAvanceControlBuceo();
    plat::Traza("PEATON %s: buceo bajo control directo", m_pBicho->GetNombre());
    return true;
}

bool MotorPeaton::StopControlDirecto() {
    if (m_congelado) return false;
    m_paradaPedida = 0;
    const bool activo = CMotor::StopControlDirecto();
    m_controlDirecto = 0;
    return activo;
}

// Each control acts only while direct control is on; each puts the diver in the controlled state.
bool MotorPeaton::EntraControlBuceo() {
    if (!m_pBicho || SubeSiDebeEmerger() || !m_controlDirecto) return false;
    SetEstado(EP_BUCEANDO);
    return true;
}

void MotorPeaton::ControlAvanzar() {
    if (!EntraControlBuceo()) return;
    PideAvanceControlBuceo();
    m_segundaVelAnterior = m_segundaVelBuceo;
    float& v = VelBuceoEnUso();
    v = std::fabs(v);
    m_empujeBuceo = 1;
}

void MotorPeaton::ControlRetroceder() {
    EntraControlBuceo();
}

void MotorPeaton::GiraControlBuceo(bool positivo) {
    if (!EntraControlBuceo()) return;
    SetAnimacionesBuceo();
    m_giroBuceo = 1;
    // Moving backward, the turn goes the other way.
    m_velGiro = ConSigno(m_velGiro, (VelBuceoEnUso() >= 0.0f) == positivo);
}

void MotorPeaton::ControlGirarIzquierda() {
    GiraControlBuceo(true);
}

void MotorPeaton::ControlGirarDerecha() {
    GiraControlBuceo(false);
}

void MotorPeaton::ControlAccionA() {
    if (!EntraControlBuceo()) return;
    PideAvanceControlBuceo();
    m_controlVerticalBuceo = 1;
    m_velVertical = std::min(m_velVertical + PASO_VERTICAL, MAX_VERTICAL);
}

void MotorPeaton::ControlAccionB() {
    if (!EntraControlBuceo()) return;
    PideAvanceControlBuceo();
    m_controlVerticalBuceo = 1;
    m_velVertical = std::max(m_velVertical - PASO_VERTICAL, -MAX_VERTICAL);
}
