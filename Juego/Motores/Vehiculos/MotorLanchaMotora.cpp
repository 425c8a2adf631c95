// The motor boat's engine: orders, the per-tick step by mode, direct controls and the save record.
#include "Juego/Motores/Vehiculos/MotorLanchaMotora.h"

#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CForma.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Geometria/SectoresBajoForma.h"
#include "Juego/Motores/RegistroBicho.h"
#include "Juego/Mundo/FachadaSonido.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cmath>

namespace {

// Moves the motor boat by modes, with inertia: orders, pushes and held controls choose the mode,
// and Update builds, tests and then accepts or refuses one step per tick. CalculaPaso blends the
// wished step with m_velocidad through Mezcla, so speed builds up and dies away over several
// ticks. Reaching a target leads to MODO_INERCIA, where the boat drifts until it is nearly still.
// Pushes gathered between ticks are averaged, used once and cleared. Unlike the cannon's,
// m_anguloObjetivo already includes the half turn when an order starts stern first.
constexpr uint32_t GRADOS_5 = 59652322;
constexpr uint32_t GRADOS_10 = 119304647;
constexpr uint32_t GRADOS_45 = 0x20000000;
constexpr uint32_t GRADOS_90 = 0x40000000;
constexpr uint32_t GRADOS_120 = 1431655765;
constexpr uint32_t GRADOS_135 = 0x60000000;
constexpr uint32_t GRADOS_0_3 = 3579139;
constexpr uint32_t GIRO_INICIAL = 35791394; // 3 degrees

} // namespace

const MotorVehiculoBase::Perfil MotorLanchaMotora::PERFIL = {"MotorLanchaMotora", MODO_LLEGADO, MODO_PAUSADO,
                                                             MODO_FALLIDO,        MODO_GIRA,    MODO_CONTROL,
                                                             MODO_FALLIDO,        GRADOS_5,     1.0f};

// Three kinds of sector will do; the shore is one of them, so the boat can touch land at its edge.
bool MotorLanchaMotora::IsSectorLancha(const CSector* s) {
    if (!s || !s->HasFlags(FlagSector::TRANSITABLE)) return false;
    if (s->HasFlags(FlagSector::FUERA_MAPA | FlagSector::PROX_INTRANS)) return false;
    return s->medio == MEDIO_AGUA || s->medio == MEDIO_ORILLA || s->medio == MEDIO_SUBMARINO;
}

void MotorLanchaMotora::ClearPropio() {
    ClearComun();
    m_bAcelerador = m_bGiroUsado = m_bMoviendoControl = m_marcha = m_bPasoLateral = 0;
    m_direccionLateral = 0;
    m_marchaElegida = m_bPopa = 0;
    m_pasoGiro = GIRO_INICIAL;
    for (float& v : m_inicioOrden)
        v = 0.0f;
    m_velMax = 4.0f;
    m_velAvance = m_velSegunda = 0.0f;
    m_acel = 1.0f;
    // Update divides by m_factorAnterior, so these start at 1, which leaves the speed unscaled.
    m_factor = m_factorAnterior = 1.0f;
    m_limiteAltura1 = m_limiteAltura2 = 1.0f;
}

// Modes without a case of their own, such as the ones that head for a target, take the default and
// switch the step on. MODO_PAUSADO is listed so that it does not.
void MotorLanchaMotora::SetModo(int32_t modo) {
    m_modo = modo;
    switch (modo) {
    case MODO_REPOSO:
        m_flags &= ~FLAG_MOTOR_PASO;
        m_velocidadDeseada = 0.0f;
        break;
    case MODO_CONGELADO:
        m_flags &= ~FLAG_MOTOR_PASO;
        break;
    case MODO_EMPUJADO:
        m_flags |= FLAG_MOTOR_PASO;
        // The first tick of a push is not blended with the old speed, so it takes full effect.
        // CalculaPaso switches the blend on again right after.
        m_bMezcla = 0;
        break;
    case MODO_INERCIA:
        m_flags |= FLAG_MOTOR_PASO;
        m_velocidadDeseada = 0.0f;
        // The order is reported as arrived as soon as the drift begins, while the boat is still
        // moving.
        m_estado = ESTADO_MOTOR_LLEGADO;
        m_bMezcla = 1;
        break;
    case MODO_CONTROL:
        m_flags |= FLAG_MOTOR_PASO;
        m_bMezcla = 1;
        break;
    case MODO_LLEGADO:
        m_flags &= ~FLAG_MOTOR_PASO;
        m_velocidadDeseada = 0.0f;
        m_estado = ESTADO_MOTOR_LLEGADO;
        break;
    case MODO_PAUSADO:
        break;
    case MODO_FALLIDO:
        m_flags &= ~FLAG_MOTOR_PASO;
        m_velocidadDeseada = 0.0f;
        m_velocidadGiro = 0;
        m_estado = ESTADO_MOTOR_FALLIDO;
        break;
    default:
        m_flags |= FLAG_MOTOR_PASO;
        break;
    }
}

int32_t MotorLanchaMotora::Init(CNodoEtiqueta* config, CBicho* bicho) {
    if (InitVehiculo(config, bicho, {1.3f, 0.15f, 4.0f, 1.0f}, TIPO_MOTOR, &IsSectorLancha) != 0) return 1;
    m_limiteAltura1 = m_limiteAltura2 = 1.0f;
    LoadSonido(CodigoSonido("SCHZ"));
    return 0;
}

// Limits the speed to m_velMax both ways: with a maximum of 4, a request for 6 gives 4 and one for
// -6 gives -4.
void MotorLanchaMotora::SetVelocidad(float v) {
    m_velocidadDeseada = std::fmax(-m_velMax, std::fmin(m_velMax, v));
}

void MotorLanchaMotora::GoToPuntoVelocidad(intptr_t punto, intptr_t velocidad, intptr_t) {
    // The speed goes first: if the boat is already there, GoToDestino enters MODO_LLEGADO and sets
    // it to 0, and it has to stay so.
    SetVelocidad(RealDeArg(velocidad));
    GoToDestino(punto);
}

void MotorLanchaMotora::GoToDestino(intptr_t arg) {
    const auto* p = reinterpret_cast<const float*>(arg);
    if (!p || !m_pBicho || m_modo == MODO_CONGELADO) return;
    const float* pos = m_pBicho->GetPosicion();
    // PasadoObjetivo needs the point where the order began to tell when the target has been
    // passed.
    for (int i = 0; i < 3; i++)
        m_inicioOrden[i] = pos[i];
    if (Distancia2(p, pos) <= DISTANCIA_LLEGADA * DISTANCIA_LLEGADA) {
        SetModo(MODO_LLEGADO);
        return;
    }
    for (int i = 0; i < 3; i++)
        m_objetivo[i] = p[i];
    m_anguloObjetivo = Rumbo(p[0] - pos[0], p[1] - pos[1]);
    const uint32_t rumbo = m_pBicho->GetAngulo();
    m_bPopa = 0;
    // A target behind the beam is taken stern first. With heading 0 and bearing 150, the angle
    // aimed at becomes 330, so the boat swings 30 degrees instead of 150.
    if (AbsDiferenciaAngulos(m_anguloObjetivo, rumbo) > GRADOS_90) {
        m_bPopa = 1;
        m_anguloObjetivo += MEDIA_VUELTA;
    }
    const uint32_t dif = AbsDiferenciaAngulos(m_anguloObjetivo, rumbo);
    m_estado = ESTADO_MOTOR_MOVIENDOSE;
    if (dif <= GRADOS_5) {
        m_registro.angulo = m_anguloObjetivo;
        m_registro.giro = 0;
        AplicaRumbo(&m_registro);
        SetModo(MODO_RECTO);
    } else if (Distancia2(p, pos) < 90000.0f && dif >= GRADOS_45 && dif <= GRADOS_135) {
        // For a target nearer than 300 units (90000 squared) and at least 45 degrees off, where
        // the boat has to lose way while it turns.
        SetModo(MODO_APROXIMA);
    } else {
        SetModo(MODO_GIRA_EN_MARCHA);
    }
    plat::Traza("MotorLanchaMotora %s: va a (%.0f, %.0f) modo %d%s", m_pBicho->GetNombre(), double(p[0]),
                double(p[1]), m_modo, m_bPopa ? " marcha atras" : "");
}

void MotorLanchaMotora::Stop() {
    m_bGiroUsado = 0;
    MotorVehiculoBase::Stop();
}

// Takes two speeds, the second for m_marcha at 1. A frozen boat, or a refusal by ActivaControles,
// returns false before any of them is stored.
bool MotorLanchaMotora::StartControlDirecto(intptr_t paso, intptr_t velocidad, intptr_t segunda, intptr_t,
                                            intptr_t) {
    if (m_modo == MODO_CONGELADO || !ActivaControles()) return false;
    m_pasoGiro = uint32_t(paso);
    m_bAcelerador = m_bGiroUsado = m_marchaElegida = 0;
    m_velAvance = RealDeArg(velocidad);
    m_velSegunda = RealDeArg(segunda);
    if (m_pBicho) m_anguloObjetivo = m_pBicho->GetAngulo();
    m_bControlDirecto = 1;
    SetModo(MODO_CONTROL);
    return true;
}

float MotorLanchaMotora::GetVelocidadActual() {
    return std::sqrt(m_velocidad[0] * m_velocidad[0] + m_velocidad[1] * m_velocidad[1]);
}

// Under direct control this is the speed chosen, with its sign, not the one reached;
// GetVelocidadActual gives that.
float MotorLanchaMotora::GetVelocidad() {
    if (m_modo != MODO_CONTROL) return m_velocidadDeseada;
    if (!m_bMoviendoControl) return 0.0f;
    return m_marcha ? m_velSegunda : m_velAvance;
}

bool MotorLanchaMotora::IsMoviendose() {
    if (m_modo == MODO_CONTROL) return m_bMoviendoControl != 0;
    return m_modo >= MODO_GIRA_EN_MARCHA && m_modo <= MODO_GIRA;
}

void MotorLanchaMotora::Resincroniza() {
    ResincronizaFlotante();
}

void MotorLanchaMotora::ControlAvanzar() {
    if (!m_bControlDirecto) return;
    SetModo(MODO_CONTROL);
    // Update clears m_marchaElegida after each controlled step, so the second speed has to be
    // chosen again every tick.
    m_marcha = m_marchaElegida;
    // A reference, so the sign is changed in the speed in use and the other one keeps its own.
    float& v = m_marcha ? m_velSegunda : m_velAvance;
    v = std::fabs(v);
    m_bAcelerador = 1;
}

void MotorLanchaMotora::ControlRetroceder() {
    if (!m_bControlDirecto) return;
    SetModo(MODO_CONTROL);
    m_marcha = m_marchaElegida;
    float& v = m_marcha ? m_velSegunda : m_velAvance;
    v = -std::fabs(v);
    m_bAcelerador = 1;
}

void MotorLanchaMotora::ControlGirarIzquierda() {
    if (!m_bControlDirecto) return;
    SetModo(MODO_CONTROL);
    // At 0.8 or slower (0.64 squared) the boat cannot steer and is nudged sideways instead. A
    // speed of 0.5 gives 0.25 and a side-step, a speed of 1 gives a turn.
    if (GetVelocidadActual() * GetVelocidadActual() <= 0.64f) {
        m_bPasoLateral = 1;
        m_direccionLateral = -1;
        return;
    }
    m_bGiroUsado = 1;
    const float v = m_marcha ? m_velSegunda : m_velAvance;
    // Removes the sign left by the last turn, so that repeated calls do not flip the direction.
    const uint32_t magnitud = int32_t(m_pasoGiro) < 0 ? 0u - m_pasoGiro : m_pasoGiro;
    // Going astern the step changes sign, and the boat turns the other way for the same key.
    m_pasoGiro = v >= 0 ? magnitud : 0u - magnitud;
}

// Mirror of ControlGirarIzquierda, with 1 for the side-step to the right and a negative step when
// going ahead.
void MotorLanchaMotora::ControlGirarDerecha() {
    if (!m_bControlDirecto) return;
    SetModo(MODO_CONTROL);
    if (GetVelocidadActual() * GetVelocidadActual() <= 0.64f) {
        m_bPasoLateral = 1;
        m_direccionLateral = 1;
        return;
    }
    m_bGiroUsado = 1;
    const float v = m_marcha ? m_velSegunda : m_velAvance;
    const uint32_t magnitud = int32_t(m_pasoGiro) < 0 ? 0u - m_pasoGiro : m_pasoGiro;
    m_pasoGiro = v >= 0 ? 0u - magnitud : magnitud;
}

// propio is the share of the new step and m_velocidad gets the rest. At 0.25, a wished 4 from rest
// gives 1, and with m_velocidad at 1 it gives 1.75.
void MotorLanchaMotora::Mezcla(float* d, float propio) const {
    if (!m_bMezcla) return;
    const float otro = 1.0f - propio;
    d[0] = propio * d[0] + otro * m_velocidad[0];
    d[1] = propio * d[1] + otro * m_velocidad[1];
}

// Fills the record and applies nothing, unlike the cannon's; the heading reaches the unit in
// Aceptado.
void MotorLanchaMotora::PasoGiro(CRegistroMovimiento* r) {
    const uint32_t rumbo = m_pBicho->GetAngulo();
    if (AbsDiferenciaAngulos(m_anguloObjetivo, rumbo) <= GRADOS_5) {
        r->angulo = m_anguloObjetivo;
        r->giro = 0;
        return;
    }
    const bool positivo = IsDiferenciaPositiva(m_anguloObjetivo, rumbo);
    const uint32_t magnitud = int32_t(m_pasoGiro) < 0 ? 0u - m_pasoGiro : m_pasoGiro;
    const uint32_t deseado = positivo ? magnitud : 0u - magnitud;
    uint32_t giro = m_velocidadGiro;
    // The turning speed moves by m_aceleracionGiro a tick and takes the wanted value once it is
    // within 0.3 degrees of it.
    if (AbsDiferenciaAngulos(giro, deseado) <= GRADOS_0_3)
        giro = deseado;
    else
        giro = IsDiferenciaPositiva(deseado, giro) ? giro + m_aceleracionGiro : giro - m_aceleracionGiro;
    r->giro = giro;
    r->angulo = rumbo + giro;
}

void MotorLanchaMotora::PasoAvance(float* d) {
    // The direction comes from the half turn and the speed is taken without sign, so backing is
    // not counted twice.
    const double r = double(m_pBicho->GetAngulo() + (m_bPopa ? MEDIA_VUELTA : 0u)) * kRad;
    const float v = std::fabs(m_velocidadDeseada);
    // The push is added before the blend, so while blending a quarter of it arrives in this tick.
    d[0] = float(v * std::cos(r)) + m_empuje[0];
    d[1] = float(v * std::sin(r)) + m_empuje[1];
    Mezcla(d, 0.25f);
}

void MotorLanchaMotora::PasoAproximacion(CRegistroMovimiento* r, float* d) {
    const float* pos = m_pBicho->GetPosicion();
    float hx = m_objetivo[0] - pos[0], hy = m_objetivo[1] - pos[1];
    const float l = std::sqrt(hx * hx + hy * hy);
    if (l > 0) {
        hx /= l;
        hy /= l;
    }
    const double a = double(m_pBicho->GetAngulo()) * kRad;
    // Faster than 0.3 (0.09 squared) the boat brakes by 0.5 against its way; slower, it creeps at
    // 0.3 straight towards the target.
    if (GetVelocidadActual() * GetVelocidadActual() > 0.09f) {
        const float s = m_bPopa ? 0.5f : -0.5f;
        d[0] = r->dx + s * float(std::cos(a));
        d[1] = r->dy + s * float(std::sin(a));
    } else {
        d[0] = hx * 0.3f;
        d[1] = hy * 0.3f;
    }
    // Keeps the part of the step that lies along the line to the target. A part leading away
    // counts as 0, except when backing, where its sign is turned round.
    float p = d[0] * hx + d[1] * hy;
    if (p < 0 && m_bPopa) p = -p;
    if (p < 0) p = 0;
    d[0] = hx * p + m_empuje[0];
    d[1] = hy * p + m_empuje[1];
    if (m_bMezcla) {
        // A blend much heavier than elsewhere: 3 percent new and 97 percent old. From a speed of 4
        // and a wished 1 it gives 3.91.
        const float propio = 1.0f - 0.97f;
        d[0] = propio * d[0] + 0.97f * m_velocidad[0];
        d[1] = propio * d[1] + 0.97f * m_velocidad[1];
    }
}

void MotorLanchaMotora::PasoControl(CRegistroMovimiento* r, float* d) {
    r->giro = GiroControl(m_bGiroUsado, GRADOS_0_3, 0.7f, m_velocidadGiro);
    r->angulo = m_pBicho->GetAngulo() + r->giro;
    if (m_bAcelerador) {
        const float v = m_marcha ? m_velSegunda : m_velAvance;
        // The sign of the speed goes into the acceleration and its size into the limit.
        AvanceControl((v < 0 ? -1.0f : 1.0f) * m_acel, std::fabs(v), d);
    } else {
        d[0] = 0.5f * r->dx;
        d[1] = 0.5f * r->dy;
    }
    d[0] += m_empuje[0];
    d[1] += m_empuje[1];
    Mezcla(d, 0.25f);
}

void MotorLanchaMotora::CalculaPaso(CRegistroMovimiento* r) {
    float d[2] = {0.0f, 0.0f};
    const float* pos = m_pBicho->GetPosicion();
    switch (m_modo) {
    case MODO_EMPUJADO:
        d[0] = r->dx + m_empuje[0];
        d[1] = r->dy + m_empuje[1];
        Mezcla(d, 0.25f);
        m_bMezcla = 1;
        break;
    case MODO_INERCIA:
        // Goes through a signed value so that a turn to either side shrinks towards 0: minus 10
        // degrees becomes minus 3. Read unsigned it would be 350 degrees and become 105.
        r->giro = uint32_t(int32_t(float(int32_t(m_velocidadGiro)) * 0.3f));
        r->angulo = m_pBicho->GetAngulo() + r->giro;
        // No wished speed of its own, so without pushes the blend leaves three quarters of
        // m_velocidad: 4 gives 3, and 3 gives 2.25.
        d[0] = m_empuje[0];
        d[1] = m_empuje[1];
        Mezcla(d, 0.25f);
        break;
    case MODO_GIRA_EN_MARCHA:
    case MODO_APROXIMA: {
        m_anguloObjetivo = Rumbo(m_objetivo[0] - pos[0], m_objetivo[1] - pos[1]);
        const uint32_t limite = m_modo == MODO_GIRA_EN_MARCHA ? GRADOS_120 : GRADOS_90;
        if (AbsDiferenciaAngulos(m_anguloObjetivo, m_pBicho->GetAngulo()) > limite) {
            m_bPopa = 1;
            m_anguloObjetivo += MEDIA_VUELTA;
        }
        PasoGiro(r);
        if (m_modo == MODO_GIRA_EN_MARCHA)
            PasoAvance(d);
        else
            PasoAproximacion(r, d);
        break;
    }
    case MODO_RECTO: {
        uint32_t hacia = Rumbo(m_objetivo[0] - pos[0], m_objetivo[1] - pos[1]);
        if (m_bPopa) hacia += MEDIA_VUELTA;
        const uint32_t rumbo = m_pBicho->GetAngulo();
        // Dead on the target the change only dies away.
        uint32_t giro = hacia == rumbo                       ? m_velocidadGiro
                        : IsDiferenciaPositiva(hacia, rumbo) ? m_velocidadGiro + m_aceleracionGiro
                                                             : m_velocidadGiro - m_aceleracionGiro;
        // Damping keeps the correction small. With an acceleration of 1 degree the turn goes 0.6,
        // 0.96 and on towards 1.5 while the target stays on the same side.
        giro = uint32_t(int32_t(float(int32_t(giro)) * 0.6f));
        r->giro = giro;
        r->angulo = rumbo + giro;
        PasoAvance(d);
        break;
    }
    case MODO_GIRA:
        PasoGiro(r);
        break;
    case MODO_CONTROL:
        PasoControl(r, d);
        break;
    default:
        return;
    }
    // A side-step has moved the record's point already under direct control.
    Termina(r, d, m_modo == MODO_CONTROL ? r->pos : pos, m_factor);
}

bool MotorLanchaMotora::PasadoObjetivo(const CRegistroMovimiento* r) const {
    // Past it once the start of the order and the record lie on opposite sides of the target.
    const float ax = m_inicioOrden[0] - m_objetivo[0], ay = m_inicioOrden[1] - m_objetivo[1];
    // With the start at 0 and the target at 10, a record at 12 gives -10 * 2, below zero and so
    // passed; one at 9 gives -10 * -1 and is still on its way.
    const float bx = r->pos[0] - m_objetivo[0], by = r->pos[1] - m_objetivo[1];
    return ax * bx + ay * by < 0.0f;
}

void MotorLanchaMotora::Aceptado() {
    CRegistroMovimiento* r = &m_registro;
    m_bMovido = 1;
    switch (m_modo) {
    case MODO_EMPUJADO:
        // A tick without new pushes ends the pushed state and leaves the boat to drift.
        if (m_numEmpujes == 0) SetModo(MODO_INERCIA);
        AplicaPosicion(r);
        AplicaRumbo(r);
        m_bMezcla = 1;
        break;
    case MODO_INERCIA:
        // Both the speed and the turn must have died away before the step is switched off.
        if (GetVelocidadActual() < 0.01f && GradosDeAngulo(AbsDiferenciaAngulos(m_velocidadGiro, 0)) < 0.1f) {
            SetModo(MODO_REPOSO);
            m_bMezcla = 0;
        }
        AplicaPosicion(r);
        AplicaRumbo(r);
        break;
    case MODO_GIRA_EN_MARCHA:
    case MODO_APROXIMA: {
        // After the close approach 10 degrees are near enough to go straight, as MODO_RECTO goes
        // on correcting the heading.
        const uint32_t tolerancia = m_modo == MODO_GIRA_EN_MARCHA ? GRADOS_5 : GRADOS_10;
        if (Distancia2(r->pos, m_objetivo) >= DISTANCIA_LLEGADA * DISTANCIA_LLEGADA && !PasadoObjetivo(r)) {
            if (AbsDiferenciaAngulos(r->angulo, m_anguloObjetivo) <= tolerancia) SetModo(MODO_RECTO);
        } else {
            SetModo(MODO_INERCIA);
        }
        AplicaPosicion(r);
        AplicaRumbo(r);
        break;
    }
    case MODO_RECTO:
        if (Distancia2(r->pos, m_objetivo) < DISTANCIA_LLEGADA * DISTANCIA_LLEGADA || PasadoObjetivo(r))
            SetModo(MODO_INERCIA);
        AplicaPosicion(r);
        AplicaRumbo(r);
        break;
    case MODO_GIRA:
        // The turn ends in the drift, so the rest of the turning speed fades instead of being cut.
        if (AbsDiferenciaAngulos(r->angulo, m_anguloObjetivo) <= GRADOS_5) SetModo(MODO_INERCIA);
        AplicaRumbo(r);
        break;
    case MODO_CONTROL:
        AplicaPosicion(r);
        AplicaRumbo(r);
        break;
    default:
        break;
    }
}

void MotorLanchaMotora::Update() {
    if (!m_pBicho) return;
    // Undoes the scaling done at the end of the last tick, so that the step works with the full
    // speed: 2 stored with a factor of 0.5 is 4 here.
    if (m_factorAnterior > 0) {
        m_velocidad[0] /= m_factorAnterior;
        m_velocidad[1] /= m_factorAnterior;
    }
    m_bMovido = 0;
    if (!m_transferPendiente) m_bTransferArmado = 1;
    const float* pos = m_pBicho->GetPosicion();
    TomaRegistroDelBicho(m_registro, *m_pBicho);
    if (m_numEmpujes > 0) {
        // A boat at rest is woken by the push; one already stepping keeps its mode and adds the
        // push to its step.
        if (!(m_flags & FLAG_MOTOR_PASO)) SetModo(MODO_EMPUJADO);
        // Several pushes in a tick count as their average: three adding up to 6 give 2.
        m_empuje[0] /= float(m_numEmpujes);
        m_empuje[1] /= float(m_numEmpujes);
    }
    if (m_flags & FLAG_MOTOR_PASO) {
        m_registroPrevio = m_registro;
        if (m_bPasoLateral && m_direccionLateral) {
            // Left is heading plus 90 degrees, right is minus 90. The shift goes into the record,
            // so it is tested with the rest of the step before the unit moves.
            const double a =
                double(m_pBicho->GetAngulo() + (m_direccionLateral < 0 ? GRADOS_90 : 0u - GRADOS_90)) * kRad;
            m_registro.pos[0] += float(0.025 * std::cos(a));
            m_registro.pos[1] += float(0.025 * std::sin(a));
        }
        CalculaPaso(&m_registro);
        if (m_modo == MODO_CONTROL) {
            // Must follow CalculaPaso, which reads these flags, and clears them for the next tick.
            m_bMoviendoControl = m_bAcelerador || m_bGiroUsado;
            m_bAcelerador = m_bGiroUsado = 0;
            m_marcha = m_marchaElegida;
            m_marchaElegida = 0;
        }
        AvanzaPasadaColision();
        if (PruebaPaso(pos, 1.5f))
            Aceptado();
        else
            Rechazado(pos);
    }
    // Cleared after Aceptado, which reads m_numEmpujes to know whether the push goes on.
    m_numEmpujes = 0;
    m_empuje[0] = m_empuje[1] = 0.0f;
    m_bPasoLateral = 0;
    m_direccionLateral = 0;
    CMotor::Update();
    // A reduced factor recovers by a tenth each tick up to 1: from 0.5 to 0.55, then 0.605, and to
    // 1 after eight ticks.
    m_factor = std::fmin(1.0f, m_factor * 1.1f);
    m_factorAnterior = m_factor;
    m_velocidad[0] *= m_factor;
    m_velocidad[1] *= m_factor;
}

// Loads when e is 0 and saves otherwise, with the same fields both ways, so both sides change
// together.
int32_t MotorLanchaMotora::Serialize(int32_t e, CFlujoGrabacion* f) {
    if (!e) ClearPropio();
    if (CMotor::Serialize(e, f) != 0) return 1;
    if (!m_bEnganchado) return 0;
    int32_t r = SerializeI32(e, &m_modo, f) | SerializeI32(e, &m_modoGuardado, f);
    for (uint8_t* b :
         {&m_bControlDirecto, &m_bAcelerador, &m_bGiroUsado, &m_bMoviendoControl, &m_marcha, &m_bPasoLateral,
          &m_marchaElegida, &m_bPopa, &m_bMezcla, &m_bMovido, &m_bTransferArmado})
        r |= SerializeU8(e, b, f);
    r |= SerializeI32(e, &m_direccionLateral, f) | SerializeRegistroMovimiento(e, &m_registro, f) |
         SerializeRegistroMovimiento(e, &m_registroPrevio, f);
    r |= SerializeGiros(e, f);
    r |= SerializeF32s(e, m_objetivo, 3, f) | SerializeF32s(e, m_velocidad, 2, f) |
         SerializeF32s(e, m_inicioOrden, 3, f);
    for (float* v : {&m_velMax, &m_velAvance, &m_velSegunda, &m_velocidadDeseada, &m_acel, &m_empuje[0],
                     &m_empuje[1], &m_factor, &m_factorAnterior})
        r |= SerializeF32(e, v, f);
    r |= SerializeI32(e, &m_numEmpujes, f);
    // Both factors must lie above 0 and up to 1: Update divides by one, and the other could not
    // grow back from 0.
    const bool enRango = m_marcha <= 1 && m_direccionLateral >= -1 && m_direccionLateral <= 1 &&
                         m_numEmpujes >= 0 && m_factor > 0.0f && m_factor <= 1.0f &&
                         m_factorAnterior > 0.0f && m_factorAnterior <= 1.0f;
    return CierraSerialize(e, r == 0, enRango, &IsSectorLancha);
}
