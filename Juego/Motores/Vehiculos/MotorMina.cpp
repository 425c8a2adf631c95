// The floating mine's engine: the order, the drift step, the tests of a step and the save record.
#include "Juego/Motores/Vehiculos/MotorMina.h"

#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CForma.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Geometria/SectoresBajoForma.h"
#include "Juego/Motores/Vehiculos/ColisionPuntoForma.h"
#include "Juego/Objetos/CBicho.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cmath>

namespace {

// Carries a floating body towards a target point in small steps through water. Orders go through
// SetEstadoMina, which raises FLAG_MOTOR_PASO only for a drift, and Update does nothing without
// that flag. On each tick PasoDeriva writes the proposed step into m_registro, Update tests it,
// and then either moves the bicho through AplicaPosicion or fails the order. The frozen state
// turns away new orders, speeds, stops and teleports.
bool FiltroMina(CSector* s, void*) {
    return MotorMina::IsSectorMina(s);
}

float Distancia3(const float* a, const float* b) {
    const float dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

} // namespace

// The one rule for where a mine may be: the base engine's sector filter, the shape test and the
// posture set by Resincroniza all use it, so a change here reaches all three. A null sector is
// refused.
bool MotorMina::IsSectorMina(const CSector* s) {
    return s && s->HasFlags(FlagSector::TRANSITABLE) &&
           (s->medio == MEDIO_AGUA || s->medio == MEDIO_ORILLA || s->medio == MEDIO_SUBMARINO);
}

void MotorMina::ClearPropio() {
    m_estadoMina = m_reservado = 0;
    for (int i = 0; i < 3; i++)
        m_objetivo[i] = m_velocidad[i] = 0.0f;
    m_velocidadDeseada = 0.0f;
    m_registro = m_registroInicio = CRegistroMovimiento{};
}

// Keeps the state, the step flag and the final result in agreement. Rest, frozen and drift leave
// m_estado to the caller, which is how Stop and Detener can share ESTADO_REPOSO and still report
// different results.
void MotorMina::SetEstadoMina(int32_t estado) {
    m_estadoMina = estado;
    switch (estado) {
    case ESTADO_REPOSO:
        m_velocidadDeseada = 0.0f;
        m_flags &= ~FLAG_MOTOR_PASO;
        break;
    case ESTADO_CONGELADO:
        m_flags &= ~FLAG_MOTOR_PASO;
        break;
    case ESTADO_DERIVA:
        m_flags |= FLAG_MOTOR_PASO;
        break;
    case ESTADO_LLEGADO:
    case ESTADO_FALLIDO:
        m_velocidadDeseada = 0.0f;
        m_estado = estado == ESTADO_LLEGADO ? ESTADO_MOTOR_LLEGADO : ESTADO_MOTOR_FALLIDO;
        m_flags &= ~FLAG_MOTOR_PASO;
        break;
    default:
        break;
    }
}

int32_t MotorMina::Init(CNodoEtiqueta* config, CBicho* bicho) {
    Reset();
    ClearPropio();
    if (CMotor::Init(config, bicho) != 0) {
        CMotor::Reset();
        return 1;
    }
    m_limiteAltura1 = 1e8f;
    m_limiteAltura2 = 0.9f;
    SetEstadoMina(ESTADO_REPOSO);
    m_tipo = TIPO_MOTOR;
    m_filtroSector = &IsSectorMina;
    // A mine laid adrift: it starts towards the point given, carried by the current at that speed.
    if (config && config->GetHijo("DERIVA_HACIA")) {
        // The target is not measured against the mine's position here; the first Update decides
        // whether it has been reached.
        config->GetVector3("DERIVA_HACIA", m_objetivo, 0.0f, 0.0f, 0.0f);
        SetEstadoMina(ESTADO_DERIVA);
        SetVelocidad(config->GetFloat("VELOCIDAD_DERIVA", 0.0f));
        m_estado = ESTADO_MOTOR_MOVIENDOSE;
        plat::Traza("MotorMina %s: a la deriva hacia (%.0f, %.0f) a %.2f",
                    m_pBicho ? m_pBicho->GetNombre() : "?", double(m_objetivo[0]), double(m_objetivo[1]),
                    double(m_velocidadDeseada));
    }
    return 0;
}

void MotorMina::SetVelocidad(float v) {
    // A speed that is not finite must stay out: PasoDeriva blends it into the velocity and carries
    // nine tenths of that into the next tick, so one bad value would never fade.
    if (m_estadoMina != ESTADO_CONGELADO && std::isfinite(v)) m_velocidadDeseada = v;
}

void MotorMina::SetObjetivoMina(intptr_t arg, intptr_t velocidad) {
    const auto* p = reinterpret_cast<const float*>(arg);
    if (!p || !m_pBicho || m_estadoMina == ESTADO_CONGELADO) return;
    // The distance includes height. A target already within DISTANCIA_LLEGADA ends the order at
    // once as arrived, without a step; otherwise the point is copied, so the caller's array is not
    // needed after the call.
    if (Distancia3(m_pBicho->GetPosicion(), p) > DISTANCIA_LLEGADA) {
        for (int i = 0; i < 3; i++)
            m_objetivo[i] = p[i];
        SetEstadoMina(ESTADO_DERIVA);
        SetVelocidad(RealDeArg(velocidad));
        m_estado = ESTADO_MOTOR_MOVIENDOSE;
        plat::Traza("MotorMina %s: deriva hacia (%.0f, %.0f) a %.2f", m_pBicho->GetNombre(), double(p[0]),
                    double(p[1]), double(m_velocidadDeseada));
    } else {
        SetEstadoMina(ESTADO_LLEGADO);
    }
}

void MotorMina::Stop() {
    if (m_estadoMina == ESTADO_CONGELADO) return;
    // The velocity has to be cleared as well as the wanted speed, since PasoDeriva would otherwise
    // carry it into the next drift.
    m_velocidad[0] = m_velocidad[1] = m_velocidad[2] = 0.0f;
    SetEstadoMina(ESTADO_REPOSO);
    m_estado = ESTADO_MOTOR_LLEGADO;
}

// Halts just as Stop does, but leaves ESTADO_MOTOR_NINGUNO, so the order does not count as
// completed.
void MotorMina::Detener() {
    if (m_estadoMina == ESTADO_CONGELADO) return;
    m_velocidad[0] = m_velocidad[1] = m_velocidad[2] = 0.0f;
    SetEstadoMina(ESTADO_REPOSO);
    m_estado = ESTADO_MOTOR_NINGUNO;
}

// Within this engine the frozen state is left only through ClearPropio, which Init and a load
// call; the other methods that change the state check for it first.
void MotorMina::Congela() {
    m_flags |= FLAG_MOTOR_CONGELADO;
    SetEstadoMina(ESTADO_CONGELADO);
    m_estado = ESTADO_MOTOR_LLEGADO;
}

bool MotorMina::Teletransporta(CSector* sector, const float* pos, uint32_t angulo, int32_t comprueba,
                               int32_t) {
    if (!m_pBicho || !pos || m_estadoMina == ESTADO_CONGELADO) return false;
    m_registroInicio = m_registro;
    for (int i = 0; i < 3; i++)
        m_registro.pos[i] = pos[i];
    m_registro.sector = sector;
    m_registro.angulo = angulo;
    // The test comes before the bicho is touched, so a refused teleport leaves it where it stood.
    // With comprueba at zero any sector is taken.
    if (comprueba && !IsPosicionLibre(&m_registro)) {
        SetEstadoMina(ESTADO_FALLIDO);
        return false;
    }
    // A teleport also ends a drift under way: the state becomes arrived and the step flag drops,
    // so the mine does not set off again for its old target.
    SetEstadoMina(ESTADO_LLEGADO);
    m_pBicho->SetPosicion(pos, sector, angulo);
    return true;
}

float MotorMina::GetVelocidadActual() {
    return std::sqrt(m_velocidad[0] * m_velocidad[0] + m_velocidad[1] * m_velocidad[1]);
}

void MotorMina::Resincroniza() {
    if (!m_bEnganchado || !m_pBicho) return;
    for (int i = 0; i < 3; i++)
        m_registro.pos[i] = m_pBicho->GetPosicion()[i];
    m_registro.sector = m_pBicho->GetSector();
    // The step is cleared so the record does not describe a movement that ended somewhere else.
    // The angle is not copied here because Update takes it from the bicho on each tick.
    m_registro.dx = m_registro.dy = 0.0f;
    m_registroInicio = m_registro;
    m_pBicho->SetPostura(IsSectorMina(m_pBicho->GetSector()) ? 5 : 1);
}

bool MotorMina::TestColisionBicho(CRegistroMovimiento* r, CBicho* otro, const float* pos, uint32_t angulo) {
    return IsPuntoEnForma(m_pBicho, r, otro, pos, angulo);
}

bool MotorMina::TestColisionCon(CRegistroMovimiento* r, CBicho* otro) {
    return otro && TestColisionBicho(r, otro, otro->GetPosicion(), otro->GetAngulo());
}

// The bicho's own angle is passed back, so the mine drifts without turning. Only the flat velocity
// is taken from the record; the vertical part stays as PasoDeriva left it.
void MotorMina::AplicaPosicion(CRegistroMovimiento* r) {
    if (!m_pBicho || !r) return;
    m_velocidad[0] = r->dx;
    m_velocidad[1] = r->dy;
    m_pBicho->SetPosicion(r->pos, r->sector, m_pBicho->GetAngulo());
}

bool MotorMina::IsPosicionLibre(CRegistroMovimiento* r) {
    if (!r || !r->sector) return false;
    CForma* forma = m_pBicho ? m_pBicho->GetVolumenColision() : nullptr;
    // Without a collision volume there is no shape to lay over the sectors, so the sector under
    // the point decides alone.
    if (!forma) return IsSectorMina(r->sector);
    return GetSectoresBajoForma(forma, {r->pos[0], r->pos[1], r->pos[2]}, r->sector, r->angulo, &FiltroMina,
                                nullptr, 1e8f, false);
}

void MotorMina::PasoDeriva(CRegistroMovimiento* r) {
    if (m_estadoMina != ESTADO_DERIVA) return;
    const float* pos = m_pBicho->GetPosicion();
    // The speed closes a tenth of the gap to the wanted one per tick. From rest with 10 wanted it
    // goes 1, 1.9, 2.71. Only the length of the old velocity is kept; the direction is taken
    // afresh from the target.
    const float v = 0.1f * m_velocidadDeseada +
                    0.9f * std::sqrt(m_velocidad[0] * m_velocidad[0] + m_velocidad[1] * m_velocidad[1] +
                                     m_velocidad[2] * m_velocidad[2]);
    float u[3] = {m_objetivo[0] - pos[0], m_objetivo[1] - pos[1], m_objetivo[2] - pos[2]};
    // The offset divided by its length gives the direction: with an offset of (30, 40, 0) the
    // length is 50, and a speed of 10 becomes a step of (6, 8, 0).
    const float l = std::sqrt(u[0] * u[0] + u[1] * u[1] + u[2] * u[2]);
    for (int i = 0; i < 3; i++) {
        // Standing on the target there is no way to go: no drift rather than a division by zero.
        m_velocidad[i] = l > 0.0f ? v * u[i] / l : 0.0f;
        r->pos[i] = pos[i] + m_velocidad[i];
    }
    CSector* s = m_pBicho->GetSector();
    if (s && s->escenario) {
        CSector* fin = nullptr;
        CPunto3D corte{};
        // When the segment test fails, the step is cut short at the point it returns. Only the
        // position is shortened; the velocity keeps its full value.
        if (!s->escenario->TestSegmentoSuelo({pos[0], pos[1], pos[2]}, {r->pos[0], r->pos[1], r->pos[2]}, s,
                                             &fin, &corte, nullptr)) {
            r->pos[0] = corte.x;
            r->pos[1] = corte.y;
            r->pos[2] = corte.z;
        }
        // The sector is looked up after the cut so that it belongs to the final position. If it
        // comes out null, IsPosicionLibre refuses the step and the drift fails.
        s = s->escenario->GetSectorRecorrido({pos[0], pos[1]}, {r->pos[0], r->pos[1]}, s);
    }
    // This is the speed asked for, not the distance left after a cut. Update relies on that to
    // tell a mine that is held from one that has no speed.
    r->longitud = v;
    r->dx = m_velocidad[0];
    r->dy = m_velocidad[1];
    r->sector = s;
}

void MotorMina::Update() {
    if (!m_pBicho || !(m_flags & FLAG_MOTOR_PASO)) return;
    // The previous record must be saved before PasoDeriva overwrites it.
    m_registroInicio = m_registro;
    m_registro.angulo = m_pBicho->GetAngulo();
    PasoDeriva(&m_registro);
    const float* desde = m_pBicho->GetPosicion();
    // Held by a bank or a floor it cannot pass, the mine would push at it for ever: that drift fails too.
    const bool parada = m_estadoMina == ESTADO_DERIVA && m_registro.pos[0] == desde[0] &&
                        m_registro.pos[1] == desde[1] && m_registro.longitud > 0.0f;
    if (parada || !IsPosicionLibre(&m_registro)) {
        const float* pos = m_pBicho->GetPosicion();
        plat::Traza("MotorMina %s: fuera del agua en (%.0f, %.0f), deriva fallida", m_pBicho->GetNombre(),
                    double(pos[0]), double(pos[1]));
        // The rejected step is never applied. Clearing the velocity makes a later order start from
        // rest, and the base update still runs so that the tick ends as usual.
        m_velocidad[0] = m_velocidad[1] = m_velocidad[2] = 0.0f;
        SetEstadoMina(ESTADO_FALLIDO);
        CMotor::Update();
        return;
    }
    if (m_estadoMina == ESTADO_DERIVA) {
        const float* pos = m_pBicho->GetPosicion();
        // The flat product of target-to-new-position and the step tells whether the mine has gone
        // past. With the target at x = 100, a step from 60 to 110 gives 10 * 50 = 500 and counts
        // as arrived; one from 60 to 70 gives -30 * 10 = -300 and goes on. Without it, a step
        // longer than the arrival radius could jump over the target and turn back.
        const float ax = m_registro.pos[0] - m_objetivo[0], ay = m_registro.pos[1] - m_objetivo[1];
        const float bx = m_registro.pos[0] - pos[0], by = m_registro.pos[1] - pos[1];
        if (Distancia3(m_registro.pos, m_objetivo) < DISTANCIA_LLEGADA || ax * bx + ay * by >= 0.0f) {
            SetEstadoMina(ESTADO_LLEGADO);
            plat::Traza("MotorMina %s: llega a (%.0f, %.0f)", m_pBicho->GetNombre(),
                        double(m_registro.pos[0]), double(m_registro.pos[1]));
        }
        // The step that arrives is applied too, so the mine ends at the tested position and its
        // velocity stays set for the next order to build on.
        AplicaPosicion(&m_registro);
    }
    CMotor::Update();
}

int32_t MotorMina::Serialize(int32_t e, CFlujoGrabacion* f) {
    if (!e) ClearPropio();
    if (CMotor::Serialize(e, f) != 0) return 1;
    if (!m_bEnganchado) return 0;
    // The chain stops at the first failure, and its order is the save layout for both directions.
    bool ok = SerializeI32(e, &m_estadoMina, f) == 0 && SerializeI32(e, &m_reservado, f) == 0 &&
              SerializeF32s(e, m_objetivo, 3, f) == 0 && SerializeF32s(e, m_velocidad, 3, f) == 0 &&
              SerializeF32(e, &m_velocidadDeseada, f) == 0 &&
              SerializeRegistroMovimiento(e, &m_registro, f) == 0 &&
              SerializeRegistroMovimiento(e, &m_registroInicio, f) == 0;
    // The range test relies on ESTADO_REPOSO being the lowest state and ESTADO_FALLIDO the
    // highest; a state added outside them would be refused on load.
    if (ok && !e && (m_estadoMina < ESTADO_REPOSO || m_estadoMina > ESTADO_FALLIDO)) {
        plat::Traza("MotorMina: estado %d fuera de rango en la partida", m_estadoMina);
        ok = false;
    }
    if (ok) {
        // The filter is a function pointer and is not among the saved values, so a load has to set
        // it again.
        if (!e) m_filtroSector = &IsSectorMina;
        return 0;
    }
    // A failed load or write leaves no half-filled engine behind: its own fields return to their
    // defaults and the base is reset.
    ClearPropio();
    CMotor::Reset();
    return 1;
}
