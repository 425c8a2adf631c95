// The enemy driver: reading, start, the per-tick step, his reactions, the mission's events, death.
#include "Juego/Vehiculos/Tripulacion/ComporConductorAleman.h"

#include "Juego/Comportamientos/AS_Sentidos/CSentidos.h"
#include "Juego/Comportamientos/AS_Sentidos/Vista.h"
#include "Juego/Intendencia/CSeccionesScript.h"
#include "Juego/Intendencia/UtilesGuion.h"
#include "Juego/Motores/Vehiculos/MotorRailes.h"
#include "Juego/Animaciones/CTablaAnimaciones.h"
#include "Juego/Caminos/CGrafoCarreteras.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Mundo/ParametrosMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/UtilesCompor/Interacciones/CDatosImpacto.h"
#include "Juego/Vehiculos/CDatosVehiculo.h"
#include "Juego/Vehiculos/CInfoVehiculo.h"
#include "Juego/Vehiculos/COcupacionAsiento.h"
#include "Juego/Vehiculos/COcupacionVehiculo.h"
#include "Juego/Vehiculos/CPasajerosVehiculo.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr int32_t MSG_PARA = 9, MSG_DISPARA_PUNTO = 11, MSG_ASIENTO_RESTAURADO = 33,
                  MSG_EVENTO = 50, MSG_ARMA_LISTA_1 = 268, MSG_ARMA_LISTA_2 = 269, MSG_INMOVIL = 270;
constexpr uint32_t FLAGS_VISTA = 0x8802;
constexpr int32_t TRAZA_ALEMAN = 3;
// The low 42 bits set, 0 to 41.
constexpr uint64_t MASCARA_VISTA = (uint64_t(1) << 42) - 1;
constexpr int32_t TIEMPO_CALMA = 500;
// The record's code of a towed gun.
constexpr int32_t TIPO_CANON_ARRASTRABLE = 16;

// A missing, zero or negative world parameter gives TIEMPO_CALMA, so the calm count starts above
// zero and its countdown can reach the step that ends the alert. The static index is kept between
// calls for the lookup.
int32_t TiempoCalma() {
    static int32_t indice = -2;
    int32_t valor = 0;
    return GetParametroGlobalInt("TIEMPO_PARA_LA_CALMA", &indice, &valor) == 0 && valor > 0 ? valor : TIEMPO_CALMA;
}

// A key's event: exactly four characters, the first in the high byte; any other length is none.
uint32_t EventoClave(const CNodoEtiqueta* n, const char* clave) {
    const char* t = n->GetCadenaPtr(clave, "");
    return t && std::strlen(t) == 4 ? CodigoEvento(t) : 0;
}

const char* Nombre(const CBicho* b) {
    return b ? b->GetNombre() : "-";
}

} // namespace

ComporConductorAleman::ComporConductorAleman() = default;

ComporConductorAleman::~ComporConductorAleman() {
    Libera();
}

// Takes the driver back to the state before Load, for both the destructor and Reset. It owns the
// senses through a plain pointer, so the null after the delete is what allows a second call.
void ComporConductorAleman::Libera() {
    delete m_pSentidos;
    m_pSentidos = nullptr;
    // The patrol goes before the request, because it holds a plain pointer to it from
    // EnlazaVehiculo.
    m_pPatrulla.reset();
    m_pPeticion.reset();
    m_estado = NO_EMPEZADO;
    m_subestado = 0;
    m_vehiculo.Set(nullptr);
    m_bFantasmaInicial = 0;
    m_eventoAutismo = m_eventoReaccion = m_eventoParada = 0;
    m_eventoQuitaSentidos = m_eventoRecuperaSentidos = m_eventoLibera = m_eventoRecupera = 0;
    m_estadoRecordado = 0;
    m_bEsperandoAutismo = 0;
    m_mascaraConductor = m_mascaraVehiculo = 0;
    m_objetivo.Clear();
    m_espera = 0;
    m_bHayAleatorio = 0;
    m_aleatorio.SetEstado(0);
    m_bSinVista = 0;
    m_eventosRuta.clear();
    m_bParado = m_bNoTorreta = m_bArmaLista = 0;
    m_estadoTropa = TROPA_NADA;
    for (CRefBicho& p : m_puestos)
        p.Set(nullptr);
    m_cuentaCalma = 0;
    m_lugarTropa[0] = m_lugarTropa[1] = m_lugarTropa[2] = 0.0f;
    m_sectorTropa = nullptr;
    m_bEsperaPasajeros = 0;
    m_estadoEspera = 0;
    m_bSinVistaEsperando = 0;
    std::memset(m_secuenciaArranque, 0, sizeof(m_secuenciaArranque));
    m_bLiberados = 0;
    // Set again so that a reloaded driver goes through Arranca.
    m_bPrimerTick = 1;
    m_eventoMeParan = 0;
}

int32_t ComporConductorAleman::Reset() {
    const int32_t antes = CComportamiento::Reset();
    Libera();
    return antes;
}

// Must come before SetBicho for the senses to get their unit, since they are created at the end
// here. A null node leaves the driver in FALLIDO yet returns 0, while a base failure with a node
// returns 1.
int32_t ComporConductorAleman::Load(CNodoEtiqueta* nodo) {
    Reset();
    if (CComportamiento::Load(nodo) != 0 || !nodo) {
        m_estado = FALLIDO;
        return nodo ? 1 : 0;
    }
    m_bSinVista = nodo->GetBool("QUITARVISTA", false) ? 1 : 0;
    m_bSinVistaEsperando = nodo->GetBool("QUITARVISTADURANTEOSTIAS", false) ? 1 : 0;
    m_pPeticion = std::make_unique<CPeticionRuta>();
    m_pPeticion->Init();
    m_pPatrulla = std::make_unique<CPatrullaRail>();
    // A patrol without routes leaves the driver without a route: he stands down on his first tick.
    m_pPatrulla->Load(nodo->GetHijo("PATRULLAJE_RAIL"));
    m_pPatrulla->m_bOrientarHaciaArista = nodo->GetBool("ORIENTAR_HACIA_ARISTA", false) ? 1 : 0;
    // This key and EVENTO_ME_PARAN take a text of any length, unlike the EventoClave keys, which
    // drop all but four-character ones.
    const char* autismo = nodo->GetCadenaPtr("EVENTO_DESACTIVA_AUTISMO", "");
    m_eventoAutismo = autismo && *autismo ? CodigoEvento(autismo) : 0;
    m_bFantasmaInicial = nodo->GetBool("EMPIEZA_FANTASMA", false) ? 1 : 0;
    m_eventoReaccion = EventoClave(nodo, "EVENTO_REACCION");
    m_eventoQuitaSentidos = EventoClave(nodo, "EVENTO_QUITAR_SENTIDOS");
    m_eventoRecuperaSentidos = EventoClave(nodo, "EVENTO_RECUPERAR_SENTIDOS");
    m_eventoLibera = EventoClave(nodo, "EVENTO_LIBERAR_SOLDADOS");
    m_eventoRecupera = EventoClave(nodo, "EVENTO_RECUPERAR_SOLDADOS");
    m_eventoParada = EventoClave(nodo, "EVENTO_PARADA");
    const char* meParan = nodo->GetCadenaPtr("EVENTO_ME_PARAN", "");
    m_eventoMeParan = meParan && *meParan ? CodigoEvento(meParan) : 0;
    if (CNodoEtiqueta* ev = nodo->GetHijo("EVENTOS_RUTA")) {
        // Too many route events reject the whole driver; FALLIDO is set after Reset because Reset
        // puts back NO_EMPEZADO.
        if (ev->GetNumItems() > MAX_EVENTOS) {
            plat::Traza("ComporConductorAleman: %d EVENTOS_RUTA (maximo %d)", ev->GetNumItems(), MAX_EVENTOS);
            Reset();
            m_estado = FALLIDO;
            return 1;
        }
        for (int32_t i = 0; i < ev->GetNumItems(); i++) {
            CNodoEtiqueta* e = ev->GetItem(i);
            const char* t = e ? e->ToCadenaPtr() : nullptr;
            // Entries that are not four characters long are dropped without failing the load.
            if (t && std::strlen(t) == 4) m_eventosRuta.push_back(CodigoEvento(t));
        }
    }
    // Reacciona orders fire only while this flag is set, and QUITARVISTA forces it off.
    m_bNoTorreta = !m_bSinVista && nodo->GetBool("NO_TORRETA", false) ? 1 : 0;
    nodo->GetCadena("SECUENCIA_ARRANQUE", m_secuenciaArranque, sizeof(m_secuenciaArranque), "");
    m_bEsperaPasajeros = nodo->GetBool("ESPERA_PASAJEROS", false) ? 1 : 0;
    m_pSentidos = new CSentidos;
    m_pSentidos->Init();
    m_estado = NO_EMPEZADO;
    return 0;
}

// A null unit is accepted once the base has taken it. The random source is set from the unit's
// name, so it depends on who drives and not on the order of creation.
int32_t ComporConductorAleman::SetBicho(CBicho* bicho) {
    if (CComportamiento::SetBicho(bicho) != 0) return 1;
    if (!bicho) return 0;
    if (m_pSentidos) m_pSentidos->SetBicho(bicho);
    m_aleatorio.Set(bicho->GetNombre());
    m_bHayAleatorio = 1;
    bicho->m_tipoTraza = TRAZA_ALEMAN;
    // A unit that already has an object type keeps it.
    if (!bicho->GetTipoObjeto()) bicho->SetTipoObjeto(TPB_CONDUCTOR_SCRIPT, nullptr);
    // He watches for what an enemy soldier watches for.
    if (Vista* v = bicho->GetVista()) v->SetMascaraInteres(MASCARA_VISTA);
    return 0;
}

void ComporConductorAleman::ClearBicho() {
    if (m_pSentidos) m_pSentidos->ClearBicho();
    if (m_pPatrulla) m_pPatrulla->m_vehiculo.Set(nullptr);
    if (m_pPeticion) m_pPeticion->ClearBicho();
    CComportamiento::ClearBicho();
}

// With an EVENTO_DESACTIVA_AUTISMO the driver still gets his first tick, which binds the vehicle,
// but later ticks return early until that event arrives.
void ComporConductorAleman::OnInsertaEnMundo() {
    if (!m_pBicho) return;
    if (m_bSinVista) VistaActiva(false);
    if (m_eventoAutismo) {
        m_bEsperandoAutismo = 1;
        Subscribe(m_eventoAutismo);
    }
}

// Code 0 stands for an unset event and is skipped, so callers pass their whole list without
// checking it.
void ComporConductorAleman::Subscribe(uint32_t codigo) {
    CMundo* m = GetMundo();
    auto* guion = m ? dynamic_cast<CSeccionesScript*>(m->GetScript()) : nullptr;
    if (guion && codigo && m_pBicho) guion->AddSuscriptorEvento(codigo, m_pBicho);
}

void ComporConductorAleman::Lanza(uint32_t codigo) {
    CMundo* m = GetMundo();
    if (ISeccionesScript* s = m && codigo ? m->GetScript() : nullptr) s->SendEvento(codigo);
}

void ComporConductorAleman::VistaActiva(bool si) {
    Vista* v = m_pBicho ? m_pBicho->GetVista() : nullptr;
    if (!v) return;
    v->Activa(si);
}

// The type test guards the cast: other objects keep different data behind the same pointer.
const CDatosVehiculo* ComporConductorAleman::GetDatos() const {
    CBicho* v = m_vehiculo.Get();
    return v && v->GetTipoObjeto() == TPB_VEHICULO ? static_cast<const CDatosVehiculo*>(v->GetDatosTipo()) : nullptr;
}

bool ComporConductorAleman::ConTropas() const {
    const CDatosVehiculo* d = GetDatos();
    return d && d->tropas;
}

// True at the first seat that is empty, whose man is not yet in state 1, or whose man is still in
// the vehicle's passenger list. With three seats, two men settled and the third climbing in, it is
// true and the driver goes on waiting. A vehicle without occupancy data gives false, so nobody
// waits for it.
bool ComporConductorAleman::HayAsientoLibre() const {
    CBicho* v = m_vehiculo.Get();
    const COcupacionVehiculo* o = v ? v->GetOcupacionVehiculo() : nullptr;
    if (!o) return false;
    // A seat is taken once its man sits in it: one still climbing in would be carried off mid-climb.
    const CDatosVehiculo* d = GetDatos();
    const CPasajerosVehiculo* manejo = d ? d->pManejo : nullptr;
    for (uint32_t i = 0; i < o->GetInfo().GetNumAsientos(); i++) {
        const COcupanteVehiculo* c = o->GetOcupanteAsiento(int32_t(i));
        const CBicho* u = c ? c->unidad.Get() : nullptr;
        const COcupacionAsiento* a = u ? u->GetOcupacionAsiento() : nullptr;
        if (!a || a->GetEstado() != 1 || (manejo && manejo->HasPasajero(u))) return true;
    }
    return false;
}

// Needs the request and the patrol that Load creates; it does not test them. The patrol only
// borrows the request, which stays owned here.
void ComporConductorAleman::EnlazaVehiculo(CBicho* vehiculo) {
    m_vehiculo.Set(vehiculo);
    if (!vehiculo) return;
    m_pPeticion->SetBicho(vehiculo);
    m_pPatrulla->Attach(vehiculo);
    m_pPatrulla->SetPeticionRuta(m_pPeticion.get());
}

// The one-time start on the first tick. The flag is cleared first, so a driver who fails below is
// not tried again.
void ComporConductorAleman::Arranca() {
    m_bPrimerTick = 0;
    COcupacionAsiento* asiento = m_pBicho->GetOcupacionAsiento();
    CBicho* vehiculo = asiento ? asiento->GetVehiculo() : nullptr;
    // A towed gun's man has nothing to drive: he watches from the trail and has the gun fire.
    const auto* datos = vehiculo && vehiculo->GetTipoObjeto() == TPB_VEHICULO
                            ? static_cast<const CDatosVehiculo*>(vehiculo->GetDatosTipo())
                            : nullptr;
    // This branch stores the vehicle but does not attach the patrol, and it subscribes only to the
    // four events about the man himself, leaving out those for troops and routes.
    if (datos && datos->tipo == TIPO_CANON_ARRASTRABLE) {
        m_vehiculo.Set(vehiculo);
        if (Vista* v = m_pBicho->GetVista()) v->SetFlags(FLAGS_VISTA);
        VistaActiva(!m_bSinVista);
        for (uint32_t c : {m_eventoReaccion, m_eventoParada, m_eventoQuitaSentidos, m_eventoRecuperaSentidos})
            Subscribe(c);
        plat::Traza("ComporConductorAleman: %s sirve %s", m_pBicho->GetNombre(), vehiculo->GetNombre());
        Reanuda();
        // The start is complete by now, but he stays blind until the event that Tick is waiting
        // for.
        if (m_eventoAutismo) {
            m_estadoRecordado = m_estado;
            VistaActiva(false);
        }
        return;
    }
    // Without his vehicle, his route or the road graph under it he has nothing to drive.
    const char* falta = !vehiculo                                   ? "no va sentado en ningun vehiculo"
                        : !m_pPatrulla || !m_pPatrulla->m_banco     ? "no tiene rutas de patrulla"
                        : !dynamic_cast<MotorRailes*>(vehiculo->GetMotor()) ? "su vehiculo no va por carretera"
                        : !FindGrafoEscenario(vehiculo->GetEscenario())     ? "no hay grafo de carreteras"
                                                                            : nullptr;
    // The tests above run in order and each relies on the one before: the motor and scenario are
    // asked only once a vehicle is known to exist. FALLIDO then makes Tick return at once.
    if (falta) {
        plat::Traza("ComporConductorAleman: %s %s: no conduce", m_pBicho->GetNombre(), falta);
        m_estado = FALLIDO;
        return;
    }
    // The patrol is attached before the vehicle is placed, and the placing uses the vehicle's own
    // position, sector and angle.
    EnlazaVehiculo(vehiculo);
    if (auto* motor = dynamic_cast<MotorRailes*>(vehiculo->GetMotor()))
        motor->ColocaEnGrafo(reinterpret_cast<intptr_t>(vehiculo->GetPosicion()),
                             reinterpret_cast<intptr_t>(vehiculo->GetSector()), intptr_t(vehiculo->GetAngulo()));
    if (m_secuenciaArranque[0]) {
        const int32_t anim = IndexOfAnimacion(m_secuenciaArranque);
        // The start-up delay lasts as many ticks as the animation has frames; an unknown animation
        // gives 0 and no delay.
        m_pPatrulla->SetTicksArranque(anim >= 0 ? vehiculo->GetNumFrames(anim) : 0);
    }
    if (Vista* v = m_pBicho->GetVista()) v->SetFlags(FLAGS_VISTA);
    if (m_bSinVista) VistaActiva(false);
    LlenaPuestos();
    for (uint32_t c : {m_eventoReaccion, m_eventoParada, m_eventoQuitaSentidos, m_eventoRecuperaSentidos,
                       m_eventoLibera, m_eventoRecupera})
        Subscribe(c);
    for (uint32_t c : m_eventosRuta)
        Subscribe(c);
    plat::Traza("ComporConductorAleman: %s conduce %s", m_pBicho->GetNombre(), vehiculo->GetNombre());
    // A hidden start leaves the patrol paused, as Load left it. Driver and vehicle stay ghosts
    // until EVENTO_REACCION makes Evento call Reanuda.
    if (m_bFantasmaInicial) {
        vehiculo->m_bFantasma = 1;
        m_pBicho->m_bFantasma = 1;
        vehiculo->SetPintable(0);
        VistaActiva(false);
        m_estado = OCULTO;
    } else {
        Reanuda();
    }
    if (m_eventoAutismo) {
        m_estadoRecordado = m_estado;
        VistaActiva(false);
    }
}

// Undoes what the current state holds, and reads m_estado to know which. Callers must therefore
// run it before they write the new state. Leaving OCULTO makes both visible again; leaving
// CONDUCIENDO pauses the patrol.
void ComporConductorAleman::Termina() {
    CBicho* v = m_vehiculo.Get();
    switch (m_estado) {
    case OCULTO:
        if (v) {
            v->m_bFantasma = 0;
            v->SetPintable(1);
        }
        m_pBicho->m_bFantasma = 0;
        if (!m_bSinVista) VistaActiva(true);
        break;
    case CONDUCIENDO:
        if (m_pPatrulla) m_pPatrulla->Detiene();
        break;
    default:
        break;
    }
}

// Asking for the current state does nothing, so repeated orders neither pause the patrol again nor
// fill the trace. Work on entering a state is left to the caller.
void ComporConductorAleman::SetEstado(int32_t estado) {
    if (estado == m_estado) return;
    Termina();
    plat::Traza("ComporConductorAleman: %s estado %d -> %d", m_pBicho->GetNombre(), m_estado, estado);
    m_estado = estado;
}

void ComporConductorAleman::Reanuda() {
    // A stop by event outlasts other states: after a shot he returns to PARADO instead of driving,
    // until EVENTO_REACCION clears the flag.
    if (m_bParado) {
        SetEstado(PARADO);
        return;
    }
    SetEstado(CONDUCIENDO);
    m_subestado = 0;
    // Needed after the change of state because leaving CONDUCIENDO paused the patrol; if it is
    // already running, the call does nothing.
    if (m_pPatrulla) m_pPatrulla->Reanuda();
}

// Order within a tick: passengers, senses, the state's own step, then request and patrol, troops
// and the calm count. FALLIDO and MUERTO skip it all.
void ComporConductorAleman::Tick() {
    if (!m_bCargado || !m_pBicho || m_estado == FALLIDO || m_estado == MUERTO) return;
    if (m_bPrimerTick) {
        Arranca();
        return;
    }
    // Tested after the first tick, so the vehicle is already bound when the event lets him go on.
    if (m_bEsperandoAutismo) return;
    if (m_pBicho->GetFlags(11) & (EST_INACTIVO | EST_INACTIVO2)) return;
    const bool sentidos = !(m_estado == ESPERANDO_PASAJEROS && m_bSinVistaEsperando);
    // A free seat interrupts any state but hiding, standing stopped and the wait itself. The state
    // is remembered so he can go back to it once the seats are full.
    if (m_bEsperaPasajeros && m_estado != ESPERANDO_PASAJEROS && m_estado != OCULTO && m_estado != PARADO &&
        HayAsientoLibre()) {
        m_estadoEspera = m_estado;
        // Termina runs with the old state still in place and pauses a driving patrol. The later
        // Detiene covers the other states and does nothing if the patrol is already paused.
        Termina();
        m_estado = ESPERANDO_PASAJEROS;
        if (CBicho* v = m_vehiculo.Get()) v->RecibeMensaje(MSG_PARA, nullptr);
        if (m_pPatrulla) m_pPatrulla->Detiene();
        plat::Traza("ComporConductorAleman: %s para %s y espera a sus pasajeros", m_pBicho->GetNombre(),
                    Nombre(m_vehiculo.Get()));
    }
    // The senses go first, so that Reacciona works with what was perceived in this same tick.
    if (sentidos && m_pSentidos) m_pSentidos->Update();
    switch (m_estado) {
    case CONDUCIENDO:
    case PARADO:
        Reacciona();
        break;
    case DISPARANDO:
        Reacciona();
        // Reacciona may have just fired again and cleared m_bArmaLista, which keeps him shooting.
        // He drives on only when the weapon is ready and any troops are back to TROPA_NADA.
        if (m_bArmaLista && (!ConTropas() || m_estadoTropa == TROPA_NADA)) Reanuda();
        break;
    case ESPERANDO_PASAJEROS:
        if (!HayAsientoLibre()) {
            plat::Traza("ComporConductorAleman: %s lleva a todos sus pasajeros y sigue", m_pBicho->GetNombre());
            // Only a return to CONDUCIENDO restarts the patrol here; from DISPARANDO it stays
            // paused until that state calls Reanuda.
            m_estado = m_estadoEspera == ESPERANDO_PASAJEROS ? CONDUCIENDO : m_estadoEspera;
            if (m_estado == CONDUCIENDO && m_pPatrulla) m_pPatrulla->Reanuda();
        }
        break;
    default:
        break;
    }
    // A paused request is not stepped: it would forget the leg it was on.
    if (m_pPatrulla && !m_pPatrulla->IsDetenida()) {
        // The request is stepped before the patrol, which reads its state in the same tick and can
        // advance on arrival without a tick's delay.
        if (m_pPeticion) m_pPeticion->Update();
        m_pPatrulla->Update();
    }
    if (ConTropas()) UpdateTropa();
    // Each tick in one of these states refills the calm count. After the last of them it runs down
    // by one a tick, so with the default of 500 the alert ends on the 500th calm tick.
    if (m_estado == APUNTANDO || m_estado == ENCARANDO || m_estado == DISPARANDO) {
        m_cuentaCalma = TiempoCalma();
        if (m_pSentidos) m_pSentidos->m_bAlertado = 1;
    } else if (m_cuentaCalma > 0 && --m_cuentaCalma == 0) {
        if (m_pSentidos) m_pSentidos->m_bAlertado = 0;
    }
}

// Works only when the head of the agenda has changed or must be taken up again. Both marks are
// cleared as soon as the head is read, so one perception is handled once, even if it is then
// discarded for its type.
void ComporConductorAleman::Reacciona() {
    if (!m_pSentidos || !(m_pSentidos->m_bCabezaCambiada || m_pSentidos->m_bRetomarCabeza) ||
        m_pSentidos->GetAgenda().IsVacia())
        return;
    CPercepcion p;
    m_pSentidos->GetAgenda().GetPrimera(&p);
    m_pSentidos->m_bCabezaCambiada = 0;
    m_pSentidos->m_bRetomarCabeza = 0;
    if (p.tipo != 3 && p.tipo != 7) return;
    CBicho* c = p.estimulo.bicho.Get();
    CBicho* v = m_vehiculo.Get();
    if (!c || !v) return;
    // The distance is measured on the plane, from the driver and not from the vehicle; height does
    // not count.
    const float d = std::hypot(c->GetPosicion()[0] - m_pBicho->GetPosicion()[0],
                               c->GetPosicion()[1] - m_pBicho->GetPosicion()[1]);
    const COcupacionVehiculo* o = v->GetOcupacionVehiculo();
    const int32_t tipo = o ? o->GetInfo().GetTipo() : TIPOV_NINGUNO;
    bool reacciona = false;
    // The vehicle's type sets the range. At 150 a sidecar reacts and a tank does not; at 400 it is
    // the other way round; type 12 reacts at any distance, and types not listed do not react.
    switch (tipo) {
    case 4:  // TANQUE
    case 13: // TANQUE_DESCUBIERTO
    case 14: // CANON_ARRASTRABLE
        reacciona = d > 300.0f;
        break;
    case 12: // SDK_DESCUBIERTO
        reacciona = true;
        break;
    case 11: // SIDECAR
        reacciona = d > 10.0f && d < 300.0f;
        break;
    default:
        break;
    }
    // No order to fire goes out while the patrol is starting up.
    if (reacciona && m_bNoTorreta && !(m_pPatrulla && m_pPatrulla->IsArrancando())) {
        // While he keeps the same man in sight the order goes out again every time he reacts; the line
        // tells only when he opens fire or turns it on another.
        if (m_estado != DISPARANDO || m_objetivo.bicho.Get() != c)
            plat::Traza("ComporConductorAleman: %s ve a %s y %s le dispara", m_pBicho->GetNombre(), c->GetNombre(),
                        v->GetNombre());
        // Coming from CONDUCIENDO this also pauses the patrol, so the vehicle stands while it
        // fires.
        SetEstado(DISPARANDO);
        m_objetivo = p.estimulo;
        // Cleared before the order is sent: a ready message that comes back while the vehicle
        // handles it is then kept, not wiped.
        m_bArmaLista = 0;
        float punto[3] = {c->GetPosicion()[0], c->GetPosicion()[1], c->GetPosicion()[2]};
        v->RecibeMensaje(MSG_DISPARA_PUNTO, punto);
    }
    const CDatosVehiculo* datos = GetDatos();
    // The troops get down only for perception type 3, when they have no order under way and the
    // vehicle has no tropas2. Firing is not required, so this can happen at a range where the
    // vehicle holds its fire.
    if (p.tipo == 3 && ConTropas() && m_estadoTropa == TROPA_NADA && !(datos && datos->tropas2)) {
        bool alguno = false;
        // Post 0 does not count: at least one other must be active before the order is given.
        for (int32_t i = 1; i < NUM_PUESTOS; i++)
            alguno = alguno || IsActivo(i);
        if (alguno) {
            plat::Traza("ComporConductorAleman: %s ve a %s y manda bajar a su tropa", m_pBicho->GetNombre(),
                        c->GetNombre());
            OrdenaTropa(c->GetPosicion(), c->GetSector(), PRIORIDAD_TROPA);
        }
    }
}

// Takes the first match in a fixed order. Code 0 is refused at the top because unset events are
// stored as 0 and would match it.
void ComporConductorAleman::Evento(uint32_t codigo) {
    if (!codigo) return;
    // Works once: the code is cleared, so the same event later falls through to the tests below.
    if (m_bEsperandoAutismo && codigo == m_eventoAutismo) {
        m_bEsperandoAutismo = 0;
        m_eventoAutismo = 0;
        if (!m_bSinVista) VistaActiva(true);
        plat::Traza("ComporConductorAleman: %s atiende con %s", m_pBicho->GetNombre(), TextoCodigo(codigo).c_str());
        return;
    }
    // Outside these two states the event is not used up here and may still match a later test.
    if (codigo == m_eventoReaccion && (m_estado == OCULTO || m_estado == PARADO)) {
        plat::Traza("ComporConductorAleman: %s despierta con %s", m_pBicho->GetNombre(), TextoCodigo(codigo).c_str());
        // Must be cleared before Reanuda, which would otherwise put him straight back in PARADO.
        m_bParado = 0;
        Reanuda();
        return;
    }
    if (codigo == m_eventoParada) {
        plat::Traza("ComporConductorAleman: %s se para con %s", m_pBicho->GetNombre(), TextoCodigo(codigo).c_str());
        // Kept as well as the state, so that later calls to Reanuda respect the stop.
        m_bParado = 1;
        SetEstado(PARADO);
        return;
    }
    if (codigo == m_eventoQuitaSentidos) {
        if (m_pSentidos) m_pSentidos->m_bActivo = 0;
        return;
    }
    if (codigo == m_eventoRecuperaSentidos) {
        if (m_pSentidos) m_pSentidos->m_bActivo = 1;
        return;
    }
    if (codigo == m_eventoLibera) {
        SueltaTropa();
        return;
    }
    if (codigo == m_eventoRecupera) {
        RecuperaTropa();
        return;
    }
    // The event's text is also the route's name. The route is switched before Reanuda, and if he
    // was stopped by event Reanuda keeps him in PARADO.
    if (std::find(m_eventosRuta.begin(), m_eventosRuta.end(), codigo) != m_eventosRuta.end()) {
        const std::string nombre = TextoCodigo(codigo);
        plat::Traza("ComporConductorAleman: %s toma la ruta %s", m_pBicho->GetNombre(), nombre.c_str());
        if (m_pPatrulla) m_pPatrulla->CambiaRuta(nombre.c_str());
        Reanuda();
    }
}

// Termina comes first, while m_estado still tells what to undo. The explicit Detiene is for a
// death outside CONDUCIENDO, and the troops are released last.
void ComporConductorAleman::Muere() {
    Termina();
    m_estado = MUERTO;
    m_pBicho->Flags(11) |= EST_MUERTO;
    VistaActiva(false);
    if (m_pPatrulla) m_pPatrulla->Detiene();
    plat::Traza("ComporConductorAleman: %s muere y deja de conducir", m_pBicho->GetNombre());
    SueltaTropa();
}

// The cases leave with break rather than return, because the patrol must see each message too: it
// may be waiting for the same event.
void ComporConductorAleman::RecibeMensaje(int32_t codigo, void* datos) {
    if (!m_pBicho) return;
    switch (codigo) {
    case MSG_IMPACTO: {
        const auto* i = static_cast<const CDatosImpacto*>(datos);
        // A hidden driver takes no damage, and a dead one does not die a second time.
        if (!i || m_estado == OCULTO || m_estado == MUERTO) break;
        // Worked out in 64 bits and then held to 0..INT32_MAX: life 20 with damage 50 gives -30,
        // stored as 0, and he dies.
        const int64_t vida = int64_t(m_pBicho->GetVida()) - int64_t(i->causa.valor);
        m_pBicho->SetVida(vida <= 0 ? 0 : int32_t(std::min<int64_t>(vida, INT32_MAX)));
        if (vida <= 0) Muere();
        break;
    }
    case MSG_EVENTO:
        Evento(uint32_t(reinterpret_cast<uintptr_t>(datos)));
        break;
    case MSG_ARMA_LISTA_1:
    case MSG_ARMA_LISTA_2:
        m_bArmaLista = 1;
        break;
    case MSG_INMOVIL:
        // A dead driver must not go back to a living state, nor announce that he was stopped.
        if (m_estado == MUERTO) break;
        SetEstado(INMOVIL);
        if (m_eventoMeParan) Lanza(m_eventoMeParan);
        break;
    case MSG_ASIENTO_RESTAURADO:
        // Only fills an empty reference; a vehicle already bound by Arranca is kept.
        if (!m_vehiculo.Get()) m_vehiculo.Set(static_cast<CBicho*>(datos));
        break;
    default:
        break;
    }
    if (m_pPatrulla) m_pPatrulla->OnMensaje(codigo, datos);
}
