// The rail patrol at work: it takes the command under the route cursor, starts it, watches it every
// tick and moves on when it is done, driving its vehicle through the route request and vehicle messages.
#include "Juego/Caminos/CGrafoCarreteras.h"
#include "Juego/Contratos/GuionMision.h"
#include "Juego/Motores/CMotor.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Vehiculos/CDatosVehiculo.h"
#include "Juego/Vehiculos/COcupacionVehiculo.h"
#include "Juego/Vehiculos/Rutas/CPatrullaRail.h"
#include "Juego/Vehiculos/Rutas/CPeticionRuta.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"

namespace {

// Vehicle messages: fire at a point, the route gait (0..2, 3 stop), a unit takes the driver's seat.
constexpr int32_t MSG_DISPARA_PUNTO = 11, MSG_MARCHA = 19, MSG_ARRANCA = 20, MSG_EVENTO = 50;
constexpr int32_t TPB_VEHICULO = 21;

const char* Nombre(const CBicho* b) {
    return b ? b->GetNombre() : "-";
}

// The type is tested before the cast, since only a vehicle's type data has this layout; anything
// else gives null.
const CDatosVehiculo* Datos(const CBicho* v) {
    return v && v->GetTipoObjeto() == TPB_VEHICULO ? static_cast<const CDatosVehiculo*>(v->GetDatosTipo())
                                                   : nullptr;
}

} // namespace

// A null node is accepted and leaves a loaded patrol without a bank, whose Update does nothing.
int32_t CPatrullaRail::Load(CNodoEtiqueta* patrullaje) {
    Clear();
    m_estadoAnterior = PARADA;
    m_bCargado = 1;
    if (!patrullaje) return 0;
    CNodoEtiqueta* rec = patrullaje->GetHijo("RECPATRULLA_RAIL");
    m_opciones = rec && rec->GetBool("NO_MARCHA_ATRAS", false) ? 0 : 1;
    // The bank is filled apart and moved in only when it loads, so a null m_banco means that there
    // are no routes.
    auto banco = std::make_unique<CBancoRutasRail>();
    if (!rec || banco->Load(rec) != 0) {
        plat::Traza("PatrullaRail: RECPATRULLA_RAIL sin rutas");
        m_estado = m_estadoAnterior = SIN_RUTAS;
        return 1;
    }
    m_banco = std::move(banco);
    // The patrol starts paused; nothing moves until Reanuda, which turns PARADA into the start-up.
    m_bPausada = 1;
    m_estado = m_estadoAnterior = PARADA;
    return 0;
}

// Edges are resolved here, and each route command needs that before Ejecuta can request its leg.
// The motor's ceiling becomes the turbo speed of the current route.
void CPatrullaRail::Attach(CBicho* vehiculo) {
    m_vehiculo.Set(vehiculo);
    if (m_banco) m_banco->ResuelveAristas();
    const CRutaRail* r = m_banco ? m_banco->GetRuta() : nullptr;
    if (CMotor* m = vehiculo ? vehiculo->GetMotor() : nullptr; m && r) m->SetVelocidadMax(ArgReal(r->velocidades[2]));
}

void CPatrullaRail::Gait(int32_t valor) {
    if (CBicho* v = m_vehiculo.Get()) v->RecibeMensaje(MSG_MARCHA, &valor);
}

// Starts the command under the cursor without advancing first. Commands that finish at once, such
// as sending an event or changing route, and legs with no way to them let the loop go on to the
// next; one that takes time sets its state and returns, and Update watches it from there.
void CPatrullaRail::Ejecuta() {
    CBicho* v = m_vehiculo.Get();
    if (!m_banco) return;
    // A route of nothing but route changes must not turn for ever.
    for (int32_t vueltas = 0; vueltas < CBancoRutasRail::MAX_RUTAS * 2 && !m_banco->IsFinRuta(); vueltas++) {
        CComandoRail* c = m_banco->GetOrdenActual();
        const CRutaRail* r = m_banco->GetRuta();
        if (!c || !r) break;
        switch (c->tipo) {
        case CComandoRail::SIGUE_ARISTA: {
            const float vel = r->GetVelocidad(c->tipoVel);
            // A nonzero answer means no way was found: the leg is skipped, not retried.
            if (!m_pPeticion || m_pPeticion->RequestRutaAArista(c->arista, c->lambda, vel, c->bFrena) != 0) {
                plat::Traza("PatrullaRail: %s no encuentra camino a la arista %d de la ruta %s", Nombre(v),
                            c->arista ? c->arista->id : -1, r->nombre);
                m_banco->Avanza();
                continue;
            }
            plat::Traza("PatrullaRail: %s sigue la arista %d hasta %.2f (ruta %s)", Nombre(v), c->arista->id,
                        double(c->lambda), r->nombre);
            // Speed types 1..3 become gaits 0..2, so VEL_TURBO, type 3, sends gait 2.
            Gait(c->tipoVel >= 1 && c->tipoVel <= 3 ? c->tipoVel - 1 : 3);
            m_estado = SIGUIENDO;
            // This flag makes Update wait for the request to arrive before it advances.
            m_flags |= USA_PETICION;
            return;
        }
        case CComandoRail::ESPERA:
            Gait(3);
            m_espera = c->tiempo;
            m_estado = ESPERANDO;
            plat::Traza("PatrullaRail: %s espera %d ticks (ruta %s)", Nombre(v), c->tiempo, r->nombre);
            return;
        case CComandoRail::ENCARA_TORRETA:
            // Without a turret there is nothing to face: the patrol stays where it is.
            return;
        case CComandoRail::DISPARA:
            m_estado = DISPARANDO;
            for (int i = 0; i < 3; i++)
                m_objetivo[i] = c->pos[i];
            // The shot itself goes out on the next Update, which also waits for the vehicle to
            // stop aiming.
            m_bDisparoPendiente = 1;
            return;
        case CComandoRail::LANZA_EVENTO: {
            CMundo* m = GetMundo();
            if (ISeccionesScript* s = m ? m->GetScript() : nullptr) s->SendEvento(c->evento);
            m_banco->Avanza();
            continue;
        }
        case CComandoRail::ESPERA_EVENTO:
            m_estado = ESPERANDO_EVENTO;
            // Cleared on entry, so only an event that arrives from now on ends the wait.
            m_bEventoLlegado = 0;
            m_eventoEsperado = c->evento;
            return;
        case CComandoRail::CAMBIA_RUTA:
            // SetRuta has already put the cursor on the new route's command 0, so the loop goes on
            // without Avanza.
            if (m_banco->SetRuta(c->texto) != 0) return;
            plat::Traza("PatrullaRail: %s cambia a la ruta %s", Nombre(v), c->texto);
            m_bEventoRutaPendiente = 1;
            if (CMotor* mt = v ? v->GetMotor() : nullptr)
                mt->SetVelocidadMax(ArgReal(m_banco->GetRuta()->velocidades[2]));
            continue;
        default:
            return;
        }
    }
    // The loop can also stop at its turn limit, with the route unfinished; the patrol then keeps
    // the state it had.
    if (m_banco->IsFinRuta()) {
        Gait(3);
        m_motivoFin = 3;
        m_estado = TERMINADA;
        const CRutaRail* r = m_banco->GetRuta();
        plat::Traza("PatrullaRail: %s termina la ruta %s", Nombre(v), r ? r->nombre : "-");
    }
}

void CPatrullaRail::AvanzaYEjecuta() {
    if (!m_banco) return;
    m_banco->Avanza();
    Ejecuta();
}

// One step of the current command. A paused patrol returns at the top, so its waits and retries
// keep their counts until Reanuda.
void CPatrullaRail::Update() {
    if (m_bPausada || !m_bCargado) return;
    CBicho* v = m_vehiculo.Get();
    switch (m_estado) {
    case SIGUIENDO:
        // After a failed leg the same command is asked again once the count runs out; the cursor
        // has not moved.
        if (m_bReintento) {
            if (m_cuentaReintento > 0) {
                m_cuentaReintento--;
            } else {
                m_bReintento = 0;
                Ejecuta();
            }
            return;
        }
        if (m_flags & USA_PETICION) {
            // With no request object the leg counts as failed and goes through the same retry.
            const int32_t e = m_pPeticion ? m_pPeticion->GetEstado() : CAlimentadorAristas::FALLIDO;
            if (e == CAlimentadorAristas::LLEGADO) {
                m_flags &= ~USA_PETICION;
            } else if (e == CAlimentadorAristas::FALLIDO) {
                m_flags &= ~USA_PETICION;
                m_bReintento = 1;
                m_cuentaReintento = TICKS_REINTENTO;
                plat::Traza("PatrullaRail: %s no puede seguir, lo intenta de nuevo", Nombre(v));
                return;
            }
        }
        if (m_flags & USA_ARTILLERO) m_flags &= ~USA_ARTILLERO;
        // Arrival clears the last flag just above, so the next command starts in the same tick; a
        // request still under way keeps its flag and holds the patrol here.
        if (!m_flags) AvanzaYEjecuta();
        return;
    case ESPERANDO:
        // When the wait is over the vehicle is told to start and the start-up delay begins. With a
        // wait of 2 and 3 start-up ticks, updates 1 and 2 count down, update 3 sends the message,
        // 4 to 6 count the delay and 7 advances. A missing or ghost vehicle holds the wait at
        // zero.
        if (m_espera < 1 && v && !v->m_bFantasma) {
            const COcupacionVehiculo* o = v->GetOcupacionVehiculo();
            const COcupanteVehiculo* primero = o ? o->GetConductor() : nullptr;
            v->RecibeMensaje(MSG_ARRANCA, primero ? primero->unidad.Get() : nullptr);
            m_estadoAnterior = ESPERANDO;
            m_estado = ARRANCANDO;
            // The extra tick makes up for the decrement just below, which runs in this same
            // update.
            m_espera = m_ticksArranque + 1;
        }
        m_espera--;
        if (m_espera < 0) m_espera = 0;
        return;
    case ENCARANDO:
        AvanzaYEjecuta();
        return;
    case DISPARANDO: {
        // The order goes out once. The aiming flag is read after it, so a vehicle that begins to
        // aim while handling the message keeps the patrol here; without vehicle data the patrol
        // moves on.
        if (m_bDisparoPendiente) {
            m_bDisparoPendiente = 0;
            float punto[3] = {m_objetivo[0], m_objetivo[1], m_objetivo[2]};
            if (v) v->RecibeMensaje(MSG_DISPARA_PUNTO, punto);
        }
        const CDatosVehiculo* d = Datos(v);
        if (!d || !d->apuntando) AvanzaYEjecuta();
        return;
    }
    case ESPERANDO_EVENTO:
        if (m_bEventoLlegado) {
            m_bEventoLlegado = 0;
            m_eventoEsperado = 0;
            AvanzaYEjecuta();
        }
        return;
    case ARRANCANDO:
        if (m_espera < 1) {
            // After a route change the cursor already stands on the command to run, and advancing
            // would skip it.
            if (m_bEventoRutaPendiente) {
                m_bEventoRutaPendiente = 0;
                // Otherwise the start-up follows a finished wait or a first start, so the cursor
                // advances: from -1 it reaches the first command. Any other earlier state means
                // the current command is run again.
                Ejecuta();
            } else if (m_estadoAnterior == 0 || m_estadoAnterior == ESPERANDO || m_estadoAnterior == PARADA ||
                       m_estadoAnterior == ARRANCANDO) {
                AvanzaYEjecuta();
            } else {
                Ejecuta();
            }
            return;
        }
        m_espera--;
        return;
    default:
        return;
    }
}

// Records the state for Reanuda and leaves the cursor and the counts alone. A second call returns
// at once, so callers need not ask whether the patrol is already paused.
void CPatrullaRail::Detiene() {
    if (!m_bCargado || m_bPausada) return;
    m_bPausada = 1;
    m_estadoAnterior = m_estado;
    m_motivoFin = 4;
    if (m_pPeticion) m_pPeticion->Pausa();
    Gait(3);
}

// Does nothing without a bank or when the patrol is not paused, so it too can be called
// repeatedly.
void CPatrullaRail::Reanuda() {
    if (!m_bCargado || !m_bPausada || !m_banco) return;
    m_bPausada = 0;
    m_motivoFin = 0;
    const int32_t antes = m_estadoAnterior;
    // A patrol that never started begins with the start-up: its first command follows it.
    if (antes == PARADA) {
        m_estado = ESPERANDO;
        // A zero wait makes the next Update send the start message at once.
        m_espera = 0;
        return;
    }
    // A request still active keeps its leg and only needs its gait sent again, because Detiene
    // stopped the vehicle with gait 3.
    if (antes == SIGUIENDO && m_pPeticion && m_pPeticion->IsActiva()) {
        m_pPeticion->Reanuda();
        m_estado = SIGUIENDO;
        const CComandoRail* c = m_banco->GetOrdenActual();
        Gait(c && c->tipoVel >= 1 && c->tipoVel <= 3 ? c->tipoVel - 1 : 0);
        return;
    }
    m_estado = antes;
    // A leg cut short is asked again from where the vehicle stands.
    if (antes == SIGUIENDO) Ejecuta();
}

// Runs the new route's first command right away. An unknown name changes nothing, and since
// SetRuta succeeded the route read at the end is not null.
void CPatrullaRail::CambiaRuta(const char* nombre) {
    if (!m_banco || m_banco->SetRuta(nombre) != 0) return;
    Ejecuta();
    m_bEventoRutaPendiente = 1;
    CBicho* v = m_vehiculo.Get();
    if (CMotor* mt = v ? v->GetMotor() : nullptr) mt->SetVelocidadMax(ArgReal(m_banco->GetRuta()->velocidades[2]));
}

// Only notes the arrival; Update acts on it. An awaited event that comes while the patrol is
// paused is therefore not lost.
void CPatrullaRail::OnMensaje(int32_t codigo, void* datos) {
    if (codigo == MSG_EVENTO && m_eventoEsperado &&
        uint32_t(reinterpret_cast<uintptr_t>(datos)) == m_eventoEsperado)
        m_bEventoLlegado = 1;
}
