// The inflatable boat's engine: orders, the per-tick step by mode (turning, homing, direct control,
// pushes and the glide), and the save record.
#include "Juego/Motores/Vehiculos/MotorZodiac.h"

#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Motores/RanurasColision.h"
#include "Juego/Motores/RegistroBicho.h"
#include "Juego/Objetos/CBicho.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cmath>
#include <limits>

namespace {

constexpr uint32_t GRADOS_2 = 23860929;
constexpr uint32_t GRADOS_4 = 47721858;
constexpr uint32_t GRADOS_90 = 0x40000000;
constexpr uint32_t GIRO_INICIAL = 35791394; // 3 degrees
constexpr float VELOCIDAD_PARADA = 0.5f;
constexpr float GIRO_PARADA_GRADOS = 0.2f;
// Of each step's displacement the boat keeps this share of its last motion: what makes it glide.
constexpr float INERCIA = 0.82f;

uint32_t Absoluto(uint32_t a) { return int32_t(a) < 0 ? 0u - a : a; }

} // namespace

// The values are positional and follow the order of Perfil. MODO_FALLIDO stands twice, as the
// failed mode and as the highest valid one; with a mode numbered above it, CierraSerialize would
// refuse the record on loading unless the last mode is raised.
const MotorVehiculoBase::Perfil MotorZodiac::PERFIL = {"MotorZodiac", MODO_LLEGADO, MODO_PAUSADO, MODO_FALLIDO,
                                                       MODO_GIRA,     MODO_CONTROL, MODO_FALLIDO, GRADOS_2,
                                                       1.0f};

bool MotorZodiac::IsSectorZodiac(const CSector* s) {
    if (!s || !s->HasFlags(FlagSector::TRANSITABLE)) return false;
    if (s->HasFlags(FlagSector::FUERA_MAPA | FlagSector::PROX_INTRANS)) return false;
    return s->medio == MEDIO_AGUA || s->medio == MEDIO_ORILLA || s->medio == MEDIO_SUBMARINO;
}

// ClearComun zeroes the turn and speed limits, so the defaults come after it. The turn step has no
// configuration key and gets its first value here.
void MotorZodiac::ClearPropio() {
    ClearComun();
    m_teclaAvance = m_teclaGiro = m_bMoviendo = m_bSegunda = m_bConduciendo = m_teclaSegunda = 0;
    m_bMarchaAtras = m_bLejana = 0;
    m_pasoGiro = GIRO_INICIAL;
    m_velAngularMax = GradosAAnguloMotor(4.0f);
    m_aceleracionGiro = GradosAAnguloMotor(0.15f);
    m_velMax = 3.2f;
    m_acel = 0.8f;
    m_velControl = m_velSegunda = 0.0f;
    for (float& v : m_aproximacion)
        v = 0.0f;
    m_limiteAltura1 = m_limiteAltura2 = 1.0f;
}

void MotorZodiac::SetModo(int32_t modo) {
    m_modo = modo;
    switch (modo) {
    case MODO_REPOSO:
        m_velocidadDeseada = 0.0f;
        m_flags &= ~FLAG_MOTOR_PASO;
        break;
    case MODO_CONGELADO:
        m_flags &= ~FLAG_MOTOR_PASO;
        break;
    // Blending is off so that the push acts at full strength in its first step; CalculaPaso turns
    // it on again after that step.
    case MODO_EMPUJADO:
        m_bMezcla = 0;
        m_flags |= FLAG_MOTOR_PASO;
        break;
    // The state already says arrived while the step flag stays set: the order is over for whoever
    // gave it, yet Update keeps moving the boat until the glide dies away.
    case MODO_DERIVA:
        m_velocidadDeseada = 0.0f;
        m_bMezcla = 1;
        m_flags |= FLAG_MOTOR_PASO;
        m_estado = ESTADO_MOTOR_LLEGADO;
        break;
    case MODO_CONTROL:
        m_bMezcla = 1;
        m_flags |= FLAG_MOTOR_PASO;
        break;
    case MODO_LLEGADO:
        m_velocidadDeseada = 0.0f;
        m_flags &= ~FLAG_MOTOR_PASO;
        m_estado = ESTADO_MOTOR_LLEGADO;
        break;
    case MODO_PAUSADO:
        break;
    case MODO_FALLIDO:
        m_velocidadDeseada = 0.0f;
        m_velocidadGiro = 0;
        m_flags &= ~FLAG_MOTOR_PASO;
        m_estado = ESTADO_MOTOR_FALLIDO;
        break;
    default: // turning and homing
        m_flags |= FLAG_MOTOR_PASO;
        break;
    }
}

int32_t MotorZodiac::Init(CNodoEtiqueta* config, CBicho* bicho) {
    if (InitVehiculo(config, bicho, {4.0f, 0.15f, 3.2f, 0.8f}, TIPO_MOTOR, &IsSectorZodiac) != 0) return 1;
    if (!std::isfinite(m_velMax) || m_velMax < 0.0f || !std::isfinite(m_acel) || m_acel < 0.0f) {
        plat::Traza("MotorZodiac %s: VELMAX o ACEL no validos", bicho ? bicho->GetNombre() : "?");
        CMotor::Reset();
        return 1;
    }
    m_limiteAltura1 = m_limiteAltura2 = 1.0f;
    return 0;
}

void MotorZodiac::SetVelocidad(float v) {
    // NaN is dropped because fmin and fmax return their other operand, which would turn it into
    // full speed. Other values are clamped: with a top of 3.2, -7 becomes -3.2.
    if (m_modo == MODO_CONGELADO || std::isnan(v)) return;
    m_velocidadDeseada = std::fmax(-m_velMax, std::fmin(m_velMax, v));
}

void MotorZodiac::GoToPuntoVelocidad(intptr_t punto, intptr_t velocidad, intptr_t) {
    // The speed goes first: when the point is already within reach, GoToDestino sets the arrived
    // mode, which zeroes it, and setting it afterwards would leave it standing.
    SetVelocidad(RealDeArg(velocidad));
    GoToDestino(punto);
}

void MotorZodiac::GoToDestino(intptr_t arg) {
    const auto* p = reinterpret_cast<const float*>(arg);
    if (!p || !m_pBicho || m_modo == MODO_CONGELADO) return;
    if (!std::isfinite(p[0]) || !std::isfinite(p[1]) || !std::isfinite(p[2])) return;
    const float* pos = m_pBicho->GetPosicion();
    if (Distancia2(p, pos) <= DISTANCIA_LLEGADA * DISTANCIA_LLEGADA) {
        m_bLejana = 0;
        SetModo(MODO_LLEGADO);
        return;
    }
    m_bLejana = 1;
    for (int i = 0; i < 3; i++) {
        m_objetivo[i] = p[i];
        // The way from the start to the target, kept for the whole order: Pasado and PasoAvance
        // compare with its reverse to tell whether the boat has gone beyond the target.
        m_aproximacion[i] = p[i] - pos[i];
    }
    const uint32_t hacia = Rumbo(p[0] - pos[0], p[1] - pos[1]);
    const uint32_t rumbo = m_pBicho->GetAngulo();
    // A target more than 90 degrees off the bow is reached in reverse: at heading 0, one bearing
    // 170 degrees is backed towards. m_anguloObjetivo still holds 170, and Aceptado adds the half
    // turn, expecting the bow at 350.
    m_bMarchaAtras = AbsDiferenciaAngulos(hacia, rumbo) > GRADOS_90 ? 1 : 0;
    if (AbsDiferenciaAngulos(hacia, rumbo) <= GRADOS_2) {
        SetModo(MODO_VA);
    } else {
        m_anguloObjetivo = hacia;
        SetModo(MODO_GIRA_Y_VA);
    }
    m_estado = ESTADO_MOTOR_MOVIENDOSE;
    plat::Traza("MotorZodiac %s: va a (%.0f, %.0f) modo %d%s", m_pBicho->GetNombre(), double(p[0]),
                double(p[1]), m_modo, m_bMarchaAtras ? " marcha atras" : "");
}

void MotorZodiac::Stop() {
    if (m_modo == MODO_CONGELADO) return;
    m_teclaGiro = 0;
    MotorVehiculoBase::Stop();
}

bool MotorZodiac::Teletransporta(CSector* sector, const float* pos, uint32_t angulo, int32_t comprueba,
                                 int32_t modo) {
    m_bLejana = 0;
    return MotorVehiculoBase::Teletransporta(sector, pos, angulo, comprueba, modo);
}

// Jumps to the point in one step whatever the distance. The sector is found by walking the line
// from the present one; without a sector, or touching another unit, the boat stays and the order
// fails. The height is the caller's, not the ground's.
void MotorZodiac::MoverA(const float* punto, uint32_t rumbo) {
    if (!punto || !m_pBicho || m_modo == MODO_CONGELADO) return;
    m_bLejana = 0;
    const float* pos = m_pBicho->GetPosicion();
    m_registro.dx = punto[0] - pos[0];
    m_registro.dy = punto[1] - pos[1];
    m_registro.longitud = std::sqrt(m_registro.dx * m_registro.dx + m_registro.dy * m_registro.dy);
    CSector* s = m_pBicho->GetSector();
    if (s && s->escenario) s = s->escenario->GetSectorRecorrido({pos[0], pos[1]}, {punto[0], punto[1]}, s);
    for (int i = 0; i < 3; i++)
        m_registro.pos[i] = punto[i];
    m_registro.sector = s;
    m_registro.angulo = rumbo;
    if (!s || TestColision(&m_registro, nullptr)) {
        SetModo(MODO_FALLIDO);
        return;
    }
    AplicaPosicion(&m_registro);
    AplicaRumbo(&m_registro);
    SetModo(MODO_LLEGADO);
}

// The turn step is already an angle, while the two speeds are reals carried in integer arguments.
// Key marks are cleared, or an earlier press would act in the first tick.
bool MotorZodiac::StartControlDirecto(intptr_t paso, intptr_t velocidad, intptr_t segunda, intptr_t, intptr_t) {
    if (m_modo == MODO_CONGELADO || !ActivaControles()) return false;
    m_bLejana = 0;
    SetAnguloGiro(uint32_t(paso));
    m_teclaAvance = m_teclaGiro = m_teclaSegunda = 0;
    m_velControl = RealDeArg(velocidad);
    m_velSegunda = RealDeArg(segunda);
    if (m_pBicho) m_anguloObjetivo = m_pBicho->GetAngulo();
    m_bControlDirecto = 1;
    SetModo(MODO_CONTROL);
    return true;
}

float MotorZodiac::GetVelocidadActual() {
    const float v = std::sqrt(m_velocidad[0] * m_velocidad[0] + m_velocidad[1] * m_velocidad[1]);
    return m_bMarchaAtras ? -v : v;
}

// Under direct control this is the speed asked for, not the one reached, and 0 when the last tick
// had no throttle.
float MotorZodiac::GetVelocidad() {
    if (m_modo == MODO_CONTROL) {
        if (!m_bConduciendo) return 0.0f;
        return m_bSegunda ? m_velSegunda : m_velControl;
    }
    return m_bMarchaAtras ? -std::fabs(m_velocidadDeseada) : m_velocidadDeseada;
}

bool MotorZodiac::IsMoviendose() {
    if (m_modo == MODO_CONTROL) return m_bMoviendo != 0;
    return m_modo == MODO_GIRA_Y_VA || m_modo == MODO_VA || m_modo == MODO_GIRA;
}

void MotorZodiac::AplicaImpulso(intptr_t arg) {
    const auto* i = reinterpret_cast<const CImpulsoMotor*>(arg);
    if (!i || !m_pBicho || m_modo == MODO_CONGELADO) return;
    m_numEmpujes++;
    // The boat only yields along its keel: a push across it is turned into a push along it.
    const double a = double(m_pBicho->GetAngulo()) * kRad;
    const float ux = float(std::cos(a)), uy = float(std::sin(a));
    const float l2 = i->dx * i->dx + i->dy * i->dy;
    // This is the cosine between push and keel divided by the push's length. A push of (3, 3) at
    // heading 0 gives 3 / 18, and dividing the keel's direction by it adds (6, 0).
    float k = l2 > 0.0f ? (i->dx * ux + i->dy * uy) / l2 : 0.0f;
    if (!std::isfinite(k)) k = 0.0f;
    // Without this bound a push nearly across the keel would divide by almost nothing; it keeps
    // what one push adds under about 11.1. A push dropped here has still been counted, so it
    // lowers the average taken in Update.
    if (std::fabs(k) > 0.09f) {
        m_empuje[0] += ux / k;
        m_empuje[1] += uy / k;
    }
    SetModo(MODO_EMPUJADO);
}

void MotorZodiac::ResetAcumulado() {
    m_numEmpujes = 0;
    m_empuje[0] = m_empuje[1] = 0.0f;
}

void MotorZodiac::Resincroniza() {
    ResincronizaFlotante();
}

// The direction is kept as the sign of the chosen speed, which the turn keys read. Within a tick
// the second-speed mark must therefore be set before this call, and this call made before the
// turn.
void MotorZodiac::ControlAvanzar() {
    if (!m_bControlDirecto) return;
    SetModo(MODO_CONTROL);
    m_bSegunda = m_teclaSegunda;
    float& v = m_bSegunda ? m_velSegunda : m_velControl;
    v = std::fabs(v);
    m_teclaAvance = 1;
}

void MotorZodiac::ControlRetroceder() {
    if (!m_bControlDirecto) return;
    SetModo(MODO_CONTROL);
    m_bSegunda = m_teclaSegunda;
    float& v = m_bSegunda ? m_velSegunda : m_velControl;
    v = -std::fabs(v);
    m_teclaAvance = 1;
}

void MotorZodiac::ControlGirarIzquierda() {
    if (!m_bControlDirecto) return;
    SetModo(MODO_CONTROL);
    m_teclaGiro = 1;
    const float v = m_bSegunda ? m_velSegunda : m_velControl;
    // The sign flips in reverse: a step of 3 degrees is +3 going ahead and -3 astern. Absoluto
    // comes first because m_pasoGiro keeps the sign of the last turn key.
    m_pasoGiro = v >= 0 ? Absoluto(m_pasoGiro) : 0u - Absoluto(m_pasoGiro);
}

void MotorZodiac::ControlGirarDerecha() {
    if (!m_bControlDirecto) return;
    SetModo(MODO_CONTROL);
    m_teclaGiro = 1;
    const float v = m_bSegunda ? m_velSegunda : m_velControl;
    m_pasoGiro = v >= 0 ? 0u - Absoluto(m_pasoGiro) : Absoluto(m_pasoGiro);
}

// Pushes join before the blend, so a blended step gets 18 per cent of them. From rest, a constant
// d of 3.2 moves the boat 0.58 in the first tick and 1.05 in the second.
void MotorZodiac::Suaviza(float* d) const {
    if (m_numEmpujes > 0) {
        d[0] += m_empuje[0];
        d[1] += m_empuje[1];
    }
    if (!m_bMezcla) return;
    d[0] = (1.0f - INERCIA) * d[0] + INERCIA * m_velocidad[0];
    d[1] = (1.0f - INERCIA) * d[1] + INERCIA * m_velocidad[1];
}

void MotorZodiac::PasoGiro(CRegistroMovimiento* r) {
    const float* pos = m_pBicho->GetPosicion();
    const uint32_t rumbo = m_pBicho->GetAngulo();
    // The bearing is taken anew from the present position; in reverse it runs from the target to
    // the boat, so that the stern faces the target.
    const uint32_t meta = m_bMarchaAtras ? Rumbo(pos[0] - m_objetivo[0], pos[1] - m_objetivo[1])
                                         : Rumbo(m_objetivo[0] - pos[0], m_objetivo[1] - pos[1]);
    const uint32_t resto = AbsDiferenciaAngulos(meta, rumbo);
    // The last part is taken whole: with 3.1 degrees left, a turning speed of 3 and an
    // acceleration of 0.15, 0.1 is within 0.15 and the heading snaps instead of swinging past.
    // Signed 64 bits hold the negative result when the speed exceeds what is left.
    if (int64_t(resto) - int64_t(Absoluto(m_velocidadGiro)) <= int64_t(m_aceleracionGiro)) {
        r->angulo = meta;
        r->giro = 0;
        return;
    }
    const bool positivo = IsDiferenciaPositiva(meta, rumbo);
    if (AbsDiferenciaAngulos(m_pasoGiro, m_velocidadGiro) > GRADOS_4)
        r->giro = positivo ? m_velocidadGiro + m_aceleracionGiro : m_velocidadGiro - m_aceleracionGiro;
    else
        r->giro = positivo ? Absoluto(m_pasoGiro) : 0u - Absoluto(m_pasoGiro);
    r->angulo = rumbo + r->giro;
}

// Ends an order whose glide misses the arrival circle. In the far case the bearing from the target
// to the new point is compared with the way back to the start. Going from (0, 0) to (100, 0) the
// way back is 180 degrees: (98, 5) bears 112 from the target, 68 off, not past; (101, 5) bears 79,
// 101 off, past.
bool MotorZodiac::Pasado(const CRegistroMovimiento* r, const float* desde) const {
    if (m_bLejana) {
        const uint32_t vuelta = Rumbo(-m_aproximacion[0], -m_aproximacion[1]);
        return AbsDiferenciaAngulos(Rumbo(r->pos[0] - m_objetivo[0], r->pos[1] - m_objetivo[1]), vuelta) >
               GRADOS_90;
    }
    // Near: past once the step ends beyond the target, seen from where it started.
    return (m_objetivo[0] - desde[0]) * (r->pos[0] - m_objetivo[0]) +
               (m_objetivo[1] - desde[1]) * (r->pos[1] - m_objetivo[1]) >
           0.0f;
}

// The displacement lies on the line to the target, and the cases set just its length. A wished
// speed no higher than the present one is taken directly: an offset of (30, 40) at 2.5 gives k =
// 0.05 and a step of (1.5, 2). Standing on the target gives no displacement, which avoids a
// division by zero.
void MotorZodiac::PasoAvance(CRegistroMovimiento* r, float* d) {
    const float* pos = m_pBicho->GetPosicion();
    const float hx = m_objetivo[0] - pos[0], hy = m_objetivo[1] - pos[1];
    const float l2 = hx * hx + hy * hy;
    const float actual = std::sqrt(m_velocidad[0] * m_velocidad[0] + m_velocidad[1] * m_velocidad[1]);
    const float deseada = std::fabs(m_velocidadDeseada);
    bool recto = deseada <= actual;
    if (!recto && m_bLejana) {
        const uint32_t vuelta = Rumbo(-m_aproximacion[0], -m_aproximacion[1]);
        recto = AbsDiferenciaAngulos(Rumbo(r->pos[0] - m_objetivo[0], r->pos[1] - m_objetivo[1]), vuelta) <=
                GRADOS_90;
    } else if (!recto) {
        recto = (r->pos[0] - pos[0]) * (r->pos[0] - m_objetivo[0]) +
                    (r->pos[1] - pos[1]) * (r->pos[1] - m_objetivo[1]) <
                0.0f;
    }
    if (l2 <= 0.0f) {
        d[0] = d[1] = 0.0f;
    } else if (recto) {
        const float k = deseada / std::sqrt(l2);
        d[0] = hx * k;
        d[1] = hy * k;
    } else {
        const double a = double(m_pBicho->GetAngulo()) * kRad;
        const float sentido = m_bMarchaAtras ? -1.0f : 1.0f;
        const float sx = r->dx + sentido * m_acel * float(std::cos(a));
        const float sy = r->dy + sentido * m_acel * float(std::sin(a));
        const float e = (sx * hx + sy * hy) / l2;
        const float k = e > 0.0f ? e : m_bMarchaAtras ? -e : 0.0f;
        d[0] = hx * k;
        d[1] = hy * k;
    }
}

void MotorZodiac::PasoControl(CRegistroMovimiento* r, float* d) {
    r->giro = GiroControl(m_teclaGiro != 0, GRADOS_4, 0.75f, r->giro);
    r->angulo = m_pBicho->GetAngulo() + r->giro;
    // Half of the last displacement is asked for, and Suaviza then mixes in 0.82 of the velocity;
    // where the two agree the boat keeps 0.09 + 0.82 = 0.91 of its speed.
    if (!m_teclaAvance) {
        d[0] = 0.5f * r->dx;
        d[1] = 0.5f * r->dy;
        return;
    }
    const float v = m_teclaSegunda ? m_velSegunda : (m_bSegunda ? m_velSegunda : m_velControl);
    AvanceControl((v < 0 ? -1.0f : 1.0f) * m_acel, std::fabs(v), d);
}

void MotorZodiac::CalculaPaso(CRegistroMovimiento* r) {
    float d[2] = {0.0f, 0.0f};
    switch (m_modo) {
    case MODO_EMPUJADO:
        d[0] = r->dx;
        d[1] = r->dy;
        Suaviza(d);
        m_bMezcla = 1;
        break;
    // Pushes apart, d stays 0, so the blend leaves 0.82 of the velocity at each step: 3.2 falls to
    // 0.54 after nine steps and to 0.44 after ten, below the stopping speed.
    case MODO_DERIVA:
        r->giro = uint32_t(int32_t(float(int32_t(r->giro)) * 0.75f));
        r->angulo = m_pBicho->GetAngulo() + r->giro;
        Suaviza(d);
        break;
    case MODO_GIRA_Y_VA:
    case MODO_VA:
        PasoGiro(r);
        PasoAvance(r, d);
        Suaviza(d);
        break;
    case MODO_GIRA:
        PasoGiro(r);
        break;
    case MODO_CONTROL:
        PasoControl(r, d);
        Suaviza(d);
        break;
    default:
        return;
    }
    Termina(r, d, m_pBicho->GetPosicion(), 1.0f);
}

// Mode changes are settled before the step is applied: Pasado needs pos as the start of the step,
// and the drift's stopping test reads the velocity of the step before.
void MotorZodiac::Aceptado() {
    CRegistroMovimiento* r = &m_registro;
    const float* pos = m_pBicho->GetPosicion();
    const bool cerca = Distancia2(r->pos, m_objetivo) <= DISTANCIA_LLEGADA * DISTANCIA_LLEGADA;
    const int32_t antes = m_modo;
    m_bMovido = 1;
    switch (m_modo) {
    case MODO_EMPUJADO:
        // Update wipes the pushes at the end of the tick, so the first tick without a new one
        // passes to the drift.
        if (m_numEmpujes == 0) SetModo(MODO_DERIVA);
        AplicaPosicion(r);
        AplicaRumbo(r);
        m_bMezcla = 1;
        break;
    case MODO_DERIVA:
        if (std::fabs(GetVelocidadActual()) < VELOCIDAD_PARADA &&
            GradosDeAngulo(Absoluto(m_velocidadGiro)) < GIRO_PARADA_GRADOS) {
            SetModo(MODO_REPOSO);
            // The homing modes do not set the blend flag themselves, so clearing it lets an order
            // from rest start unblended.
            m_bMezcla = 0;
        }
        AplicaPosicion(r);
        AplicaRumbo(r);
        break;
    case MODO_GIRA_Y_VA: {
        const uint32_t meta = m_anguloObjetivo + (m_bMarchaAtras ? MEDIA_VUELTA : 0u);
        if (cerca || Pasado(r, pos))
            SetModo(MODO_DERIVA);
        else if (AbsDiferenciaAngulos(r->angulo, meta) <= GRADOS_2)
            SetModo(MODO_VA);
        AplicaRumbo(r);
        AplicaPosicion(r);
        break;
    }
    case MODO_VA:
        if (cerca || Pasado(r, pos)) SetModo(MODO_DERIVA);
        AplicaPosicion(r);
        AplicaRumbo(r);
        break;
    case MODO_CONTROL:
        AplicaPosicion(r);
        AplicaRumbo(r);
        break;
    case MODO_GIRA:
        if (AbsDiferenciaAngulos(r->angulo, m_anguloObjetivo) <= GRADOS_2) SetModo(MODO_DERIVA);
        AplicaRumbo(r);
        break;
    default:
        break;
    }
    if (m_modo == MODO_DERIVA && antes != MODO_DERIVA && antes != MODO_EMPUJADO)
        plat::Traza("MotorZodiac %s: llega a (%.0f, %.0f) y deriva", m_pBicho->GetNombre(), double(r->pos[0]),
                    double(r->pos[1]));
}

void MotorZodiac::Update() {
    if (!m_pBicho) return;
    m_bMovido = 0;
    if (!m_transferPendiente) m_bTransferArmado = 1;
    const float* pos = m_pBicho->GetPosicion();
    TomaRegistroDelBicho(m_registro, *m_pBicho);
    if (m_numEmpujes > 0) {
        if (!(m_flags & FLAG_MOTOR_PASO)) SetModo(MODO_EMPUJADO);
        // Several pushes in one tick act as their mean: 4 and 2 along the keel count as 3.
        m_empuje[0] /= float(m_numEmpujes);
        m_empuje[1] /= float(m_numEmpujes);
    }
    if (m_flags & FLAG_MOTOR_PASO) {
        m_registroPrevio = m_registro;
        CalculaPaso(&m_registro);
        if (m_modo == MODO_CONTROL) {
            m_bMoviendo = m_teclaAvance || m_teclaGiro;
            m_bConduciendo = m_teclaAvance;
            m_bSegunda = m_teclaSegunda;
            // PasoControl has read the keys and the getters' copies are made, so they can go.
            // Cleared sooner they would do nothing; left standing, a key would act on without
            // being pressed again.
            m_teclaAvance = m_teclaGiro = m_teclaSegunda = 0;
        }
        AvanzaPasadaColision();
        // A rubber hull makes no scrape: the slide is tried silently.
        if (PruebaPaso(pos, std::numeric_limits<float>::infinity()))
            Aceptado();
        else
            Rechazado(pos);
    }
    ResetAcumulado();
    CMotor::Update();
}

int32_t MotorZodiac::Serialize(int32_t e, CFlujoGrabacion* f) {
    if (!e) ClearPropio();
    if (CMotor::Serialize(e, f) != 0) return 1;
    // An engine that is not hooked up ends its record after the base part. Below, the order of the
    // calls is the saved layout, the same for writing and reading.
    if (!m_bEnganchado) return 0;
    int32_t r = SerializeI32(e, &m_modo, f) | SerializeI32(e, &m_modoGuardado, f);
    uint8_t* const bytes[] = {&m_bControlDirecto, &m_teclaAvance,  &m_teclaGiro,    &m_bMoviendo,
                              &m_bSegunda,        &m_bConduciendo, &m_teclaSegunda, &m_bMarchaAtras};
    for (uint8_t* b : bytes)
        r |= SerializeU8(e, b, f);
    r |= SerializeRegistroMovimiento(e, &m_registro, f) | SerializeRegistroMovimiento(e, &m_registroPrevio, f);
    r |= SerializeGiros(e, f);
    r |= SerializeF32s(e, m_objetivo, 3, f) | SerializeF32s(e, m_velocidad, 2, f);
    for (float* v : {&m_velMax, &m_velControl, &m_velSegunda, &m_velocidadDeseada, &m_acel})
        r |= SerializeF32(e, v, f);
    r |= SerializeU8(e, &m_bMezcla, f) | SerializeF32s(e, m_empuje, 2, f) | SerializeI32(e, &m_numEmpujes, f);
    r |= SerializeF32s(e, m_aproximacion, 3, f) | SerializeU8(e, &m_bLejana, f) | SerializeU8(e, &m_bMovido, f);
    // The reference is skipped after an earlier failure, when the place in the stream is in doubt;
    // the nonzero r already refuses the record.
    if (!r) r = SerializeRefEnte(e, &m_transferPendiente, f);
    r |= SerializeU8(e, &m_bTransferArmado, f);
    // A NaN wished speed fails here too, since its comparison with the maximum is false.
    // CierraSerialize ignores the result on a save.
    bool enRango = m_numEmpujes >= 0 && std::isfinite(m_velMax) && m_velMax >= 0.0f &&
                   std::fabs(m_velocidadDeseada) <= m_velMax && std::isfinite(m_acel);
    for (const uint8_t* b : bytes)
        enRango = enRango && *b <= 1;
    enRango = enRango && m_bMezcla <= 1 && m_bLejana <= 1 && m_bMovido <= 1 && m_bTransferArmado <= 1;
    return CierraSerialize(e, r == 0, enRango, &IsSectorZodiac);
}
