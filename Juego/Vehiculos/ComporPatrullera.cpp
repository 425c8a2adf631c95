// The patrol boat's behaviour: reading, its orders, aiming and firing, rocking, sinking and its record.
#include "Juego/Vehiculos/ComporPatrullera.h"

#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Motores/CMotor.h"
#include "Juego/Motores/Vehiculos/MotorRailes.h"
#include "Juego/Movimiento/GrabacionMovimiento.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/GrabacionPartida.h"
#include "Juego/Objetos/RelacionesBandos.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/UtilesCompor/Interacciones/CDatosImpacto.h"
#include "Juego/UtilesCompor/Interacciones/Interacciones.h"
#include "Juego/UtilesCompor/Unidad/PosicionUnidad.h"
#include "Juego/Vehiculos/ComporLanchaMotora.h"
#include "Juego/Vehiculos/COcupacionVehiculo.h"
#include "Juego/Vehiculos/ResaltadoReposo.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Geometria/Finitos.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Runs an armed boat: messages change its orders and Tick carries them on through engine state,
// turret, rocking, resting highlight and sinking. A shot advances through m_disparo: Apunta starts
// the turret turning, PasoDisparo fires once it stops and then waits for the burst to end. Load
// sets m_bActiva and Impacto clears it on destruction; from then on messages are dropped and Tick
// just sees the wreck down. The logic and the kind data point at the turret and the object, so
// Enlaza ties them on attachment and again after a saved game is read.
constexpr double kPi = 3.14159265358979323846;
// Upper limit of wake points per side, enforced both when the data is read and when a saved record
// is checked.
constexpr int32_t MAX_ESTELA = 64;
// The interaction a boat's shot runs at its target.
constexpr int32_t INTERACCION_DISPARO = 44;
// Every list but the execution list, which a wreck leaves only once it has sunk.
constexpr uint32_t LISTAS_RESTO = 959;
// A shell's blast: the cause that rocks a boat.
constexpr int32_t CAUSA_OBUS = 11;

// Relies on the moving states being consecutive in the enum: a state inserted between the two ends
// would count as under way.
bool IsEnMarcha(int32_t e) {
    return e >= ST_MOVIENDOSE && e <= ST_MOVIENDOSE_SUPER_RAPIDO;
}

// Turns degrees into binary angle, where a full turn is 2^32: 90 gives 1073741824. A negative
// value wraps through int64_t, so -90 gives 3221225472, the same direction as 270. A full turn or
// more, NaN or infinity gives 0, which keeps the cast within range.
uint32_t BinarioPorTick(float grados) {
    const double b = double(grados) * 4294967296.0 / 360.0;
    return std::isfinite(b) && std::fabs(b) < 4294967296.0 ? uint32_t(int64_t(b)) : 0u;
}

// Passes a flag byte through the stream and fails on a value other than 0 or 1, so a damaged
// record cannot leave a flag in a third state.
int32_t Flag(int32_t e, uint8_t* v, CFlujoGrabacion* f) {
    return SerializeU8(e, v, f) != 0 || *v > 1 ? 1 : 0;
}

// Reads wake points as flat x, y, z triples and keeps pos->size() equal to *num * 3, the size the
// saved record relies on. Two points give six floats.
void LeeEstela(CNodoEtiqueta* nodo, const char* clave, std::vector<float>* pos, int32_t* num) {
    pos->clear();
    *num = 0;
    CNodoEtiqueta* l = nodo->GetHijo(clave);
    const int32_t n = l ? l->GetNumItems() : 0;
    // A list that is too long is dropped whole, not cut: 65 points leave the side with none.
    if (n <= 0 || n > MAX_ESTELA) return;
    for (int32_t i = 0; i < n; i++) {
        CNodoEtiqueta* item = l->GetItem(i);
        for (int32_t k = 0; k < 3; k++) {
            CNodoEtiqueta* c = item ? item->GetItem(k) : nullptr;
            // A missing item or coordinate becomes 0, so a triple is never left short and later
            // points keep their place.
            pos->push_back(c ? c->ToFloat() : 0.0f);
        }
    }
    *num = n;
}

} // namespace

ComporPatrullera::ComporPatrullera() = default;

ComporPatrullera::~ComporPatrullera() {
    // During destruction a virtual call from the base would no longer reach this class, so its own
    // parts are released here.
    LiberaPropio();
}

void ComporPatrullera::LiberaPropio() {
    // The logic holds pointers to the object and to m_torreta, so it lets go of both before it is
    // replaced by an empty one and before the turret is reset.
    m_logica.Detach();
    m_logica.ClearTorreta();
    m_logica = CLogicaPatrullera{};
    m_pasajeros.Free();
    if (m_peticion) m_peticion->Free();
    m_peticion.reset();
    m_torreta.Reset();
    m_motor.Free();
    m_datos.Clear();
    // Clear comes first, so the type code has to be written again after it.
    m_datos.tipo = CODIGO_PATRULLERA;
    std::memset(m_puntoTorreta, 0, sizeof(m_puntoTorreta));
    std::memset(m_objetivo, 0, sizeof(m_objetivo));
    m_disparo = SIN_DISPARO;
    // Not zero like its neighbours: this and the 70.0 of m_minDist are the same values Load falls
    // back on when the keys are missing.
    m_umbral = 1.0f;
    m_velocidades[0] = m_velocidades[1] = m_velocidades[2] = 0.0f;
    m_giro = 0;
    m_marcha = 0;
    std::memset(m_lugarDisparo, 0, sizeof(m_lugarDisparo));
    m_rumboDisparo = 0;
    m_bAtras = 0;
    std::memset(m_posUltima, 0, sizeof(m_posUltima));
    m_anguloUltimo = m_torretaUltima = 0;
    m_cuentaBajada = m_recarga = m_ticksBajada = 0;
    m_bBajada = m_destinoBajada = 0;
    m_ticksNuevoDisparo = 0;
    m_bAutocentrado = 0;
    m_bTorretaParada = 1;
    m_bActiva = 0;
    m_minDist = 70.0f;
    m_estadoPausa = 0;
    m_bAtrasPausa = m_bRailes = 0;
    m_bArrancada = m_bRetardo = 0;
    m_cuentaRetardo = 0;
    m_bResaltado = m_bEstropeada = m_bEnListas = m_bHundida = 0;
    m_posIzq.clear();
    m_posDer.clear();
    m_numIzq = m_numDer = 0;
}

// Reads the boat's data from a clean state. It returns 0 on success; each failure resets the
// behaviour again before returning 1, so no half-read boat remains.
int32_t ComporPatrullera::Load(CNodoEtiqueta* nodo) {
    Reset();
    if (CComportamiento::Load(nodo) != 0 || !nodo) {
        Reset();
        return 1;
    }
    m_peticion = std::make_unique<CPeticionRuta>();
    m_peticion->Init();
    m_datos.tipo = CODIGO_PATRULLERA;
    m_datos.pTorreta = &m_torreta;
    // A wait below 0 ends on the first tick as one of 0 does.
    m_ticksBajada = std::max(0, nodo->GetInt("TICKS_PETICION_LARGA_A_CORTA", 0));
    m_bAutocentrado = nodo->GetInt("AUTOCENTRADO", 0) != 0 ? 1 : 0;
    m_bRailes = nodo->GetInt("RAILES", 0) != 0 ? 1 : 0;
    m_ticksNuevoDisparo = std::max(0, nodo->GetInt("TICKS_NUEVO_DISPARO", 0));
    m_bArrancada = nodo->GetBool("COMIENZAARRANCADO", false) ? 1 : 0;
    m_bEstropeada = nodo->GetBool("ESTROPEADO", false) ? 1 : 0;
    LeeEstela(nodo, "POSICIONES_PARTICULAS_L", &m_posIzq, &m_numIzq);
    LeeEstela(nodo, "POSICIONES_PARTICULAS_R", &m_posDer, &m_numDer);
    // The one block that must be there. A key missing inside it only gives a speed or turn of 0.
    CNodoEtiqueta* vel = nodo->GetHijo("VEL");
    if (!vel) {
        plat::Traza("ComporPatrullera: falta VEL");
        Reset();
        return 1;
    }
    m_velocidades[0] = vel->GetFloat("NORMAL", 0.0f);
    m_velocidades[1] = vel->GetFloat("RAPIDA", 0.0f);
    m_velocidades[2] = vel->GetFloat("SUPER_RAPIDA", 0.0f);
    m_giro = BinarioPorTick(vel->GetFloat("GIRO", 0.0f));
    float giroVel = 0.0f, giroAcel = 0.0f, angulo = 0.0f;
    // Optional: without the block the turn speeds and the angle stay 0. The angle is not among the
    // values tested below because BinarioPorTick already turns a non-finite one into 0.
    if (CNodoEtiqueta* t = nodo->GetHijo("TORRETA")) {
        giroVel = t->GetFloat("GIROVEL", 0.0f);
        giroAcel = t->GetFloat("GIROACEL", 0.0f);
        angulo = t->GetFloat("ANGULO", 0.0f);
        if (CNodoEtiqueta* xyz = t->GetHijo("XYZ"))
            for (int32_t k = 0; k < 3; k++)
                if (CNodoEtiqueta* c = xyz->GetItem(k)) m_puntoTorreta[k] = c->ToFloat();
        m_umbral = t->GetFloat("UMBRAL_DISPARO", 1.0f);
        m_minDist = t->GetFloat("MIN_DIST_DISPARO_CANION", 70.0f);
    }
    // A turret that can never come on target, or a range that cannot be measured, is not one to fire.
    if (!SonFinitos(m_puntoTorreta, 3) || !std::isfinite(m_umbral) || m_umbral < 0.0f || m_umbral > 180.0f ||
        !std::isfinite(m_minDist) || m_minDist < 0.0f || !std::isfinite(giroVel) || !std::isfinite(giroAcel)) {
        plat::Traza("ComporPatrullera: TORRETA invalida");
        Reset();
        return 1;
    }
    m_torreta.Reset();
    m_torreta.Init(0);
    m_torreta.Configure(BinarioPorTick(angulo), giroVel, giroAcel, m_umbral);
    // A failure here is only traced, unlike one in the speeds or the turret: the boat still loads.
    if (CNodoEtiqueta* estados = nodo->GetHijo("GESTOR_ESTADOS"))
        if (m_motor.Load(estados) != 0)
            plat::Traza("ComporPatrullera: GESTOR_ESTADOS no se lee, el motor ira sin sonido");
    m_logica.Load(nodo->GetHijo("GESTOR_ANIMACIONES"));
    // Enlaza later copies the turret's place out of the logic into the kind data, so the logic
    // must have it before the boat is attached.
    m_logica.SetPosTorreta(m_puntoTorreta);
    m_pasajeros.Load(nodo->GetHijo("GESTOR_PASAJEROS"));
    // Set last: RecibeMensaje ignores everything while this is 0, so a boat whose reading failed
    // takes no orders.
    m_bActiva = 1;
    return 0;
}

// Attaches the behaviour to its object. The base goes first because Enlaza works through m_pBicho.
// The object is handed the address of m_datos, so ClearBicho has to take it back before this
// behaviour goes.
int32_t ComporPatrullera::SetBicho(CBicho* bicho) {
    if (!bicho || CComportamiento::SetBicho(bicho) != 0) return 1;
    bicho->SetTipoObjeto(TPB_VEHICULO, &m_datos);
    bicho->m_tipoTraza = 2;
    Enlaza();
    // Marks that the object still has its lists to leave; Tick clears it when it takes the wreck
    // out, so that is done once.
    m_bEnListas = 1;
    return 0;
}

// Points the kind data, the route request, the logic, the engine and the passengers at the current
// object. It needs m_pBicho set and the turret's place already in the logic, as it copies that
// place into puntoReferencia.
void ComporPatrullera::Enlaza() {
    m_datos.pDueno = m_pBicho;
    m_datos.pPasajeros = m_pBicho->GetOcupacionVehiculo();
    m_datos.pTorreta = &m_torreta;
    std::memcpy(m_datos.puntoReferencia, m_logica.GetPosTorreta(), sizeof(m_datos.puntoReferencia));
    if (m_peticion) m_peticion->SetBicho(m_pBicho);
    m_logica.Attach(m_pBicho);
    m_logica.SetTorreta(&m_torreta);
    m_motor.SetBicho(m_pBicho);
    m_pasajeros.SetVehiculo(m_pBicho);
}

void ComporPatrullera::ClearBicho() {
    // The kind data and the object are released while m_pBicho is still valid; the base call that
    // ends the attachment comes last.
    if (m_pBicho) m_pBicho->SetTipoObjeto(0, nullptr);
    m_datos.pDueno = nullptr;
    m_datos.pPasajeros = nullptr;
    if (m_peticion) m_peticion->ClearBicho();
    m_logica.Detach();
    m_pasajeros.SetVehiculo(nullptr);
    m_motor.SetBicho(nullptr);
    CComportamiento::ClearBicho();
}

void ComporPatrullera::OnInsertaEnMundo() {
    if (!m_pBicho) return;
    if (m_bArrancada) SetEstado(ST_ARRANCANDO);
    // The model's animator comes with the insertion: the logic binds to it now.
    m_logica.Attach(m_pBicho);
    // Baseline for the rest test: TickReposo compares the next tick's place and heading with
    // these.
    std::memcpy(m_posUltima, m_pBicho->GetPosicion(), sizeof(m_posUltima));
    m_anguloUltimo = m_pBicho->GetAngulo();
    m_datos.pPasajeros = m_pBicho->GetOcupacionVehiculo();
    // A boat on rails must be placed on its graph from its position, sector and heading. The
    // motor's call takes plain integers, so the pointers travel as intptr_t.
    if (m_bRailes)
        if (CMotor* m = Motor())
            m->ColocaEnGrafo(reinterpret_cast<intptr_t>(m_pBicho->GetPosicion()),
                             reinterpret_cast<intptr_t>(m_pBicho->GetSector()), intptr_t(m_pBicho->GetAngulo()));
}

CMotor* ComporPatrullera::Motor() const {
    return m_pBicho ? m_pBicho->GetMotor() : nullptr;
}

// Changes the engine state only when it differs, so an order repeated while already in that state
// does not enter it again. It names the object in the trace, so callers must have checked
// m_pBicho.
void ComporPatrullera::SetEstado(int32_t estado) {
    if (m_motor.GetEstado() == estado) return;
    plat::Traza("ComporPatrullera: %s motor %d -> %d", m_pBicho->GetNombre(), m_motor.GetEstado(), estado);
    m_motor.SetEstado(estado);
}

void ComporPatrullera::SonidoTorreta(bool on) {
    if (on) m_motor.SetEstadoExtra(STX_GIRATORRETA);
    else m_motor.ClearEstadoExtra(STX_GIRATORRETA);
}

// Takes a driving order in one of two ways: on rails it asks for a route and leaves the engine
// state and m_marcha alone; otherwise it sets the engine state and sends the motor straight to the
// point. A null message or a non-finite point is ignored.
void ComporPatrullera::Conduce(const void* datos) {
    const auto* m = static_cast<const MensajeConduceAPunto*>(datos);
    if (!m || !SonFinitos(m->punto, 3)) return;
    // An unknown gear falls back to normal, which also keeps the index into m_velocidades within 0
    // to 2: gear 7 drives at m_velocidades[0].
    const int32_t marcha = m->marcha < 0 || m->marcha > 2 ? 0 : m->marcha;
    if (m_bRailes) {
        CSector* s = m_pBicho->GetSector();
        const float* p = m_pBicho->GetPosicion();
        CSector* destino = s && s->escenario ? s->escenario->GetSectorDestino({p[0], p[1], p[2]},
                                                                               {m->punto[0], m->punto[1], m->punto[2]}, s)
                                             : nullptr;
        // With no sector found at the destination the order is dropped and a route already
        // requested is left as it was.
        if (!destino || !m_peticion) return;
        m_peticion->RequestRutaAPunto(m->punto, m_velocidades[marcha]);
        return;
    }
    // Refused while the passengers are not settled or the engine is shutting down.
    if (!m_pasajeros.IsQuieto() || m_motor.GetEstado() == ST_APAGANDO) return;
    CMotor* mt = Motor();
    if (!mt) return;
    m_marcha = marcha;
    // Gears 1 and 2 share the fast engine state; what tells them apart is the speed passed to the
    // motor.
    SetEstado(marcha == 0 ? ST_MOVIENDOSE : ST_MOVIENDOSE_RAPIDO);
    plat::Traza("ComporPatrullera: %s va a (%.0f, %.0f) en marcha %d", m_pBicho->GetNombre(), double(m->punto[0]),
                double(m->punto[1]), m_marcha);
    mt->GoToPuntoVelocidad(reinterpret_cast<intptr_t>(m->punto), ArgReal(m_velocidades[marcha]),
                           marcha ? ORDEN_RUTA_CORRER : 0);
}

void ComporPatrullera::Para() {
    if (m_bRailes) {
        if (m_peticion) m_peticion->Reset();
        return;
    }
    // Stopping a boat that is not under way would otherwise push a starting or stopping engine
    // into idle.
    if (!IsEnMarcha(m_motor.GetEstado())) return;
    m_marcha = 0;
    if (CMotor* mt = Motor()) mt->Stop();
    const COcupacionVehiculo* o = m_pBicho->GetOcupacionVehiculo();
    // Idles only with a driver aboard. Without one the state is left as it is, and a freed seat
    // shuts the engine down through its own message.
    if (o && o->HasConductor()) SetEstado(ST_RALENTI);
    m_bAtras = 0;
}

// Follows the route's orders: 0 normal, 1 fast, 3 idle, 4 pause, 5 resume. Other codes change
// nothing.
void ComporPatrullera::OrdenRuta(int32_t orden) {
    CMotor* mt = Motor();
    switch (orden) {
    case 0: SetEstado(ST_MOVIENDOSE); return;
    case 1: SetEstado(ST_MOVIENDOSE_RAPIDO); return;
    case 3: SetEstado(ST_RALENTI); return;
    case 4:
        // Read before SetEstado overwrites it. A boat paused in ST_MOVIENDOSE_RAPIDO while backing
        // stores that state and a 1, and order 5 gives both back.
        m_estadoPausa = m_motor.GetEstado();
        m_bAtrasPausa = mt && mt->GetVelocidad() < 0.0f ? 1 : 0;
        SetEstado(ST_RALENTI);
        return;
    case 5:
        SetEstado(m_estadoPausa);
        m_bAtras = m_bAtrasPausa;
        return;
    default: return;
    }
}

// The hull's rectangle at the boat's place: its own guns do not fire into it.
bool ComporPatrullera::EnHuella(const float* punto) const {
    const float* p = m_pBicho->GetPosicion();
    // Binary angle to radians: half a turn, 2^31, is pi. The two lines below then turn the offset
    // into the hull's own axes, x ahead and y to the left. With a heading of 2^30 (90 degrees), a
    // point at dx 0, dy 5 comes out as x 5, y 0.
    const double h = double(m_pBicho->GetAngulo()) * kPi / 2147483648.0;
    const double dx = punto[0] - p[0], dy = punto[1] - p[1];
    const double x = dx * std::cos(h) + dy * std::sin(h), y = -dx * std::sin(h) + dy * std::cos(h);
    // The hull's half-sizes are the logic's: left, right, back, front.
    const float* c = m_logica.GetCasco();
    // The limits are strict, so a point exactly on the hull's edge counts as outside.
    return x > -c[2] && x < c[3] && y > -c[1] && y < c[0];
}

// Accepts a target and starts the turret towards it; the firing itself is PasoDisparo's. A target
// is ignored while another shot is under way or the reload count has not run out.
void ComporPatrullera::Apunta(const float* punto) {
    if (!punto || !SonFinitos(punto, 3) || m_disparo != SIN_DISPARO || m_recarga > 0) return;
    if (m_datos.conArco && !m_datos.IsEnArco(punto)) {
        plat::Traza("ComporPatrullera: %s no apunta a (%.0f, %.0f): fuera de su arco", m_pBicho->GetNombre(),
                    double(punto[0]), double(punto[1]));
        return;
    }
    // The wait starts before the distance test, so a target refused as too close also uses it up;
    // one refused for the arc does not.
    m_recarga = m_ticksNuevoDisparo;
    const float* p = m_pBicho->GetPosicion();
    const double h = double(m_pBicho->GetAngulo()) * kPi / 2147483648.0;
    const float g[3] = {float(p[0] + std::cos(h) * m_datos.puntoReferencia[0]),
                        float(p[1] + std::sin(h) * m_datos.puntoReferencia[1]), p[2] + m_datos.puntoReferencia[2]};
    const float d = std::sqrt((punto[0] - g[0]) * (punto[0] - g[0]) + (punto[1] - g[1]) * (punto[1] - g[1]) +
                              (punto[2] - g[2]) * (punto[2] - g[2]));
    // Written as a negated >= so that a distance that is not a number is refused too.
    if (EnHuella(punto) || !(d >= m_minDist)) {
        plat::Traza("ComporPatrullera: %s no apunta a (%.0f, %.0f): demasiado cerca (%.0f)", m_pBicho->GetNombre(),
                    double(punto[0]), double(punto[1]), double(d));
        return;
    }
    const uint32_t yaw = GetAnguloHaciaPunto(g, punto);
    // The turret's angle is relative to the hull, and unsigned wrap-around does the rest: a target
    // at 10 degrees seen from a boat heading 350 gives 20, not -340.
    const uint32_t objetivo = yaw - m_pBicho->GetAngulo();
    m_torreta.SetObjetivo(objetivo, true);
    // A turret already on target does not turn, so it makes no sound, and the next PasoDisparo can
    // fire.
    SonidoTorreta(m_torreta.IsGirando());
    m_disparo = GIRANDO;
    std::memcpy(m_objetivo, punto, sizeof(m_objetivo));
    // The turret angle holds only for this place and heading, so both are kept for PasoDisparo to
    // compare before firing.
    std::memcpy(m_lugarDisparo, p, sizeof(m_lugarDisparo));
    m_rumboDisparo = m_pBicho->GetAngulo();
    plat::Traza("ComporPatrullera: %s gira la torreta hacia (%.0f, %.0f) a %.0f", m_pBicho->GetNombre(),
                double(punto[0]), double(punto[1]), double(d));
}

// One step of the shot per tick: after firing it waits for the burst to end and frees m_disparo;
// while aiming it waits for the turret to stop and then fires or gives up.
void ComporPatrullera::PasoDisparo() {
    if (m_disparo == DISPARADO) {
        if (!m_logica.IsDisparando()) m_disparo = SIN_DISPARO;
        return;
    }
    if (m_disparo != GIRANDO || m_torreta.IsGirando()) return;
    SonidoTorreta(false);
    // An earlier burst is still running: m_disparo stays at GIRANDO, so firing is tried again next
    // tick.
    if (m_logica.IsDisparando()) return;
    CSector* s = m_pBicho->GetSector();
    const float* p = m_pBicho->GetPosicion();
    CSector* destino = s && s->escenario ? s->escenario->GetSectorDestino({p[0], p[1], p[2]},
                                                                           {m_objetivo[0], m_objetivo[1], m_objetivo[2]}, s)
                                         : nullptr;
    // An exact comparison: the slightest move or turn since aiming cancels the shot, as the turret
    // would no longer point at the target.
    const bool quieta = std::memcmp(p, m_lugarDisparo, sizeof(m_lugarDisparo)) == 0 &&
                        m_pBicho->GetAngulo() == m_rumboDisparo;
    if (!destino || !quieta) {
        plat::Traza("ComporPatrullera: %s no dispara: %s", m_pBicho->GetNombre(),
                    destino ? "se ha movido mientras giraba la torreta" : "no hay suelo bajo el blanco");
        m_disparo = SIN_DISPARO;
        return;
    }
    // The shot lands on the floor of the target's sector, whatever height the order carried, which
    // is why the sector has to be found first.
    m_objetivo[2] = destino->GetAltura(m_objetivo[0], m_objetivo[1]);
    m_logica.StartRafaga(m_objetivo, destino);
    m_disparo = DISPARADO;
    plat::Traza("ComporPatrullera: %s dispara a (%.0f, %.0f, %.0f)", m_pBicho->GetNombre(), double(m_objetivo[0]),
                double(m_objetivo[1]), double(m_objetivo[2]));
    CMundo* mundo = GetMundo();
    EjecutaInteraccionPunto(INTERACCION_DISPARO, m_pBicho, m_objetivo, mundo ? mundo->GetEscenarioSector(destino) : -1,
                            0, 0, 1.0f);
}

// Reacts to a hit by reading the object's life; the damage is not taken off here. On a side with
// the game flag, a boat with someone aboard, or with no occupancy record, ignores the hit
// altogether.
void ComporPatrullera::Impacto(const void* datos) {
    COcupacionVehiculo* o = m_pBicho->GetOcupacionVehiculo();
    if (IsBandoConFlagJuego(m_pBicho) && (!o || o->GetNumOcupantes() > 0)) return;
    // m_bActiva makes the destruction run once: clearing it also stops RecibeMensaje and sends
    // Tick down the wreck's branch.
    if (m_bActiva && (!m_pBicho->EstaVivo() || m_pBicho->GetVida() <= 0)) {
        plat::Traza("ComporPatrullera: %s destruida", m_pBicho->GetNombre());
        m_bActiva = 0;
        if (o) o->SetDestruido();
        m_pBicho->Flags(11) |= EST_MUERTO;
        m_pBicho->m_colorLibreta = 0;
        m_logica.StartDestruccion();
        SetEstado(ST_APAGANDO);
    }
    const auto* d = static_cast<const CDatosImpacto*>(datos);
    // Tested after the destruction, so the shell that destroys the boat can also shake it. A shake
    // in progress is not restarted.
    if (d && !m_logica.IsSacudiendo() && d->causa.codigo == CAUSA_OBUS) m_logica.StartImpacto(d->pos);
}

// Sorts the messages for a boat still active. One that is broken down refuses driving and aiming
// but still takes hits, turret stops and passengers.
void ComporPatrullera::RecibeMensaje(int32_t codigo, void* datos) {
    if (!m_pBicho || !m_bActiva) return;
    const bool sana = !m_bEstropeada;
    switch (codigo) {
    case MSG_IMPACTO: Impacto(datos); return;
    case MSG_CONDUCE:
        if (sana) Conduce(datos);
        return;
    case MSG_PARA:
        if (sana) Para();
        return;
    case MSG_DISPARA:
        if (sana) Apunta(static_cast<const float*>(datos));
        return;
    case MSG_PARA_TORRETA:
        m_bTorretaParada = 0;
        SonidoTorreta(false);
        m_torreta.Stop();
        return;
    case MSG_GIRA_TORRETA:
        if (!sana || !datos) return;
        // Turning the turret by hand drops a pending shot; otherwise PasoDisparo would fire as
        // soon as this turn ended.
        m_disparo = SIN_DISPARO;
        m_torreta.SetObjetivo(*static_cast<const uint32_t*>(datos), true);
        SonidoTorreta(true);
        return;
    case MSG_DEJA_GIRAR:
        if (!sana) return;
        m_disparo = SIN_DISPARO;
        m_torreta.Stop();
        SonidoTorreta(false);
        return;
    case MSG_ORDEN_RUTA:
        if (sana && datos) OrdenRuta(*static_cast<const int32_t*>(datos));
        return;
    case MSG_CONDUCTOR:
        // Starts only an engine that is off, so a driver sitting down does not disturb one already
        // running.
        if (sana && datos && m_motor.GetEstado() == ST_INACTIVO && !m_pBicho->m_bFantasma) SetEstado(ST_ARRANCANDO);
        return;
    case MSG_ASIENTO_LIBRE:
        // Not tied to the boat being sound: an engine that is on shuts down when the seat is freed
        // even if the boat is broken down.
        if (m_motor.GetEstado() != ST_INACTIVO) SetEstado(ST_APAGANDO);
        return;
    case MSG_MONTA:
    case MSG_MONTA_2:
    case MSG_MONTA_3:
        if (codigo == MSG_VEHICULO_MONTA && datos)
            m_pasajeros.ColocaPasajero(static_cast<const MensajeMontaVehiculo*>(datos)->ocupante);
        return;
    case MSG_DESMONTA:
        if (const auto* m = static_cast<const MensajeDesmontaVehiculo*>(datos)) m_pasajeros.SacaPasajero(m->unidad, m->asiento);
        return;
    default: return;
    }
}

// Decides whether the boat is at rest by comparing place, heading and turret with the previous
// tick, and lets PasoResaltadoReposo turn that into the highlight through its saved delay. The
// previous values are renewed only after the comparison.
void ComporPatrullera::TickReposo() {
    const float* p = m_pBicho->GetPosicion();
    const uint32_t a = m_pBicho->GetAngulo();
    const int32_t e = m_motor.GetEstado();
    const bool quieta = std::memcmp(p, m_posUltima, sizeof(m_posUltima)) == 0 && a == m_anguloUltimo &&
                        m_torreta.GetAngulo() == m_torretaUltima && m_pasajeros.IsQuieto() &&
                        (e == ST_INACTIVO || e == ST_RALENTI) && m_logica.IsReposo();
    const bool resaltado = PasoResaltadoReposo(quieta, &m_bRetardo, &m_cuentaRetardo, &m_bResaltado);
    m_pBicho->SetResaltado(resaltado);
    std::memcpy(m_posUltima, p, sizeof(m_posUltima));
    m_anguloUltimo = a;
    m_torretaUltima = m_torreta.GetAngulo();
}

// The active branch updates the parts in a fixed order and then the shot; the other branch lets
// the engine run down and the wreck sink. The route request is updated in both.
void ComporPatrullera::Tick() {
    if (!m_pBicho) return;
    if (m_peticion) m_peticion->Update();
    CMotor* mt = Motor();
    if (m_bActiva) {
        m_datos.apuntando = m_disparo != SIN_DISPARO ? 1 : 0;
        const bool enMarcha = mt && mt->GetVelocidad() != 0.0f;
        const COcupacionVehiculo* o = m_pBicho->GetOcupacionVehiculo();
        // The boat's rocking is saved with the game: it does not follow any one player's detail setting.
        if (enMarcha) {
            // Rocking belongs to a boat standing still. Both branches test the state first, so it
            // is started or stopped on the change and not every tick.
            if (m_logica.GetEstadoBamboleo() == CLogicaPatrullera::MECIENDO) m_logica.StopBamboleo();
            if (!m_bRailes && (IsEnMarcha(m_motor.GetEstado()) || (o && o->HasConductor())))
                m_bAtras = mt->GetVelocidad() < 0.0f ? 1 : 0;
        } else {
            if (m_logica.GetEstadoBamboleo() != CLogicaPatrullera::MECIENDO) m_logica.StartBamboleo();
            // Speed has reached 0 while the engine still claims to be under way: the boat has
            // arrived, so it idles, and a pending gear change is cancelled lest it set a moving
            // state again.
            if (!m_bRailes && IsEnMarcha(m_motor.GetEstado()) && o && o->HasConductor()) {
                SetEstado(ST_RALENTI);
                m_bBajada = 0;
            }
            if (!m_bRailes) m_bAtras = 0;
        }
        m_pasajeros.Update();
        m_logica.Update();
        m_motor.Update();
        // Taken before the update so that the tick in which the turret stops is noticed and its
        // sound ends. PasoDisparo follows the update and can fire in that same tick.
        const bool giraba = m_torreta.IsGirando();
        m_torreta.Update();
        if (giraba && !m_torreta.IsGirando()) SonidoTorreta(false);
        PasoDisparo();
        // The count drops before it is tested, so 1 and 0 both end the wait in this tick.
        if (m_bBajada && --m_cuentaBajada <= 0) {
            SetEstado(m_destinoBajada ? ST_MOVIENDOSE : ST_MOVIENDOSE_RAPIDO);
            m_bBajada = 0;
        }
        // A wait of 3 is over after three active ticks, and Apunta accepts a target again if the
        // shot has also finished.
        if (m_recarga > 0) m_recarga--;
    } else {
        m_motor.Update();
        if (!m_pBicho->EstaVivo() || m_logica.IsDestruida()) {
            // Kept from before the update: the sinking has ended when this was true and
            // IsDestruida is false afterwards.
            const bool hundiendose = m_logica.IsDestruida();
            m_logica.Update();
            // The wreck waits until its motor stops moving, then leaves its lists once. It keeps
            // the execution list, without which it would get no more ticks to sink in.
            if (m_bEnListas && !(mt && mt->IsMoviendose())) {
                if (CMundo* m = GetMundo()) m->RemoveBichoListas(m_pBicho, LISTAS_RESTO);
                m_pBicho->SetBandoActual(4);
                m_bEnListas = 0;
            }
            // Tested only in the tick the sinking ends: a wreck whose engine still runs then keeps its place.
            if (hundiendose && !m_logica.IsDestruida() && m_motor.GetEstado() == ST_INACTIVO) {
                m_bHundida = 1;
                m_pBicho->SetAlturaContorno(1.0f);
            }
        }
    }
    if (!m_bHundida && m_bActiva) TickReposo();
    if (m_bHundida) {
        // Lasts for one pass: the boat is highlighted and leaves the execution list, its last one.
        m_bHundida = 0;
        m_pBicho->SetResaltado(true);
        if (CMundo* m = GetMundo()) m->RemoveBichoListas(m_pBicho, CMundo::CAT_EJEC);
        plat::Traza("ComporPatrullera: %s se ha hundido", m_pBicho->GetNombre());
    }
    // Uses the size of the speed, so going astern counts as moving, while a drift of 0.5 or less
    // does not.
    m_datos.moviendose = mt && std::fabs(mt->GetVelocidadActual()) > 0.5f ? 1 : 0;
}

// Writes the record when e is not 0 and reads it when it is 0, with the same calls for both, so a
// field added or moved changes the format in both directions. The same tag opens and closes the
// record, and a 1 at any point means failure.
int32_t ComporPatrullera::SerializePropio(int32_t e, CFlujoGrabacion* f) {
    if (SerializeEtiqueta(e, "PATR", f) != 0) return 1;
    bool hayPeticion = m_peticion != nullptr;
    if (SerializePresencia(e, &hayPeticion, f) != 0) return 1;
    // When reading, the request must exist before its own data can be read into it.
    if (!e && hayPeticion) m_peticion = std::make_unique<CPeticionRuta>();
    if (hayPeticion && m_peticion->Serialize(e, f) != 0) return 1;
    // The turret is a member and not optional: a record that says it has none is rejected.
    bool hayTorreta = true;
    if (SerializePresencia(e, &hayTorreta, f) != 0 || !hayTorreta || m_torreta.Serialize(e, f) != 0) return 1;
    int32_t r = SerializeF32s(e, m_puntoTorreta, 3, f) | SerializeF32s(e, m_objetivo, 3, f) |
                SerializeI32(e, &m_disparo, f) | SerializeF32(e, &m_umbral, f) | SerializeF32s(e, m_velocidades, 3, f) |
                SerializeU32(e, &m_giro, f) | SerializeHueco(e, 1, f) | SerializeI32(e, &m_marcha, f) |
                SerializeF32s(e, m_lugarDisparo, 3, f) | SerializeU32(e, &m_rumboDisparo, f) | Flag(e, &m_bAtras, f) |
                SerializeHueco(e, 1 + 4 + 4 + 4 + 4, f);
    // Checked before use: m_marcha indexes three speeds and m_disparo steers PasoDisparo, so
    // values out of range make the record fail.
    if (r || !SonFinitos(m_puntoTorreta, 3) || !SonFinitos(m_objetivo, 3) || !SonFinitos(m_lugarDisparo, 3) ||
        m_disparo < SIN_DISPARO || m_disparo > DISPARADO || m_marcha < 0 || m_marcha > 2)
        return 1;
    bool hayLogica = m_logica.IsCargado();
    if (SerializePresencia(e, &hayLogica, f) != 0 || (hayLogica && m_logica.Serialize(e, f) != 0)) return 1;
    bool hayPasajeros = m_pasajeros.IsCargado();
    if (SerializePresencia(e, &hayPasajeros, f) != 0) return 1;
    // A record without passenger handling also clears whatever was loaded before, so the boat
    // matches the saved one.
    if (!e && !hayPasajeros) m_pasajeros.Free();
    if (hayPasajeros && (m_pasajeros.Serialize(e, f) != 0 || !m_pasajeros.IsCargado())) return 1;
    r = SerializeF32s(e, m_posUltima, 3, f) | SerializeU32(e, &m_anguloUltimo, f) | SerializeU32(e, &m_torretaUltima, f) |
        SerializeHueco(e, 5, f);
    if (r || m_motor.Serialize(e, f) != 0 || SerializeI32(e, &m_estadoPausa, f) != 0) return 1;
    // The 46-byte block.
    r = SerializeI32(e, &m_cuentaBajada, f) | SerializeI32(e, &m_recarga, f) | SerializeI32(e, &m_ticksBajada, f) |
        Flag(e, &m_bBajada, f) | Flag(e, &m_destinoBajada, f) | SerializeHueco(e, 2, f) |
        SerializeI32(e, &m_ticksNuevoDisparo, f) | Flag(e, &m_bAutocentrado, f) | Flag(e, &m_bTorretaParada, f) |
        SerializeHueco(e, 6, f) | Flag(e, &m_bActiva, f) | SerializeHueco(e, 3, f) | SerializeF32(e, &m_minDist, f) |
        SerializeHueco(e, 4, f) | SerializeI32(e, &m_estadoPausa, f) | Flag(e, &m_bAtrasPausa, f) |
        Flag(e, &m_bRailes, f);
    // m_estadoPausa comes twice in the record, and this tests the value left after the second. It
    // must be a real engine state because order 5 hands it straight to SetEstado.
    if (r || m_recarga < 0 || m_ticksNuevoDisparo < 0 || !std::isfinite(m_minDist) || m_estadoPausa < 0 ||
        m_estadoPausa >= NUM_ESTADOS_MOTOR_VEHICULO ||
        CompruebaRango(m_ticksBajada, 0, INT32_MAX, "slow-down ticks") != 0 ||
        CompruebaCuentaAtras(m_cuentaBajada, m_ticksBajada, "slow-down count") != 0)
        return 1;
    if (m_datos.Serialize(e, f) != 0) return 1;
    r = Flag(e, &m_bRetardo, f) | SerializeI32(e, &m_cuentaRetardo, f) | Flag(e, &m_bResaltado, f) |
        Flag(e, &m_bEstropeada, f) | Flag(e, &m_bEnListas, f) | Flag(e, &m_bHundida, f) |
        SerializeI32(e, &m_numIzq, f) | SerializeI32(e, &m_numDer, f);
    if (r || m_cuentaRetardo < 0 || m_cuentaRetardo > RETARDO_RESALTADO) return 1;
    for (auto [num, pos] : {std::pair{&m_numIzq, &m_posIzq}, std::pair{&m_numDer, &m_posDer}}) {
        if (*num < 0 || *num > MAX_ESTELA) return 1;
        // Presence and count must agree: a count of 2 marked absent, or of 0 marked present, is
        // rejected.
        bool presente = *num > 0;
        if (SerializePresencia(e, &presente, f) != 0 || presente != (*num > 0)) return 1;
        // Sized before the read, since the values go straight into data(): 2 points make room for
        // 6 floats.
        if (!e) pos->assign(size_t(*num) * 3, 0.0f);
        if (presente && SerializeF32s(e, pos->data(), *num * 3, f) != 0) return 1;
    }
    if (SerializeEtiqueta(e, "PATR", f) != 0) return 1;
    // Pointers are not taken from the record, so a boat that already has its object is tied again.
    // The turret's place goes to the logic first because Enlaza copies it from there.
    if (!e && m_pBicho) {
        m_pBicho->SetTipoObjeto(TPB_VEHICULO, &m_datos);
        m_logica.SetPosTorreta(m_puntoTorreta);
        Enlaza();
    }
    return 0;
}
