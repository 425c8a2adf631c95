// The patrol's duty: its route taken step by step, the way back to where the route ended, the prison
// on the way, and the per-tick steps of the duty states.
#include "Juego/Intendencia/Patrullas/EntePatrulla.h"

#include "Juego/Animaciones/VariacionesAndar.h"
#include "Juego/Intendencia/CSeccionesScript.h"
#include "Juego/Intendencia/UtilesGuion.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Mundo/CarcelesMundo.h"
#include "Juego/Posiciones/CGestorCarceles.h"
#include "Juego/Contratos/PosicionEstrategica.h"
#include "Juego/Posiciones/CPosicionesEstrategicas.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

// Sent in state 86 of PasoServicio to the unit that made the call, once the sergeant has finished
// answering it.
constexpr int32_t MSG_LLAMADA_ATENDIDA = 182;
// Values of a step's modo. A walk order takes them as two separate arguments: modo 1 gives 1 and
// 0, modo 2 gives 0 and 4, and any other value gives 0 and 0.
constexpr int32_t MODO_CORRIENDO = 1, MODO_AGACHADO = 2;
// The member script's order that hands the whole column a walk variation by name.
constexpr int32_t ORDEN_PON_VARIACION_ANDAR = 75;

// Null without a world or a script, so callers test it before use. The cast is unchecked: the
// world's script must really be a CSeccionesScript.
CSeccionesScript* Guion() {
    CMundo* m = GetMundo();
    return m ? static_cast<CSeccionesScript*>(m->GetScript()) : nullptr;
}

} // namespace

// Moves the cursor to the next step that holds an order and leaves it in m_paso. True means m_paso
// is set; false means it is null, and the cursor's answer has decided what follows: the default
// route, the way back, or the end of the route. No order for a step is given here; that is left to
// DaPasoRuta.
bool EntePatrulla::AvanzarRuta() {
    // The bound ends the search on a route made only of NINGUNO steps, which would otherwise keep
    // the tick here for ever.
    for (int32_t vueltas = 0; vueltas < 1024; ++vueltas) {
        switch (m_cursor.Step()) {
        case 0:
        case 1:
            m_paso = m_cursor.ruta ? m_cursor.ruta->GetPaso(m_cursor) : nullptr;
            // This continue belongs to the for loop, not the switch: an empty step costs one more
            // turn of the cursor.
            if (m_paso && m_paso->tipo == CPasoRuta::NINGUNO) continue;
            return m_paso != nullptr;
        case 2:
            // The cursor is only put on the default route, not stepped. The caller's
            // ReanudarServicio then reaches SiguientePasoRuta in route mode, which finds no step
            // pending and advances from there.
            m_rutas.GetCursorPorDefecto(&m_cursor);
            m_paso = nullptr;
            return false;
        case 3: {
            // The place, sector and facing are copied now, since the sergeant may be drawn away
            // before he obeys. While the flag stands, ReanudarServicio sends him back here before
            // anything of the route.
            m_modo |= MODO_VUELTA;
            const float* p = GetPosSargentoODefecto();
            std::memcpy(m_posVuelta.pos, p, sizeof m_posVuelta.pos);
            m_posVuelta.sector = GetSectorSargento();
            m_anguloVuelta = GetAnguloSargento();
            m_paso = nullptr;
            Traza("su ruta ha terminado");
            return false;
        }
        case 4:
            SalirEstado();
            m_rutas.SetCursorRutaAlFinal(&m_cursor);
            // A wait of zero ticks replaces the sergeant's last order. Callers recognise
            // EP_RUTA_TERMINADA and do not resume the duty over it.
            OrdenarLider(COrdenSoldado::ConNumero(24, 0));
            m_paso = nullptr;
            SetEstado(EP_RUTA_TERMINADA);
            return false;
        default:
            m_paso = nullptr;
            return false;
        }
    }
    m_paso = nullptr;
    return false;
}

// Gives the pending step, and advances only when there is none. A step cut short by an event or by
// a trip to the prison is therefore given again from its start, while a caller that wants the next
// one must run AvanzarRuta first, as ContinuarServicio does.
void EntePatrulla::SiguientePasoRuta() {
    if (!m_paso && !AvanzarRuta()) return;
    SalirEstado();
    DaPasoRuta(*m_paso, false);
}

// Turns one step into orders for the column and sets the state whose tick waits for them. With
// deScript the EP_SIGUE states are used, which PasoScript watches and answers with
// SiguientePasoScriptRuta; otherwise the EP_RUTA ones. Callers run SalirEstado first, as no branch
// here leaves the old state.
void EntePatrulla::DaPasoRuta(const CPasoRuta& p, bool deScript) {
    switch (p.tipo) {
    case CPasoRuta::IR_A_PUNTO: {
        // The step is changed inside the route itself, so the route's steps must not be stored as
        // constant objects.
        auto& escrito = const_cast<CPasoRuta&>(p);
        if (!SectorDelPaso(escrito)) {
            // A point given without a scenario is where the sergeant stands, for this round and the next;
            // its scenario is kept with it so that a saved game finds the same point again.
            std::memcpy(escrito.pos, GetPosSargentoODefecto(), sizeof escrito.pos);
            escrito.sector = GetSectorSargento();
            if (CServiciosMundo* s = escrito.sector ? GetServiciosMundo() : nullptr)
                escrito.escenario = s->GetEscenarioSector(escrito.sector);
        }
        // p and escrito are the same step, so this order carries the position and sector just
        // written above.
        OrdenarLider(COrdenSoldado(7, p.pos, p.sector, p.velocidad, p.modo == MODO_CORRIENDO ? 1 : 0,
                                   p.modo == MODO_AGACHADO ? 4 : 0));
        SetEstado(deScript ? EP_SIGUE_IR_A_PUNTO : EP_RUTA_IR_A_PUNTO);
        return;
    }
    case 2:
    case 3:
    case 5: {
        // The posture index does not follow the step's number: type 2 sends 4, type 3 sends 0 and
        // type 5 sends 1. The states chosen below must keep to the same three cases.
        OrdenarTodos(COrdenSoldado::ConIndice(15, p.tipo == 2 ? 4 : p.tipo == 3 ? 0 : 1));
        if (deScript)
            SetEstado(p.tipo == 2 ? EP_SIGUE_AGACHARSE : p.tipo == 3 ? EP_SIGUE_LEVANTARSE : EP_SIGUE_ARRODILLARSE);
        else
            SetEstado(p.tipo == 2 ? EP_RUTA_AGACHARSE : p.tipo == 3 ? EP_RUTA_LEVANTARSE : EP_RUTA_ARRODILLARSE);
        return;
    }
    case CPasoRuta::ESPERAR:
        if (deScript) {
            // A script's route waits on the sergeant alone, for an event too: it subscribes to nothing.
            OrdenarTodos(COrdenSoldado(16));
            OrdenarLider(COrdenSoldado::ConNumero(24, p.tiempo));
            SetEstado(EP_SIGUE_ESPERAR);
            return;
        }
        // Only the soldiers are halted here. A time of -1 means the wait is for a mission event,
        // which PasoServicio compares with m_paso->evento, so m_paso has to stay on this step
        // until it comes. Any other time is given to the sergeant as a wait, and his being ready
        // ends the state.
        OrdenarSoldados(COrdenSoldado(16));
        if (p.tiempo == -1)
            Suscribe(p.evento);
        else
            OrdenarLider(COrdenSoldado::ConNumero(24, p.tiempo));
        SetEstado(EP_RUTA_ESPERAR);
        return;
    case CPasoRuta::ENCARARSE: {
        if (deScript) {
            OrdenarTodos(COrdenSoldado(11, p.angulo));
            SetEstado(EP_SIGUE_ENCARARSE);
            return;
        }
        // The soldiers form up around where the sergeant stands, but turned to the step's angle
        // rather than his present one, so that the formation already faces the way he is about to
        // turn.
        COrdenSoldado o(8, GetPosSargentoODefecto(), GetSectorSargento(), p.angulo);
        o.SetValorFloat(DISTANCIA_LIBRE);
        Formar(o);
        OrdenarLider(COrdenSoldado(11, p.angulo));
        SetEstado(EP_RUTA_ENCARARSE);
        return;
    }
    case CPasoRuta::IR_A_TRANSFER: {
        // No soldier is sent through a transfer the world does not hold: the step is passed over.
        CBicho* t = TransferDelPaso(p, m_cursor.sentido);
        if (!t) {
            Traza("WAR: el paso de transfer no halla %s", m_cursor.sentido >= 0 ? p.nombreIda : p.nombreVuelta);
            return;
        }
        OrdenarTodos(COrdenSoldado(6, t, p.velocidad, p.modo == MODO_CORRIENDO ? 1 : 0, p.modo == MODO_AGACHADO ? 4 : 0));
        SetEstado(deScript ? EP_SIGUE_IR_A_TRANSFER : EP_RUTA_IR_A_TRANSFER);
        return;
    }
    case CPasoRuta::LANZAR_TRIGGER:
        if (CSeccionesScript* g = Guion()) g->SendEvento(p.trigger);
        // The event is sent at once, and nothing about it can be waited for. The zero wait gives
        // the state an order whose end lets the route go on.
        OrdenarLider(COrdenSoldado::ConNumero(24, 0));
        SetEstado(deScript ? EP_SIGUE_LANZAR_TRIGGER : EP_RUTA_LANZAR_TRIGGER);
        return;
    case CPasoRuta::ENLAZAR_CON_RUTA:
        if (m_rutas.SetCursorRutaNombre(p.ruta, &m_cursor) != 0) Traza("WAR: no tiene la ruta %s", p.ruta);
        // The old step must be forgotten, or SiguientePasoRuta would take it as pending and give
        // the link again instead of stepping the cursor on the new route.
        m_paso = nullptr;
        OrdenarLider(COrdenSoldado::ConNumero(24, 0));
        SetEstado(deScript ? EP_SIGUE_ENLAZAR_CON_RUTA : EP_RUTA_ENLAZAR_CON_RUTA);
        return;
    case CPasoRuta::POSE_REPETIDA:
        OrdenarTodos(COrdenSoldado::ConParam1(39, p.animacion));
        SetEstado(EP_RUTA_POSE_REPETIDA);
        return;
    case CPasoRuta::POSE_COSTUMBRISTA: {
        // Done before the order below, which reads the step's sector. Only the sergeant is sent;
        // the poses are handed out by TomaPoses when he arrives.
        SectorDelPaso(const_cast<CPasoRuta&>(p));
        OrdenarLider(COrdenSoldado(7, p.pos, p.sector, 2.5f, 0, 0));
        Traza("va a sus poses en (%.0f %.0f)", double(p.pos[0]), double(p.pos[1]));
        SetEstado(EP_RUTA_POSE_COSTUMBRISTA);
        return;
    }
    case CPasoRuta::PON_VARIACION_ANDAR:
        OrdenarTodos(COrdenSoldado::ConNumero(COrdenSoldado::TIPO_VARIACION_ANDAR, p.variacion));
        SetEstado(EP_RUTA_VARIACION_ANDAR);
        return;
    default:
        // Stooping, diving, emerging, smoking and the squad's steps: passed over at the next advance.
        Traza("pasa por alto un paso de tipo %d", p.tipo);
        return;
    }
}

// The script's counterpart of ContinuarServicio: the next step is given with the script's states.
// When the route yields none, ReanudarServicio decides, and in script mode that leads to the
// script's next order unless prisoners or the way back come first.
void EntePatrulla::SiguientePasoScriptRuta() {
    if (AvanzarRuta()) {
        SalirEstado();
        DaPasoRuta(*m_paso, true);
        return;
    }
    if (m_estado == EP_RUTA_TERMINADA && !(m_modo & MODO_VUELTA)) return;
    ReanudarServicio();
}

// Pose i belongs to member i. With three poses and five members only the first three are looked
// at, and if member 1 is not a soldier his pose stays unused rather than passing to the next man.
void EntePatrulla::TomaPoses() {
    SalirEstado();
    const int32_t n = m_paso ? std::min(int32_t(m_paso->poses.size()), m_numMiembros) : 0;
    for (int32_t i = 0; i < n; ++i) {
        if (!IsSoldado(i)) continue;
        const CPoseRuta& pose = m_paso->poses[size_t(i)];
        CPuntoOcio ocio{{pose.pos[0], pose.pos[1], pose.pos[2]}, pose.angulo, pose.animacion1, pose.animacion2,
                        pose.porcentaje2, 0};
        // The order is built from the address of a local, so it has to be given inside this same
        // turn of the loop, while ocio still exists.
        COrdenSoldado o = COrdenSoldado::ConBloque(33, reinterpret_cast<const uint8_t*>(&ocio));
        o.Sector = pose.sector;
        OrdenarSoldado(i, o);
    }
    Traza("%d de sus soldados toman sus poses", n);
    SetEstado(EP_RUTA_POSE_COSTUMBRISTA_FIN);
}

// Sends the sergeant to a kept place with its facing. Both the prison post and the end of the
// route are reached this way; only the state differs, and it decides what happens on arrival.
void EntePatrulla::OrdenVolver(const CPosPatrulla& pos, uint32_t angulo, int32_t estado) {
    COrdenSoldado o(8, pos.pos, pos.sector, angulo);
    o.SetValorFloat(DISTANCIA_LIBRE);
    OrdenarLider(o);
    SetEstado(estado);
}

// Picks the duty up again after an interruption, in strict order: prisoners to a known prison,
// then the way back to where the route ended, and last the duty of the current mode. Putting the
// mode first would walk the route with prisoners still in the column.
void EntePatrulla::ReanudarServicio() {
    if (GetNumNoPatrulleros() > 0 && m_carcel != -1) {
        SalirEstado();
        OrdenVolver(m_posCarcel, m_anguloCarcel, EP_CARCEL_IR);
        return;
    }
    if (m_modo & MODO_VUELTA) {
        SalirEstado();
        OrdenVolver(m_posVuelta, m_anguloVuelta, EP_VUELTA);
        return;
    }
    // The low four bits hold one mode, while MODO_VUELTA is a flag kept beside it; without the
    // mask a patrol with a flag set would match no case.
    switch (m_modo & 0xF) {
    case MODO_RUTA:
        SiguientePasoRuta();
        return;
    case MODO_INVASION:
        SiguientePuntoInvasion();
        return;
    case MODO_SCRIPT:
        // The script's next order is taken from its own state: an order that leaves the state as it is
        // must not leave the patrol in a route state, whose step would walk the route the cursor fell
        // back to instead of going on with the script.
        if (m_estado != EP_SCRIPT_SIGUIENTE) {
            SalirEstado();
            SetEstado(EP_SCRIPT_SIGUIENTE);
        }
        SiguienteOrdenScript();
        return;
    default:
        return;
    }
}

// On false the state has already changed to EP_SCRIPT_INVASION. Without a map the mode is left
// alone; when the map gives no path the mode is already the invasion's, and SiguientePuntoInvasion
// then gives no order because the walk is not loaded.
bool EntePatrulla::SeguirMapaInvasion(const char* nodo) {
    SalirEstado();
    SetEstado(EP_SCRIPT_INVASION);
    if (!GetMapaInvasion() || !m_nodoInvasion) {
        Traza("WAR: la mision no tiene mapa de invasion");
        return false;
    }
    SetModo(MODO_INVASION);
    if (m_nodoInvasion->Load(nodo ? nodo : "") != 0) {
        Traza("WAR: el mapa de invasion no da camino desde %s", nodo ? nodo : "");
        return false;
    }
    Traza("sigue el mapa de invasion desde %s", nodo ? nodo : "");
    return true;
}

void EntePatrulla::SiguientePuntoInvasion() {
    m_estadoRuta.propio = 0;
    // A walk that never started has no step to give.
    if (!m_nodoInvasion || !m_nodoInvasion->IsCargado()) return;
    // Kept in a member, not a local: after a passage is crossed, PasoInvasion needs both its
    // object and the point beyond it.
    CPasoRecorrido& d = m_destinoInvasion;
    m_nodoInvasion->GetSiguientePaso(&d);
    // The walk moves on as soon as the step is copied, so each call uses up one step even if its
    // type gives no order.
    m_nodoInvasion->Avanza();
    switch (d.tipo) {
    case 1:
        SalirEstado();
        OrdenarLider(COrdenSoldado(4, d.pos, d.sector, DISTANCIA_LIBRE, 1, 0));
        Traza("va al nodo (%.0f %.0f) del mapa de invasion", double(d.pos[0]), double(d.pos[1]));
        SetEstado(EP_INVASION_IR);
        return;
    case 2:
        SalirEstado();
        OrdenarLider(COrdenSoldado(6, d.objeto.Get(), DISTANCIA_LIBRE, 1, 0));
        Traza("cruza %s por el mapa de invasion", d.objeto.Get() ? d.objeto.Get()->GetNombre() : "NULL");
        SetEstado(EP_INVASION_ESPERAR);
        return;
    default:
        return;
    }
}

// One tick of the invasion walk. A plain node leads straight to the next step, but a passage takes
// two stages: the sergeant crosses first, then the soldiers are sent through while he walks on to
// the point beyond.
void EntePatrulla::PasoInvasion() {
    SeguirColumna();
    if (HandleEventos() || !MiembroListo(0)) return;
    if (m_estado != EP_INVASION_ESPERAR) {
        SiguientePuntoInvasion();
        return;
    }
    // Through the passage: the column after the sergeant, and he on to the edge's far node.
    SalirEstado();
    const CPasoRecorrido& d = m_destinoInvasion;
    OrdenarSoldados(COrdenSoldado(6, d.objeto.Get(), DISTANCIA_LIBRE, 1, 0));
    OrdenarLider(COrdenSoldado(4, d.pos, d.sector, DISTANCIA_LIBRE, 1, 0));
    SetEstado(EP_INVASION_SIGUIENTE);
}

// Searches the column for the prisoner nearest to the sergeant, in three dimensions. The record
// comes back empty when there is none. The strict comparison and the downward count mean that at
// equal distances, say 5 for members 4 and 2, member 4 is kept.
CRegistroEstimulo EntePatrulla::GetNoSoldadoMasCercano() const {
    CRegistroEstimulo r;
    const float* s = GetPosSargentoODefecto();
    float mejor = std::numeric_limits<float>::max();
    for (int32_t i = m_numMiembros - 1; i >= 0; --i) {
        CBicho* b = GetMiembro(i);
        if (!b || IsSoldado(i)) continue;
        const float* p = b->GetPosicion();
        const float dx = p[0] - s[0], dy = p[1] - s[1], dz = p[2] - s[2];
        const float d = std::sqrt(dx * dx + dy * dy + dz * dz);
        if (d < mejor) {
            mejor = d;
            r.SetBicho(b);
        }
    }
    return r;
}

void EntePatrulla::CopiaCarcel() {
    // Cleared first, so that a prison without a post leaves an empty place and angle 0 and not
    // those of the previous prison.
    m_posCarcel = CPosPatrulla();
    m_anguloCarcel = 0;
    const CGestorCarceles* t = GetCarcelesMundo();
    const CCarcel* c = t ? t->GetCarcel(m_carcel) : nullptr;
    CMundo* m = GetMundo();
    CPosicionesEstrategicas* banco = m ? m->GetListasMundo().posiciones.get() : nullptr;
    const CPosicionEstrategica* p = c && banco ? banco->FindPosicion(c->posicionPatrulla) : nullptr;
    if (!p) {
        Traza("WAR: la carcel %s no tiene puesto de patrulla", c ? c->nombre : "?");
        return;
    }
    std::memcpy(m_posCarcel.pos, p->pos, sizeof m_posCarcel.pos);
    m_posCarcel.sector = p->sector;
    m_anguloCarcel = p->angulo;
    // A post is only looked for when the prison was found, so c cannot be null here although the
    // warning above has to test it.
    Traza("lleva sus presos a la carcel %s (%.0f %.0f)", c->nombre, double(p->pos[0]), double(p->pos[1]));
}

// Called when a step is done. AvanzarRuta leaves the new step pending, and SiguientePasoRuta gives
// it without advancing a second time.
void EntePatrulla::ContinuarServicio() {
    m_estadoRuta.propio = 1;
    if (AvanzarRuta()) {
        SiguientePasoRuta();
        return;
    }
    // AvanzarRuta has already given the final order and state. Resuming here would step the
    // finished route again; only a way back still owed goes ahead of it.
    if (m_estado == EP_RUTA_TERMINADA && !(m_modo & MODO_VUELTA)) return;
    ReanudarServicio();
}

// One tick of the duty. Events come first: when HandleEventos returns true the tick ends, because
// the state may no longer be the one tested. Steps led by the sergeant wait for member 0, and
// those obeyed by the whole column wait for everyone.
void EntePatrulla::PasoServicio() {
    switch (m_estado) {
    case EP_RUTA_IR_A_PUNTO:
        SeguirColumna();
        if (!HandleEventos() && MiembroListo(0)) ContinuarServicio();
        return;
    case EP_RUTA_ESPERAR:
        if (HandleEventos()) return;
        if (m_paso && m_paso->tiempo == -1) {
            if (m_ultimoEventoMision == m_paso->evento) {
                // The event is used up, so that a later step waiting for the same one needs it to
                // be sent again.
                m_ultimoEventoMision = 0xFFFFFFFFu;
                ContinuarServicio();
            }
        } else if (MiembroListo(0)) {
            ContinuarServicio();
        }
        return;
    case EP_RUTA_ENCARARSE:
    case EP_RUTA_POSE_REPETIDA:
        if (!HandleEventos() && TodosListos()) ContinuarServicio();
        return;
    case EP_RUTA_IR_A_TRANSFER:
        if (!HandleEventos() && MiembroListo(0)) ContinuarServicio();
        return;
    case EP_RUTA_POSE_COSTUMBRISTA:
        if (HandleEventos()) return;
        if (!MiembroListo(0)) {
            SeguirColumna();
            return;
        }
        TomaPoses();
        return;
    case EP_VUELTA:
        SeguirColumna();
        if (HandleEventos() || !MiembroListo(0)) return;
        SalirEstado();
        // With fewer than two soldiers there is no formation to make, and the arrival state
        // follows directly.
        if (GetNumSoldados() >= 2) {
            COrdenSoldado o(8, GetPosSargentoODefecto(), GetSectorSargento(), GetAnguloSargento());
            o.SetValorFloat(DISTANCIA_LIBRE);
            Formar(o);
        }
        SetEstado(EP_VUELTA_LLEGADA);
        return;
    case EP_VUELTA_LLEGADA:
        if (HandleEventos() || !TodosListos()) return;
        SalirEstado();
        OrdenarSoldados(COrdenSoldado(16));
        OrdenarSoldados(COrdenSoldado(34));
        SetEstado(EP_VUELTA_FIN);
        return;
    case EP_LLAMADA_IR:
        if (HandleEventos() || !TodosListos()) return;
        SalirEstado();
        OrdenarLider(COrdenSoldado(10));
        SetEstado(86);
        return;
    case 86:
        if (HandleEventos() || !TodosListos()) return;
        // The caller may be gone by now, hence the test. It is read before VuelveAPatrullar, while
        // the event of the call is still at hand.
        if (CBicho* b = m_eventoActual.bicho.Get()) b->RecibeMensaje(MSG_LLAMADA_ATENDIDA, nullptr);
        VuelveAPatrullar();
        SetEstado(EP_PATRULLANDO);
        return;
    case EP_ORDEN_35:
        if (HandleEventos() || !TodosListos()) return;
        VuelveAPatrullar();
        SetEstado(EP_PATRULLANDO);
        return;
    case EP_CARCEL_IR:
        SeguirColumna();
        if (HandleEventos() || !MiembroListo(0)) return;
        // Prisoners are handed over only if the walk did not fail and some are still in the
        // column; otherwise Reanudar decides what comes next.
        if (m_sinFallo && GetNumNoPatrulleros() > 0) {
            OrdenarSoldados(COrdenSoldado(16));
            OrdenarLider(COrdenSoldado(12, GetNoSoldadoMasCercano()));
            Traza("entrega %d presos en la carcel", GetNumNoPatrulleros());
            COrdenSoldado entrega(37);
            // The prisoners' order carries the prison's number, which tells them where they are
            // being left.
            entrega.Aux = m_carcel;
            AvisarNoSoldados(entrega);
            SetEstado(EP_CARCEL_ENTREGAR);
        } else {
            Reanudar();
        }
        return;
    case EP_CARCEL_ENTREGAR:
        // The patrol stays until no outsider is left in the column. After that the route step that
        // the trip interrupted is still in m_paso and is given again.
        if (HandleEventos() || GetNumNoPatrulleros() > 0) return;
        if (m_modo & MODO_VUELTA) {
            OrdenVolver(m_posVuelta, m_anguloVuelta, EP_VUELTA);
        } else if ((m_modo & 0xF) == MODO_RUTA) {
            SiguientePasoRuta();
        } else if ((m_modo & 0xF) == MODO_INVASION) {
            SiguientePuntoInvasion();
        }
        return;
    default:
        return;
    }
}

// A script is taken only by a patrol that has a column. The executor is created once and reused,
// and the mode changes only after Start has really left it with a script, so a refused launch
// leaves the duty as it was.
void EntePatrulla::LanzaScriptMiembro(CLanzamientoScript& lanzamiento) {
    if (m_estado == EP_INICIO || m_estado == EP_SIN_SOLDADOS || !lanzamiento.definicion) {
        Traza("no puede tomar un script: no tiene columna");
        return;
    }
    if (!m_ejecutor) m_ejecutor = CreaEjecutorMiembro();
    if (!m_ejecutor) return;
    m_ejecutor->SetYoBicho(GetLider());
    m_ejecutor->Start(lanzamiento, &m_estadoRuta);
    if (!m_ejecutor->HasScript()) return;
    Traza("toma el script %s", m_ejecutor->GetNombreScript());
    m_scriptAvisado = 0;
    SetModo(MODO_SCRIPT);
    OrdenarTodos(COrdenSoldado(16));
    SiguienteOrdenScript();
}

// Carries out one order of the script and then steps past it. The state set here is what
// PasoScript waits on before calling again. Orders that set no state, such as 58, 59 and the walk
// variation, leave the tick to the rule of the state already in force.
void EntePatrulla::SiguienteOrdenScript() {
    if (!m_ejecutor) return;
    m_estadoRuta.propio = 1;
    // A script that was notified is moved to its label before the current order is read, and the
    // mark is cleared so that this happens once per notice.
    if (m_scriptAvisado) {
        m_scriptAvisado = 0;
        m_ejecutor->ResumeEnEtiqueta();
    }
    // A finished script gives the patrol back to its route: the executor is stopped, the mode
    // changed and patrolling begun anew.
    if (!m_ejecutor->HasScript() || m_ejecutor->IsTerminado()) {
        Traza("acaba su script %s", m_ejecutor->GetNombreScript());
        m_ejecutor->Stop(&m_estadoRuta);
        SetModo(MODO_RUTA);
        SalirEstado();
        VuelveAPatrullar();
        SetEstado(EP_PATRULLANDO);
        return;
    }
    namespace o = ordenes_miembro;
    const int32_t codigo = m_ejecutor->GetOrdenActual();
    COrdenScript orden;
    m_ejecutor->GetOrden(&orden);
    Traza("orden de su script: %s (%d)", m_ejecutor->GetNombreOrdenActual(), codigo);
    switch (codigo) {
    case o::ESPERAR_TIEMPO:
    case o::ESPERAR_INFINITO:
        SalirEstado();
        OrdenarSoldados(COrdenSoldado(16));
        // A timed wait sends its ticks and takes state 59, which ends when the sergeant is ready;
        // an endless one sends -1 and takes state 60, which asks for the whole column.
        OrdenarLider(COrdenSoldado::ConNumero(24, codigo == o::ESPERAR_TIEMPO ? orden.ticks : -1));
        SetEstado(codigo == o::ESPERAR_TIEMPO ? 59 : 60);
        break;
    case o::IRAPOS:
    case o::IRAPOSP: {
        float pos[3];
        CSector* sector = nullptr;
        int32_t estado = -1;
        bool corre = false, lento = false;
        SalirEstado();
        if (!m_ejecutor->GetDestino(pos, &sector, &estado, &corre, &lento)) {
            // State 62 waits for nobody: the next tick takes the following order, so a destination
            // that cannot be found does not stop the script.
            SetEstado(62);
            break;
        }
        OrdenarLider(COrdenSoldado(4, pos, sector, DISTANCIA_LIBRE, corre ? 1 : 0, 0));
        SetEstado(58);
        break;
    }
    case 41:
        SalirEstado();
        OrdenarLider(COrdenSoldado(14, orden.punto, orden.sector));
        SetEstado(61);
        break;
    case 47:
    case 48:
        SalirEstado();
        OrdenarTodos(COrdenSoldado(codigo == 47 ? 17 : 18));
        SetEstado(codigo == 47 ? 63 : 64);
        break;
    case 54:
        SeguirMapaInvasion(m_ejecutor->GetArgTexto(0));
        break;
    case 57:
        SalirEstado();
        OrdenarTodos(COrdenSoldado(m_ejecutor->GetArgBool(0) ? 1 : 2));
        SetEstado(66);
        break;
    case 58:
    case 59:
        OrdenarTodos(COrdenSoldado(codigo == 58 ? 29 : 30));
        break;
    case o::USA_RUTA:
        UsaRutaScript(orden.nombre);
        break;
    case ORDEN_PON_VARIACION_ANDAR:
        OrdenarTodos(COrdenSoldado::ConNumero(COrdenSoldado::TIPO_VARIACION_ANDAR, FindVariacionAndar(orden.nombre)));
        break;
    default:
        SalirEstado();
        SetEstado(62);
        break;
    }
    // Last, because the arguments above are read from the current order.
    m_ejecutor->Step();
}

// Puts the cursor on a route of the mission named by the script, and gives its first step at once.
void EntePatrulla::UsaRutaScript(const char* nombre) {
    CSeccionesScript* g = Guion();
    CRutaPasos* ruta = g && nombre[0] ? g->FindRuta(nombre) : nullptr;
    if (!ruta) {
        // No cursor is stepped without a route: the script goes on with its next order.
        Traza("WAR: su script pide la ruta %s, que la mision no tiene", nombre);
        SalirEstado();
        SetEstado(EP_SCRIPT_SIGUIENTE);
        return;
    }
    m_rutas.SetCursorRutaExterna(ruta, &m_cursor);
    m_paso = nullptr;
    // A way back owed from an earlier route is dropped, or ReanudarServicio would take the patrol
    // there instead of going on with the script.
    m_modo &= ~MODO_VUELTA;
    Traza("sigue la ruta %s de su script", ruta->GetNombre());
    SiguientePasoScriptRuta();
}

// One tick of a script's order. States 58, 59 and 61 wait for the sergeant, the EP_SIGUE states go
// on along the script's route, and the numbers not listed, such as 60, 63, 64 and 66, wait for the
// whole column before the next order.
void EntePatrulla::PasoScript() {
    switch (m_estado) {
    case 58:
        SeguirColumna();
        if (!HandleEventos() && MiembroListo(0)) SiguienteOrdenScript();
        return;
    case 59:
        if (!HandleEventos() && MiembroListo(0)) SiguienteOrdenScript();
        return;
    case 61:
        if (MiembroListo(0)) SiguienteOrdenScript();
        return;
    case 62:
        SiguienteOrdenScript();
        return;
    case EP_SIGUE_IR_A_PUNTO:
        SeguirColumna();
        if (!HandleEventos() && MiembroListo(0)) SiguientePasoScriptRuta();
        return;
    case EP_SIGUE_ESPERAR:
    case EP_SIGUE_IR_A_TRANSFER:
        if (!HandleEventos() && MiembroListo(0)) SiguientePasoScriptRuta();
        return;
    case EP_SIGUE_ENCARARSE:
        if (!HandleEventos() && TodosListos()) SiguientePasoScriptRuta();
        return;
    case EP_SIGUE_AGACHARSE:
    case EP_SIGUE_LEVANTARSE:
    case EP_SIGUE_ARRODILLARSE:
        if (TodosListos()) SiguientePasoScriptRuta();
        return;
    case EP_SIGUE_LANZAR_TRIGGER:
    case EP_SIGUE_ENLAZAR_CON_RUTA:
        if (MiembroListo(0)) SiguientePasoScriptRuta();
        return;
    default:
        if (TodosListos()) SiguienteOrdenScript();
        return;
    }
}
