// The balloon's engine: turning orders, the turn step with its acceleration, the collision tests of a
// hanging body and the save record.
#include "Juego/Motores/Vehiculos/MotorGlobo.h"

#include "Juego/Geometria/CForma.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Motores/RegistroBicho.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Motores/Vehiculos/ColisionPuntoForma.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Grabacion/SerializacionValores.h"

namespace {

// Turns a balloon on the spot and refuses the turn when its sector or another vehicle is in the
// way. GirarA stores the heading and enters ESTADO_GIRANDO, which sets FLAG_MOTOR_PASO; Update
// then has PasoGiro write the next angle into m_registro, tests that record and applies it or
// fails the order. SetEstadoGlobo ties the state, the step flag and the reported m_estado
// together, and Pausa and Reanuda go round it on purpose. Angles use the whole unsigned range as
// one circle.
constexpr uint32_t GRADOS_10 = 119304647;

// Accepts 0 to 6, including 3, which has no name in Estado but which IsMoviendose counts as
// moving.
bool IsEstadoValido(int32_t e) {
    return e >= MotorGlobo::ESTADO_REPOSO && e <= MotorGlobo::ESTADO_FALLIDO;
}

} // namespace

bool MotorGlobo::IsSectorGlobo(const CSector* s) {
    return s && s->HasFlags(FlagSector::TRANSITABLE) &&
           !s->HasFlags(FlagSector::INTR_VEHICULOS | FlagSector::PROX_INTRANS);
}

void MotorGlobo::ClearPropio() {
    m_estadoGlobo = m_estadoGuardado = ESTADO_REPOSO;
    m_registro = m_registroInicio = CRegistroMovimiento{};
    m_anguloObjetivo = m_giroMax = m_velocidadGiro = m_aceleracionGiro = 0;
    m_limiteGiro = LIMITE_GIRO_INICIAL;
}

void MotorGlobo::SetEstadoGlobo(int32_t estado) {
    m_estadoGlobo = estado;
    switch (estado) {
    case ESTADO_REPOSO:
    case ESTADO_CONGELADO:
        m_flags &= ~FLAG_MOTOR_PASO;
        break;
    case ESTADO_GIRANDO:
        m_flags |= FLAG_MOTOR_PASO;
        break;
    case ESTADO_LLEGADO:
        m_flags &= ~FLAG_MOTOR_PASO;
        m_estado = ESTADO_MOTOR_LLEGADO;
        break;
    case ESTADO_FALLIDO:
        m_flags &= ~FLAG_MOTOR_PASO;
        m_estado = ESTADO_MOTOR_FALLIDO;
        break;
    default:
        break;
    }
}

int32_t MotorGlobo::Init(CNodoEtiqueta* config, CBicho* bicho) {
    Reset();
    // Has to come before the settings are read, since it sets both angular values to 0.
    ClearPropio();
    if (CMotor::Init(config, bicho) != 0) {
        CMotor::Reset();
        return 1;
    }
    // Without a settings node the same defaults apply as for a missing entry: 45 and 5 degrees.
    m_giroMax = GradosAAnguloMotor(config ? config->GetFloat("VELANGULARMAX", 45.0f) : 45.0f);
    m_aceleracionGiro = GradosAAnguloMotor(config ? config->GetFloat("ACELANGULAR", 5.0f) : 5.0f);
    if (m_pBicho) m_pBicho->SetPostura(1);
    m_flags &= ~FLAG_MOTOR_PASO;
    SetEstadoGlobo(ESTADO_REPOSO);
    m_tipo = TIPO_MOTOR;
    m_filtroSector = &IsSectorGlobo;
    return 0;
}

// Differs from Detener in what is reported: here the order counts as arrived, there as no order at
// all.
void MotorGlobo::Stop() {
    if (m_estadoGlobo == ESTADO_CONGELADO) return;
    SetEstadoGlobo(ESTADO_REPOSO);
    m_estado = ESTADO_MOTOR_LLEGADO;
}

void MotorGlobo::Detener() {
    if (m_estadoGlobo == ESTADO_CONGELADO) return;
    SetEstadoGlobo(ESTADO_REPOSO);
    m_estado = ESTADO_MOTOR_NINGUNO;
}

// The frozen state shuts out Stop, Detener, Teletransporta, GirarA and Pausa, which all return
// early on it.
void MotorGlobo::Congela() {
    m_flags |= FLAG_MOTOR_CONGELADO;
    SetEstadoGlobo(ESTADO_CONGELADO);
    m_estado = ESTADO_MOTOR_LLEGADO;
}

bool MotorGlobo::Teletransporta(CSector* sector, const float* pos, uint32_t angulo, int32_t comprueba,
                                int32_t) {
    if (!m_pBicho || !pos || m_estadoGlobo == ESTADO_CONGELADO) return false;
    // The record is filled first because IsPosicionLibre judges the record, not the unit. A
    // refused place leaves the unit where it was. With comprueba at 0 the sector is not tested.
    for (int i = 0; i < 3; i++)
        m_registro.pos[i] = pos[i];
    m_registro.sector = sector;
    m_registro.angulo = angulo;
    if (comprueba && !IsPosicionLibre(&m_registro)) {
        SetEstadoGlobo(ESTADO_FALLIDO);
        return false;
    }
    SetEstadoGlobo(ESTADO_LLEGADO);
    m_pBicho->SetPosicion(pos, sector, angulo);
    return true;
}

void MotorGlobo::GirarA(uint32_t rumbo) {
    if (!m_pBicho || m_estadoGlobo == ESTADO_CONGELADO) return;
    // Up to one degree off counts as already there: with heading 10, a request for 10.5 reports
    // arrival and starts no turn.
    if (AbsDiferenciaAngulos(rumbo, m_pBicho->GetAngulo()) > UN_GRADO) {
        m_anguloObjetivo = rumbo;
        SetEstadoGlobo(ESTADO_GIRANDO);
        m_estado = ESTADO_MOTOR_MOVIENDOSE;
        // The signed reading prints angles from -180 to 180, so 0xC0000000 shows as -90.
        plat::Traza("MotorGlobo %s: gira a %.1f grados", m_pBicho->GetNombre(),
                    double(int32_t(rumbo)) * (180.0 / 2147483648.0));
    } else {
        m_pBicho->SetPostura(1);
        SetEstadoGlobo(ESTADO_LLEGADO);
    }
}

void MotorGlobo::Pausa() {
    if (m_estadoGlobo == ESTADO_CONGELADO || m_estadoGlobo == ESTADO_PAUSADO) return;
    m_estadoGuardado = m_estadoGlobo;
    // Written directly so that FLAG_MOTOR_PASO survives the pause. PasoGiro does nothing outside
    // ESTADO_GIRANDO, and Reanuda only has to put the saved state back for the turn to go on.
    m_estadoGlobo = ESTADO_PAUSADO;
}

void MotorGlobo::Reanuda() {
    if (m_estadoGlobo == ESTADO_PAUSADO) m_estadoGlobo = m_estadoGuardado;
}

// Takes the unit's present place and heading as the new start and drops the turning speed, so the
// next turn builds up from 0.
void MotorGlobo::Resincroniza() {
    if (!m_bEnganchado || !m_pBicho) return;
    TomaRegistroDelBicho(m_registro, *m_pBicho);
    m_registro.giro = 0;
    m_velocidadGiro = 0;
    m_registroInicio = m_registro;
}

bool MotorGlobo::TestColisionBicho(CRegistroMovimiento* r, CBicho* otro, const float* pos, uint32_t angulo) {
    return IsPuntoEnForma(m_pBicho, r, otro, pos, angulo);
}

bool MotorGlobo::TestColisionCon(CRegistroMovimiento* r, CBicho* otro) {
    return otro && TestColisionBicho(r, otro, otro->GetPosicion(), otro->GetAngulo());
}

bool MotorGlobo::TestColision(CRegistroMovimiento* r, CBicho*) {
    if (!m_pBicho || !m_pBicho->GetVolumenColision()) return false;
    CMundo* mundo = GetMundo();
    if (!mundo) return false;
    // Only what drives or floats can touch a balloon: the units on foot pass under it.
    CLista<CBicho*>& lista = mundo->GetBichos().GetElementos();
    // The list is circular and its head is the end mark, not an element. The first hit ends the
    // search.
    for (CNodoListaBase* n = lista.GetPrimerNodo(); n != lista.GetCabeza(); n = n->m_sig) {
        CBicho* u = static_cast<CNodoLista<CBicho*>*>(n)->m_item;
        if (!u || u == m_pBicho || !u->GetMotor() || u->GetMotor()->m_tipo == 0) continue;
        if (TestColisionCon(r, u)) return true;
    }
    return false;
}

bool MotorGlobo::IsEnSombra() {
    const CSector* s = m_pBicho ? m_pBicho->GetSector() : nullptr;
    if (!s || !CMotor::IsEnSombra()) return false;
    const float* p = m_pBicho->GetPosicion();
    // The shade counts up to 200 units above the ground: over ground at 50, a balloon at 240 is in
    // it and one at 260 is not.
    return p[2] - s->GetAltura(p[0], p[1]) < 200.0f;
}

void MotorGlobo::AplicaRumbo(CRegistroMovimiento* r) {
    if (!m_pBicho || !r) return;
    m_pBicho->SetAngulo(r->angulo);
    // The turn just applied becomes the speed from which the next PasoGiro goes on accelerating.
    m_velocidadGiro = r->giro;
}

bool MotorGlobo::IsPosicionLibre(CRegistroMovimiento* r) {
    return r && IsSectorGlobo(r->sector);
}

void MotorGlobo::PasoGiro(CRegistroMovimiento* r) {
    if (m_estadoGlobo != ESTADO_GIRANDO) return;
    uint32_t c = m_limiteGiro;
    // The speed changes by m_aceleracionGiro until it is within 10 degrees of the limit, then
    // takes the limit. With a limit of 45 and an acceleration of 6 it runs 6, 12, 18, 24, 30, 36,
    // 45.
    if (AbsDiferenciaAngulos(m_velocidadGiro, m_limiteGiro) > GRADOS_10)
        c = IsDiferenciaPositiva(m_limiteGiro, m_velocidadGiro) ? m_velocidadGiro + m_aceleracionGiro
                                                                : m_velocidadGiro - m_aceleracionGiro;
    const uint32_t rumbo = m_pBicho->GetAngulo();
    const uint32_t magnitud = AbsDiferenciaAngulos(c, 0);
    // A step that would reach or pass the target lands on it exactly: at heading 80 with target 90
    // and a speed of 15, the angle becomes 90 and the speed 0. The direction comes from the
    // shorter way round, not from the sign of c.
    if (magnitud < AbsDiferenciaAngulos(m_anguloObjetivo, rumbo)) {
        r->giro = c;
        r->angulo = IsDiferenciaPositiva(m_anguloObjetivo, rumbo) ? rumbo + magnitud : rumbo - magnitud;
    } else {
        r->angulo = m_anguloObjetivo;
        r->giro = 0;
    }
}

void MotorGlobo::Update() {
    if (m_pBicho && (m_flags & FLAG_MOTOR_PASO)) {
        if (m_pBicho->GetPadre()) {
            // Hanging from another unit the balloon goes where that one goes: no turn of its own.
            m_flags &= ~FLAG_MOTOR_PASO;
        } else {
            m_registroInicio = m_registro;
            m_registro.sector = m_pBicho->GetSector();
            for (int i = 0; i < 3; i++)
                m_registro.pos[i] = m_pBicho->GetPosicion()[i];
            PasoGiro(&m_registro);
            if (!IsPosicionLibre(&m_registro) || TestColision(&m_registro, nullptr)) {
                // A paused balloon comes through here too, and an obstacle must not turn its pause
                // into a failure.
                if (m_estadoGlobo == ESTADO_GIRANDO) {
                    plat::Traza("MotorGlobo %s: giro impedido", m_pBicho->GetNombre());
                    SetEstadoGlobo(ESTADO_FALLIDO);
                }
            } else {
                if (m_estadoGlobo == ESTADO_GIRANDO &&
                    AbsDiferenciaAngulos(m_anguloObjetivo, m_registro.angulo) < UN_GRADO)
                    SetEstadoGlobo(ESTADO_LLEGADO);
                // Comes after the arrival test but applies in both cases, so the last step of the
                // turn is not lost.
                AplicaRumbo(&m_registro);
            }
        }
    }
    CMotor::Update();
}

// Loads when e is 0. After a failed field the rest are skipped, and any failure leaves a cleared
// engine and returns 1.
int32_t MotorGlobo::Serialize(int32_t e, CFlujoGrabacion* f) {
    if (!e) ClearPropio();
    if (CMotor::Serialize(e, f) != 0) return 1;
    if (!m_bEnganchado) return 0;
    int32_t r = SerializeI32(e, &m_estadoGlobo, f) | SerializeI32(e, &m_estadoGuardado, f);
    if (!r) r = SerializeRegistroMovimiento(e, &m_registro, f);
    if (!r) r = SerializeRegistroMovimiento(e, &m_registroInicio, f);
    for (uint32_t* a : {&m_anguloObjetivo, &m_giroMax, &m_limiteGiro, &m_velocidadGiro, &m_aceleracionGiro})
        if (!r) r = SerializeU32(e, a, f);
    bool ok = r == 0;
    // The states are checked on loading, since they come from outside and steer Update.
    if (ok && !e && (!IsEstadoValido(m_estadoGlobo) || !IsEstadoValido(m_estadoGuardado))) {
        plat::Traza("MotorGlobo: estado %d fuera de rango en la partida", m_estadoGlobo);
        ok = false;
    }
    if (ok) {
        if (!e) m_filtroSector = &IsSectorGlobo;
        return 0;
    }
    ClearPropio();
    CMotor::Reset();
    return 1;
}
