// The patrol boat's driver: his states, his look-out, his shots and his saved form.
#include "Juego/Vehiculos/Tripulacion/ComporConductorPatrullera.h"

#include "Juego/Comportamientos/AS_Sentidos/Vista.h"
#include "Juego/Intendencia/CSeccionesScript.h"
#include "Juego/Intendencia/UtilesGuion.h"
#include "Juego/Motores/CMotor.h"
#include "Juego/Movimiento/GrabacionMovimiento.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Mundo/ParametrosMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/GrabacionPartida.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Juego/Objetos/RelacionesBandos.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/UtilesCompor/Unidad/PosicionUnidad.h"
#include "Juego/Vehiculos/CDatosVehiculo.h"
#include "Juego/Vehiculos/COcupacionAsiento.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Geometria/Finitos.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cmath>
#include <cstring>

namespace {

constexpr int32_t MSG_DISPARA = 11, MSG_ORDEN_RUTA = 19;
constexpr int32_t ORDEN_VA = 0, ORDEN_PARA = 3, ORDEN_PAUSA = 4;
constexpr float VELOCIDAD_DEFECTO = 2.5f;
// Degrees: the sweep's turning limit to each side, and the step the gaze moves on each tick.
constexpr float BARRIDO_MAX = 60.0f, PASO_BARRIDO = 5.0f;
constexpr int32_t TRAZA_ALEMAN = 3;
constexpr uint32_t FLAGS_VISTA = 0x8802;
// Sets the 42 lowest bits, 0 to 41, and leaves the upper 22 clear.
constexpr uint64_t MASCARA_VISTA = (uint64_t(1) << 42) - 1;
// Serialize refuses a record holding any bit outside this set, so a new flag has to be added here
// too, or a driver who has it raised can be neither saved nor loaded.
constexpr int32_t FLAGS_CONOCIDOS = ComporConductorPatrullera::FL_ARRANCA | ComporConductorPatrullera::FL_DESTINO |
                                    ComporConductorPatrullera::FL_ENEMIGO |
                                    ComporConductorPatrullera::FL_PATRULLA_EMPEZADA |
                                    ComporConductorPatrullera::FL_VIAJE;

// The index is static and passed by address, so it keeps its value from one call to the next. The
// parameter counts only if the lookup returns 0 and the value is finite and above zero; otherwise
// the speed is 2.5.
float VelocidadRailes() {
    static int32_t indice = -2;
    float v = VELOCIDAD_DEFECTO;
    return GetParametroGlobalFloat("VELOCIDAD_PATRULLERA_RAILES", &indice, &v) == 0 && std::isfinite(v) && v > 0.0f
               ? v
               : VELOCIDAD_DEFECTO;
}

// Accepts null, so the result of a reference's Get can be passed straight in; an emptied target
// simply counts as not alive.
bool Vivo(const CBicho* b) {
    return b && b->EstaVivo() && b->GetVida() > 0;
}

// The type is checked before the cast, since the type data of another kind of object would be read
// as the wrong structure. Null means there is no boat, it is not a vehicle, or it carries no data.
const CDatosVehiculo* Datos(const CBicho* v) {
    return v && v->GetTipoObjeto() == TPB_VEHICULO ? static_cast<const CDatosVehiculo*>(v->GetDatosTipo()) : nullptr;
}

// Turns degrees into a 32-bit angle where a full circle is 2^32: 90 gives 1073741824, and -60
// gives -715827882, which wraps to 3579139414. The step through int64_t is needed because
// converting a negative or too large double straight to uint32_t is undefined; from int64_t it
// wraps, so 360 becomes 0.
uint32_t Binario(float grados) {
    return uint32_t(int64_t(double(grados) * 2147483648.0 / 180.0));
}

// Stores a presence mark and then the part itself. When reading (e is 0), a marked part is created
// first if the pointer is empty; an unmarked one succeeds and leaves the pointer as it was.
template <class T> int32_t Parte(int32_t e, std::unique_ptr<T>& p, CFlujoGrabacion* f) {
    bool hay = p != nullptr;
    if (SerializePresencia(e, &hay, f) != 0) return 1;
    if (!hay) return 0;
    if (!e && !p) p = std::make_unique<T>();
    return p->Serialize(e, f);
}

} // namespace

// Home is wiped here as well, and Load passes through here by way of Reset. The home that SetBicho
// records therefore survives only if SetBicho runs after Load.
void ComporConductorPatrullera::Libera() {
    if (m_peticion) m_peticion->Free();
    m_peticion.reset();
    m_artillero.reset();
    m_patrulla.reset();
    m_estado = ESPERANDO;
    m_flags = 0;
    m_evento = 0;
    m_cuentaDisparo = 0;
    m_velocidad = VELOCIDAD_DEFECTO;
    m_sentido = 0;
    m_vuelta = m_vigia = 0.0f;
    m_patrullera.Set(nullptr);
    m_objetivo.Set(nullptr);
    std::memset(m_casa, 0, sizeof(m_casa));
    std::memset(m_destino, 0, sizeof(m_destino));
    m_sectorCasa = m_sectorDestino = nullptr;
}

int32_t ComporConductorPatrullera::Reset() {
    const int32_t antes = CComportamiento::Reset();
    Libera();
    return antes;
}

// Clears everything before reading, so a second Load starts from nothing. After a failure the
// driver has no patrol, request or gunner, and Enlaza then refuses to link him to a boat.
int32_t ComporConductorPatrullera::Load(CNodoEtiqueta* nodo) {
    Reset();
    if (CComportamiento::Load(nodo) != 0 || !nodo) return 1;
    m_patrulla = std::make_unique<CPatrullaRail>();
    // A patrol without routes leaves him waiting at home: he still watches and fires.
    m_patrulla->Load(nodo->GetHijo("PATRULLAJE_RAIL"));
    // The wait before his first shot, with negative values raised to 0. Tick starts each later
    // wait from TICKS_ENTRE_DISPAROS.
    m_cuentaDisparo = std::max(0, nodo->GetInt("TIEMPO_RECARGA", TICKS_ENTRE_DISPAROS));
    // Without the key he starts stopped, and his patrol then needs the start event to raise
    // FL_ARRANCA.
    if (!nodo->GetBool("EMPIEZA_PARADA", true)) m_flags |= FL_ARRANCA;
    const char* ev = nodo->GetCadenaPtr("EV_INICIO_PATRULLA_RAIL", "");
    // Zero stands for no event: OnInsertaEnMundo then subscribes to nothing and RecibeMensaje
    // matches nothing.
    m_evento = ev && *ev ? CodigoEvento(ev) : 0;
    m_peticion = std::make_unique<CPeticionRuta>();
    m_peticion->Init();
    m_artillero = std::make_unique<CArtilleroPatrullera>();
    m_velocidad = VelocidadRailes();
    m_estado = ESPERANDO;
    return 0;
}

int32_t ComporConductorPatrullera::SetBicho(CBicho* bicho) {
    if (CComportamiento::SetBicho(bicho) != 0) return 1;
    if (!bicho) return 0;
    bicho->m_tipoTraza = TRAZA_ALEMAN;
    if (!bicho->GetTipoObjeto()) bicho->SetTipoObjeto(TPB_CONDUCTOR_SCRIPT, nullptr);
    // Home is a copy of where he stands when he is attached, so it stays put as the boat moves.
    // VOLVIENDO steers back to it.
    std::memcpy(m_casa, bicho->GetPosicion(), sizeof(m_casa));
    m_sectorCasa = bicho->GetSector();
    return 0;
}

void ComporConductorPatrullera::ClearBicho() {
    if (m_artillero) m_artillero->Clear();
    // The patrol holds plain pointers to the boat's helpers, so its vehicle and its route request
    // are both taken away before the base class lets go of the character.
    if (m_patrulla) {
        m_patrulla->m_vehiculo.Set(nullptr);
        m_patrulla->SetPeticionRuta(nullptr);
    }
    if (m_peticion) m_peticion->ClearBicho();
    CComportamiento::ClearBicho();
}

void ComporConductorPatrullera::OnInsertaEnMundo() {
    if (!m_pBicho) return;
    // He looks for what an enemy soldier looks for, and sees the kinds he treats as enemies.
    if (Vista* v = m_pBicho->GetVista()) {
        v->SetMascaraInteres(MASCARA_VISTA);
        v->SetFlags(FLAGS_VISTA);
        v->Activa(true);
    }
    CMundo* m = GetMundo();
    auto* guion = m ? dynamic_cast<CSeccionesScript*>(m->GetScript()) : nullptr;
    if (guion && m_evento) guion->AddSuscriptorEvento(m_evento, m_pBicho);
    Enlaza();
}

// The boat he sits in: his route request and his patrol drive it, his gunner turns its turret.
void ComporConductorPatrullera::Enlaza() {
    // Links only once: a boat already held ends the call here. Tick calls this every time, so a
    // driver who is inserted before he has a seat is linked on the first tick that finds him in
    // one.
    if (m_patrullera.Get() || !m_pBicho || !m_patrulla || !m_peticion || !m_artillero) return;
    const COcupacionAsiento* asiento = m_pBicho->GetOcupacionAsiento();
    CBicho* barco = asiento ? asiento->GetVehiculo() : nullptr;
    if (!barco) return;
    m_patrullera.Set(barco);
    m_peticion->SetBicho(barco);
    m_artillero->SetVehiculo(barco, m_pBicho);
    m_patrulla->Attach(barco);
    m_patrulla->SetPeticionRuta(m_peticion.get());
    m_patrulla->SetArtillero(m_artillero.get());
    // Position and sector travel as addresses packed into integers, and the angle loses any
    // fraction in its conversion.
    if (CMotor* mt = barco->GetMotor())
        mt->ColocaEnGrafo(reinterpret_cast<intptr_t>(barco->GetPosicion()),
                          reinterpret_cast<intptr_t>(barco->GetSector()), intptr_t(barco->GetAngulo()));
    m_artillero->NotaReposo();
    plat::Traza("ComporConductorPatrullera: %s lleva %s", m_pBicho->GetNombre(), barco->GetNombre());
}

// The boat receives the address of this function's own parameter, which is valid only during the
// call. Without a boat the order is dropped.
void ComporConductorPatrullera::Orden(int32_t orden) {
    if (CBicho* b = m_patrullera.Get()) b->RecibeMensaje(MSG_ORDEN_RUTA, &orden);
}

// Returns 0 when the route is accepted. Callers send ORDEN_VA only then, so the boat is not told
// to go without a route.
int32_t ComporConductorPatrullera::RutaA(const float* punto) {
    return m_peticion ? m_peticion->RequestRutaAPunto(punto, m_velocidad) : 1;
}

void ComporConductorPatrullera::Mira(float grados) {
    if (VistaTriangular* v = m_pBicho->GetVista()) v->SetDireccionCabeza(Binario(grados));
}

// Looks first and steps afterwards, so the turn comes one step past the limit. Going up from 60
// the angle becomes 65 and the direction flips; the next call looks at 65 and steps back to 60.
// The gaze thus runs between -65 and 65, 26 ticks each way.
void ComporConductorPatrullera::Barre() {
    Mira(m_vigia);
    m_vigia += m_sentido ? -PASO_BARRIDO : PASO_BARRIDO;
    if (!m_sentido && m_vigia > BARRIDO_MAX) m_sentido = 1;
    else if (m_sentido && m_vigia < -BARRIDO_MAX) m_sentido = 0;
}

// Stays with the current target while it is among the living enemies in sight, even if another is
// listed earlier; otherwise it takes the first one listed. This keeps him from switching between
// two visible enemies.
void ComporConductorPatrullera::Busca() {
    const VistaTriangular* v = m_pBicho->GetVista();
    CBicho* actual = m_objetivo.Get();
    CBicho* nuevo = nullptr;
    bool sigue = false;
    if (v)
        for (const CRegistroVisto& r : v->GetVistos()) {
            CBicho* u = r.objetivo.Get();
            if (!u || !Vivo(u) || !IsBichoEnemigo(m_pBicho, u)) continue;
            if (!nuevo) nuevo = u;
            sigue = sigue || u == actual;
        }
    if (sigue) nuevo = actual;
    if (nuevo == actual) return;
    m_objetivo.Set(nullptr);
    m_flags &= ~FL_ENEMIGO;
    // A target lost during an attack is not replaced at once. The empty target makes Tick leave
    // ATACANDO in the same pass, resting the gunner, and the next tick can pick the new enemy and
    // start a fresh attack.
    if (nuevo && m_estado != ATACANDO) {
        m_objetivo.Set(nuevo);
        m_flags |= FL_ENEMIGO;
        plat::Traza("ComporConductorPatrullera: %s ve a %s", m_pBicho->GetNombre(), nuevo->GetNombre());
    }
}

// An interrupted trip comes before the patrol, and the patrol before going home. FL_VIAJE outlives
// an attack, which is how he remembers to finish the trip.
int32_t ComporConductorPatrullera::EstadoTrasObjetivo() const {
    return (m_flags & FL_VIAJE) ? YENDO : (m_flags & FL_PATRULLA_EMPEZADA) ? PATRULLANDO : VOLVIENDO;
}

void ComporConductorPatrullera::SetEstado(int32_t estado) {
    plat::Traza("ComporConductorPatrullera: %s estado %d -> %d", m_pBicho->GetNombre(), m_estado, estado);
    m_estado = estado;
    // Worked out before the switch changes the flags. The patrol is running only if it has begun
    // and no trip is under way; when YENDO is entered again after an attack, FL_VIAJE is already
    // up and the patrol is not stopped twice.
    const bool pausaPatrulla = (m_flags & FL_PATRULLA_EMPEZADA) && !(m_flags & FL_VIAJE);
    switch (estado) {
    case ESPERANDO:
        m_vigia = 0.0f;
        Mira(0.0f);
        return;
    case PATRULLANDO:
        // The start request is used up, while FL_PATRULLA_EMPEZADA stays up: later start events
        // are ignored, and the patrol is resumed after interruptions.
        m_flags &= ~FL_ARRANCA;
        m_flags |= FL_PATRULLA_EMPEZADA;
        if (m_patrulla) m_patrulla->Reanuda();
        return;
    case YENDO:
        m_flags &= ~FL_DESTINO;
        if (pausaPatrulla && m_patrulla) m_patrulla->Detiene();
        m_flags |= FL_VIAJE;
        // Asked again on each entry, so a trip broken off by an attack gets a new route from where
        // the boat is now.
        if (RutaA(m_destino) == 0) Orden(ORDEN_VA);
        return;
    case MIRANDO:
        m_vuelta = 0.0f;
        return;
    case VOLVIENDO:
        std::memcpy(m_destino, m_casa, sizeof(m_destino));
        m_sectorDestino = m_sectorCasa;
        if (RutaA(m_destino) == 0) Orden(ORDEN_VA);
        return;
    case ATACANDO: {
        CBicho* o = m_objetivo.Get();
        // The state has already changed by now, so with no target the next tick finds none alive
        // and leaves the attack.
        if (!o) return;
        if (m_peticion) m_peticion->Pausa();
        Orden(ORDEN_PAUSA);
        if (VistaTriangular* v = m_pBicho->GetVista()) v->LookAtPunto(o->GetPosicion());
        if (pausaPatrulla && m_patrulla) m_patrulla->Detiene();
        if (m_artillero) m_artillero->Apunta(o);
        plat::Traza("ComporConductorPatrullera: %s ataca a %s", m_pBicho->GetNombre(), o->GetNombre());
        return;
    }
    default: return;
    }
}

// The order matters: the boat is linked first, then the look-out refreshes FL_ENEMIGO, then the
// state acts on it, and last the request, patrol and gunner advance. A state entered in this tick
// does its own work from the next one.
void ComporConductorPatrullera::Tick() {
    if (!m_bCargado || !m_pBicho || !Vivo(m_pBicho)) return;
    Enlaza();
    Busca();
    const int32_t estado = m_estado;
    switch (estado) {
    case ESPERANDO:
        // An enemy goes before a destination, and a destination before the patrol. The flags
        // passed over stay raised and are seen to later.
        if (m_flags & FL_ENEMIGO) SetEstado(ATACANDO);
        else if (m_flags & FL_DESTINO) SetEstado(YENDO);
        else if (m_flags & FL_ARRANCA) SetEstado(PATRULLANDO);
        break;
    case PATRULLANDO:
        if (m_flags & FL_ENEMIGO) SetEstado(ATACANDO);
        else if (m_flags & FL_DESTINO) SetEstado(YENDO);
        else Barre();
        break;
    case YENDO: {
        if (m_flags & FL_ENEMIGO) {
            SetEstado(ATACANDO);
            break;
        }
        Barre();
        const int32_t e = m_peticion ? m_peticion->GetEstado() : CAlimentadorAristas::FALLIDO;
        // Any result other than moving or failed counts as having arrived.
        if (e == CAlimentadorAristas::MOVIENDOSE || e == CAlimentadorAristas::FALLIDO) break;
        Orden(ORDEN_PARA);
        // Lowered before the look round, or EstadoTrasObjetivo would choose the finished trip
        // again.
        m_flags &= ~FL_VIAJE;
        SetEstado(MIRANDO);
        break;
    }
    case MIRANDO:
        if (m_flags & FL_ENEMIGO) {
            SetEstado(ATACANDO);
            break;
        }
        // The turn starts at the angle where the sweep stopped and goes on in the same direction.
        // With steps of 5 he looks at offsets 0 to 360, 73 ticks in all, and leaves when the
        // offset reaches 365.
        Mira(m_vigia + m_vuelta);
        m_vuelta += m_sentido ? -PASO_BARRIDO : PASO_BARRIDO;
        if (m_vuelta > 360.0f || m_vuelta < -360.0f) SetEstado(EstadoTrasObjetivo());
        break;
    case VOLVIENDO: {
        if (m_flags & (FL_ENEMIGO | FL_DESTINO | FL_ARRANCA)) {
            // The route home is dropped and the boat stopped before the new state is entered,
            // because that state may ask the same request for another route.
            if (m_peticion) m_peticion->Reset();
            Orden(ORDEN_PARA);
            SetEstado((m_flags & FL_ENEMIGO) ? ATACANDO : (m_flags & FL_DESTINO) ? YENDO : PATRULLANDO);
            break;
        }
        Barre();
        const int32_t e = m_peticion ? m_peticion->GetEstado() : CAlimentadorAristas::FALLIDO;
        if (e == CAlimentadorAristas::MOVIENDOSE) break;
        if (e == CAlimentadorAristas::FALLIDO) {
            // A failed route home is asked for again. If even that is refused, he settles down to
            // wait wherever the boat is.
            if (RutaA(m_casa) == 0) Orden(ORDEN_VA);
            else SetEstado(ESPERANDO);
            break;
        }
        Orden(ORDEN_PARA);
        SetEstado(ESPERANDO);
        break;
    }
    case ATACANDO: {
        CBicho* o = m_objetivo.Get();
        // Covers a dead target as well as one that Busca has just dropped from sight. The flag is
        // lowered before the state changes; left up, it would send him back into an attack with no
        // target.
        if (!Vivo(o)) {
            if (m_artillero) m_artillero->Reposo();
            m_objetivo.Set(nullptr);
            m_flags &= ~FL_ENEMIGO;
            SetEstado(EstadoTrasObjetivo());
            break;
        }
        if (VistaTriangular* v = m_pBicho->GetVista()) v->LookAtPunto(o->GetPosicion());
        if (!m_artillero) break;
        if (!m_artillero->IsEnLinea(o)) {
            // Aim is asked for again only once the turret has stopped off the line, so a turn in
            // progress is left to finish.
            if (!m_artillero->IsGirando()) m_artillero->Apunta(o);
            break;
        }
        const CDatosVehiculo* d = Datos(m_patrullera.Get());
        // A missing boat gives null data, so this test also protects the use of m_patrullera just
        // below.
        if (d && !d->apuntando && m_cuentaDisparo == 0) {
            // The boat gets a local copy of the target's position, valid only while the message is
            // being handled.
            float punto[3] = {o->GetPosicion()[0], o->GetPosicion()[1], o->GetPosicion()[2]};
            plat::Traza("ComporConductorPatrullera: %s manda disparar a %s", m_pBicho->GetNombre(), o->GetNombre());
            m_patrullera.Get()->RecibeMensaje(MSG_DISPARA, punto);
            m_cuentaDisparo = TICKS_ENTRE_DISPAROS;
        }
        break;
    }
    default: break;
    }
    // A paused request is not stepped: it would forget the leg it was on.
    if (m_peticion && m_estado != ATACANDO) m_peticion->Update();
    if (m_patrulla && !m_patrulla->IsDetenida()) m_patrulla->Update();
    if (m_artillero) m_artillero->Update();
    // Runs down in every state, so time spent away from the attack counts towards the next shot.
    // It also runs on the tick of the shot itself, which makes the gap exactly
    // TICKS_ENTRE_DISPAROS ticks at the least.
    if (m_cuentaDisparo > 0) m_cuentaDisparo--;
}

void ComporConductorPatrullera::RecibeMensaje(int32_t codigo, void* datos) {
    if (!m_pBicho) return;
    if (codigo == MSG_EVENTO) {
        // The event code is carried in the pointer's own value; there is nothing to dereference.
        const uint32_t ev = uint32_t(reinterpret_cast<uintptr_t>(datos));
        // Heard only while waiting, on a trip or going home, and only before the patrol has begun.
        // During a trip the flag just waits: he arrives, looks round, turns for home, and there
        // Tick sees FL_ARRANCA and starts the patrol.
        if ((m_estado == ESPERANDO || m_estado == YENDO || m_estado == VOLVIENDO) && ev && ev == m_evento &&
            !(m_flags & FL_PATRULLA_EMPEZADA)) {
            m_flags |= FL_ARRANCA;
            plat::Traza("ComporConductorPatrullera: %s empieza su patrulla con %s", m_pBicho->GetNombre(),
                        TextoCodigo(ev).c_str());
        }
    } else if (codigo == MSG_VE_A) {
        const float* p = static_cast<const float*>(datos);
        // A new destination is refused during a trip, during an attack, and while a trip is still
        // to be finished, so m_destino stays the place he will return to. Points with a non-finite
        // coordinate are refused too.
        if (!p || m_estado == YENDO || m_estado == ATACANDO || (m_flags & FL_VIAJE) || !SonFinitos(p, 3)) return;
        std::memcpy(m_destino, p, sizeof(m_destino));
        m_sectorDestino = nullptr;
        m_flags |= FL_DESTINO;
    }
    // The patrol hears the events and accepted destinations as well as all other codes; a refused
    // MSG_VE_A has already returned above.
    if (m_patrulla) m_patrulla->OnMensaje(codigo, datos);
}

// One routine both writes (e not 0) and reads (e is 0), so the two forms cannot drift apart.
// Changing a field's size or place makes earlier records unreadable.
int32_t ComporConductorPatrullera::Serialize(int32_t e, CFlujoGrabacion* f) {
    int32_t resultado = 0;
    const auto limpia = [this] { Libera(); };
    if (!AbreRegistro(e, f, limpia, &resultado)) return resultado;
    const auto falla = [&] { return FallaRegistro(limpia); };
    // Three zero words are written to hold their place in the record; on reading they are consumed
    // and thrown away.
    uint32_t reservado[3] = {};
    int32_t r = SerializeI32(e, &m_estado, f) | SerializeI32(e, &m_flags, f) | SerializeU32(e, &m_evento, f);
    for (uint32_t& x : reservado)
        r |= SerializeU32(e, &x, f);
    r |= SerializeI32(e, &m_cuentaDisparo, f) | SerializeF32(e, &m_velocidad, f) | SerializeU8(e, &m_sentido, f) |
         SerializeHueco(e, 3, f) | SerializeF32(e, &m_vuelta, f) | SerializeF32(e, &m_vigia, f);
    // The look-out angle is tested as not within 360, rather than as above it, because a NaN fails
    // every comparison and is caught this way.
    if (r || m_estado < ESPERANDO || m_estado > ATACANDO || (m_flags & ~FLAGS_CONOCIDOS) || m_cuentaDisparo < 0 ||
        !std::isfinite(m_velocidad) || m_sentido > 1 || !std::isfinite(m_vuelta) || !(std::fabs(m_vigia) <= 360.0f))
        return falla();
    if (SerializeRefBichoReferencia(e, &m_patrullera, f) != 0 || SerializeRefBichoReferencia(e, &m_objetivo, f) != 0 ||
        SerializeDato12(e, m_casa, &m_sectorCasa, f) != 0 || SerializeDato12(e, m_destino, &m_sectorDestino, f) != 0 ||
        !SonFinitos(m_casa, 3) || !SonFinitos(m_destino, 3))
        return falla();
    if (Parte(e, m_patrulla, f) != 0 || Parte(e, m_artillero, f) != 0 || Parte(e, m_peticion, f) != 0) return falla();
    if (!e) {
        // The patrol's links to its request and gunner are plain addresses and have to be set
        // again once all three parts exist. Enlaza would not do it, since it returns at once when
        // the boat reference is already set.
        if (m_patrulla) {
            m_patrulla->SetPeticionRuta(m_peticion.get());
            m_patrulla->SetArtillero(m_artillero.get());
        }
        if (m_pBicho) m_pBicho->SetTipoObjeto(TPB_CONDUCTOR_SCRIPT, nullptr);
    }
    return 0;
}
