// The rail engine's orders, its per-tick step along the graph and its save record.
#include "Juego/Motores/Vehiculos/MotorRailes.h"

#include "Juego/Animaciones/Animador.h"
#include "Juego/Caminos/CGrafoCarreteras.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CForma.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Grabacion/Serializacion.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cmath>

namespace {

// 1 - 0.9 in single precision, so that the two smoothing factors add up to 1.
const float kSuavizado = 1.0f - 0.9f;
// Speed lost per tick while braking off the rail, negative because it is added to the speed.
constexpr float kFrenada = -0.4f;
// Squared, so the distance test needs no root: an offset of 5 and 12 gives 25 + 144 = 169 and
// still counts as arrived.
constexpr float kRadio2Llegada = 13.0f * 13.0f;
// Turns a binary angle into radians. Angles are read as signed 32-bit values, so 0x40000000
// becomes a quarter turn and 0x80000000 becomes -pi.
constexpr double kRad = 3.14159265358979323846 / 2147483648.0;

// Relies on the states being consecutive, with REPOSO first and INERCIA last. A state numbered
// above INERCIA would be refused when a saved game is loaded.
bool IsEstadoValido(int32_t e) {
    return e >= MotorRailes::REPOSO && e <= MotorRailes::INERCIA;
}

// Gives null for a null sector and also while the world services do not exist, so callers have one
// failure to test.
CGrafoCarreteras* GrafoDeSector(const CSector* s) {
    CServiciosMundo* m = GetServiciosMundo();
    return s && m ? FindGrafoEscenario(m->GetEscenarioSector(s)) : nullptr;
}

} // namespace

// The base is detached only if a unit is still hooked.
MotorRailes::~MotorRailes() {
    if (m_bEnganchado) CMotor::Reset();
}

// Does nothing and reports success when no unit is hooked, which lets Init call it on a fresh
// engine. The rail fields are left alone; ClearPropio resets those.
int32_t MotorRailes::Reset() {
    return m_bEnganchado ? CMotor::Reset() : 0;
}

void MotorRailes::ClearPropio() {
    m_estadoRail = m_estadoPendiente = m_estadoGuardado = REPOSO;
    m_pos = m_posInicio = CPosicionGrafo{};
    m_registro = m_registroInicio = CRegistroMovimiento{};
    m_vectorFreno[0] = m_vectorFreno[1] = 0.0f;
    m_deceleracion = m_velFreno = m_velocidad = 0.0f;
    m_bAvance = 0;
    m_giroMax = 11930464; // one degree
    m_anguloObjetivo = 0;
    m_tObjetivo = 0.0f;
    m_idSiguiente = -1;
    m_adelanteSiguiente = m_siguienteDesdeNodo = 0;
    m_siguiente = nullptr;
    m_idNodoCruce = 0;
    m_reservado = m_bPendiente = m_bMovido = 0;
    m_pasoT = 0.1f;
    m_pasoTSuave = m_velObjetivo = m_velMax = 0.0f;
    m_bInercia = 0;
    m_vector[0] = m_vector[1] = 0.0f;
    m_velocidadGiro = 0;
    m_limiteAltura1 = 15.0f;
    m_limiteAltura2 = 20.0f;
}

// Returns 0 on success and 1 on failure. Any earlier unit is released before the fields are
// cleared, so one engine can be initialised again, and a failed base Init is undone at once.
int32_t MotorRailes::Init(CNodoEtiqueta* config, CBicho* bicho) {
    Reset();
    ClearPropio();
    if (CMotor::Init(config, bicho) != 0) {
        CMotor::Reset();
        return 1;
    }
    m_limiteAltura1 = 15.0f;
    m_limiteAltura2 = 20.0f;
    // The configured value is in degrees per tick, and a missing node or key means one degree.
    m_giroMax = GradosAAnguloMotor(config ? config->GetFloat("VELANGULARMAX", 1.0f) : 1.0f);
    m_estadoRail = REPOSO;
    m_tipo = TIPO_MOTOR;
    return 0;
}

// Keeps the rail state, the base state and the step flag in agreement. PAUSADO and INERCIA fall to
// the default and change only the rail state: coasting thus keeps the flag set by the walk before
// it.
void MotorRailes::SetEstado(int32_t e) {
    m_estadoRail = e;
    switch (e) {
    case REPOSO:
    case FALLIDO:
        m_estado = e == REPOSO ? ESTADO_MOTOR_NINGUNO : ESTADO_MOTOR_FALLIDO;
        m_flags &= ~FLAG_MOTOR_PASO;
        m_velocidad = 0.0f;
        m_registro.longitud = m_registro.dx = m_registro.dy = 0.0f;
        m_vector[0] = m_vector[1] = 0.0f;
        break;
    // Only the step flag is dropped here. The movement left in the record is zeroed by the next
    // Update, which then takes its idle branch.
    case DETENIDO:
        m_estado = ESTADO_MOTOR_LLEGADO;
        m_flags &= ~FLAG_MOTOR_PASO;
        break;
    case CRUZANDO:
    case A_PARAMETRO:
    case FRENANDO:
    case GIRANDO:
        m_estado = ESTADO_MOTOR_MOVIENDOSE;
        m_flags |= FLAG_MOTOR_PASO;
        break;
    // The step flag is deliberately untouched. After a walk it is still on, so the next Update
    // moves the engine to REPOSO; after a direct placement it is off and the state stays.
    case LLEGADO:
        m_estado = ESTADO_MOTOR_LLEGADO;
        break;
    default:
        break;
    }
}

// Fills the record from m_pos and measures the movement against m_registroInicio, so both must be
// set before the call. On failure it returns false and leaves the record as it was.
bool MotorRailes::RegistroEnGrafo() {
    float p[3];
    CSector* s = nullptr;
    uint32_t rumbo = 0;
    if (GetPosicionEnArista(m_pos.arista, m_pos.t, m_pos.adelante != 0, p, &s, &rumbo) != 0) return false;
    for (int i = 0; i < 3; i++)
        m_registro.pos[i] = p[i];
    m_registro.sector = s;
    m_registro.angulo = rumbo;
    // Unsigned subtraction wraps correctly through zero: from 0xFFFFFFF0 to 0x10 the turn is 0x20.
    m_registro.giro = rumbo - m_registroInicio.angulo;
    m_registro.dx = p[0] - m_registroInicio.pos[0];
    m_registro.dy = p[1] - m_registroInicio.pos[1];
    m_registro.longitud = std::sqrt(m_registro.dx * m_registro.dx + m_registro.dy * m_registro.dy);
    return true;
}

// Starts a walk with a blend of old and wanted speed. From rest with 10 wanted, the first tick
// runs at 1.0, the next at 1.9 and then 2.71, because the walking steps repeat the same blend.
void MotorRailes::ArrancaHacia(float velocidad) {
    m_velObjetivo = velocidad;
    m_velocidad = 0.9f * m_velocidad + kSuavizado * velocidad;
    const double a = double(int32_t(m_registro.angulo)) * kRad;
    m_registro.dx = float(std::cos(a)) * velocidad;
    m_registro.dy = float(std::sin(a)) * velocidad;
}

// ---- orders ----

void MotorRailes::ColocaEnArista(intptr_t arista, intptr_t argT, intptr_t adelante) {
    // DETENIDO is final for orders: this test stands at the head of the order methods, and only
    // clearing or loading the engine leaves that state.
    if (m_estadoRail == DETENIDO || !m_pBicho) return;
    auto* a = reinterpret_cast<CAristaCarretera*>(arista);
    const float t = RealDeArg(argT);
    // Written as a negated range so that a NaN parameter is refused too.
    if (!a || !a->IsCompleta() || !(t >= 0.0f && t <= 1.0f)) {
        SetEstado(FALLIDO);
        return;
    }
    const CPosicionGrafo antes = m_pos;
    m_pos = {a, t, uint8_t(adelante ? 1 : 0)};
    // RegistroEnGrafo reads m_pos and subtracts this start record, hence both are set before it is
    // called.
    m_registroInicio = m_registro;
    if (!RegistroEnGrafo()) {
        // No floor under the point: the unit was not placed, so neither is its graph position.
        m_pos = antes;
        SetEstado(FALLIDO);
        return;
    }
    // A placement is a jump, not a movement. Without this the distance from the old place would
    // reach m_vector through AplicaPosicion and be reported as speed.
    m_registro.longitud = m_registro.dx = m_registro.dy = 0.0f;
    m_registro.giro = 0;
    m_vector[0] = m_vector[1] = 0.0f;
    m_velocidadGiro = 0;
    // The unit itself has not been moved yet, so a blocked place only needs the graph position put
    // back.
    if (TestColision(&m_registro, nullptr)) {
        m_pos = antes;
        SetEstado(FALLIDO);
        return;
    }
    AplicaPosicion(&m_registro);
    AplicaRumbo(&m_registro);
    SetEstado(LLEGADO);
    plat::Traza("MotorRailes %s: en la arista %d a %.3f", m_pBicho->GetNombre(), a->id, double(t));
}

// Finds the nearest edge in the road graph of the sector's scenario and hands over to
// ColocaEnArista. The unit faces along the edge or against it, according to what the search
// reports for the given heading.
void MotorRailes::ColocaEnGrafo(intptr_t punto, intptr_t sector, intptr_t rumbo) {
    if (m_estadoRail == DETENIDO) return;
    const auto* p = reinterpret_cast<const float*>(punto);
    CGrafoCarreteras* grafo = GrafoDeSector(reinterpret_cast<const CSector*>(sector));
    CAristaCarretera* a = nullptr;
    float t = 0.0f;
    bool mismo = false;
    if (!p || !grafo || FindAristaCercana(p, uint32_t(rumbo), grafo, 1, &a, &t, &mismo) != 0) {
        SetEstado(FALLIDO);
        return;
    }
    ColocaEnArista(reinterpret_cast<intptr_t>(a), ArgReal(t), mismo ? 1 : 0);
}

// Walks along the current edge to parameter t. With inercia set, the unit coasts on after passing
// the target instead of arriving there.
void MotorRailes::GoToParametroArista(intptr_t argT, intptr_t velocidad, intptr_t inercia) {
    if (m_estadoRail == DETENIDO || !m_pBicho) return;
    const float t = RealDeArg(argT);
    if (!m_pos.arista || !m_pos.arista->IsCompleta() || !(t >= 0.0f && t <= 1.0f)) {
        SetEstado(FALLIDO);
        return;
    }
    float q[2];
    m_pos.arista->Curva().GetPunto(t, q, nullptr);
    const float dx = q[0] - m_registro.pos[0], dy = q[1] - m_registro.pos[1];
    // The distance is measured from the record's position, and a unit already this near arrives
    // without taking a step.
    if (dx * dx + dy * dy <= kRadio2Llegada) {
        SetEstado(LLEGADO);
        return;
    }
    m_tObjetivo = t;
    // Direction of travel along the edge, independent of the facing in m_pos.adelante: a unit
    // facing forward sent from 0.8 to 0.3 runs backwards.
    m_bAvance = t > m_pos.t ? 1 : 0;
    m_bInercia = inercia ? 1 : 0;
    ArrancaHacia(RealDeArg(velocidad));
    SetEstado(A_PARAMETRO);
    plat::Traza("MotorRailes %s: por la arista %d hasta %.3f", m_pBicho->GetNombre(), m_pos.arista->id,
                double(t));
}

// Orders a walk over a node onto a neighbouring edge. The switch of edge happens later in Camina,
// using the fields prepared here.
void MotorRailes::GoToAristaSiguiente(intptr_t argNodo, intptr_t argSiguiente, intptr_t velocidad) {
    if (m_estadoRail == DETENIDO || !m_pBicho) return;
    const auto* nodo = reinterpret_cast<const CNodoCarretera*>(argNodo);
    auto* sig = reinterpret_cast<CAristaCarretera*>(argSiguiente);
    const CAristaCarretera* actual = m_pos.arista;
    bool enNodo = false;
    if (nodo && sig)
        for (const CAristaCarretera* a : nodo->aristas)
            enNodo = enNodo || (a && a->id == sig->id);
    // The node must be an end of the current edge and must list the next edge, which has to be a
    // different one.
    if (!actual || !actual->IsCompleta() || !nodo || !sig || sig == actual || !actual->HasNodo(nodo->id) ||
        !enNodo) {
        SetEstado(FALLIDO);
        return;
    }
    m_siguiente = sig;
    m_idSiguiente = sig->id;
    m_idNodoCruce = nodo->id;
    // Example for the facing below: both edges start at the node and the unit faces forward, away
    // from it. It backs over the node and ends up facing against the next edge, 1 ^ 1 = 0.
    m_siguienteDesdeNodo = sig->nodo0 && sig->nodo0->id == nodo->id ? 1 : 0;
    // The facing in the world is kept: the flag flips when the edges meet start to start or end to end.
    if (actual->nodo0->id == nodo->id)
        m_adelanteSiguiente = m_pos.adelante ^ m_siguienteDesdeNodo;
    else
        m_adelanteSiguiente = m_siguienteDesdeNodo ? m_pos.adelante : uint8_t(!m_pos.adelante);
    // The node at the end of the edge is reached by raising t, the one at its start by lowering
    // it.
    m_bAvance = actual->nodo1->id == nodo->id ? 1 : 0;
    ArrancaHacia(RealDeArg(velocidad));
    SetEstado(CRUZANDO);
    plat::Traza("MotorRailes %s: por el nodo %d a la arista %d", m_pBicho->GetNombre(), nodo->id, sig->id);
}

void MotorRailes::Stop() {
    if (m_estadoRail == DETENIDO) return;
    SetEstado(REPOSO);
    // Must follow SetEstado, which has just set the base state to none; a stopped engine reports
    // its order as finished.
    m_estado = ESTADO_MOTOR_LLEGADO;
}

// Puts the unit anywhere, on a road or not. The graph position is not changed, so a later walk
// goes on from the old edge unless the unit is placed on the graph first.
bool MotorRailes::Teletransporta(CSector* sector, const float* pos, uint32_t angulo, int32_t comprueba,
                                 int32_t) {
    if (m_estadoRail == DETENIDO || !m_pBicho || !pos) return false;
    m_registroInicio = m_registro;
    for (int i = 0; i < 3; i++)
        m_registro.pos[i] = pos[i];
    m_registro.sector = sector;
    m_registro.angulo = angulo;
    // Both tests are skipped when comprueba is 0. On refusal the unit stays where it was, since
    // only the record has been written.
    if (comprueba && (!IsPosicionLibre(&m_registro) || TestColisionBichos(&m_registro))) {
        SetEstado(FALLIDO);
        return false;
    }
    SetEstado(LLEGADO);
    m_bMovido = 1;
    m_pBicho->SetPosicion(pos, sector, angulo);
    return true;
}

// A difference below the two-degree limit counts as arrived and the heading is left as it is.
void MotorRailes::GirarA(uint32_t rumbo) {
    if (m_estadoRail == DETENIDO || !m_pBicho) return;
    if (AbsDiferenciaAngulos(rumbo, m_pBicho->GetAngulo()) >= DOS_GRADOS) {
        m_anguloObjetivo = rumbo;
        // Turning does not walk the graph, but Update still tests the record for collisions, so it
        // must hold the unit's real place.
        for (int i = 0; i < 3; i++)
            m_registro.pos[i] = m_pBicho->GetPosicion()[i];
        m_registro.sector = m_pBicho->GetSector();
        SetEstado(GIRANDO);
    } else {
        SetEstado(LLEGADO);
    }
}

// Sets the state directly, bypassing SetEstado, so that base state and step flag survive until
// Reanuda. A second pause is ignored, otherwise PAUSADO would overwrite the saved state.
void MotorRailes::Pausa() {
    if (m_estadoRail == DETENIDO || m_estadoRail == PAUSADO) return;
    m_estadoGuardado = m_estadoRail;
    m_estadoRail = PAUSADO;
}

void MotorRailes::Reanuda() {
    // An order given during the pause has already replaced PAUSADO, and then there is nothing to
    // resume.
    if (m_estadoRail == PAUSADO) m_estadoRail = m_estadoGuardado;
}

// Leaves the rail and brakes in a straight line along the last movement, ending in DETENIDO.
void MotorRailes::Congela() {
    if (m_estadoRail == DETENIDO) return;
    m_flags |= FLAG_MOTOR_CONGELADO;
    SetEstado(FRENANDO);
    m_velFreno = m_registro.longitud;
    m_deceleracion = kFrenada;
    const float l = std::sqrt(m_registro.dx * m_registro.dx + m_registro.dy * m_registro.dy);
    // The brake as a vector against the movement: for dx 3 and dy 4 it is (-0.24, -0.32). Standing
    // still gives zero and avoids dividing by it.
    m_vectorFreno[0] = l > 0.0f ? kFrenada * m_registro.dx / l : 0.0f;
    m_vectorFreno[1] = l > 0.0f ? kFrenada * m_registro.dy / l : 0.0f;
    if (m_pBicho) plat::Traza("MotorRailes %s: frena fuera de la via", m_pBicho->GetNombre());
}

float MotorRailes::GetVelocidadActual() {
    const float l = std::sqrt(m_vector[0] * m_vector[0] + m_vector[1] * m_vector[1]);
    if (!m_pBicho) return l;
    const double a = double(int32_t(m_pBicho->GetAngulo())) * kRad;
    // The sign comes from the dot product with the unit's heading: a movement of (-3, 0) at
    // heading 0 gives -3, meaning reverse.
    return m_vector[0] * float(std::cos(a)) + m_vector[1] * float(std::sin(a)) < 0.0f ? -l : l;
}

// ---- the per-tick step ----

bool MotorRailes::Camina(CAristaCarretera* siguiente, bool* cruza) {
    // Moves m_pos by one tick and derives the record from it, without touching the unit. A false
    // result means there is no valid place there, and Update then rolls m_pos back.
    const float tPrevio = m_pos.t;
    float t = m_pos.t;
    bool cruzada = false;
    AvanzaEnAristas(m_pos.arista, siguiente, m_siguienteDesdeNodo != 0, m_bAvance != 0, m_velocidad, &t,
                    &cruzada, &m_pasoT);
    // The edge and facing must change before RegistroEnGrafo, because the new t belongs to the
    // next edge.
    if (cruzada) {
        m_pos.arista = m_siguiente;
        m_pos.adelante = m_adelanteSiguiente;
    }
    m_pos.t = t;
    if (cruza) *cruza = cruzada;
    const bool ok = RegistroEnGrafo();
    // RegistroEnGrafo yields a positive length, so the sign is added afterwards. On one edge it
    // turns negative when t moves against the facing, for instance from 0.5 to 0.4 while facing
    // forward.
    if (m_pos.adelante && !cruzada ? tPrevio > t : tPrevio < t) m_registro.longitud = -m_registro.longitud;
    return ok;
}

bool MotorRailes::PasoCruce() {
    bool cruza = false;
    const bool ok = Camina(m_siguiente, &cruza);
    // Arrival is only noted here, so that Update still applies the position of this last step
    // before changing state.
    if (cruza) Pendiente(LLEGADO);
    m_pasoTSuave = (m_pasoTSuave + m_pasoT) * 0.5f;
    m_velocidad = 0.9f * m_velocidad + kSuavizado * m_velObjetivo;
    return ok;
}

bool MotorRailes::PasoParametro() {
    const bool ok = Camina(nullptr, nullptr);
    m_pasoTSuave = (m_pasoTSuave + m_pasoT) * 0.5f;
    // The target is passed rather than hit: t keeps the value where the step ended.
    if (m_bAvance ? m_pos.t >= m_tObjetivo : m_pos.t <= m_tObjetivo) {
        // The change to INERCIA is immediate, and Update applies this step's position under that
        // state as well.
        if (m_bInercia)
            SetEstado(INERCIA);
        else
            Pendiente(LLEGADO);
    }
    m_velocidad = 0.9f * m_velocidad + kSuavizado * m_velObjetivo;
    return ok;
}

bool MotorRailes::PasoInercia() {
    const bool ok = Camina(nullptr, nullptr);
    // Tested before the decay, so the slow step is still walked: 0.12 goes on as 0.108, then
    // 0.0972, and that walk is the last.
    if (m_velocidad < 0.1f) Pendiente(LLEGADO);
    m_velocidad *= 0.9f;
    return ok;
}

// Shortens the last movement by the brake vector. From a length of 1.0 an unhindered unit moves
// 0.6, then 0.2, and Update then sets DETENIDO.
bool MotorRailes::PasoFrenada() {
    m_velocidad += m_deceleracion;
    // Falls on every braking tick, even when the unit cannot move, so a unit held at a wall does
    // not brake for ever.
    m_velFreno += m_deceleracion;
    if (!(m_deceleracion + m_registro.longitud > 0.0f)) return true;
    const float d[2] = {m_registro.dx + m_vectorFreno[0], m_registro.dy + m_vectorFreno[1]};
    const float* p = m_pBicho->GetPosicion();
    const float destino[2] = {m_registro.pos[0] + d[0], m_registro.pos[1] + d[1]};
    CSector* desde = m_pBicho->GetSector();
    const CEscenario* esc = desde ? desde->escenario : nullptr;
    CSector* s = esc ? esc->GetSectorDestino2D({p[0], p[1]}, {destino[0], destino[1]}, desde) : nullptr;
    // With no reachable sector the record stays put and the step still counts as good.
    if (!s) return true;
    m_registro.dx = m_vector[0] = d[0];
    m_registro.dy = m_vector[1] = d[1];
    m_registro.longitud = std::sqrt(d[0] * d[0] + d[1] * d[1]);
    m_registro.sector = s;
    m_registro.pos[0] = destino[0];
    m_registro.pos[1] = destino[1];
    m_registro.pos[2] = s->GetAltura(destino[0], destino[1]);
    return true;
}

void MotorRailes::PasoGiro() {
    const uint32_t rumbo = m_pBicho->GetAngulo();
    // Within two degrees the heading jumps to the target. Turning 4.5 degrees at one degree per
    // tick takes three partial turns and a fourth tick that closes the last 1.5.
    if (AbsDiferenciaAngulos(m_anguloObjetivo, rumbo) <= DOS_GRADOS) {
        m_registro.angulo = m_anguloObjetivo;
        m_registro.giro = 0;
        // The turn ends on the heading asked for, not 2 degrees short of it.
        AplicaRumbo(&m_registro);
        Stop();
        return;
    }
    // A negative turn is stored as its unsigned wraparound, which the addition below undoes.
    m_registro.giro = IsDiferenciaPositiva(m_anguloObjetivo, rumbo) ? m_giroMax : 0u - m_giroMax;
    m_registro.angulo = rumbo + m_registro.giro;
    AplicaRumbo(&m_registro);
}

void MotorRailes::Update() {
    // Paused engines skip the base update too.
    if (m_estadoRail == PAUSADO) return;
    m_bMovido = 0;
    // The idle branch also clears the movement, so that a standing unit does not go on reporting
    // its last speed.
    if (!m_pBicho || !(m_flags & FLAG_MOTOR_PASO)) {
        m_registro.longitud = m_registro.dx = m_registro.dy = 0.0f;
        m_registro.giro = 0;
        m_vector[0] = m_vector[1] = 0.0f;
        m_velocidadGiro = 0;
        CMotor::Update();
        return;
    }
    m_bPendiente = 0;
    // The start of the step is taken from the unit itself, since other code may have moved or
    // turned it since the last tick.
    m_registroInicio = m_registro;
    m_registroInicio.angulo = m_pBicho->GetAngulo();
    m_registroInicio.sector = m_pBicho->GetSector();
    for (int i = 0; i < 3; i++)
        m_registroInicio.pos[i] = m_pBicho->GetPosicion()[i];
    // Kept so that a refused step can put the graph position back.
    m_posInicio = m_pos;
    const int32_t estado = m_estadoRail;
    bool ok = true;
    switch (estado) {
    case CRUZANDO: ok = PasoCruce(); break;
    case A_PARAMETRO: ok = PasoParametro(); break;
    case FRENANDO: ok = PasoFrenada(); break;
    case GIRANDO: PasoGiro(); break;
    case INERCIA: ok = PasoInercia(); break;
    default: break;
    }
    CMotor::AvanzaPasadaColision();
    const bool choca = TestColision(&m_registro, nullptr);
    // The unit's position is still the old one here, as it is applied only after this test.
    if (!ok || choca || !(m_pos.t >= 0.0f && m_pos.t <= 1.0f) || !m_pos.arista) {
        m_pos = m_posInicio;
        m_bPendiente = 0;
        // A turn still under way carries on next tick: its heading was already applied in
        // PasoGiro.
        if (m_estadoRail != GIRANDO) {
            plat::Traza("MotorRailes %s: paso impedido%s", m_pBicho->GetNombre(), choca ? " por otra unidad" : "");
            SetEstado(FALLIDO);
        }
        CMotor::Update();
        return;
    }
    m_bMovido = 1;
    // Reads the state again instead of using the local copy, because the step may have changed it,
    // for example to INERCIA.
    switch (m_estadoRail) {
    case CRUZANDO:
    case A_PARAMETRO:
    case INERCIA:
        AplicaPosicion(&m_registro);
        AplicaRumbo(&m_registro);
        break;
    case LLEGADO:
        // After a walk, LLEGADO is thus visible from the end of one tick until the end of the
        // next. The speed survives until REPOSO, so an order given in between starts from it.
        Pendiente(REPOSO);
        break;
    case FRENANDO:
        AplicaPosicion(&m_registro);
        AplicaRumbo(&m_registro);
        if (m_velFreno + m_deceleracion < 0.0f || m_registro.longitud <= 0.1f) {
            SetEstado(DETENIDO);
            plat::Traza("MotorRailes %s: detenido", m_pBicho->GetNombre());
        }
        break;
    default:
        break;
    }
    // Done last, after the position is applied, because REPOSO clears the movement fields.
    if (m_bPendiente) {
        if (m_estadoPendiente == LLEGADO && m_estadoRail != LLEGADO)
            plat::Traza("MotorRailes %s: llega a %.3f de la arista %d", m_pBicho->GetNombre(), double(m_pos.t),
                        m_pos.arista ? m_pos.arista->id : -1);
        SetEstado(m_estadoPendiente);
    }
    CMotor::Update();
}

// ---- collisions and applying a record ----

bool MotorRailes::TestColisionBicho(CRegistroMovimiento* r, CBicho* otro, const float* pos, uint32_t angulo) {
    // Missing data counts as no collision, and so do units in different scenarios. The own place
    // is taken from the record, which lets a planned step be tested before it is made.
    if (!r || !otro || !pos || !m_pBicho || !otro->GetSector() || !m_pBicho->GetSector()) return false;
    if (otro->GetSector()->escenario != m_pBicho->GetSector()->escenario) return false;
    CForma* suya = otro->GetVolumenColision();
    CForma* propia = m_pBicho->GetVolumenColision();
    if (!suya || !propia) return false;
    return IntersectaFormas(propia, {r->pos[0], r->pos[1], r->pos[2]}, r->angulo, suya, {pos[0], pos[1], pos[2]},
                            angulo);
}

bool MotorRailes::TestColisionCon(CRegistroMovimiento* r, CBicho* otro) {
    return otro && TestColisionBicho(r, otro, otro->GetPosicion(), otro->GetAngulo());
}

// Kept apart from AplicaPosicion so that PasoGiro can turn the unit without moving it.
void MotorRailes::AplicaRumbo(CRegistroMovimiento* r) {
    if (!m_pBicho || !r) return;
    m_pBicho->SetAngulo(r->angulo);
    m_velocidadGiro = r->giro;
}

void MotorRailes::AplicaPosicion(CRegistroMovimiento* r) {
    if (!m_pBicho || !r) return;
    // The unit's present heading is passed on unchanged; callers that also turn it call
    // AplicaRumbo afterwards.
    m_pBicho->SetPosicion(r->pos, r->sector, m_pBicho->GetAngulo());
    if (Animador* a = m_pBicho->GetAnimador()) a->UpdateTinteSector(r->sector);
    m_vector[0] = r->dx;
    m_vector[1] = r->dy;
    m_velocidadGiro = r->giro;
}

// ---- the save record ----

int32_t MotorRailes::SerializePosicionGrafo(int32_t e, CPosicionGrafo* p, CFlujoGrabacion* f) {
    int32_t id = -1, esc = -1;
    if (e && p->arista) {
        id = p->arista->id;
        esc = p->arista->nodo0 ? p->arista->nodo0->escenario : -1;
    }
    if (SerializeI32(e, &id, f) || SerializeI32(e, &esc, f) || SerializeF32(e, &p->t, f) ||
        SerializeU8(e, &p->adelante, f))
        return 1;
    if (e) return 0;
    p->arista = nullptr;
    if (id == -1 && esc == -1) return 0;
    CGrafoCarreteras* g = FindGrafoEscenario(esc);
    p->arista = g ? g->FindAristaId(id) : nullptr;
    // A position on an edge is accepted only if the edge is complete and t and the facing are in
    // range.
    return p->arista && p->arista->IsCompleta() && p->t >= 0.0f && p->t <= 1.0f && p->adelante <= 1 ? 0 : 1;
}

// Saves and loads through the same sequence, so the field order is the format. After the first
// error the remaining groups are skipped.
int32_t MotorRailes::Serialize(int32_t e, CFlujoGrabacion* f) {
    if (!e) ClearPropio();
    if (CMotor::Serialize(e, f) != 0) return 1;
    // Without a hooked unit the record ends after the base part.
    if (!m_bEnganchado) return 0;
    uint8_t relleno[3] = {};
    int32_t r = SerializeI32(e, &m_estadoRail, f) | SerializeI32(e, &m_estadoPendiente, f) |
                SerializeI32(e, &m_estadoGuardado, f);
    if (!r) r = SerializePosicionGrafo(e, &m_pos, f);
    if (!r) r = SerializePosicionGrafo(e, &m_posInicio, f);
    if (!r) r = SerializeRegistroMovimiento(e, &m_registro, f);
    if (!r) r = SerializeRegistroMovimiento(e, &m_registroInicio, f);
    if (!r) r = SerializeF32s(e, m_vectorFreno, 2, f);
    for (float* v : {&m_deceleracion, &m_velFreno, &m_velocidad})
        if (!r) r = SerializeF32(e, v, f);
    if (!r) r = SerializeU8(e, &m_bAvance, f) | SerializeDatos(f, e, relleno, 3);
    if (!r) r = SerializeU32(e, &m_giroMax, f) | SerializeU32(e, &m_anguloObjetivo, f);
    if (!r) r = SerializeF32(e, &m_tObjetivo, f) | SerializeI32(e, &m_idSiguiente, f);
    if (!r) r = SerializeU8(e, &m_adelanteSiguiente, f) | SerializeU8(e, &m_siguienteDesdeNodo, f);
    if (!r) r = SerializeI32(e, &m_idNodoCruce, f);
    for (uint8_t* b : {&m_reservado, &m_bPendiente, &m_bMovido})
        if (!r) r = SerializeU8(e, b, f);
    // Padding again: written as zeros, and dropped when read.
    if (!r) r = SerializeDatos(f, e, relleno, 1);
    for (float* v : {&m_pasoT, &m_pasoTSuave, &m_velObjetivo, &m_velMax})
        if (!r) r = SerializeF32(e, v, f);
    if (!r) r = SerializeU8(e, &m_bInercia, f);
    if (!r) r = SerializeF32s(e, m_vector, 2, f);
    if (!r) r = SerializeU32(e, &m_velocidadGiro, f);
    bool ok = r == 0;
    if (ok && !e) {
        // PAUSADO is refused as the saved state because Reanuda would then resume into the pause.
        bool enRango = IsEstadoValido(m_estadoRail) && IsEstadoValido(m_estadoPendiente) &&
                       IsEstadoValido(m_estadoGuardado) && m_estadoGuardado != PAUSADO;
        for (uint8_t b : {m_bAvance, m_adelanteSiguiente, m_siguienteDesdeNodo, m_bPendiente, m_bMovido, m_bInercia})
            enRango = enRango && b <= 1;
        // A NaN or infinite value would spread through the speed blend into t, so it is refused on
        // loading.
        for (float v : {m_vectorFreno[0], m_vectorFreno[1], m_deceleracion, m_velFreno, m_velocidad, m_tObjetivo,
                        m_pasoT, m_pasoTSuave, m_velObjetivo, m_velMax, m_vector[0], m_vector[1]})
            enRango = enRango && std::isfinite(v);
        // The pointer is not saved, only the id. It is resolved in the graph of the record's
        // sector, and an id that is not found makes the record invalid.
        if (enRango && m_idSiguiente != -1) {
            CGrafoCarreteras* g = GrafoDeSector(m_registro.sector);
            m_siguiente = g ? g->FindAristaId(m_idSiguiente) : nullptr;
            enRango = m_siguiente != nullptr;
        }
        if (!enRango) plat::Traza("MotorRailes: registro fuera de rango en la partida");
        ok = enRango;
    }
    if (ok) return 0;
    // A failed record leaves the engine cleared and detached rather than half filled.
    ClearPropio();
    CMotor::Reset();
    return 1;
}
