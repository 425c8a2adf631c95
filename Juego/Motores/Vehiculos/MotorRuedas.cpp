// The wheeled vehicles' engine: orders, the per-tick step by mode, steering by manoeuvrability, the
// third-speed skid and the save record.
#include "Juego/Motores/Vehiculos/MotorRuedas.h"

#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CForma.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Geometria/SectoresBajoForma.h"
#include "Juego/Motores/RanurasColision.h"
#include "Juego/Mundo/FachadaSonido.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cmath>

namespace {

// Binary angles spread a full circle over the 2^32 values of a uint32_t, so sums wrap by
// themselves; 2^32 * 2 / 360 is about 23860929.
constexpr uint32_t GRADOS_2 = 23860929;
constexpr uint32_t GRADOS_90 = 0x40000000;
// Compared with squared distances, so a target counts as reached within 2 units.
constexpr float kLlegada2 = 4.0f;

// A binary angle scaled as degrees, truncated back to a binary angle.
uint32_t Escala(uint32_t a, float f) {
    // The cast to int32_t makes a turn the other way a small negative number, so scaling shrinks
    // it towards zero: -1000 by 0.5 gives -500, not half of a huge unsigned value.
    return uint32_t(int32_t(float(int32_t(a)) * f));
}

} // namespace

const MotorVehiculoBase::Perfil MotorRuedas::PERFIL = {"MotorRuedas", MODO_LLEGADO, MODO_PAUSADO,
                                                       MODO_FALLIDO,  MODO_GIRA,    MODO_CONTROL,
                                                       MODO_FALLIDO,  GRADOS_2 - 1, 15.0f};

// A null sector fails the test, so callers need no check of their own. The same test is handed to
// InitVehiculo and CierraSerialize, and PasoDerrape applies it to where a skid ends.
bool MotorRuedas::IsSectorRuedas(const CSector* s) {
    if (!s || !s->HasFlags(FlagSector::TRANSITABLE) || s->HasFlags(FlagSector::SOLOAGACHADO)) return false;
    if (s->HasFlags(FlagSector::FUERA_MAPA | FlagSector::INTR_VEHICULOS | FlagSector::PROX_INTRANS))
        return false;
    return s->medio == MEDIO_TIERRA || s->medio == MEDIO_NIEVE;
}

// Serialize runs this before loading, so fields that the record does not fill keep these starting
// values.
void MotorRuedas::ClearPropio() {
    ClearComun();
    m_teclaAvance = m_teclaSegunda = m_teclaTercera = 0;
    m_bAcercandose = m_bMoviendo = m_bSegunda = m_bTercera = 0;
    m_distancia2 = 0.0f;
    m_maniobrabilidad = 0.0f;
    m_velControl[0] = m_velControl[1] = m_velControl[2] = 0.0f;
    m_giroEmpuje = 0;
    m_derrape = 0;
    m_umbralDerrape = 0.0f;
    m_cuentaDerrape = 0;
    m_balance = 0;
    m_limiteAltura1 = 15.0f;
    m_limiteAltura2 = 20.0f;
}

// FLAG_MOTOR_PASO decides whether Update computes a step at all, so each mode that must move has
// to leave it set. MODO_INERCIA falls to the default and keeps the flag it finds; Aceptado enters
// it from MODO_EMPUJADO, where the flag is already set.
void MotorRuedas::SetModo(int32_t modo) {
    m_modo = modo;
    switch (modo) {
    case MODO_REPOSO:
    case MODO_LLEGADO:
    case MODO_FALLIDO:
        // Speed, velocity and the record's deltas are all cleared, so no later step blends in old
        // motion. Only arrival and failure also publish m_estado; going to rest leaves it as it
        // was.
        m_velocidadDeseada = 0.0f;
        m_velocidad[0] = m_velocidad[1] = 0.0f;
        m_registro.dx = m_registro.dy = 0.0f;
        m_flags &= ~FLAG_MOTOR_PASO;
        if (modo == MODO_LLEGADO) m_estado = ESTADO_MOTOR_LLEGADO;
        if (modo == MODO_FALLIDO) m_estado = ESTADO_MOTOR_FALLIDO;
        break;
    case MODO_CONGELADO:
        m_flags &= ~FLAG_MOTOR_PASO;
        break;
    case MODO_EMPUJADO:
        // With blending off, the first pushed step takes the impulse whole; CalculaPaso turns
        // blending on again straight after it.
        m_bMezcla = 0;
        m_flags |= FLAG_MOTOR_PASO;
        break;
    case MODO_DIRIGE:
    case MODO_RECTO:
    case MODO_CONTROL:
    case MODO_GIRA:
        m_flags |= FLAG_MOTOR_PASO;
        break;
    default:
        break;
    }
}

int32_t MotorRuedas::Init(CNodoEtiqueta* config, CBicho* bicho) {
    if (InitVehiculo(config, bicho, {4.0f, 0.5f, 7.0f, 0.1f}, TIPO_MOTOR, &IsSectorRuedas) != 0) return 1;
    // Steering allowance in degrees per unit travelled, as Dirige uses it; 0.5 also serves when
    // there is no configuration node.
    m_maniobrabilidad = config ? config->GetFloat("MANIOBRABILIDAD", 0.5f) : 0.5f;
    if (m_pBicho) m_pBicho->SetPostura(1);
    LoadSonido(CodigoSonido("SCHZ"));
    return 0;
}

void MotorRuedas::SetVelocidad(float v) {
    if (m_modo != MODO_CONGELADO) m_velocidadDeseada = v;
}

void MotorRuedas::GoToPuntoVelocidad(intptr_t punto, intptr_t velocidad, intptr_t) {
    // The speed goes in first because GoToDestino takes its magnitude and chooses its sign.
    SetVelocidad(RealDeArg(velocidad));
    GoToDestino(punto);
}

// Picks the gear, then the mode: a heading already within 2 degrees of the target drives straight,
// any other steers on the way. A null target or a frozen engine ignores the order, and a target
// within 2 units ends at once as arrived.
void MotorRuedas::GoToDestino(intptr_t arg) {
    const auto* p = reinterpret_cast<const float*>(arg);
    if (!p || !m_pBicho || m_modo == MODO_CONGELADO) return;
    const float* pos = m_pBicho->GetPosicion();
    if (Distancia2(p, pos) <= kLlegada2) {
        SetModo(MODO_LLEGADO);
        return;
    }
    for (int i = 0; i < 3; i++)
        m_objetivo[i] = p[i];
    const uint32_t b = Rumbo(p[0] - pos[0], p[1] - pos[1]);
    const uint32_t rumbo = m_pBicho->GetAngulo();
    // The previous order may have left a negative speed, so the gear is chosen afresh from the
    // magnitude.
    const float v = std::fabs(m_velocidadDeseada);
    // A target behind is reached backing up: a negative speed is the reverse gear.
    m_velocidadDeseada = AbsDiferenciaAngulos(rumbo, b) > GRADOS_90 ? -v : v;
    if (AbsDiferenciaAngulos(rumbo, b) < GRADOS_2) {
        // The small remaining error is snapped away, since MODO_RECTO never corrects the heading.
        m_registro.angulo = b;
        m_registro.giro = 0;
        AplicaRumbo(&m_registro);
        SetModo(MODO_RECTO);
    } else {
        m_anguloObjetivo = b;
        m_bAcercandose = 0;
        // First reference for Aceptado, which compares the distance after each step with this one.
        // m_bAcercandose starts at 0 so that a car which must first swing away is not failed
        // before it has come nearer once.
        m_distancia2 = Distancia2(p, pos);
        SetModo(MODO_DIRIGE);
    }
    m_estado = ESTADO_MOTOR_MOVIENDOSE;
    plat::Traza("MotorRuedas %s: va a (%.0f, %.0f) modo %d%s", m_pBicho->GetNombre(), double(p[0]),
                double(p[1]), m_modo, m_velocidadDeseada < 0 ? " marcha atras" : "");
}

// Enters player control with three speeds, indexed 0 to 2, and clears the latched keys. Returns
// false with nothing of its own changed when the engine is frozen or ActivaControles refuses.
bool MotorRuedas::StartControlDirecto(intptr_t paso, intptr_t v1, intptr_t v2, intptr_t v3, intptr_t) {
    if (m_modo == MODO_CONGELADO || !ActivaControles()) return false;
    SetAnguloGiro(uint32_t(paso));
    m_velControl[0] = RealDeArg(v1);
    m_velControl[1] = RealDeArg(v2);
    m_velControl[2] = RealDeArg(v3);
    m_teclaAvance = m_teclaSegunda = m_teclaTercera = 0;
    // Starting from the current heading keeps Dirige from turning the car before the player
    // steers.
    if (m_pBicho) m_anguloObjetivo = m_pBicho->GetAngulo();
    m_bControlDirecto = 1;
    m_bMezcla = 1;
    SetModo(MODO_CONTROL);
    // A skid needs almost the full third speed: with 8 the threshold is 7.8.
    m_umbralDerrape = m_velControl[2] * 0.975f;
    return true;
}

void MotorRuedas::SetParametrosControl(intptr_t paso, intptr_t v1, intptr_t v2, intptr_t v3, intptr_t) {
    SetAnguloGiro(uint32_t(paso));
    // These replace the signs too, which ControlAvanzar and ControlRetroceder keep inside the
    // speeds themselves.
    m_velControl[0] = RealDeArg(v1);
    m_velControl[1] = RealDeArg(v2);
    m_velControl[2] = RealDeArg(v3);
}

// The length of the velocity, signed by its dot product with the heading. Heading along +x with
// velocity (-3, 4) gives length 5 and dot product -3, so the result is -5.
float MotorRuedas::GetVelocidadActual() {
    const float l = std::sqrt(m_velocidad[0] * m_velocidad[0] + m_velocidad[1] * m_velocidad[1]);
    if (!m_pBicho || l == 0.0f) return l;
    const double a = double(m_pBicho->GetAngulo()) * kRad;
    return m_velocidad[0] * float(std::cos(a)) + m_velocidad[1] * float(std::sin(a)) > 0.0f ? l : -l;
}

float MotorRuedas::VelocidadControl() const {
    // Third speed wins when both flags are set. The value is negative while that gear is in
    // reverse.
    return m_bTercera ? m_velControl[2] : m_bSegunda ? m_velControl[1] : m_velControl[0];
}

float MotorRuedas::GetVelocidad() {
    if (m_modo != MODO_CONTROL) return m_velocidadDeseada;
    return m_bMoviendo ? VelocidadControl() : 0.0f;
}

bool MotorRuedas::IsMoviendose() {
    switch (m_modo) {
    case MODO_DIRIGE:
    case MODO_RECTO:
    case MODO_GIRA:
        return true;
    case MODO_CONTROL:
        return m_bMoviendo != 0;
    default:
        return false;
    }
}

void MotorRuedas::AplicaImpulso(intptr_t arg) {
    TomaImpulso(arg, MODO_EMPUJADO);
}

void MotorRuedas::ResetAcumulado() {
    BorraEmpujes();
}

void MotorRuedas::Resincroniza() {
    ResincronizaEnTierra();
}

// The order lasts one tick: Update clears m_teclaAvance after the step, so driving on takes a call
// per tick. Without one the car coasts through PasoInercia.
void MotorRuedas::ControlAvanzar() {
    if (!m_bControlDirecto) return;
    SetModo(MODO_CONTROL);
    m_bSegunda = m_teclaSegunda;
    m_bTercera = m_teclaTercera;
    // The direction is stored as the sign of the chosen gear's speed, which VelocidadControl
    // returns and the steering orders read.
    float& v = m_velControl[m_bTercera ? 2 : m_bSegunda ? 1 : 0];
    v = std::fabs(v);
    m_teclaAvance = 1;
}

void MotorRuedas::ControlRetroceder() {
    if (!m_bControlDirecto) return;
    SetModo(MODO_CONTROL);
    m_bSegunda = m_teclaSegunda;
    m_bTercera = m_teclaTercera;
    float& v = m_velControl[m_bTercera ? 2 : m_bSegunda ? 1 : 0];
    v = -std::fabs(v);
    m_teclaAvance = 1;
}

void MotorRuedas::ControlGirarIzquierda() {
    if (m_bControlDirecto) {
        SetModo(MODO_CONTROL);
        const float v = m_teclaSegunda ? m_velControl[1] : m_velControl[0];
        // Each call moves the target heading by 2 degrees, the opposite way when the gear runs in
        // reverse.
        m_anguloObjetivo += v >= 0.0f ? GRADOS_2 : 0u - GRADOS_2;
    }
    // Update takes one back per tick, so a key held with one call per tick gains one net. After
    // seven ticks the step sees -7, the level PasoDerrape asks for; the clamp at -8 lets it see no
    // more than that.
    m_balance = std::max(-8, m_balance - 2);
}

void MotorRuedas::ControlGirarDerecha() {
    if (m_bControlDirecto) {
        SetModo(MODO_CONTROL);
        const float v = m_teclaSegunda ? m_velControl[1] : m_velControl[0];
        m_anguloObjetivo += v >= 0.0f ? 0u - GRADOS_2 : GRADOS_2;
    }
    m_balance = std::min(8, m_balance + 2);
}

// Builds the step along the current heading plus any push. It leaves the heading alone; the
// steered modes call Dirige afterwards.
void MotorRuedas::PasoAvance(CRegistroMovimiento* r, float v) {
    const double h = double(m_pBicho->GetAngulo()) * kRad;
    float d[2] = {float(v * std::cos(h)), float(v * std::sin(h))};
    if (m_numEmpujes) {
        d[0] += m_empuje[0];
        d[1] += m_empuje[1];
    }
    // Only 30 percent of the wanted motion enters per tick, which smooths starts and changes of
    // direction: wanting 10 with m_velocidad at 0 asks for 3.
    if (m_bMezcla) {
        d[0] = 0.3f * d[0] + 0.7f * m_velocidad[0];
        d[1] = 0.3f * d[1] + 0.7f * m_velocidad[1];
    }
    r->angulo = m_pBicho->GetAngulo();
    r->giro = 0;
    Termina(r, d, m_pBicho->GetPosicion(), 1.0f);
}

// The step without drive: with blending on, 70 percent of the velocity is carried over and the car
// rolls out; with it off only pushes move it.
void MotorRuedas::PasoInercia(CRegistroMovimiento* r) {
    float d[2] = {0.0f, 0.0f};
    if (m_numEmpujes) {
        d[0] = m_empuje[0];
        d[1] = m_empuje[1];
    }
    if (m_bMezcla) {
        d[0] = 0.3f * d[0] + 0.7f * m_velocidad[0];
        d[1] = 0.3f * d[1] + 0.7f * m_velocidad[1];
    }
    r->angulo = m_pBicho->GetAngulo();
    r->giro = 0;
    Termina(r, d, m_pBicho->GetPosicion(), 1.0f);
}

// The heading changes by at most the step's length times the manoeuvrability: standing still, a car
// does not turn.
void MotorRuedas::Dirige(CRegistroMovimiento* r, uint32_t hacia) {
    // Needs r->longitud of this tick, so the step must be built first. A step of length 4 with
    // manoeuvrability 0.5 allows 2 degrees; a smaller difference is closed exactly, so the heading
    // does not swing around its goal.
    const uint32_t rumbo = m_pBicho->GetAngulo();
    const uint32_t m = GradosAAnguloMotor(r->longitud * m_maniobrabilidad);
    if (m > AbsDiferenciaAngulos(hacia, rumbo))
        r->angulo = hacia;
    else
        r->angulo = IsDiferenciaPositiva(hacia, rumbo) ? rumbo + m : rumbo - m;
    // The target falls back to the heading reached, so a held steering key cannot pile up turn
    // that the car would go on making after release.
    m_anguloObjetivo = r->angulo;
    r->giro = r->angulo - rumbo;
}

void MotorRuedas::PasoGiro(CRegistroMovimiento* r) {
    const uint32_t rumbo = m_pBicho->GetAngulo();
    const uint32_t hacia = m_anguloObjetivo + (m_velocidadDeseada > 0.0f ? 0u : MEDIA_VUELTA);
    // Magnitude of the last tick's turn. When no more than that is left, the heading lands exactly
    // on the goal instead of passing it.
    const uint32_t previo = AbsDiferenciaAngulos(m_registroPrevio.giro, 0);
    if (AbsDiferenciaAngulos(hacia, rumbo) <= previo) {
        r->angulo = hacia;
    } else {
        // The turn rate climbs or falls by m_aceleracionGiro per tick until it is within a degree
        // of m_pasoGiro, then takes that value.
        uint32_t giro = m_pasoGiro;
        if (AbsDiferenciaAngulos(m_pasoGiro, m_velocidadGiro) > GRADOS_2 / 2)
            giro = IsDiferenciaPositiva(m_pasoGiro, m_velocidadGiro) ? m_velocidadGiro + m_aceleracionGiro
                                                                     : m_velocidadGiro - m_aceleracionGiro;
        // Only the size of the rate counts; the direction comes from the shorter side towards the
        // goal.
        const uint32_t magnitud = AbsDiferenciaAngulos(giro, 0);
        r->angulo = IsDiferenciaPositiva(hacia, rumbo) ? rumbo + magnitud : rumbo - magnitud;
    }
    r->giro = r->angulo - rumbo;
    // Position and sector are copied from the unit and the deltas zeroed, so this mode turns on
    // the spot.
    for (int i = 0; i < 3; i++)
        r->pos[i] = m_pBicho->GetPosicion()[i];
    r->sector = m_pBicho->GetSector();
    r->dx = r->dy = 0.0f;
    r->longitud = 0.0f;
}

// Adjusts the record that PasoAvance or PasoInercia and then Dirige have filled, so it has to run
// last. m_derrape is 0 for none, 1 for a skid begun turning with positive giro, 2 for negative.
void MotorRuedas::PasoDerrape(CRegistroMovimiento* r) {
    const int32_t giro = int32_t(r->giro);
    if (!m_derrape) {
        // The speed is signed, so reversing does not pass a positive threshold. The balance must
        // lean the same way as the turn: steering left drives it negative while, going forward,
        // giro is positive.
        if (GetVelocidadActual() > m_umbralDerrape &&
            ((giro > 0 && m_balance <= -7) || (giro < 0 && m_balance >= 7))) {
            m_derrape = giro > 0 ? 1 : 2;
            m_cuentaDerrape = 12;
            m_balance = 0;
        }
        return;
    }
    // Step length as a fraction of the threshold; it scales both the slide and the extra turn, and
    // the test avoids dividing by zero.
    const float d = m_umbralDerrape > 0.0f ? r->longitud / m_umbralDerrape : 0.0f;
    const double h = double(m_pBicho->GetAngulo()) * kRad;
    r->dx *= 0.99f;
    r->dy *= 0.99f;
    const float lado = m_derrape == 1 ? 1.0f : -1.0f;
    const uint32_t vuelta = GradosAAnguloMotor(2.5f * d);
    r->angulo += m_derrape == 1 ? vuelta : 0u - vuelta;
    m_anguloObjetivo = r->angulo;
    const float* pos = m_pBicho->GetPosicion();
    // The slide goes to the outside of the turn. In state 1 with heading 0 and d at 1, the car
    // turns 2.5 degrees further while y drops by 6.
    float q[2] = {r->pos[0] + lado * 6.0f * d * float(std::sin(h)),
                  r->pos[1] - lado * 6.0f * d * float(std::cos(h))};
    // Positive when the player steers against the skid. One such call per tick from balance 0
    // gives 1, 2, 3, taking 3, 6 and 9 off the count of 12, so the skid ends on the third tick;
    // steering into it refills the count.
    const int32_t a_favor = m_derrape == 1 ? m_balance : -m_balance;
    if (a_favor == 0)
        m_cuentaDerrape -= 1;
    else if (a_favor > 0)
        m_cuentaDerrape -= 3 * a_favor;
    else
        m_cuentaDerrape = 12;
    if (m_cuentaDerrape <= 0) m_derrape = m_balance = 0;
    CSector* s = m_pBicho->GetSector();
    // The sideways shift may leave the sector found for the plain step, so the walk is made again
    // from the unit's position to the shifted point.
    if (s && s->escenario) s = s->escenario->GetSectorRecorrido({pos[0], pos[1]}, {q[0], q[1]}, s);
    r->pos[0] = q[0];
    r->pos[1] = q[1];
    // Ground where wheels may not go leaves the record without a sector, though its height is
    // still taken from there.
    r->sector = s && IsSectorRuedas(s) ? s : nullptr;
    r->pos[2] = s ? s->GetAltura(q[0], q[1]) : pos[2];
}

// Fills the record for one tick by mode, without moving the unit; Update tests the result and
// Aceptado applies it.
void MotorRuedas::CalculaPaso(CRegistroMovimiento* r) {
    const float* pos = m_pBicho->GetPosicion();
    switch (m_modo) {
    case MODO_EMPUJADO: {
        m_velocidadGiro = 0;
        // r is m_registro, so dx and dy still hold the previous step here and the push is added to
        // them.
        float d[2] = {r->dx + m_empuje[0], r->dy + m_empuje[1]};
        if (m_bMezcla) {
            d[0] = 0.95f * m_velocidad[0] + 0.05f * d[0];
            d[1] = 0.95f * m_velocidad[1] + 0.05f * d[1];
        }
        r->angulo = m_pBicho->GetAngulo() + m_giroEmpuje;
        r->giro = m_giroEmpuje;
        Termina(r, d, m_pBicho->GetPosicion(), 1.0f);
        m_bMezcla = 1;
        break;
    }
    case MODO_INERCIA:
        m_velocidadGiro = 0;
        PasoInercia(r);
        break;
    case MODO_DIRIGE: {
        PasoAvance(r, m_velocidadDeseada);
        uint32_t hacia = Rumbo(m_objetivo[0] - pos[0], m_objetivo[1] - pos[1]);
        // In reverse the tail must face the target, so the wanted heading is the opposite bearing.
        if (m_velocidadDeseada <= 0.0f) hacia += MEDIA_VUELTA;
        Dirige(r, hacia);
        break;
    }
    case MODO_RECTO:
        m_velocidadGiro = 0;
        PasoAvance(r, m_velocidadDeseada);
        break;
    case MODO_CONTROL:
        if (m_teclaAvance)
            PasoAvance(r, VelocidadControl());
        else
            PasoInercia(r);
        // Steering runs even when coasting, as the turn allowed depends on distance covered and
        // not on the drive key.
        Dirige(r, m_anguloObjetivo);
        if (m_bTercera) PasoDerrape(r);
        break;
    case MODO_GIRA:
        PasoGiro(r);
        break;
    default:
        break;
    }
}

// Commits a step that passed PruebaPaso and decides the next mode. SetModo may clear the record's
// deltas before it is applied, but its position stays, so the last step of a drive still counts.
void MotorRuedas::Aceptado() {
    CRegistroMovimiento* r = &m_registro;
    m_bMovido = 1;
    switch (m_modo) {
    case MODO_EMPUJADO:
        if (m_numEmpujes == 0) SetModo(MODO_INERCIA);
        AplicaRumbo(r);
        AplicaPosicion(r);
        m_bMezcla = 1;
        break;
    case MODO_INERCIA:
        // The blend only shrinks the velocity by a share each tick, so a small cutoff is what
        // brings the car to rest.
        if (std::fabs(GetVelocidadActual()) < 0.01f) {
            SetModo(MODO_REPOSO);
            m_bMezcla = 0;
        }
        AplicaPosicion(r);
        AplicaRumbo(r);
        break;
    case MODO_DIRIGE: {
        const float d2 = Distancia2(r->pos, m_objetivo);
        if (d2 >= kLlegada2) {
            // Once the car has come nearer, it either lines up within 2 degrees and goes straight,
            // or fails as soon as it gets farther away. Squared distances of 100, 90, 95 with the
            // heading still off end in MODO_FALLIDO.
            if (m_bAcercandose) {
                uint32_t b = Rumbo(m_objetivo[0] - r->pos[0], m_objetivo[1] - r->pos[1]);
                if (m_velocidadDeseada < 0.0f) b += MEDIA_VUELTA;
                if (AbsDiferenciaAngulos(b, r->angulo) < GRADOS_2)
                    SetModo(MODO_RECTO);
                else if (d2 > m_distancia2)
                    SetModo(MODO_FALLIDO);
            } else if (d2 < m_distancia2) {
                m_bAcercandose = 1;
            }
            m_distancia2 = d2;
        } else {
            SetModo(MODO_LLEGADO);
        }
        AplicaRumbo(r);
        AplicaPosicion(r);
        break;
    }
    case MODO_RECTO: {
        const float* pos = m_pBicho->GetPosicion();
        // Not nearer after the step: the target lies behind the record.
        const float ax = r->pos[0] - m_objetivo[0], ay = r->pos[1] - m_objetivo[1];
        const float bx = r->pos[0] - pos[0], by = r->pos[1] - pos[1];
        // The dot product catches a step that jumps over the 2 unit circle: target at x = 10, step
        // from 7 to 13 gives 3 * 6 = 18, so it has arrived. A step of no length gives 0 and ends
        // the drive too.
        if (Distancia2(r->pos, m_objetivo) < kLlegada2 || ax * bx + ay * by >= 0.0f) SetModo(MODO_LLEGADO);
        AplicaRumbo(r);
        AplicaPosicion(r);
        break;
    }
    case MODO_CONTROL:
        AplicaPosicion(r);
        AplicaRumbo(r);
        break;
    case MODO_GIRA:
        if (AbsDiferenciaAngulos(r->angulo, m_anguloObjetivo) < GRADOS_2) SetModo(MODO_LLEGADO);
        AplicaPosicion(r);
        AplicaRumbo(r);
        break;
    default:
        break;
    }
}

void MotorRuedas::Update() {
    if (!m_pBicho) return;
    if (m_balance > 0)
        m_balance--;
    else if (m_balance < 0)
        m_balance++;
    // A skid lasts only while the balance is off zero, so it needs continued steering.
    if (m_balance == 0) m_derrape = 0;
    m_bMovido = 0;
    if (!m_transferPendiente) m_bTransferArmado = 1;
    const float* pos = m_pBicho->GetPosicion();
    // Pushes need a mode of their own only when the engine is idle; a driving or coasting step
    // adds them itself.
    if (m_numEmpujes > 0 && !(m_flags & FLAG_MOTOR_PASO)) SetModo(MODO_EMPUJADO);
    if (m_flags & FLAG_MOTOR_PASO) {
        // Must come before CalculaPaso, which overwrites m_registro; PasoGiro reads the last turn
        // from this copy.
        m_registroPrevio = m_registro;
        CalculaPaso(&m_registro);
        if (m_modo == MODO_CONTROL) {
            // Keys are latched for the getters and then cleared, so each press counts for one
            // tick.
            m_bMoviendo = m_teclaAvance;
            m_teclaAvance = 0;
            m_bSegunda = m_teclaSegunda;
            m_bTercera = m_teclaTercera;
            m_teclaSegunda = m_teclaTercera = 0;
        }
        AvanzaPasadaColision();
        // Without movement in the plane there is no bearing to align with a wall.
        if (m_registro.pos[0] != pos[0] || m_registro.pos[1] != pos[1]) {
            uint32_t alineado = m_anguloObjetivo;
            AlineaConParedes(&m_registro, Rumbo(m_registro.pos[0] - pos[0], m_registro.pos[1] - pos[1]),
                             &alineado);
            // Under direct control the target heading belongs to the player, so the wall's
            // correction of it is dropped.
            if (m_modo != MODO_CONTROL) m_anguloObjetivo = alineado;
        }
        if (PruebaPaso(pos, 3.0f))
            Aceptado();
        else
            Rechazado(pos);
    }
    // The impulse dies away.
    const float e2 = m_empuje[0] * m_empuje[0] + m_empuje[1] * m_empuje[1];
    if (GradosDeAngulo(AbsDiferenciaAngulos(m_giroEmpuje, 0)) < 1.0f && e2 < 1.0f) {
        ResetAcumulado();
    } else {
        // A spin of 10 degrees runs 8, 6.4, 5.1, 4.1, 3.3 and then 0, as anything under 3.5 is cut
        // off.
        m_giroEmpuje =
            GradosDeAngulo(AbsDiferenciaAngulos(m_giroEmpuje, 0)) < 3.5f ? 0u : Escala(m_giroEmpuje, 0.8f);
        // The limit is squared, so a push shorter than 10 is dropped: 30 goes to 18, 10.8, 6.48
        // and then 0.
        if (e2 < 100.0f) {
            m_empuje[0] = m_empuje[1] = 0.0f;
        } else {
            m_empuje[0] *= 0.6f;
            m_empuje[1] *= 0.6f;
        }
    }
    CMotor::Update();
}

int32_t MotorRuedas::Serialize(int32_t e, CFlujoGrabacion* f) {
    // e is 0 when loading. Clearing first means that the early returns below leave defaults and
    // not the state of an earlier game.
    if (!e) ClearPropio();
    if (CMotor::Serialize(e, f) != 0) return 1;
    if (!m_bEnganchado) return 0;
    int32_t r = SerializeI32(e, &m_modo, f) | SerializeI32(e, &m_modoGuardado, f);
    // A filler byte, written as 0 and ignored on reading, that still takes its place in the
    // record; the zeros further down do the same. Removing one would shift all fields after it.
    uint8_t relleno = 0;
    for (uint8_t* b : {&m_bControlDirecto, &m_teclaAvance, &m_teclaSegunda, &m_teclaTercera, &m_bAcercandose,
                       &m_bMoviendo, &m_bSegunda, &m_bTercera, &relleno})
        r |= SerializeU8(e, b, f);
    for (int i = 0; i < 3; i++) {
        uint8_t cero = 0;
        r |= SerializeU8(e, &cero, f);
    }
    r |= SerializeF32(e, &m_distancia2, f) | SerializeF32(e, &m_maniobrabilidad, f) |
         SerializeRegistroMovimiento(e, &m_registro, f) |
         SerializeRegistroMovimiento(e, &m_registroPrevio, f);
    r |= SerializeGiros(e, f);
    // Saved through an unsigned copy, so a negative count in a record reads as a huge number and
    // fails the limit of 1000 below.
    uint32_t empujes = uint32_t(m_numEmpujes);
    r |= SerializeF32s(e, m_objetivo, 3, f) | SerializeF32s(e, m_velocidad, 2, f) |
         SerializeF32(e, &m_velMax, f) | SerializeF32s(e, m_velControl, 3, f) |
         SerializeF32(e, &m_velocidadDeseada, f) | SerializeF32(e, &m_acel, f) |
         SerializeU8(e, &m_bMezcla, f) | SerializeF32s(e, m_empuje, 2, f) | SerializeU32(e, &empujes, f);
    for (int i = 0; i < 2; i++) {
        uint32_t libre = 0;
        r |= SerializeU32(e, &libre, f);
    }
    uint8_t segundo = 0;
    r |= SerializeU32(e, &m_giroEmpuje, f) | SerializeU8(e, &m_bMovido, f) | SerializeU8(e, &segundo, f) |
         SerializeRefEnte(e, &m_transferPendiente, f) | SerializeU8(e, &m_bTransferArmado, f) |
         SerializeI32(e, &m_derrape, f) | SerializeF32(e, &m_umbralDerrape, f) |
         SerializeI32(e, &m_cuentaDerrape, f) | SerializeI32(e, &m_balance, f);
    m_numEmpujes = int32_t(empujes);
    // Loaded values are checked against what the code can produce: three skid states and a balance
    // within the steering clamps. A manoeuvrability that is not finite would spoil each heading
    // Dirige computes.
    const bool enRango = m_derrape >= 0 && m_derrape <= 2 && m_balance >= -8 && m_balance <= 8 &&
                         empujes <= 1000 && std::isfinite(m_maniobrabilidad);
    return CierraSerialize(e, r == 0, enRango, &IsSectorRuedas);
}
