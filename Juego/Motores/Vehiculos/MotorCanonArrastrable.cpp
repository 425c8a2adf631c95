// The towed cannon's engine: orders, the per-tick step by mode, direct controls and the save record.
#include "Juego/Motores/Vehiculos/MotorCanonArrastrable.h"

#include "Juego/Geometria/CSector.h"
#include "Juego/Motores/RegistroBicho.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cmath>

namespace {

// Drives the towed cannon as a mode machine: an order or a held control calls SetModo, which
// switches the tick's step on or off, and Update carries it out. A stepping tick refills
// m_registro from the unit, CalculaPaso writes the wished heading and place into it, and Aceptado
// or Rechazado follows the tests. Turns on the spot differ: PasoGiro tests and applies them
// itself. Angles are unsigned with the full circle at 2^32, so sums wrap by themselves. While
// backing, m_anguloObjetivo still holds the bearing to the target and PasoGiro adds MEDIA_VUELTA.
constexpr uint32_t GRADOS_1 = 11930464;
constexpr uint32_t GRADOS_2 = 23860929;
constexpr uint32_t GRADOS_90 = 0x40000000;
constexpr uint32_t GIRO_INICIAL = 35791394; // 3 degrees a tick, as the boat
constexpr float kLlegada = 2.0f;

} // namespace

const MotorVehiculoBase::Perfil MotorCanonArrastrable::PERFIL = {"MotorCanonArrastrable",
                                                                 MODO_LLEGADO,
                                                                 MODO_PAUSADO,
                                                                 MODO_FALLIDO,
                                                                 MODO_GIRA,
                                                                 MODO_CONTROL,
                                                                 MODO_FALLIDO,
                                                                 GRADOS_2 - 1,
                                                                 15.0f};

bool MotorCanonArrastrable::IsSectorCanon(const CSector* s) {
    if (!s || !s->HasFlags(FlagSector::TRANSITABLE)) return false;
    if (s->HasFlags(FlagSector::FUERA_MAPA | FlagSector::INTR_VEHICULOS | FlagSector::PROX_INTRANS))
        return false;
    return s->medio == MEDIO_TIERRA || s->medio == MEDIO_NIEVE || s->medio == MEDIO_ORILLA;
}

void MotorCanonArrastrable::ClearPropio() {
    ClearComun();
    m_pasoGiro = GIRO_INICIAL;
    m_velControl = m_reservadoReal = 0.0f;
    m_reservadoByte = m_bMoviendoControl = m_bAcelerador = m_bGiroUsado = m_bPopa = 0;
    m_limiteAltura1 = 15.0f;
    m_limiteAltura2 = 20.0f;
}

// Keeps FLAG_MOTOR_PASO in line with the mode, since Update works out a step only while that flag
// is set. A mode without a case here, such as MODO_PAUSADO, leaves flag and speeds as they were.
void MotorCanonArrastrable::SetModo(int32_t modo) {
    m_modo = modo;
    switch (modo) {
    case MODO_REPOSO:
    case MODO_LLEGADO:
    case MODO_FALLIDO:
        // GoToDestino takes its speed from m_velocidadDeseada, so after any of these three modes a
        // speed has to be set again before the next order.
        m_velocidadDeseada = 0.0f;
        m_velocidad[0] = m_velocidad[1] = 0.0f;
        m_velocidadGiro = 0;
        m_flags &= ~FLAG_MOTOR_PASO;
        if (modo == MODO_LLEGADO) m_estado = ESTADO_MOTOR_LLEGADO;
        if (modo == MODO_FALLIDO) m_estado = ESTADO_MOTOR_FALLIDO;
        break;
    case MODO_CONGELADO:
        m_flags &= ~FLAG_MOTOR_PASO;
        break;
    case MODO_RECTO:
        // m_registro is also the record Aceptado is applying when it changes to this mode, so the
        // AplicaRumbo that follows there gets a turn of 0.
        m_velocidadGiro = 0;
        m_registro.giro = 0;
        m_flags |= FLAG_MOTOR_PASO;
        break;
    case MODO_GIRA_EN_MARCHA:
    case MODO_GIRA_PRIMERO:
    case MODO_CONTROL:
    case MODO_GIRA:
        m_flags |= FLAG_MOTOR_PASO;
        break;
    default:
        break;
    }
}

int32_t MotorCanonArrastrable::Init(CNodoEtiqueta* config, CBicho* bicho) {
    return InitVehiculo(config, bicho, {4.0f, 0.5f, 7.0f, 0.5f}, TIPO_MOTOR, &IsSectorCanon);
}

// The sign given here does not outlast GoToDestino, which chooses it again from where the target
// lies.
void MotorCanonArrastrable::SetVelocidad(float v) {
    if (m_modo != MODO_CONGELADO) m_velocidadDeseada = v;
}

void MotorCanonArrastrable::GoToDestino(intptr_t arg) {
    const auto* p = reinterpret_cast<const float*>(arg);
    if (!p || !m_pBicho || m_modo == MODO_CONGELADO) return;
    const float* pos = m_pBicho->GetPosicion();
    const float d2 = Distancia2(p, pos);
    // The distance is squared, so 2500 stands for 50 units. This near, the order counts as arrived
    // without a move, and m_objetivo keeps its old value.
    if (d2 <= 2500.0f) {
        SetModo(MODO_LLEGADO);
        return;
    }
    for (int i = 0; i < 3; i++)
        m_objetivo[i] = p[i];
    const uint32_t b = Rumbo(p[0] - pos[0], p[1] - pos[1]);
    const uint32_t rumbo = m_pBicho->GetAngulo();
    const float v = std::fabs(m_velocidadDeseada);
    // A target more than 90 degrees off the bow is reached stern first. With heading 0 and bearing
    // 170, m_bPopa is 1, the speed turns negative and hacia becomes 350, so the cannon swings 10
    // degrees instead of 170.
    m_bPopa = AbsDiferenciaAngulos(rumbo, b) > GRADOS_90;
    m_velocidadDeseada = m_bPopa ? -v : v;
    const uint32_t hacia = b + (m_bPopa ? MEDIA_VUELTA : 0u);
    m_anguloObjetivo = b;
    if (AbsDiferenciaAngulos(hacia, rumbo) <= GRADOS_2) {
        m_registro.angulo = hacia;
        m_registro.giro = 0;
        AplicaRumbo(&m_registro);
        SetModo(MODO_RECTO);
    } else {
        // The border between turning under way and turning first lies at 150 units, 22500 squared.
        SetModo(d2 > 22500.0f ? MODO_GIRA_EN_MARCHA : MODO_GIRA_PRIMERO);
    }
    m_velocidadGiro = 0;
    m_estado = ESTADO_MOTOR_MOVIENDOSE;
    plat::Traza("MotorCanonArrastrable %s: va a (%.0f, %.0f) modo %d%s", m_pBicho->GetNombre(), double(p[0]),
                double(p[1]), m_modo, m_bPopa ? " marcha atras" : "");
}

void MotorCanonArrastrable::Stop() {
    m_bPopa = 0;
    MotorVehiculoBase::Stop();
}

// Returns false when frozen or when ActivaControles refuses, and then neither the turn step nor
// the speed is taken. m_bControlDirecto is what opens the Control methods, which return at once
// without it.
bool MotorCanonArrastrable::StartControlDirecto(intptr_t paso, intptr_t velocidad, intptr_t, intptr_t,
                                                intptr_t) {
    if (m_modo == MODO_CONGELADO || !ActivaControles()) return false;
    m_pasoGiro = uint32_t(paso);
    m_bAcelerador = m_bGiroUsado = 0;
    m_velControl = RealDeArg(velocidad);
    if (m_pBicho) m_anguloObjetivo = m_pBicho->GetAngulo();
    m_bControlDirecto = 1;
    m_bMezcla = 1;
    SetModo(MODO_CONTROL);
    return true;
}

float MotorCanonArrastrable::GetVelocidadActual() {
    return std::sqrt(m_velocidad[0] * m_velocidad[0] + m_velocidad[1] * m_velocidad[1]);
}

// Under direct control the speed counts only if a control was used in the last step, and it is
// negative in reverse.
float MotorCanonArrastrable::GetVelocidad() {
    if (m_modo == MODO_CONTROL) return m_bMoviendoControl ? m_velControl : 0.0f;
    return m_velocidadDeseada;
}

// Relies on the numeric order of Modo: 4 to 8 are the modes in motion, 9 to 11 the ended and
// paused ones. New modes have to respect that range.
bool MotorCanonArrastrable::IsMoviendose() {
    if (m_modo == MODO_CONTROL) return m_bMoviendoControl != 0;
    return m_modo >= MODO_GIRA_EN_MARCHA && m_modo <= MODO_GIRA;
}

void MotorCanonArrastrable::Resincroniza() {
    if (!m_bEnganchado || !m_pBicho) return;
    ResincronizaRegistro();
    m_pBicho->SetPostura(1);
}

// Update clears m_bAcelerador after one step, so the call has to be repeated every tick to keep
// the cannon rolling.
void MotorCanonArrastrable::ControlAvanzar() {
    if (!m_bControlDirecto) return;
    SetModo(MODO_CONTROL);
    m_velControl = std::fabs(m_velControl);
    m_bAcelerador = 1;
}

void MotorCanonArrastrable::ControlRetroceder() {
    if (!m_bControlDirecto) return;
    SetModo(MODO_CONTROL);
    m_velControl = -std::fabs(m_velControl);
    m_bAcelerador = 1;
}

// Left is the positive direction. The magnitude is taken first because m_pasoGiro keeps the sign
// of the last turn: after a right turn of 3 degrees it holds minus 3, and a left one must give
// plus 3 again.
void MotorCanonArrastrable::ControlGirarIzquierda() {
    if (!m_bControlDirecto) return;
    SetModo(MODO_CONTROL);
    m_bGiroUsado = 1;
    const uint32_t magnitud = AbsDiferenciaAngulos(m_pasoGiro, 0);
    // Backing with the reverse key held, the wheel turns the other way round.
    const bool invertido =
        m_velControl < 0.0f && (IsRetroceder() || IsRetrocederPrevio() || IsGiroTrasRetroceso());
    m_pasoGiro = invertido ? 0u - magnitud : magnitud;
}

// Mirror of ControlGirarIzquierda: the step is negative, and positive when backing under the same
// conditions.
void MotorCanonArrastrable::ControlGirarDerecha() {
    if (!m_bControlDirecto) return;
    SetModo(MODO_CONTROL);
    m_bGiroUsado = 1;
    const uint32_t magnitud = AbsDiferenciaAngulos(m_pasoGiro, 0);
    const bool invertido =
        m_velControl < 0.0f && (IsRetroceder() || IsRetrocederPrevio() || IsGiroTrasRetroceso());
    m_pasoGiro = invertido ? magnitud : 0u - magnitud;
}

// Softens changes of speed by taking 40 percent of the new step and 60 percent of m_velocidad. A
// wished 10 from rest gives 4, and with m_velocidad at 4 it gives 6.4.
void MotorCanonArrastrable::Mezcla(float* d) const {
    if (!m_bMezcla) return;
    d[0] = 0.4f * d[0] + 0.6f * m_velocidad[0];
    d[1] = 0.4f * d[1] + 0.6f * m_velocidad[1];
}

// The turn towards the heading aimed at (its back towards it when backing); applied at once when the
// cannon may stand so turned. False when it may not.
bool MotorCanonArrastrable::PasoGiro(CRegistroMovimiento* r) {
    const uint32_t rumbo = m_pBicho->GetAngulo();
    const uint32_t hacia = m_anguloObjetivo + (m_bPopa ? MEDIA_VUELTA : 0u);
    // Taking the exact angle for the last 2 degrees ends the turn without swinging past it.
    // Aceptado reads the giro of 0 as a finished turn.
    if (AbsDiferenciaAngulos(hacia, rumbo) <= GRADOS_2) {
        r->angulo = hacia;
        r->giro = 0;
    } else {
        const uint32_t magnitud = AbsDiferenciaAngulos(m_pasoGiro, 0);
        m_pasoGiro = IsDiferenciaPositiva(hacia, rumbo) ? magnitud : 0u - magnitud;
        uint32_t giro = m_pasoGiro;
        // The turning speed grows by m_aceleracionGiro until it is within 1 degree of the wanted
        // step, then takes that step. With a step of 3 degrees and an acceleration of 0.8 it runs
        // 0.8, 1.6, 2.4, 3.
        if (AbsDiferenciaAngulos(m_velocidadGiro, m_pasoGiro) > GRADOS_1)
            giro = IsDiferenciaPositiva(m_pasoGiro, m_velocidadGiro) ? m_velocidadGiro + m_aceleracionGiro
                                                                     : m_velocidadGiro - m_aceleracionGiro;
        r->giro = giro;
        r->angulo = rumbo + giro;
    }
    // The turn is tested where the cannon stands now. If it is refused the unit keeps its heading
    // while the record holds the new one, and Update tells the outcome from that difference.
    for (int i = 0; i < 3; i++)
        r->pos[i] = m_pBicho->GetPosicion()[i];
    r->sector = m_pBicho->GetSector();
    if (!IsPosicionLibre(r) || TestColision(r, nullptr)) return false;
    AplicaRumbo(r);
    return true;
}

// The speed along the heading, kept only as far as it leads towards the target.
void MotorCanonArrastrable::PasoAvance(CRegistroMovimiento* r, float* d) {
    const float* pos = m_pBicho->GetPosicion();
    const double h = double(m_pBicho->GetAngulo()) * kRad;
    const float c = float(std::cos(h)), s = float(std::sin(h));
    float ux = m_objetivo[0] - pos[0], uy = m_objetivo[1] - pos[1];
    const float l = std::sqrt(ux * ux + uy * uy);
    if (l > 0.0f) {
        ux /= l;
        uy /= l;
    }
    // The speed is projected on the line to the target and back on the heading, which multiplies
    // it by the squared cosine of the angle between them. At 60 degrees off a quarter is left, at
    // 90 nothing, and the sign for backing is kept. On the target itself the direction is zero and
    // so is the speed.
    const float p = (m_velocidadDeseada * c) * ux + (m_velocidadDeseada * s) * uy;
    const float largo = p * (ux * c + uy * s);
    d[0] = largo * c;
    d[1] = largo * s;
    Mezcla(d);
    r->angulo = m_pBicho->GetAngulo();
}

void MotorCanonArrastrable::PasoControl(CRegistroMovimiento* r, float* d) {
    r->giro = GiroControl(m_bGiroUsado, GRADOS_1, 0.6f, m_velocidadGiro);
    r->angulo = m_pBicho->GetAngulo() + r->giro;
    if (m_bAcelerador) {
        AvanceControl(m_velControl, std::fabs(m_velControl), d);
    } else {
        // Without throttle the cannon slows down instead of stopping dead: with a record step and
        // m_velocidad both at 4, half is 2 and Mezcla makes it 3.2.
        d[0] = 0.5f * r->dx;
        d[1] = 0.5f * r->dy;
    }
    Mezcla(d);
}

void MotorCanonArrastrable::CalculaPaso(CRegistroMovimiento* r) {
    float d[2] = {0.0f, 0.0f};
    const float* pos = m_pBicho->GetPosicion();
    switch (m_modo) {
    case MODO_GIRA_EN_MARCHA:
        // The bearing changes as the cannon rolls, so it is taken again each tick.
        m_anguloObjetivo = Rumbo(m_objetivo[0] - pos[0], m_objetivo[1] - pos[1]);
        // A refused turn ends the step here, so the cannon does not roll on along its old heading.
        if (!PasoGiro(r)) return;
        PasoAvance(r, d);
        break;
    case MODO_GIRA_PRIMERO:
    case MODO_GIRA:
        // The result is not needed here, as Update compares the headings. There is no displacement
        // either, hence no Termina.
        PasoGiro(r);
        return;
    case MODO_RECTO:
        PasoAvance(r, d);
        r->giro = 0;
        break;
    case MODO_CONTROL:
        PasoControl(r, d);
        break;
    default:
        return;
    }
    Termina(r, d, pos, 1.0f);
}

bool MotorCanonArrastrable::Llegado(const CRegistroMovimiento* r) const {
    if (Distancia2(r->pos, m_objetivo) < kLlegada * kLlegada) return true;
    // Moving away from the target after the step: it has been passed.
    const float* pos = m_pBicho->GetPosicion();
    // a runs from the target to the new point and b is the step. With the target at 10, a step
    // from 9 to 13 gives 3 * 4 and counts as passed, while one from 2 to 5 gives -5 * 3 and does
    // not. A step of zero length cannot pass the target.
    const float ax = r->pos[0] - m_objetivo[0], ay = r->pos[1] - m_objetivo[1];
    const float bx = r->pos[0] - pos[0], by = r->pos[1] - pos[1];
    return (bx != 0.0f || by != 0.0f) && ax * bx + ay * by >= 0.0f;
}

// Makes a tested step real. Llegado has to run before AplicaPosicion, because it compares the
// record with the place the unit still holds.
void MotorCanonArrastrable::Aceptado() {
    CRegistroMovimiento* r = &m_registro;
    m_bMovido = 1;
    const uint32_t hacia = m_anguloObjetivo + (m_bPopa ? MEDIA_VUELTA : 0u);
    switch (m_modo) {
    case MODO_CONTROL:
        AplicaPosicion(r);
        AplicaRumbo(r);
        break;
    case MODO_GIRA_EN_MARCHA:
        if (Llegado(r))
            SetModo(MODO_LLEGADO);
        else if (AbsDiferenciaAngulos(r->angulo, hacia) <= GRADOS_2)
            SetModo(MODO_RECTO);
        AplicaPosicion(r);
        AplicaRumbo(r);
        break;
    case MODO_GIRA_PRIMERO:
        if (r->giro == 0 || AbsDiferenciaAngulos(r->angulo, hacia) <= GRADOS_2) SetModo(MODO_RECTO);
        AplicaRumbo(r);
        break;
    case MODO_RECTO:
        if (Llegado(r)) SetModo(MODO_LLEGADO);
        AplicaPosicion(r);
        AplicaRumbo(r);
        break;
    case MODO_GIRA:
        if (AbsDiferenciaAngulos(r->angulo, m_anguloObjetivo) <= GRADOS_2) SetModo(MODO_LLEGADO);
        AplicaRumbo(r);
        break;
    default:
        break;
    }
}

// Gives a refused step a second chance. TestMovimientoForma comes first and the record is tested
// again after it; if any of the three checks fails, the base class handles the refusal.
void MotorCanonArrastrable::Rechazado() {
    if (TestMovimientoForma(&m_registro) && !TestColision(&m_registro, nullptr) &&
        IsPosicionLibre(&m_registro)) {
        // Slid along the obstacle: the turn stands; a turn on the spot that needed the slide has failed.
        AplicaRumbo(&m_registro);
        if (m_modo == MODO_GIRA) SetModo(MODO_FALLIDO);
        return;
    }
    MotorVehiculoBase::Rechazado(m_pBicho->GetPosicion());
}

void MotorCanonArrastrable::Update() {
    if (!m_pBicho) return;
    m_bMovido = 0;
    m_reservadoByte = 0;
    if (!m_transferPendiente) m_bTransferArmado = 1;
    if (m_flags & FLAG_MOTOR_PASO) {
        // The last record has to be saved before TomaRegistroDelBicho overwrites it.
        m_registroPrevio = m_registro;
        const float* pos = m_pBicho->GetPosicion();
        TomaRegistroDelBicho(m_registro, *m_pBicho);
        // The mode is remembered because the step may change it on the way; when it did, the step
        // is neither accepted nor refused.
        const int32_t modo = m_modo;
        CalculaPaso(&m_registro);
        if (m_modo == MODO_CONTROL) {
            // The key flags last one step. Their outcome stays in m_bMoviendoControl, which
            // GetVelocidad and IsMoviendose read between ticks.
            m_bMoviendoControl = m_bAcelerador || m_bGiroUsado;
            m_bAcelerador = m_bGiroUsado = 0;
        }
        AvanzaPasadaColision();
        if (modo == MODO_GIRA_PRIMERO || modo == MODO_GIRA) {
            // The turn step tested and applied the heading already.
            if (m_modo == modo) {
                if (m_pBicho->GetAngulo() == m_registro.angulo)
                    Aceptado();
                else
                    Rechazado();
            }
        } else if (m_modo == modo) {
            // Without displacement there is no direction of travel to align with the walls.
            if (m_registro.pos[0] != pos[0] || m_registro.pos[1] != pos[1]) {
                uint32_t alineado = m_anguloObjetivo;
                AlineaConParedes(&m_registro, Rumbo(m_registro.pos[0] - pos[0], m_registro.pos[1] - pos[1]),
                                 &alineado);
                // Under direct control the aligned angle is dropped, so the walls do not change
                // the heading aimed at.
                if (m_modo != MODO_CONTROL) m_anguloObjetivo = alineado;
            }
            if (IsPosicionLibre(&m_registro) && !TestColision(&m_registro, nullptr))
                Aceptado();
            else
                Rechazado();
        }
    }
    CMotor::Update();
}

// Saves when e is set and loads when it is 0, through the same calls, so a field added or moved
// here changes the layout of the record. An engine not attached to a unit has nothing more than
// the base part.
int32_t MotorCanonArrastrable::Serialize(int32_t e, CFlujoGrabacion* f) {
    if (!e) ClearPropio();
    if (CMotor::Serialize(e, f) != 0) return 1;
    if (!m_bEnganchado) return 0;
    int32_t r = SerializeRegistroMovimiento(e, &m_registro, f);
    if (!r) r = SerializeRegistroMovimiento(e, &m_registroPrevio, f);
    r |= SerializeGiros(e, f) | SerializeF32s(e, m_objetivo, 3, f) | SerializeF32s(e, m_velocidad, 2, f);
    for (float* v : {&m_velMax, &m_velControl, &m_reservadoReal, &m_velocidadDeseada, &m_acel})
        r |= SerializeF32(e, v, f);
    // These bytes hold places in the record and their values are not used after loading.
    uint8_t relleno[3] = {};
    for (uint8_t* b : {&m_bMovido, &m_reservadoByte, &m_bMoviendoControl, &m_bAcelerador, &m_bGiroUsado,
                       &relleno[0], &relleno[1], &relleno[2]})
        r |= SerializeU8(e, b, f);
    r |= SerializeI32(e, &m_modo, f) | SerializeI32(e, &m_modoGuardado, f);
    uint8_t cero = 0;
    for (uint8_t* b : {&cero, &m_bMezcla, &m_bPopa, &m_bControlDirecto, &m_bTransferArmado})
        r |= SerializeU8(e, b, f);
    if (!r) r = SerializeRefEnte(e, &m_transferPendiente, f);
    // Modes 2 and 3 have no case in SetModo or CalculaPaso. A speed that is not finite would
    // spread through Mezcla into every later step.
    const bool enRango = m_bPopa <= 1 && m_bControlDirecto <= 1 && m_modo != 2 && m_modo != 3 &&
                         std::isfinite(m_velControl) && std::isfinite(m_velocidadDeseada);
    return CierraSerialize(e, r == 0, enRango, &IsSectorCanon);
}
