// The tracked engine: orders, the per-tick step by mode, the water it may ride in, and its save record.
#include "Juego/Motores/Vehiculos/MotorOrugas.h"

#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Motores/RanurasColision.h"
#include "Juego/Mundo/FachadaSonido.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/GrabacionPartida.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cmath>

namespace {

// Angles here are unsigned 32-bit values in which the full circle is 2^32, so 90 degrees is
// 0x40000000 and one degree is about 11930464.7. Sums wrap by themselves: 350 degrees plus 20
// gives 10 with no correction.
constexpr uint32_t GRADOS_1 = 11930464;
constexpr uint32_t GRADOS_2 = 23860929;
constexpr uint32_t GRADOS_90 = 0x40000000;
// These three are squared distances, compared without taking a root: 2, 50 and 150 units.
constexpr float kLlegada2 = 4.0f;
constexpr float kCerca2 = 2500.0f;
constexpr float kLejos2 = 22500.0f;

// A binary angle scaled as degrees, truncated back to a binary angle.
uint32_t Escala(uint32_t a, float f) {
    // The cast to a signed value makes a turn to the negative side shrink towards zero instead of
    // being scaled as a huge positive number. A turn of -10 units is 0xFFFFFFF6; scaled by 0.5 it
    // becomes -5, stored as 0xFFFFFFFB.
    return uint32_t(int32_t(float(int32_t(a)) * f));
}

uint32_t Magnitud(uint32_t a) {
    return AbsDiferenciaAngulos(a, 0);
}

bool IsTransitableVehiculo(const CSector* s) {
    // A null sector answers false, so both sector filters below can read the medium after this
    // test without checking the pointer again.
    return s && s->HasFlags(FlagSector::TRANSITABLE) &&
           !s->HasFlags(FlagSector::FUERA_MAPA | FlagSector::INTR_VEHICULOS | FlagSector::PROX_INTRANS);
}

} // namespace

// The base class is given this engine's own mode numbers here. The values are matched by position,
// so they must stay in the order of the Perfil fields.
const MotorVehiculoBase::Perfil MotorOrugas::PERFIL = {"MotorOrugas", MODO_LLEGADO, MODO_PAUSADO, MODO_FALLIDO,
                                                       MODO_GIRA,     MODO_CONTROL, MODO_FALLIDO, GRADOS_2,
                                                       15.0f};

bool MotorOrugas::IsSectorTierra(const CSector* s) {
    return IsTransitableVehiculo(s) && (s->medio == MEDIO_TIERRA || s->medio == MEDIO_NIEVE);
}

bool MotorOrugas::IsSectorAnfibio(const CSector* s) {
    // This is a range test on the medium's number: inserting a new medium before MEDIO_SUBMARINO
    // would let amphibious vehicles into it.
    return IsTransitableVehiculo(s) && s->medio <= MEDIO_SUBMARINO;
}

// Runs from the constructor and again before a load, so every field that a failed or short read
// might leave untouched starts from a known value.
void MotorOrugas::ClearPropio() {
    ClearComun();
    m_bAnfibio = 0;
    // The shore line stays far away until the vehicle first crosses one.
    for (float& v : m_orilla)
        v = 1e8f;
    // Indices 0, 1 and 3, 4 are the two ends of the shore line. With this sign change the line
    // runs from (1e8, 1e8) to (1e8, -1e8), far from any ordinary position, and still has a length.
    m_orilla[4] = -1e8f;
    m_hundimiento = 0.0f;
    m_bEnAgua = 0;
    m_teclaAvance = m_teclaGiro = m_bMoviendo = m_bSegunda = m_teclaSegunda = m_bAtras = 0;
    m_velControl[0] = m_velControl[1] = 0.0f;
    m_giroEmpuje = 0;
    m_limiteAltura1 = 15.0f;
    m_limiteAltura2 = 20.0f;
}

// The mode also decides whether Update takes a step, through FLAG_MOTOR_PASO. MODO_INERCIA has no
// case of its own: it is entered from MODO_EMPUJADO with the flag already set and depends on it
// staying set.
void MotorOrugas::SetModo(int32_t modo) {
    m_modo = modo;
    switch (modo) {
    case MODO_REPOSO:
    case MODO_LLEGADO:
    case MODO_FALLIDO:
        // Stopping clears the displacement and turn of the record but leaves its position and
        // angle. Aceptado relies on this: it may switch to MODO_LLEGADO first and still apply the
        // last step afterwards.
        m_velocidadDeseada = 0.0f;
        m_velocidad[0] = m_velocidad[1] = 0.0f;
        m_registro.dx = m_registro.dy = 0.0f;
        m_registro.giro = 0;
        m_velocidadGiro = 0;
        m_flags &= ~FLAG_MOTOR_PASO;
        if (modo == MODO_LLEGADO) m_estado = ESTADO_MOTOR_LLEGADO;
        if (modo == MODO_FALLIDO) m_estado = ESTADO_MOTOR_FALLIDO;
        break;
    case MODO_CONGELADO:
        m_flags &= ~FLAG_MOTOR_PASO;
        break;
    case MODO_EMPUJADO:
        // The first pushed step must take the impulse whole; CalculaPaso switches blending on
        // after it.
        m_bMezcla = 0;
        m_flags |= FLAG_MOTOR_PASO;
        break;
    case MODO_AVANZA:
        m_velocidadGiro = 0;
        m_registro.giro = 0;
        m_flags |= FLAG_MOTOR_PASO;
        break;
    case MODO_GIRA_Y_AVANZA:
    case MODO_GIRA_PRIMERO:
    case MODO_CONTROL:
    case MODO_GIRA:
        m_flags |= FLAG_MOTOR_PASO;
        break;
    default:
        break;
    }
}

int32_t MotorOrugas::Init(CNodoEtiqueta* config, CBicho* bicho) {
    const bool anfibio = config && config->GetInt("ANFIBIO", 0) == 1;
    // The sector filter is chosen from the local flag because the member is set after the base has
    // accepted the unit. On failure the method returns 1 before any setting of this class is
    // touched.
    if (InitVehiculo(config, bicho, {4.0f, 0.5f, 7.0f, 0.5f}, TIPO_MOTOR,
                     anfibio ? &IsSectorAnfibio : &IsSectorTierra) != 0)
        return 1;
    m_bAnfibio = anfibio ? 1 : 0;
    if (config && config->GetInt("ATROPELLA_SIEMPRE", 0) == 1) m_bAtropellaSiempre = 1;
    LoadSonido(CodigoSonido("SCHZ"));
    return 0;
}

void MotorOrugas::SetVelocidad(float v) {
    // A frozen vehicle ignores the order, and a speed that is not a finite number becomes 0, so it
    // cannot spread into positions.
    if (m_modo != MODO_CONGELADO) m_velocidadDeseada = std::isfinite(v) ? v : 0.0f;
}

void MotorOrugas::GoToPuntoVelocidad(intptr_t punto, intptr_t velocidad, intptr_t) {
    // The speed has to be set first: GoToDestino reads it and gives it the sign for driving
    // forwards or backing up.
    SetVelocidad(RealDeArg(velocidad));
    GoToDestino(punto);
}

// Chooses between arriving at once, driving straight and turning first. For a vehicle heading 0
// with the target at 180 degrees, the difference exceeds 90, so it backs up; the tail's aim is 180
// + 180 = 0, which already matches the heading, and it drives at once with a negative speed. A
// null point, a missing unit or a frozen engine leaves everything as it was.
void MotorOrugas::GoToDestino(intptr_t arg) {
    const auto* p = reinterpret_cast<const float*>(arg);
    if (!p || !m_pBicho || m_modo == MODO_CONGELADO) return;
    const float* pos = m_pBicho->GetPosicion();
    const float d2 = Distancia2(p, pos);
    // A target within 50 units counts as reached without moving.
    if (d2 <= kCerca2) {
        SetModo(MODO_LLEGADO);
        return;
    }
    for (int i = 0; i < 3; i++)
        m_objetivo[i] = p[i];
    const uint32_t b = Rumbo(p[0] - pos[0], p[1] - pos[1]);
    const uint32_t rumbo = m_pBicho->GetAngulo();
    // The absolute value drops the sign left by an earlier order that was driven backwards.
    const float v = std::fabs(m_velocidadDeseada);
    // A target more than a right angle off is reached backing up, turning the tail towards it.
    m_bAtras = AbsDiferenciaAngulos(rumbo, b) > GRADOS_90 ? 1 : 0;
    m_velocidadDeseada = m_bAtras ? -v : v;
    const uint32_t hacia = m_bAtras ? b + MEDIA_VUELTA : b;
    // A heading off by no more than about 2 degrees is snapped to the exact one, so no turning
    // mode is needed.
    if (AbsDiferenciaAngulos(rumbo, hacia) < GRADOS_2 + 1) {
        m_registro.angulo = hacia;
        m_registro.giro = 0;
        AplicaRumbo(&m_registro);
        m_anguloObjetivo = b;
        SetModo(MODO_AVANZA);
    } else {
        // The bearing to the target itself is stored, not the one for the tail. PasoGiro and
        // Aceptado add the half turn when m_bAtras is set, so adding it here as well would cancel
        // it.
        m_anguloObjetivo = b;
        // Beyond 150 units there is room to turn while driving; nearer than that the vehicle turns
        // on the spot before it sets off.
        SetModo(d2 > kLejos2 ? MODO_GIRA_Y_AVANZA : MODO_GIRA_PRIMERO);
    }
    m_velocidadGiro = 0;
    m_estado = ESTADO_MOTOR_MOVIENDOSE;
    plat::Traza("MotorOrugas %s: va a (%.0f, %.0f) modo %d%s", m_pBicho->GetNombre(), double(p[0]),
                double(p[1]), m_modo, m_bAtras ? " marcha atras" : "");
}

// The turn step comes as a binary angle and the two speeds as the bits of floats. Index 0 is the
// ordinary speed and index 1 the one used while the alternative key is held. Returns false, with
// no keys or speeds changed, when the engine is frozen or the controls cannot be activated.
bool MotorOrugas::StartControlDirecto(intptr_t paso, intptr_t v1, intptr_t v2, intptr_t, intptr_t) {
    if (m_modo == MODO_CONGELADO || !ActivaControles()) return false;
    SetAnguloGiro(uint32_t(paso));
    m_teclaAvance = m_teclaGiro = m_teclaSegunda = 0;
    m_velControl[0] = RealDeArg(v1);
    m_velControl[1] = RealDeArg(v2);
    for (float& v : m_velControl)
        if (!std::isfinite(v)) v = 0.0f;
    if (m_pBicho) m_anguloObjetivo = m_pBicho->GetAngulo();
    m_bControlDirecto = 1;
    m_bMezcla = 1;
    SetModo(MODO_CONTROL);
    return true;
}

float MotorOrugas::GetVelocidadActual() {
    return std::sqrt(m_velocidad[0] * m_velocidad[0] + m_velocidad[1] * m_velocidad[1]);
}

float MotorOrugas::GetVelocidad() {
    // Under direct control the answer depends on the keys consumed by the last step, and a turn
    // alone counts as moving.
    if (m_modo != MODO_CONTROL) return m_velocidadDeseada;
    return m_bMoviendo ? VelocidadControl() : 0.0f;
}

bool MotorOrugas::IsMoviendose() {
    switch (m_modo) {
    case MODO_GIRA_Y_AVANZA:
    case MODO_GIRA_PRIMERO:
    case MODO_AVANZA:
    case MODO_GIRA:
        return true;
    case MODO_CONTROL:
        return m_bMoviendo != 0;
    // Being pushed or coasting does not count as moving: the modes listed above are those where
    // the vehicle follows an order.
    default:
        return false;
    }
}

void MotorOrugas::AplicaImpulso(intptr_t arg) {
    TomaImpulso(arg, MODO_EMPUJADO);
}

void MotorOrugas::ResetAcumulado() {
    BorraEmpujes();
}

void MotorOrugas::Resincroniza() {
    ResincronizaEnTierra();
}

// The direction is stored as the sign of the chosen speed. With speeds 6 and 10 and the
// alternative key down, reversing leaves 6 and -10, and a later advance makes the second 10 again.
// The alternative key must be pressed before this call within the same tick, because it is read
// here.
void MotorOrugas::ControlAvanzar() {
    if (!m_bControlDirecto) return;
    SetModo(MODO_CONTROL);
    m_bSegunda = m_teclaSegunda;
    float& v = m_velControl[m_bSegunda ? 1 : 0];
    v = std::fabs(v);
    m_teclaAvance = 1;
}

void MotorOrugas::ControlRetroceder() {
    if (!m_bControlDirecto) return;
    SetModo(MODO_CONTROL);
    m_bSegunda = m_teclaSegunda;
    float& v = m_velControl[m_bSegunda ? 1 : 0];
    v = -std::fabs(v);
    m_teclaAvance = 1;
}

// Sets the sign of the turn step and leaves its size alone. A left turn is positive; when
// reversing, the choice is flipped, so left becomes negative.
void MotorOrugas::Gira(bool izquierda) {
    if (!m_bControlDirecto) return;
    SetModo(MODO_CONTROL);
    m_teclaGiro = 1;
    const float v = m_teclaSegunda ? m_velControl[1] : m_velControl[0];
    // Backing up, the tracks steer as a car's wheels do once the driver has been reversing.
    const bool invierte = v < 0.0f && (IsRetroceder() || IsRetrocederPrevio() || IsGiroTrasRetroceso());
    const bool positivo = izquierda != invierte;
    const uint32_t m = Magnitud(m_pasoGiro);
    m_pasoGiro = positivo ? m : 0u - m;
}

// The sector is found by following the line from the unit's present place to the point, starting
// in its present sector. The collision test runs on the filled record before anything is applied,
// so a refused move leaves the unit where it stood.
void MotorOrugas::MoverA(const float* p, uint32_t rumbo) {
    if (!p || !m_pBicho || m_modo == MODO_CONGELADO) return;
    const float* pos = m_pBicho->GetPosicion();
    CSector* s = m_pBicho->GetSector();
    if (s && s->escenario) s = s->escenario->GetSectorRecorrido({pos[0], pos[1]}, {p[0], p[1]}, s);
    for (int i = 0; i < 3; i++)
        m_registro.pos[i] = p[i];
    m_registro.sector = s;
    m_registro.angulo = rumbo;
    m_registro.dx = p[0] - pos[0];
    m_registro.dy = p[1] - pos[1];
    if (TestColision(&m_registro, nullptr)) {
        SetModo(MODO_FALLIDO);
        return;
    }
    AplicaPosicion(&m_registro);
    AplicaRumbo(&m_registro);
    SetModo(MODO_LLEGADO);
}

// Adds the pending push, then smooths the step with the last velocity. A wanted step of 10 from
// rest gives 4, and if that becomes the velocity the next gives 0.4 * 10 + 0.6 * 4 = 6.4. The push
// is added first, so it is smoothed too.
void MotorOrugas::Mezcla(float* d) const {
    if (m_numEmpujes) {
        d[0] += m_empuje[0];
        d[1] += m_empuje[1];
    }
    if (m_bMezcla) {
        d[0] = 0.4f * d[0] + 0.6f * m_velocidad[0];
        d[1] = 0.4f * d[1] + 0.6f * m_velocidad[1];
    }
}

// The heading change accelerates towards the turn step by the angular acceleration, never overshooting
// the aim by more than one such step; a vehicle backing up aims its tail.
void MotorOrugas::PasoGiro(CRegistroMovimiento* r) {
    const uint32_t rumbo = m_pBicho->GetAngulo();
    const uint32_t hacia = m_anguloObjetivo + (m_bAtras ? MEDIA_VUELTA : 0u);
    // Within 2 degrees the aim is taken exactly; otherwise the vehicle could swing from side to
    // side around it.
    if (AbsDiferenciaAngulos(hacia, rumbo) <= GRADOS_2) {
        r->angulo = hacia;
        r->giro = 0;
    } else {
        const uint32_t m = Magnitud(m_pasoGiro);
        // The step keeps its size, and its sign is chosen each tick from the side on which the aim
        // lies.
        m_pasoGiro = IsDiferenciaPositiva(hacia, rumbo) ? m : 0u - m;
        if (AbsDiferenciaAngulos(m_pasoGiro, m_velocidadGiro) > GRADOS_1)
            r->giro = int32_t(m_pasoGiro) >= 0 ? m_velocidadGiro + m_aceleracionGiro
                                               : m_velocidadGiro - m_aceleracionGiro;
        else
            r->giro = m_pasoGiro;
        r->angulo = rumbo + r->giro;
    }
    // The position is copied from the unit and the displacement zeroed, so a pure turn is tested
    // for collisions where the vehicle stands.
    for (int i = 0; i < 3; i++)
        r->pos[i] = m_pBicho->GetPosicion()[i];
    r->sector = m_pBicho->GetSector();
    r->dx = r->dy = 0.0f;
    r->longitud = 0.0f;
}

void MotorOrugas::PasoAvance(CRegistroMovimiento* r) {
    const float* pos = m_pBicho->GetPosicion();
    const double h = double(m_pBicho->GetAngulo()) * kRad;
    const float c = float(std::cos(h)), s = float(std::sin(h));
    const float tx = m_objetivo[0] - pos[0], ty = m_objetivo[1] - pos[1];
    const float l = std::sqrt(tx * tx + ty * ty);
    // Only the part of the speed that brings the vehicle nearer, still along its heading.
    const float f = l > 0.0f ? std::fabs((c * tx + s * ty) / l) : 0.0f;
    float d[2] = {m_velocidadDeseada * f * c, m_velocidadDeseada * f * s};
    Mezcla(d);
    Termina(r, d, pos, 1.0f);
}

void MotorOrugas::PasoControl(CRegistroMovimiento* r) {
    const uint32_t rumbo = m_pBicho->GetAngulo();
    r->giro = GiroControl(m_teclaGiro != 0, GRADOS_1, 0.6f, m_registroPrevio.giro);
    r->angulo = rumbo + r->giro;
    float d[2];
    if (m_teclaAvance) {
        const float v = VelocidadControl();
        AvanceControl(v, std::fabs(v), d);
    } else {
        // With no advance key the vehicle rolls on with half of its previous step. If that step
        // and the velocity were both 4, blending gives 0.4 * 2 + 0.6 * 4 = 3.2.
        d[0] = m_registroPrevio.dx * 0.5f;
        d[1] = m_registroPrevio.dy * 0.5f;
    }
    Mezcla(d);
    Termina(r, d, m_pBicho->GetPosicion(), 1.0f);
}

// Fills the record with the position and angle wanted for this tick without moving the unit. The
// record still holds the previous step on entry, which the pushed mode uses.
void MotorOrugas::CalculaPaso(CRegistroMovimiento* r) {
    const float* pos = m_pBicho->GetPosicion();
    switch (m_modo) {
    case MODO_EMPUJADO: {
        // The push is added to the displacement left in the record, so a vehicle hit while rolling
        // keeps its motion.
        float d[2] = {r->dx + m_empuje[0], r->dy + m_empuje[1]};
        r->angulo = m_pBicho->GetAngulo() + m_giroEmpuje;
        r->giro = m_giroEmpuje;
        m_giroEmpuje = Escala(m_giroEmpuje, 0.95f);
        if (m_bMezcla) {
            // After the first pushed step the old velocity weighs 95 percent, so the motion
            // changes slowly.
            d[0] = 0.95f * m_velocidad[0] + 0.05f * d[0];
            d[1] = 0.95f * m_velocidad[1] + 0.05f * d[1];
        }
        Termina(r, d, pos, 1.0f);
        m_bMezcla = 1;
        break;
    }
    case MODO_INERCIA: {
        r->giro = Escala(m_registroPrevio.giro, 0.6f);
        r->angulo = m_pBicho->GetAngulo() + r->giro;
        // Nothing drives the vehicle here: with a wanted step of zero, Mezcla leaves 60 percent of
        // the velocity, so 10 falls to 6 and then to 3.6.
        float d[2] = {0.0f, 0.0f};
        Mezcla(d);
        Termina(r, d, pos, 1.0f);
        break;
    }
    case MODO_GIRA_Y_AVANZA: {
        // The bearing is worked out again each tick because the vehicle moves while it turns.
        m_anguloObjetivo = Rumbo(m_objetivo[0] - pos[0], m_objetivo[1] - pos[1]);
        PasoGiro(r);
        // The turn is kept aside and put back after the drive step, which fills the same record.
        // The drive itself follows the unit's present heading, since the new one is applied in
        // Aceptado.
        const CRegistroMovimiento giro = *r;
        PasoAvance(r);
        r->angulo = giro.angulo;
        r->giro = giro.giro;
        break;
    }
    case MODO_GIRA_PRIMERO:
    case MODO_GIRA:
        PasoGiro(r);
        break;
    case MODO_AVANZA:
        r->angulo = m_pBicho->GetAngulo();
        r->giro = 0;
        PasoAvance(r);
        break;
    case MODO_CONTROL:
        PasoControl(r);
        break;
    default:
        break;
    }
}

void MotorOrugas::Aceptado() {
    CRegistroMovimiento* r = &m_registro;
    m_bMovido = 1;
    const uint32_t hacia = m_anguloObjetivo + (m_bAtras ? MEDIA_VUELTA : 0u);
    // Arrival is being within 2 units of the target or having gone past it. Moving from x = 5 to x
    // = 13 with the target at 10 gives 3 * 8 = 24, not negative, so it counts although 3 units
    // remain. It must be asked before AplicaPosicion, while the unit still stands at the start of
    // the step.
    auto llegado = [&] {
        const float* pos = m_pBicho->GetPosicion();
        const float ax = r->pos[0] - m_objetivo[0], ay = r->pos[1] - m_objetivo[1];
        const float bx = r->pos[0] - pos[0], by = r->pos[1] - pos[1];
        return Distancia2(r->pos, m_objetivo) < kLlegada2 || ax * bx + ay * by >= 0.0f;
    };
    switch (m_modo) {
    case MODO_EMPUJADO:
        // Once no push is pending, the vehicle goes on to coast.
        if (m_numEmpujes == 0) SetModo(MODO_INERCIA);
        AplicaPosicion(r);
        AplicaRumbo(r);
        m_bMezcla = 1;
        break;
    case MODO_INERCIA:
        if (GetVelocidadActual() < 0.01f) {
            SetModo(MODO_REPOSO);
            m_bMezcla = 0;
        }
        AplicaPosicion(r);
        AplicaRumbo(r);
        break;
    case MODO_GIRA_Y_AVANZA:
    case MODO_AVANZA:
        if (llegado())
            SetModo(MODO_LLEGADO);
        else if (m_modo == MODO_GIRA_Y_AVANZA && AbsDiferenciaAngulos(r->angulo, hacia) < GRADOS_2)
            SetModo(MODO_AVANZA);
        AplicaRumbo(r);
        AplicaPosicion(r);
        break;
    case MODO_GIRA_PRIMERO:
        // Driving starts when the heading is near enough to the aim, or when the step no longer
        // changes the heading. The position is not applied because this mode only turns.
        if (r->angulo == m_pBicho->GetAngulo() || AbsDiferenciaAngulos(r->angulo, hacia) < GRADOS_2)
            SetModo(MODO_AVANZA);
        AplicaRumbo(r);
        break;
    case MODO_CONTROL:
        AplicaPosicion(r);
        AplicaRumbo(r);
        break;
    case MODO_GIRA:
        if (AbsDiferenciaAngulos(r->angulo, m_anguloObjetivo) < GRADOS_2) SetModo(MODO_LLEGADO);
        AplicaRumbo(r);
        break;
    default:
        break;
    }
}

// Going in or out of the water draws the shore across the vehicle; in water it rides deeper the
// further it goes, and rises again as it drives out.
void MotorOrugas::Agua(const float* inicio, bool aguaAntes) {
    const CSector* s = m_pBicho->GetSector();
    const bool agua = s && s->IsAcuatico();
    const float* pos = m_pBicho->GetPosicion();
    if (agua != aguaAntes) {
        m_bEnAgua = agua ? 1 : 0;
        // A step towards the sector's centre gives its bearing.
        float centro[2] = {pos[0], pos[1]};
        if (s) s->MovePuntoHaciaCentro(&centro[0], &centro[1], 1.0f);
        // Adding 90 degrees to the bearing of the centre gives a line across it, 50 units to each
        // side. With the centre at bearing 0, the shore runs from (x, y + 50) to (x, y - 50).
        const double d = double(Rumbo(centro[0] - pos[0], centro[1] - pos[1]) + GRADOS_90) * kRad;
        const float cx = 50.0f * float(std::cos(d)), cy = 50.0f * float(std::sin(d));
        m_orilla[0] = pos[0] + cx, m_orilla[1] = pos[1] + cy;
        m_orilla[3] = pos[0] - cx, m_orilla[4] = pos[1] - cy;
        plat::Traza("MotorOrugas %s: %s del agua", m_pBicho->GetNombre(), agua ? "entra" : "sale");
    }
    // A step of 10 units changes the depth by 8.7, so five such steps reach the greatest depth of
    // 43.5.
    const float avance = std::sqrt(Distancia2(pos, inicio)) * 0.87f;
    const float antes = m_hundimiento;
    if (agua)
        m_hundimiento = std::fmin(MAX_HUNDIMIENTO, m_hundimiento + avance);
    else
        m_hundimiento = std::fmax(0.0f, m_hundimiento - avance);
    if (m_hundimiento > 0.0f) {
        const float orden[3] = {pos[0], pos[1], pos[2] - m_hundimiento};
        m_pBicho->SetPosOrdAnimacion(orden);
    } else if (antes > 0.0f) {
        m_pBicho->ClearPosOrdAnimacion();
    }
}

// One tick: pushes are averaged, CalculaPaso proposes a record, the record is aligned with the
// walls and tested, and Aceptado or Rechazado settles the outcome. The pushes then fade and the
// water depth follows the ground really covered. The start position and sector are taken first
// because all later comparisons need them.
void MotorOrugas::Update() {
    if (!m_pBicho) return;
    m_bMovido = 0;
    const float inicio[3] = {m_pBicho->GetPosicion()[0], m_pBicho->GetPosicion()[1], m_pBicho->GetPosicion()[2]};
    const CSector* s0 = m_pBicho->GetSector();
    const bool aguaAntes = s0 && s0->IsAcuatico();
    if (!m_transferPendiente) m_bTransferArmado = 1;
    // A push sets an idle vehicle in motion. One that is already stepping keeps its mode, and its
    // order is not lost.
    if (m_numEmpujes > 0 && !(m_flags & FLAG_MOTOR_PASO)) SetModo(MODO_EMPUJADO);
    if (m_numEmpujes > 1) {
        m_empuje[0] /= float(m_numEmpujes);
        m_empuje[1] /= float(m_numEmpujes);
    }
    if (m_flags & FLAG_MOTOR_PASO) {
        // The copy must be made before CalculaPaso overwrites the record: coasting and direct
        // control continue from the previous step.
        m_registroPrevio = m_registro;
        CalculaPaso(&m_registro);
        if (m_modo == MODO_CONTROL) {
            m_bMoviendo = (m_teclaAvance || m_teclaGiro) ? 1 : 0;
            // Keys last one tick, so whoever drives the vehicle has to press them again before
            // each update.
            m_teclaAvance = m_teclaGiro = 0;
            m_bSegunda = m_teclaSegunda;
            m_teclaSegunda = 0;
        }
        AvanzaPasadaColision();
        // Without a horizontal move there is no direction to align with the walls.
        if (m_registro.pos[0] != inicio[0] || m_registro.pos[1] != inicio[1]) {
            uint32_t alineado = m_anguloObjetivo;
            AlineaConParedes(&m_registro, Rumbo(m_registro.pos[0] - inicio[0], m_registro.pos[1] - inicio[1]),
                             &alineado);
            m_anguloObjetivo = alineado;
        }
        if (PruebaPaso(inicio, 3.0f))
            Aceptado();
        else
            Rechazado(inicio);
    }
    // The impulse dies away.
    const float e2 = m_empuje[0] * m_empuje[0] + m_empuje[1] * m_empuje[1];
    if (GradosDeAngulo(Magnitud(m_giroEmpuje)) < 1.0f && e2 < 1.0f) {
        ResetAcumulado();
    } else {
        // A push of 30 fades to 18, 10.8 and 6.48, and is then dropped because it is shorter than
        // 10. A turn under 3.5 degrees is dropped in the same way, so the tail of a push does not
        // linger.
        m_giroEmpuje = GradosDeAngulo(Magnitud(m_giroEmpuje)) < 3.5f ? 0u : Escala(m_giroEmpuje, 0.8f);
        if (e2 < 100.0f) {
            m_empuje[0] = m_empuje[1] = 0.0f;
        } else {
            m_empuje[0] *= 0.6f;
            m_empuje[1] *= 0.6f;
        }
    }
    Agua(inicio, aguaAntes);
    CMotor::Update();
}

// The same calls read and write, with e choosing the direction, so a field added or moved here
// changes the layout of saved games. An engine without a unit stores nothing beyond the base part.
int32_t MotorOrugas::Serialize(int32_t e, CFlujoGrabacion* f) {
    if (!e) ClearPropio();
    if (CMotor::Serialize(e, f) != 0) return 1;
    if (!m_bEnganchado) return 0;
    int32_t r = SerializeI32(e, &m_modo, f) | SerializeI32(e, &m_modoGuardado, f) |
                SerializeU8(e, &m_bAnfibio, f) | SerializeHueco(e, 3, f) | SerializeF32s(e, m_orilla, 6, f) |
                SerializeF32(e, &m_hundimiento, f);
    // Holds the place of one byte in the record: written as 0, and ignored when read.
    uint8_t cero = 0;
    for (uint8_t* b : {&m_bEnAgua, &m_bControlDirecto, &m_teclaAvance, &m_teclaGiro, &m_bMoviendo, &m_bSegunda,
                       &cero, &m_teclaSegunda, &m_bAtras})
        r |= SerializeU8(e, b, f);
    r |= SerializeRegistroMovimiento(e, &m_registro, f) | SerializeRegistroMovimiento(e, &m_registroPrevio, f);
    r |= SerializeGiros(e, f);
    uint32_t empujes = uint32_t(m_numEmpujes);
    uint8_t segundo = 0;
    r |= SerializeF32s(e, m_objetivo, 3, f) | SerializeF32s(e, m_velocidad, 2, f) | SerializeF32(e, &m_velMax, f) |
         SerializeF32s(e, m_velControl, 2, f) | SerializeF32(e, &m_velocidadDeseada, f) |
         SerializeF32(e, &m_acel, f) | SerializeU8(e, &m_bMezcla, f) | SerializeF32s(e, m_empuje, 2, f) |
         SerializeU32(e, &empujes, f) | SerializeHueco(e, 8, f) | SerializeU32(e, &m_giroEmpuje, f) |
         SerializeU8(e, &m_bMovido, f) | SerializeU8(e, &segundo, f) |
         SerializeRefEnte(e, &m_transferPendiente, f) | SerializeU8(e, &m_bTransferArmado, f);
    m_numEmpujes = int32_t(empujes);
    bool flags = true;
    // Bytes used as flags must be exactly 0 or 1; anything else marks the record as out of range.
    for (uint8_t b : {m_bAnfibio, m_bEnAgua, m_bControlDirecto, m_teclaAvance, m_teclaGiro, m_bMoviendo, m_bSegunda,
                      m_teclaSegunda, m_bAtras, m_bMezcla, m_bMovido, m_bTransferArmado})
        flags = flags && b <= 1;
    // The push count is compared as an unsigned number, so a negative one fails as well: -1 reads
    // as 4294967295, far above 1000.
    const bool enRango = flags && empujes <= 1000 && std::isfinite(m_hundimiento) && m_hundimiento >= 0.0f &&
                         m_hundimiento <= MAX_HUNDIMIENTO && std::isfinite(m_velocidadDeseada);
    // The sector filter is a function pointer and is not in the record, so it is chosen again from
    // the amphibious flag just read.
    return CierraSerialize(e, r == 0, enRango, m_bAnfibio ? &IsSectorAnfibio : &IsSectorTierra);
}
