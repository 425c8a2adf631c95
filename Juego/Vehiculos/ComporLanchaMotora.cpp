// The motor boat's behaviour. Its boarding and leaving run through the vehicle's occupancy, whose seat
// notices (32 and 35) also start the engine when a driver sits down and switch it off when he leaves.
#include "Juego/Vehiculos/ComporLanchaMotora.h"

#include "Juego/Motores/CMotor.h"
#include "Juego/Motores/Vehiculos/MotorLanchaMotora.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/GrabacionPartida.h"
#include "Juego/Objetos/RelacionesBandos.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/Movimiento/GrabacionMovimiento.h"
#include "Juego/Efectos/CSistemaParticulas.h"
#include "Juego/Vehiculos/COcupacionVehiculo.h"
#include "Juego/Vehiculos/ResaltadoReposo.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Etiquetas/GradosDato.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <tuple>

namespace {

constexpr double kPi = 3.14159265358979323846;
// No description has more wake points than this on a side.
constexpr int32_t MAX_ESTELA = 64;

// Relies on the moving states being consecutive and in order of speed, as does ConduceTeclado,
// which adds the gear to ST_MOVIENDOSE.
bool IsEnMarcha(int32_t e) {
    return e >= ST_MOVIENDOSE && e <= ST_MOVIENDOSE_SUPER_RAPIDO;
}

// |a - b| of two binary angles, as a binary angle of at most a half turn.
uint32_t DiferenciaAngulo(uint32_t a, uint32_t b) {
    // The subtraction wraps, so the shorter way round is found across 0: 0x10000000 and 0xF0000000
    // differ by 0x20000000. Negating in 64 bits keeps an exact half turn from overflowing.
    const int32_t d = int32_t(a - b);
    return d < 0 ? uint32_t(-int64_t(d)) : uint32_t(d);
}

// Direction of a vector as a binary angle, a half turn being 2^31. A negative result of atan2
// wraps through int64_t: (0, -1) gives about 0xC0000000.
uint32_t AnguloDe(float dx, float dy) {
    const double r = std::atan2(double(dy), double(dx));
    return uint32_t(int64_t(float(r) * 2147483648.0f * 0.31830987f));
}

// Carries one byte and fails on a value other than 0 or 1. The result is 0 or 1, so
// SerializePropio can join many of these with |.
int32_t Flag(int32_t e, uint8_t* v, CFlujoGrabacion* f) {
    return SerializeU8(e, v, f) != 0 || *v > 1 ? 1 : 0;
}

} // namespace

ComporLanchaMotora::ComporLanchaMotora() = default;

ComporLanchaMotora::~ComporLanchaMotora() {
    LiberaPropio();
}

// Brings the object back to its state before a load. Load runs it first and again when it gives up
// halfway, so a new member that Load fills must be reset here too, or it would outlive a failed
// load.
void ComporLanchaMotora::LiberaPropio() {
    m_estela.reset();
    m_motor.Free();
    // The model's animator must not keep the wheel bones of a logic that goes.
    m_logica.Detach();
    m_logica = CLogicaVehiculo{};
    m_pasajeros.Free();
    m_gestorPasajeros.Load(nullptr);
    m_velocidades[0] = m_velocidades[1] = m_velocidades[2] = 0.0f;
    m_giro = 0;
    m_bTeclado = 0;
    m_marcha = 0;
    m_bAtras = 0;
    m_posUltima[0] = m_posUltima[1] = m_posUltima[2] = 0.0f;
    m_anguloUltimo = 0;
    m_cuentaBajada = m_ticksBajada = 0;
    m_bBajada = m_destinoBajada = 0;
    m_bActiva = m_bHundiendo = 0;
    m_estadoPausa = 0;
    m_bAtrasPausa = m_bRailes = 0;
    m_datos.Clear();
    m_bArrancada = 0;
    m_bRetardo = 0;
    m_cuentaRetardo = 0;
    m_bResaltado = 0;
    m_bEstropeada = 0;
    m_bEstelaAtras = 0;
    m_numIzq = m_numDer = 0;
    m_posIzq.clear();
    m_posDer.clear();
}

// Reads one side's wake points into a flat array of x, y, z: first the n forward points, then the
// n reverse ones. Two points in each list give a count of 4 and 12 floats, with the reverse half
// starting at float 6. A missing coordinate reads as 0.
int32_t ComporLanchaMotora::LoadEstela(CNodoEtiqueta* nodo, const char* avanzar, const char* retroceder,
                                       std::vector<float>* pos, int32_t* num) {
    pos->clear();
    *num = 0;
    CNodoEtiqueta* a = nodo->GetHijo(avanzar);
    CNodoEtiqueta* r = nodo->GetHijo(retroceder);
    if (!a || !r) return 0;
    const int32_t n = a->GetNumItems();
    // A side whose two lists differ has no emitters; the other side keeps its own.
    if (n != r->GetNumItems() || n <= 0 || n > MAX_ESTELA) return 0;
    for (CNodoEtiqueta* lista : {a, r})
        for (int32_t i = 0; i < n; i++) {
            CNodoEtiqueta* item = lista->GetItem(i);
            for (int32_t k = 0; k < 3; k++) {
                CNodoEtiqueta* c = item ? item->GetItem(k) : nullptr;
                pos->push_back(c ? c->ToFloat() : 0.0f);
            }
        }
    *num = 2 * n;
    return 0;
}

int32_t ComporLanchaMotora::Load(CNodoEtiqueta* nodo) {
    Reset();
    LiberaPropio();
    if (CComportamiento::Load(nodo) != 0) {
        Reset();
        return 1;
    }
    if (!nodo) {
        Reset();
        return 1;
    }
    m_datos.tipo = CODIGO_LANCHA_MOTORA;
    // A wait below 0 ends on the first tick as one of 0 does.
    m_ticksBajada = std::max(0, nodo->GetInt("TICKS_PETICION_LARGA_A_CORTA", 0));
    m_bRailes = nodo->GetInt("RAILES", 0) != 0 ? 1 : 0;
    m_bArrancada = nodo->GetBool("COMIENZAARRANCADO", false) ? 1 : 0;
    m_bEstropeada = nodo->GetBool("ESTROPEADO", false) ? 1 : 0;
    LoadEstela(nodo, "POSICIONES_PARTICULAS_L_AVANZAR", "POSICIONES_PARTICULAS_L_RETROCEDER", &m_posIzq,
               &m_numIzq);
    LoadEstela(nodo, "POSICIONES_PARTICULAS_R_AVANZAR", "POSICIONES_PARTICULAS_R_RETROCEDER", &m_posDer,
               &m_numDer);
    CNodoEtiqueta* vel = nodo->GetHijo("VEL");
    CNodoEtiqueta* estados = nodo->GetHijo("GESTOR_ESTADOS");
    // These four nodes must exist for the boat to load at all, yet the contents of GESTOR_ESTADOS
    // and GESTOR_ANIMACIONES may fail to load below with just a trace.
    if (!vel || !estados || !nodo->GetHijo("GESTOR_ANIMACIONES") || !nodo->GetHijo("GESTOR_PASAJEROS")) {
        plat::Traza("ComporLanchaMotora: faltan VEL, GESTOR_ESTADOS, GESTOR_ANIMACIONES o GESTOR_PASAJEROS");
        LiberaPropio();
        Reset();
        return 1;
    }
    m_velocidades[0] = vel->GetFloat("NORMAL", 0.0f);
    m_velocidades[1] = vel->GetFloat("RAPIDA", 0.0f);
    m_velocidades[2] = vel->GetFloat("SUPER_RAPIDA", 0.0f);
    // Degrees to a binary angle: 90 becomes 0x40000000. A figure that IsGradosDato turns down
    // counts as no turn, which keeps it out of the integer conversion.
    const double giro = double(vel->GetFloat("GIRO", 0.0f)) * 4294967296.0 / 360.0;
    m_giro = IsGradosDato(double(vel->GetFloat("GIRO", 0.0f))) ? uint32_t(int64_t(giro)) : 0;
    // A sound model the world cannot play (a sound missing from its table, or no sound at all) leaves
    // the engine silent: the boat still runs, as a mission must not be lost to a missing sound.
    if (m_motor.Load(estados) != 0)
        plat::Traza("ComporLanchaMotora: GESTOR_ESTADOS no se lee, el motor ira sin sonido");
    if (m_logica.Load(nodo->GetHijo("GESTOR_ANIMACIONES")) != 0)
        plat::Traza("ComporLanchaMotora: GESTOR_ANIMACIONES no se lee, el modelo no seguira la conduccion");
    CNodoEtiqueta* pasajeros = nodo->GetHijo("GESTOR_PASAJEROS");
    m_pasajeros.Load(pasajeros);
    // The fuller passenger handling is loaded when the node has a TIPO, and here a failure does
    // fail the load. Its IsCargado later decides which of the two handlers gets the boarding and
    // leaving messages.
    if (pasajeros->GetHijo("TIPO") && m_gestorPasajeros.Load(pasajeros) != 0) {
        LiberaPropio();
        Reset();
        return 1;
    }
    // The soldiers it carries answer to its enemy driver.
    m_datos.tropas = nodo->GetBool("TROPAS", false) ? 1 : 0;
    // Set last, so a load that failed leaves a boat that ignores its orders.
    m_bActiva = 1;
    return 0;
}

// Hands the entity to each part that needs it. The entity receives the address of m_datos, a
// member of this object, which ClearBicho takes back.
int32_t ComporLanchaMotora::SetBicho(CBicho* bicho) {
    if (!bicho || CComportamiento::SetBicho(bicho) != 0) return 1;
    bicho->SetTipoObjeto(TPB_VEHICULO, &m_datos);
    m_datos.pDueno = bicho;
    m_datos.pPasajeros = bicho->GetOcupacionVehiculo();
    m_motor.SetBicho(bicho);
    m_pasajeros.SetVehiculo(bicho);
    EnlazaPasajeros();
    return 0;
}

// Called when the entity is set, when it enters the world and after a saved game is read, so the
// handling is bound again at each of these points. A failure is traced and the boat carries on.
void ComporLanchaMotora::EnlazaPasajeros() {
    if (!m_gestorPasajeros.IsCargado() || !m_pBicho) return;
    if (m_gestorPasajeros.Bind(m_pBicho, &m_logica, nullptr, &m_motor) != 0)
        plat::Traza("ComporLanchaMotora: %s no tiene asientos para sus pasajeros", m_pBicho->GetNombre());
}

// The parts let go of the entity before the base class does, while m_pBicho can still be used to
// withdraw the pointer to m_datos.
void ComporLanchaMotora::ClearBicho() {
    if (m_pBicho) m_pBicho->SetTipoObjeto(0, nullptr);
    m_datos.pDueno = nullptr;
    m_datos.pPasajeros = nullptr;
    m_motor.SetBicho(nullptr);
    m_logica.Detach();
    m_pasajeros.SetVehiculo(nullptr);
    m_gestorPasajeros.Reset();
    CComportamiento::ClearBicho();
}

void ComporLanchaMotora::OnInsertaEnMundo() {
    if (!m_pBicho) return;
    if (m_bArrancada) SetEstado(ST_ARRANCANDO);
    // Starting from the present position and angle lets the first TickReposo compare against real
    // values and not against zeros.
    std::memcpy(m_posUltima, m_pBicho->GetPosicion(), sizeof(m_posUltima));
    m_anguloUltimo = m_pBicho->GetAngulo();
    m_datos.pPasajeros = m_pBicho->GetOcupacionVehiculo();
    EnganchaLogica();
    EnlazaPasajeros();
}

// The model's animator comes with the entity's insertion or its load: the logic binds to it then.
void ComporLanchaMotora::EnganchaLogica() {
    // Safe to call again: a logic already attached is left alone. For that reason SerializePropio
    // detaches first when it needs a new binding.
    if (!m_logica.IsCargado() || m_logica.IsAdjunto() || !m_pBicho) return;
    if (m_logica.Attach(m_pBicho, &m_motor) != 0)
        plat::Traza("ComporLanchaMotora: %s no engancha su logica de vehiculo", m_pBicho->GetNombre());
}

CMotor* ComporLanchaMotora::Motor() const {
    return m_pBicho ? m_pBicho->GetMotor() : nullptr;
}

// Asking for the state the engine is already in does nothing, so held keys can repeat the request
// without a trace or a restart each time.
void ComporLanchaMotora::SetEstado(int32_t estado) {
    if (m_motor.GetEstado() == estado) return;
    if (m_pBicho)
        plat::Traza("ComporLanchaMotora: %s motor %d -> %d", m_pBicho->GetNombre(), m_motor.GetEstado(),
                    estado);
    m_motor.SetEstado(estado);
}

// Both handlers are asked, as whichever is not in use has nobody on the way. While this is true,
// ConduceAPunto and ConduceTeclado refuse to move the boat.
bool ComporLanchaMotora::IsPasajerosEnMovimiento() const {
    return !m_pasajeros.IsQuieto() || !m_gestorPasajeros.IsVacio();
}

void ComporLanchaMotora::RecibeMensaje(int32_t codigo, void* datos) {
    if (!m_pBicho) return;
    // Leaving a seat is heard even by a sunk boat: its riders must still get out.
    if (codigo == MSG_VEHICULO_DESMONTA) {
        const auto* m = static_cast<const MensajeDesmontaVehiculo*>(datos);
        COcupacionVehiculo* o = m_pBicho->GetOcupacionVehiculo();
        const CAsientoVehiculo* a = m && o ? o->GetInfo().GetAsiento(m->asiento) : nullptr;
        // A driver's exit starts the shutdown unless the engine is already off. Once the boat is
        // sinking m_bActiva is 0, and the engine is left as TestHundimiento set it.
        if (a && a->conductor && m_bActiva && m_motor.GetEstado() != ST_INACTIVO) SetEstado(ST_APAGANDO);
        if (m && m_gestorPasajeros.IsCargado())
            m_gestorPasajeros.OnOcupanteSale(m);
        else if (m)
            m_pasajeros.SacaPasajero(m->unidad, m->asiento);
        return;
    }
    // From here on a boat that has sunk or was not loaded hears nothing. A broken-down one still
    // handles hits, seats, collisions and its repair, but drops the orders to drive.
    if (!m_bActiva) return;
    switch (codigo) {
    case 5:
        TestHundimiento();
        return;
    case MSG_CONDUCE_A_PUNTO:
        if (!m_bEstropeada && datos) ConduceAPunto(*static_cast<const MensajeConduceAPunto*>(datos));
        return;
    case MSG_DEJA_DE_CONDUCIR:
        if (!m_bEstropeada) DejaDeConducir();
        return;
    case MSG_EMPIEZA_TECLADO:
        m_bTeclado = 1;
        // Direct control gets the turn rate and all three speeds at once; later key messages pass
        // on just the control bits, among them the gear.
        if (CMotor* mt = Motor())
            mt->StartControlDirecto(intptr_t(m_giro), ArgReal(m_velocidades[0]), ArgReal(m_velocidades[1]),
                                    ArgReal(m_velocidades[2]), 0);
        return;
    case MSG_CONDUCE_TECLADO:
        if (!m_bEstropeada && datos) ConduceTeclado(static_cast<const uint8_t*>(datos));
        return;
    case MSG_TERMINA_TECLADO:
        m_bTeclado = 0;
        if (CMotor* mt = Motor()) mt->StopControlDirecto();
        return;
    case MSG_ORDEN_RUTA:
        if (!m_bEstropeada && datos) OrdenRuta(*static_cast<const int32_t*>(datos));
        return;
    case MSG_CONDUCTOR_SENTADO:
        ArrancaConductor(static_cast<CBicho*>(datos));
        return;
    case MSG_ASIENTO_LIBERADO:
        if (m_motor.GetEstado() != ST_INACTIVO) SetEstado(ST_APAGANDO);
        return;
    case MSG_REPARA:
        m_bEstropeada = 0;
        return;
    case MSG_VEHICULO_MONTA: {
        const auto* m = static_cast<const MensajeMontaVehiculo*>(datos);
        const COcupanteVehiculo* o = m ? m->ocupante : nullptr;
        if (m && m_gestorPasajeros.IsCargado()) {
            // The handling tells the driver's arrival to the model and to the vehicle itself.
            m_gestorPasajeros.OnOcupanteEntra(m);
            return;
        }
        m_pasajeros.ColocaPasajero(o);
        // This handler does not tell the model about the driver, so it is done here, and the
        // engine is then started for him. A passenger in another seat does neither.
        if (o && o->pAsiento) m_logica.SetConductor(o->pAsiento->conductor != 0, false);
        if (o && o->pAsiento && o->pAsiento->conductor) ArrancaConductor(o->unidad.Get());
        return;
    }
    case MSG_COLISION:
        ChoqueBoya(static_cast<CBicho*>(datos));
        return;
    default:
        return;
    }
}

// Starts the engine from ST_INACTIVO alone, so a second notice about the same driver changes
// nothing. A unit whose side the vehicle does not admit leaves it off.
void ComporLanchaMotora::ArrancaConductor(CBicho* unidad) {
    COcupacionVehiculo* o = m_pBicho->GetOcupacionVehiculo();
    if (!unidad || m_pBicho->m_bFantasma) return; // a ghost boat does not start
    if (o && !o->GetInfo().PermiteBando(unidad->GetBando())) return;
    if (m_motor.GetEstado() == ST_INACTIVO) SetEstado(ST_ARRANCANDO);
}

// Refused while people are getting in or out, or while the engine is shutting down, since
// SetEstado would otherwise cut the shutdown short.
void ComporLanchaMotora::ConduceAPunto(const MensajeConduceAPunto& m) {
    if (IsPasajerosEnMovimiento() || m_motor.GetEstado() == ST_APAGANDO) return;
    CMotor* mt = Motor();
    if (!mt) return;
    // A gear outside 0 to 2 becomes 0, which keeps the index into m_velocidades valid. Gears 1 and
    // 2 share the engine state and the running order here and differ in the speed passed on.
    m_marcha = m.marcha < 0 || m.marcha > 2 ? 0 : m.marcha;
    const float v = m_velocidades[m_marcha];
    SetEstado(m_marcha == 0 ? ST_MOVIENDOSE : ST_MOVIENDOSE_RAPIDO);
    plat::Traza("ComporLanchaMotora: %s va a (%.0f, %.0f) en marcha %d", m_pBicho->GetNombre(), m.punto[0],
                m.punto[1], m_marcha);
    mt->GoToPuntoVelocidad(reinterpret_cast<intptr_t>(m.punto), ArgReal(v), m_marcha ? ORDEN_RUTA_CORRER : 0);
}

void ComporLanchaMotora::DejaDeConducir() {
    if (CMotor* mt = Motor()) mt->Stop();
    // The movement is stopped in any case, but the engine falls to idling just from a moving state
    // and with a driver aboard. A shutdown or a start in progress is thus not disturbed.
    if (!IsEnMarcha(m_motor.GetEstado())) return;
    m_marcha = 0;
    COcupacionVehiculo* o = m_pBicho->GetOcupacionVehiculo();
    if (o && o->HasConductor()) SetEstado(ST_RALENTI);
    m_bAtras = 0;
}

void ComporLanchaMotora::ConduceTeclado(const uint8_t* t) {
    // Packs the key bytes into control bits: t[2] is reverse (1), t[3] forward (2), and t[0] and
    // t[1] give 4 and 8. Forward with t[5] held ends as 2 | 0x40 = 0x42. With none of the four
    // held, nothing is sent and the gear stays as it was.
    int32_t palabra = (t[0] ? 4 : 0) | (t[1] ? 8 : 0) | (t[2] ? 1 : 0) | (t[3] ? 2 : 0);
    if (!palabra) return;
    if (IsPasajerosEnMovimiento() || m_motor.GetEstado() == ST_APAGANDO) return;
    const int32_t marcha = t[5] ? 1 : t[6] ? 2 : 0;
    const bool atras = t[2] != 0, adelante = t[3] != 0;
    // Forward and reverse held together cancel out: the engine state stays as it is, though the
    // bits still reach the movement engine.
    if (atras != adelante) {
        const int32_t e = m_motor.GetEstado();
        // The direction is taken from the keys just when setting off. Under way TickConducida
        // reads it from the sign of the speed, so pressing reverse does not flip it before the
        // boat really goes backwards.
        if (!IsEnMarcha(e)) m_bAtras = atras ? 1 : 0;
        // Releasing a fast gear does not drop the engine state at once: a countdown of
        // m_ticksBajada runs in Tick, and the keys leave the state alone until it ends. From the
        // top state with no gear held and a wait of 30, the state falls to fast after 30 ticks,
        // and if the keys stay held a second countdown brings it to normal.
        if (!m_bBajada) {
            if (marcha != 1 && e == ST_MOVIENDOSE_RAPIDO) {
                m_bBajada = 1, m_cuentaBajada = m_ticksBajada, m_destinoBajada = 1;
            } else if (marcha != 2 && e == ST_MOVIENDOSE_SUPER_RAPIDO) {
                m_bBajada = 1, m_cuentaBajada = m_ticksBajada, m_destinoBajada = 0;
            } else {
                SetEstado(ST_MOVIENDOSE + marcha);
            }
        }
    }
    m_marcha = marcha;
    palabra |= marcha == 1 ? 0x40 : marcha == 2 ? 0x80 : 0;
    if (CMotor* mt = Motor()) mt->SetControles(palabra);
}

// Engine changes asked for by the route being followed. Order 4 idles the engine and remembers its
// state and direction, and order 5 brings both back.
void ComporLanchaMotora::OrdenRuta(int32_t orden) {
    CMotor* mt = Motor();
    switch (orden) {
    case 0:
        SetEstado(ST_MOVIENDOSE);
        return;
    case 1:
        SetEstado(ST_MOVIENDOSE_RAPIDO);
        return;
    case 3:
        SetEstado(ST_RALENTI);
        return;
    case 4:
        m_estadoPausa = m_motor.GetEstado();
        m_bAtrasPausa = mt && mt->GetVelocidad() < 0.0f ? 1 : 0;
        SetEstado(ST_RALENTI);
        return;
    case 5:
        SetEstado(m_estadoPausa);
        m_bAtras = m_bAtrasPausa;
        return;
    default:
        return;
    }
}

void ComporLanchaMotora::ChoqueBoya(CBicho* boya) {
    auto* mt = dynamic_cast<MotorLanchaMotora*>(Motor());
    if (!boya || !mt || boya->GetTipoObjeto() != TPB_BOYA) return;
    // The first knock depends on how squarely the buoy is met. Heading straight at it, the angle
    // is a half turn and the factor becomes 0.55; sliding past side on, the cosine is near 0 and
    // so is the factor.
    if (mt->m_factor >= 1.0f) {
        const float* b = boya->GetPosicion();
        const float* p = m_pBicho->GetPosicion();
        const uint32_t theta = DiferenciaAngulo(m_pBicho->GetAngulo(), AnguloDe(p[0] - b[0], p[1] - b[1]));
        mt->m_factor = float(std::fabs(0.55 * std::cos(double(theta) * kPi / 2147483648.0)));
    } else {
        // Further knocks while the factor is below 1 shrink it by 0.87 within 0.32 and 1: 0.55
        // goes to about 0.48, while 0.35 would give 0.30 and is held at 0.32. A factor near 0 from
        // a side knock rises to 0.32.
        mt->m_factor = std::fmin(1.0f, std::fmax(0.32f, mt->m_factor * 0.87f));
    }
}

void ComporLanchaMotora::TestHundimiento() {
    COcupacionVehiculo* o = m_pBicho->GetOcupacionVehiculo();
    // A boat whose side passes IsBandoConFlagJuego does not go down while anyone is aboard, nor
    // when it has no occupancy to ask.
    if (IsBandoConFlagJuego(m_pBicho) && (!o || o->GetNumOcupantes() > 0)) return;
    if (!m_bActiva || (m_pBicho->EstaVivo() && m_pBicho->GetVida() > 0)) return;
    plat::Traza("ComporLanchaMotora: %s se hunde", m_pBicho->GetNombre());
    // Cleared before the occupancy is marked destroyed, so that a driver leaving because of it no
    // longer starts a shutdown. It also keeps a further hit from sinking the boat twice.
    m_bActiva = 0;
    m_bHundiendo = 1;
    if (o) o->SetDestruido();
    if (CMotor* mt = Motor()) mt->Detener();
    m_logica.StartDestruccion();
    m_pBicho->m_colorLibreta = 0;
    SetEstado(ST_INACTIVO);
    if (CMundo* m = GetMundo()) m->RemoveBichoListas(m_pBicho, CMundo::CAT_SELE | CMundo::CAT_VISI);
    m_pBicho->SetBandoActual(4);
}

// Follows what the movement engine really does: while it moves, the direction comes from the
// speed's sign, and when it has stopped under a driver the engine goes to idling. A boat with
// m_bRailes set skips both.
void ComporLanchaMotora::TickConducida() {
    CMotor* mt = Motor();
    const bool conducida = mt && mt->IsMoviendose();
    COcupacionVehiculo* o = m_pBicho->GetOcupacionVehiculo();
    const bool conductor = o && o->HasConductor();
    const int32_t e = m_motor.GetEstado();
    if (conducida) {
        if (!m_bRailes) {
            const bool atras = mt->GetVelocidad() < 0.0f;
            if (IsEnMarcha(e) || conductor) m_bAtras = atras ? 1 : 0;
        }
    } else if (!m_bRailes && IsEnMarcha(e) && conductor) {
        SetEstado(ST_RALENTI);
        // Drops a pending slow-down, which would otherwise put the engine back into a moving state
        // when its count ran out. Tick calls this method before it lowers that count.
        m_bBajada = 0;
        m_bAtras = 0;
    }
}

void ComporLanchaMotora::TickReposo() {
    CMotor* mt = Motor();
    const float* p = m_pBicho->GetPosicion();
    const uint32_t a = m_pBicho->GetAngulo();
    const int32_t e = m_motor.GetEstado();
    // The wake is drawn only and not saved: it holds no saved flag back, or a loaded game would light
    // up sooner than the one it was saved from.
    const bool quieta = std::memcmp(p, m_posUltima, sizeof(m_posUltima)) == 0 && a == m_anguloUltimo &&
                        !IsPasajerosEnMovimiento() && (e == ST_INACTIVO || e == ST_RALENTI) &&
                        (!m_logica.IsAdjunto() || m_logica.IsReposo());
    const bool resaltado = PasoResaltadoReposo(quieta, &m_bRetardo, &m_cuentaRetardo, &m_bResaltado);
    m_pBicho->SetResaltado(resaltado);
    std::memcpy(m_posUltima, p, sizeof(m_posUltima));
    m_anguloUltimo = a;
    m_datos.moviendose = mt && std::fabs(mt->GetVelocidadActual()) > 0.5f ? 1 : 0;
}

// The wake's emitters: the forward or reverse half of each side's points.
void ComporLanchaMotora::StartEstela() {
    // A wake that is still there resumes with the emitters it has. When Init fails nothing is
    // kept, and the next tick that calls for a wake tries again.
    if (m_estela) {
        m_estela->StartEmision();
        return;
    }
    const int32_t izq = m_numIzq / 2, der = m_numDer / 2;
    if (izq + der == 0) return;
    auto sistema = std::make_unique<CSistemaParticulas>();
    const float* p = m_pBicho->GetPosicion();
    // Wide enough for the wake's outline, 200 behind and 90 ahead of the hull, 100 to each side.
    if (sistema->Init(m_pBicho->GetEscenario(), p, int32_t(m_pBicho->GetAngulo()), uint32_t(izq + der), 224.0f,
                      1.0f, 0, m_pBicho->GetNombre()) != 0)
        return;
    const double h = double(m_pBicho->GetAngulo()) * kPi / 2147483648.0;
    const float c = float(std::cos(h)), sn = float(std::sin(h));
    const int32_t mitad = m_bEstelaAtras ? 1 : 0;
    uint32_t i = 0;
    // The emitter number runs on from one side to the other: with 2 left and 3 right points, the
    // left ones are 0 and 1 and the right ones 2 to 4. TickEstela walks them in the same order and
    // depends on it.
    for (auto [lista, n] : {std::pair{&m_posIzq, izq}, std::pair{&m_posDer, der}})
        for (int32_t k = 0; k < n; k++, i++) {
            // Picks the forward or reverse half: with n = 2, in reverse and k = 1, it is point 3,
            // whose x is float 9.
            const float* q = &(*lista)[size_t(mitad * n + k) * 3];
            const float pos[3] = {p[0] + q[0] * c - q[1] * sn, p[1] + q[0] * sn + q[1] * c, p[2] + q[2]};
            // No direction yet: TickEstela sets it later in the same tick.
            const float dir[3] = {};
            sistema->SetEmisor(i, PART_CHAPOTEO_ESTELA_EMBARCACION, pos, dir, 0, -1, 0);
        }
    m_estela = std::move(sistema);
    m_escenarioEstela = m_pBicho->GetEscenario();
    plat::Traza("ComporLanchaMotora: %s deja estela%s", m_pBicho->GetNombre(), mitad ? " (marcha atras)" : "");
}

void ComporLanchaMotora::TickEstela() {
    // The particle system belongs to the scenario it was made in, so a boat that has changed
    // scenario drops it and starts another.
    if (m_estela && m_escenarioEstela != m_pBicho->GetEscenario()) m_estela.reset();
    CMotor* mt = Motor();
    const float* v = mt ? mt->GetVectorVelocidad() : nullptr;
    uint32_t giro = 0;
    if (mt) mt->GetVelocidadAngular(&giro);
    const float vx = v ? v[0] : 0.0f, vy = v ? v[1] : 0.0f;
    const float v2 = vx * vx + vy * vy;
    // Read as signed, so a slight turn the other way, such as 0xFFFFFFFF, counts as almost 0
    // degrees and not as almost 360.
    const double grados = std::fabs(double(int32_t(giro)) * 360.0 / 4294967296.0);
    const uint32_t h = m_pBicho->GetAngulo();
    // Wake is made above a speed of 1.2 (1.44 is its square) or a turn of more than 2 degrees.
    if (v2 > 1.44f || grados > 2.0) {
        m_bEstelaAtras = 0;
        // The reverse points are used when the boat travels more than 60 degrees away from its
        // heading, a sixth of a full turn. Below the speed limit the direction of travel means
        // little, so a boat turning on the spot uses the forward ones.
        if (v2 > 1.44f && DiferenciaAngulo(h, AnguloDe(vx, vy)) > 0x2AAAAAAAu) m_bEstelaAtras = 1;
        StartEstela();
    } else if (m_estela) {
        m_estela->StopEmision();
    }
    if (!m_estela) return;
    const float* p = m_pBicho->GetPosicion();
    for (int i = 0; i < 3; i++)
        m_estela->pos[i] = p[i];
    const double r = double(h) * kPi / 2147483648.0;
    const float c = float(std::cos(r)), sn = float(std::sin(r));
    // The sideways push grows with speed up to a cap: 5 gives 1.0, and from 7.5 on it stays at
    // 1.5.
    const float w = std::fmin(1.5f, 0.2f * std::fabs(mt ? mt->GetVelocidadActual() : 0.0f));
    m_estela->angulo = int32_t(m_bEstelaAtras ? h + 0x80000000u : h);
    const int32_t izq = m_numIzq / 2, der = m_numDer / 2, mitad = m_bEstelaAtras ? 1 : 0;
    uint32_t i = 0;
    // The last value is the side's sign. The direction is the heading turned a quarter, (-sin,
    // cos), for the left list and its opposite for the right, so the wake spreads away from the
    // hull.
    for (auto [lista, n, lado] : {std::tuple{&m_posIzq, izq, 1.0f}, std::tuple{&m_posDer, der, -1.0f}})
        for (int32_t k = 0; k < n && i < m_estela->GetNumEmisores(); k++, i++) {
            const float* q = &(*lista)[size_t(mitad * n + k) * 3];
            const float pos[3] = {p[0] + q[0] * c - q[1] * sn, p[1] + q[0] * sn + q[1] * c, p[2] + q[2]};
            const float dir[3] = {-sn * w * lado, c * w * lado, 0.0f};
            m_estela->SetPosicionEmisor(i, pos);
            m_estela->SetDireccionEmisor(i, dir);
        }
    m_estela->Update();
    // A stopped wake is still updated until its particles have died out, and is then released; the
    // next StartEstela builds a new one.
    if (m_estela->IsTerminado()) m_estela.reset();
}

// A boat rocks while it lies still and settles once it leans under way. The rocking is saved with the
// game, so it does not follow any one player's detail setting.
void ComporLanchaMotora::Mamboleo() {
    if (!m_logica.IsAdjunto() || !m_logica.GetDatos().IsBarca()) return;
    const int32_t estado = m_logica.GetEstadoMamboleo();
    CMotor* mt = Motor();
    if (m_logica.IsSuavizando()) {
        // While the logic is smoothing its lean the rocking is stopped, and it starts again once
        // that is over and the boat is not moving.
        if (estado == CLogicaVehiculo::MAMBOLEO_MECIENDO) m_logica.StopMamboleo();
    } else if (estado != CLogicaVehiculo::MAMBOLEO_MECIENDO && mt && !mt->IsMoviendose()) {
        m_logica.StartMamboleo();
    }
}

void ComporLanchaMotora::Tick() {
    if (!m_pBicho) return;
    // The passengers are updated whether or not the boat is active, so riders of a sunk one can
    // finish getting out.
    m_pasajeros.Update();
    if (m_gestorPasajeros.IsCargado()) m_gestorPasajeros.Update();
    if (m_bActiva) {
        TickConducida();
        m_motor.Update();
        // The count is lowered before the test, so a wait of 0 or 1 ends on the first tick that
        // reaches this line.
        if (m_bBajada && --m_cuentaBajada <= 0) {
            SetEstado(m_destinoBajada ? ST_MOVIENDOSE : ST_MOVIENDOSE_RAPIDO);
            m_bBajada = 0;
        }
    }
    if (m_bActiva || m_bHundiendo) TickEstela();
    // The model's logic goes on after the sinking for as long as its destruction plays, though the
    // engine is no longer updated.
    if (m_bActiva || m_logica.IsExplotando()) {
        m_logica.SetIndiceVelocidad(m_marcha);
        Mamboleo();
        m_logica.Update();
    }
    if (!m_bActiva && m_bHundiendo) {
        // Without a sinking animation the boat is gone at once.
        if (CMundo* m = GetMundo()) m->RemoveBichoListas(m_pBicho, CMundo::CAT_SELE | CMundo::CAT_VISI);
        m_bHundiendo = 0;
    }
    // Comes last, so the highlight and the moving flag are judged on what this tick did to the
    // passengers, the engine and the model.
    TickReposo();
}

// Writes when e is not 0 and reads when it is 0, along the same path, so the order of the calls is
// the save's layout. The same mark stands at both ends, which shows up a part that read too much
// or too little.
int32_t ComporLanchaMotora::SerializePropio(int32_t e, CFlujoGrabacion* f) {
    if (SerializeEtiqueta(e, "LANC", f) != 0) return 1;
    int32_t r = SerializeF32s(e, m_velocidades, 3, f) | SerializeU32(e, &m_giro, f) |
                Flag(e, &m_bTeclado, f) | SerializeI32(e, &m_marcha, f) | Flag(e, &m_bAtras, f);
    if (r || m_marcha < 0 || m_marcha > 2) return 1;
    int32_t hayLogica = m_logica.IsCargado() ? 1 : 0;
    if (SerializeI32(e, &hayLogica, f) != 0 || hayLogica < 0 || hayLogica > 1) return 1;
    // A save without this part clears whatever the loaded data had put there, so the object
    // matches the save.
    if (!e && !hayLogica) m_logica = CLogicaVehiculo{};
    if (hayLogica && (m_logica.Serialize(e, f) != 0 || !m_logica.IsCargado())) return 1;
    r = SerializeF32s(e, m_posUltima, 3, f) | SerializeU32(e, &m_anguloUltimo, f);
    bool hayPasajeros = m_pasajeros.IsCargado();
    if (r || SerializePresencia(e, &hayPasajeros, f) != 0) return 1;
    if (!e && !hayPasajeros) m_pasajeros.Free();
    if (hayPasajeros && (m_pasajeros.Serialize(e, f) != 0 || !m_pasajeros.IsCargado())) return 1;
    bool hayGestor = m_gestorPasajeros.IsCargado();
    if (SerializePresencia(e, &hayGestor, f) != 0) return 1;
    if (hayGestor) {
        int32_t tipo = m_gestorPasajeros.GetTipo();
        // The type goes ahead of the body, and on reading it is set before Serialize runs on the
        // handling.
        if (SerializeI32(e, &tipo, f) != 0 || (!e && !m_gestorPasajeros.SetTipo(tipo)) ||
            m_gestorPasajeros.Serialize(e, f) != 0 || !m_gestorPasajeros.IsCargado())
            return 1;
    }
    if (m_motor.Serialize(e, f) != 0) return 1;
    r = SerializeI32(e, &m_cuentaBajada, f) | SerializeI32(e, &m_ticksBajada, f) | Flag(e, &m_bBajada, f) |
        Flag(e, &m_destinoBajada, f) | Flag(e, &m_bActiva, f) | Flag(e, &m_bHundiendo, f) |
        SerializeI32(e, &m_estadoPausa, f) | Flag(e, &m_bAtrasPausa, f) | Flag(e, &m_bRailes, f);
    // The paused state is checked because route order 5 hands it straight to the engine.
    if (r || m_estadoPausa < 0 || m_estadoPausa >= NUM_ESTADOS_MOTOR_VEHICULO ||
        CompruebaRango(m_ticksBajada, 0, INT32_MAX, "slow-down ticks") != 0 ||
        CompruebaCuentaAtras(m_cuentaBajada, m_ticksBajada, "slow-down count") != 0)
        return 1;
    if (m_datos.Serialize(e, f) != 0) return 1;
    r = Flag(e, &m_bRetardo, f) | SerializeI32(e, &m_cuentaRetardo, f) | Flag(e, &m_bResaltado, f) |
        Flag(e, &m_bEstropeada, f) | SerializeHueco(e, 4, f) | Flag(e, &m_bEstelaAtras, f) |
        SerializeHueco(e, 3, f) | SerializeI32(e, &m_numIzq, f) | SerializeI32(e, &m_numDer, f);
    if (r || m_cuentaRetardo < 0 || m_cuentaRetardo > RETARDO_RESALTADO) return 1;
    for (auto [num, pos] : {std::pair{&m_numIzq, &m_posIzq}, std::pair{&m_numDer, &m_posDer}}) {
        // The count covers both halves, so it must be even and at most 128. It is tested before it
        // sizes the array and bounds the read.
        if (*num < 0 || *num > 2 * MAX_ESTELA || (*num & 1)) return 1;
        bool presente = *num > 0;
        if (SerializePresencia(e, &presente, f) != 0 || presente != (*num > 0)) return 1;
        if (!e) pos->assign(size_t(*num) * 3, 0.0f);
        if (presente && SerializeF32s(e, pos->data(), *num * 3, f) != 0) return 1;
    }
    if (SerializeEtiqueta(e, "LANC", f) != 0) return 1;
    // The links to the entity are not in the save and are made again from m_pBicho. Detaching
    // first lets EnganchaLogica bind the logic just read, as it would skip one that counts as
    // attached.
    if (!e && m_pBicho) {
        m_motor.SetBicho(m_pBicho);
        m_datos.pDueno = m_pBicho;
        m_datos.pPasajeros = m_pBicho->GetOcupacionVehiculo();
        m_logica.Detach();
        EnganchaLogica();
        EnlazaPasajeros();
    }
    return 0;
}
