// The patrol's message entry, its dispatcher from the most urgent event to a reaction, and the starts
// of the reactions: sightings, bodies, noises, knocks, decoys, cigarettes and bottles, approaches.
#include "Juego/Intendencia/Patrullas/EntePatrulla.h"

#include "Juego/Intendencia/UtilesGuion.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"

#include <algorithm>
#include <cstring>

namespace {

// Turns incoming messages and perceptions into numbered events and lets the most urgent one choose
// the patrol's next state. RecibeMensaje and the two perception entries feed m_gestor;
// HandleEventos later pops it, stores the event in m_eventoActual and calls Despacha, whose
// reactions read that field rather than a parameter. A typical reaction leaves the old state,
// warns the member script, sets the event level, gives orders and finally sets the new state.
// SalirEstado must come before SetEstado, because it decides what to undo from the state still in
// m_estado.
constexpr int32_t MSG_ESTADO_SERVICIO = 92;
constexpr int32_t MSG_EVENTO_MISION = 50;
constexpr int32_t MSG_VUELVE_A_RUTA = 3;
constexpr int32_t MSG_LANZA_SCRIPT = 5;
constexpr int32_t MSG_DETENTE = 185;
constexpr int32_t MSG_HABLA = 84;
constexpr int32_t MSG_PERCIBE = 38;
constexpr int32_t MSG_PERCIBE_ESTIMULO = 116;
constexpr int32_t MSG_FIN_CONVERSACION = 86;
constexpr int32_t MSG_AVISO = 115;
constexpr int32_t MSG_EXAMINADO = 146;
constexpr int32_t MSG_DONDE = 232;

// The letters are packed with the first one in the highest byte, so the code can be compared with
// the number that arrives in the data pointer of a mission event.
constexpr uint32_t CDES = ('C' << 24) | ('D' << 16) | ('E' << 8) | 'S';
constexpr uint32_t SALC = ('S' << 24) | ('A' << 16) | ('L' << 8) | 'C';

} // namespace

// Messages that need a reaction become an event and reach the Push at the end; those answered on
// the spot return inside their case. Nothing is accepted before the patrol is loaded. The meaning
// of `datos` depends on the code: an address to fill in, an object, or a plain number carried in
// the pointer itself.
void EntePatrulla::RecibeMensaje(int32_t codigo, void* datos) {
    if (!m_cargado) return;
    CEventoPatrulla ev;
    switch (codigo) {
    case MSG_ESTADO_SERVICIO:
        if (datos) *static_cast<CEstadoEjecutor**>(datos) = &m_estadoRuta;
        return;
    case MSG_EVENTO_MISION: {
        const uint32_t c = uint32_t(reinterpret_cast<uintptr_t>(datos));
        // CDES gives kind 0 and SALC kind 1, both of which Despacha passes over; any other code
        // gives kind 4, which may change the route. The code is kept in m_ultimoEventoMision in
        // all three cases.
        ev.SetTipo(c == CDES ? 0 : c == SALC ? 1 : 4);
        ev.dato = c;
        m_ultimoEventoMision = c;
        break;
    }
    case mensajes_script::LANZA_SCRIPT:
        if (datos) LanzaScriptMiembro(*static_cast<CLanzamientoScript*>(datos));
        return;
    case mensajes_script::FIN_SCRIPT:
        if (HasScriptMiembro()) {
            Traza("deja su script %s", m_ejecutor->GetNombreScript());
            // The runner writes its route state back into m_estadoRuta before the patrol takes up
            // its route again. SetModo follows the stop because it decides anew whether the body
            // events stay disabled, which depends on the mode and on the script's reactivity
            // flags.
            m_ejecutor->Stop(&m_estadoRuta);
            SalirEstado();
            VuelveAPatrullar();
            SetModo(MODO_RUTA);
            SetEstado(EP_PATRULLANDO);
        }
        return;
    case MSG_VUELVE_A_RUTA:
    case MSG_LANZA_SCRIPT:
        // For these two messages the code doubles as the event kind: 3 sends the patrol back to
        // its route in Despacha, and 5 is passed over there.
        ev.SetTipo(codigo);
        ev.dato = uint32_t(reinterpret_cast<uintptr_t>(datos));
        break;
    case MSG_DETENTE:
        ev.SetTipo(47);
        ev.dato = uint32_t(reinterpret_cast<uintptr_t>(datos));
        break;
    case MSG_HABLA:
        if (auto* b = static_cast<CBicho*>(datos)) {
            ev.SetTipo(57);
            ev.bicho.Set(b);
            std::memcpy(ev.pos, b->GetPosicion(), sizeof ev.pos);
            ev.sector = b->GetSector();
        }
        break;
    case MSG_PERCIBE: {
        auto* b = static_cast<CBicho*>(datos);
        if (!b || m_gestor.IsIgnorado(b)) return;
        // This case pushes its own event and returns, so a creature that FromBichoVisto turns down
        // leaves nothing in the queue.
        if (m_gestor.FromBichoVisto(ev, b, b->GetPosicion(), b->GetSector())) m_gestor.Push(ev);
        return;
    }
    case MSG_PERCIBE_ESTIMULO:
        if (datos) m_gestor.PercibirEstimulo(*static_cast<const CRegistroEstimulo*>(datos));
        return;
    default:
        return;
    }
    m_gestor.Push(ev);
}

void EntePatrulla::PercibirListas(CBicho* /*soldado*/, const CEntradaPercibida* vistos, int32_t numVistos,
                                  const CEntradaPercibida* objetos, int32_t numObjetos, const CRuido* const* ruidos,
                                  int32_t numRuidos) {
    if (m_cargado) m_gestor.PercibirListas(vistos, numVistos, objetos, numObjetos, ruidos, numRuidos);
}

void EntePatrulla::PercibirEstimulo(const CRegistroEstimulo& estimulo) {
    if (m_cargado) m_gestor.PercibirEstimulo(estimulo);
}

void EntePatrulla::AvisoScript() {
    // The flag keeps a second reaction in a row from interrupting the script again. It is part of
    // the saved record, so a loaded patrol remembers that the script was told.
    if (m_scriptAvisado) return;
    m_scriptAvisado = 1;
    // The script is told once, when the reaction starts; it resumes when the column takes its next order.
    if (HasScriptMiembro()) m_ejecutor->SetInterrupcion();
}

void EntePatrulla::Reaccionar() {
    SalirEstado();
    AvisoScript();
}

// Puts the event level and the current event back to rest and forgets earlier order failures,
// which Listo notes by clearing m_sinFallo. The column forms up at the sergeant's position and
// angle only with two or more soldiers; one alone has nobody to line up with. The state is left to
// the caller.
void EntePatrulla::VuelveAPatrullar() {
    m_gestor.SetNivel(0);
    m_eventoActual.SetReposo();
    m_sinFallo = 1;
    if (GetNumSoldados() >= 2) {
        COrdenSoldado o(8, GetPosSargentoODefecto(), GetSectorSargento(), GetAnguloSargento());
        o.SetValorFloat(DISTANCIA_LIBRE);
        Formar(o);
    }
}

void EntePatrulla::Reanudar() {
    SalirEstado();
    VuelveAPatrullar();
    Traza("vuelve a su ruta");
    SetEstado(EP_PATRULLANDO);
}

// Builds a stimulus from the current event for the orders that take one. The creature wins over
// the object when both are set, and the position is the one noted in the event, not where the
// target stands now. With neither, the stimulus stays as constructed.
CRegistroEstimulo EntePatrulla::EstimuloEvento() const {
    CRegistroEstimulo e;
    if (CBicho* b = m_eventoActual.bicho.Get()) {
        e.bicho.Set(b);
        std::memcpy(e.posBicho, m_eventoActual.pos, sizeof e.posBicho);
        e.sectorBicho = m_eventoActual.sector;
    } else if (CBicho* o = m_eventoActual.objeto.Get()) {
        e.objeto.Set(o);
        std::memcpy(e.posObjeto, m_eventoActual.pos, sizeof e.posObjeto);
        e.sectorObjeto = m_eventoActual.sector;
    }
    return e;
}

void EntePatrulla::EmpiezaBusqueda() {
    SetColorVista(m_colorVista[0], m_colorVista[1], m_colorVista[2]);
    // Lower kinds are more urgent, so subtracting from REPOSO gives them the higher level: kind 6
    // ends 11 above kind 17.
    m_gestor.SetNivel(CEventoPatrulla::REPOSO - m_eventoActual.tipo);
    // The partner is told that the talk is over before the reference is dropped; afterwards there
    // would be nobody left to tell.
    if (CBicho* i = m_interlocutor.Get()) i->RecibeMensaje(MSG_FIN_CONVERSACION, nullptr);
    m_interlocutor.Set(nullptr);
    AvisarNoSoldados(COrdenSoldado(38));
    RepartirInvestigar();
    m_cuenta = 100;
    SetEstado(EP_AVISTAMIENTO);
}

void EntePatrulla::ReaccionAvistamiento() {
    Reaccionar();
    EmpiezaBusqueda();
}

// Gathers the column at the body and prepares where the work on it will lead. It does not leave
// the old state itself: Despacha calls SalirEstado first, which matters because SetAtencion makes
// a new link at the end.
void EntePatrulla::ReaccionCadaver() {
    AvisoScript();
    const int32_t k = m_eventoActual.tipo;
    // Kinds 23 and 24 share the fixed level 17. The others get one more than their own number
    // would give, so kind 39 is set to REPOSO - 38.
    m_gestor.SetNivel(k == 23 || k == 24 ? 17 : CEventoPatrulla::REPOSO - k + 1);
    CBicho* cuerpo = m_eventoActual.bicho.Get();
    CBicho* lider = GetLider();
    CPosPatrulla punto{{m_eventoActual.pos[0], m_eventoActual.pos[1], m_eventoActual.pos[2]}, m_eventoActual.sector};
    m_posDestino = punto;
    // m_posDestino starts as the place of the body. For a body that is not of an enemy side, its
    // stored point replaces it if that point has a sector; the column still gathers at `punto`,
    // beside the body.
    if (cuerpo && lider && !GetServiciosMundo()->IsBandoEnemigo(lider->GetBando(), cuerpo->GetBandoActual())) {
        if (const CLugar* l = cuerpo->GetPuntoGuardado(); l && l->sector) {
            std::memcpy(m_posDestino.pos, l->pos, sizeof m_posDestino.pos);
            m_posDestino.sector = l->sector;
        }
    }
    OrdenarLider(COrdenSoldado(35));
    Reunir(COrdenSoldado(4, punto.pos, punto.sector, DISTANCIA_LIBRE, 1, 0), punto);
    SetAtencion(lider, cuerpo);
    SetEstado(EP_CADAVER_IR);
}

// Shared by noises and knocks, which differ in level and state. Order 12 carries the place of the
// noise to soldiers; a member who is not a soldier gets just the general order message, since
// TraducirOrden has no case for 12.
void EntePatrulla::ReaccionRuido(int32_t nivel, int32_t estado) {
    Reaccionar();
    m_gestor.SetNivel(nivel);
    OrdenarTodos(COrdenSoldado(12, m_eventoActual.pos, m_eventoActual.sector));
    SetEstado(estado);
}

void EntePatrulla::ReaccionSenuelo() {
    AvisoScript();
    m_gestor.SetNivel(CEventoPatrulla::REPOSO - 46);
    Recordar();
    // The first two decoys leave kind 46 enabled; the third brings the count to 3 and disables it,
    // so later decoys no longer draw the patrol.
    if (++m_numSenuelos >= 3) m_gestor.SetDesactivado(46, true);
    const CRegistroEstimulo e = EstimuloEvento();
    OrdenarLider(COrdenSoldado(5, e, DISTANCIA_LIBRE, 1, -1));
    TrazaSemicirculo(m_eventoActual.pos);
    // The loop stops at 1 because member 0 leads and has his own order above; the rest are spread
    // around the decoy, each at a point worked out from his index and the size of the column.
    for (int32_t i = m_numMiembros - 1; i >= 1; --i) {
        float p[3];
        GetPosRodeo(p, m_eventoActual.pos, i, m_numMiembros, true);
        OrdenarMiembro(i, COrdenSoldado(4, p, m_eventoActual.sector, DISTANCIA_LIBRE, 1, 0));
    }
    SetAtencion(GetLider(), m_eventoActual.bicho.Get());
    SetEstado(EP_SENUELO_IR);
}

void EntePatrulla::ReaccionObjeto(int32_t estado) {
    AvisoScript();
    CBicho* objeto = m_eventoActual.bicho.Get();
    m_objetoInvestigado.Set(objeto);
    if (objeto) {
        m_gestor.SetNivel(CEventoPatrulla::REPOSO - m_eventoActual.tipo + 1);
        // Order 16 goes to the soldiers first, the leader among them if he is one. His own order
        // to walk to the object has to come after it.
        OrdenarSoldados(COrdenSoldado(16));
        OrdenarLider(COrdenSoldado(4, objeto->GetPosicion(), objeto->GetSector(), DISTANCIA_LIBRE, 0, 0));
        SetAtencion(GetLider(), objeto);
    }
    SetEstado(estado);
}

// Handles the approaches, with the level one above the event's own: kind 31 gives REPOSO - 30, the
// same level that noise kind 30 sets. EP_VIGILAR brings the column to a place the creature
// reports; the other states send the leader to the stimulus and the rest around it.
void EntePatrulla::ReaccionAcercarse(int32_t estado) {
    AvisoScript();
    m_gestor.SetNivel(CEventoPatrulla::REPOSO - m_eventoActual.tipo + 1);
    if (estado == EP_VIGILAR) {
        struct {
            float pos[3];
            CSector* sector;
            uint32_t flags;
        } respuesta{};
        if (CBicho* b = m_eventoActual.bicho.Get()) b->RecibeMensaje(MSG_DONDE, &respuesta);
        // Both low bits must be set before the position and sector are used: 3 or 7 passes, 1 or 2
        // does not. The reply starts zeroed, so a creature that gives no answer causes no
        // movement.
        if ((respuesta.flags & 3u) == 3u) {
            CPosPatrulla p{{respuesta.pos[0], respuesta.pos[1], respuesta.pos[2]}, respuesta.sector};
            Reunir(COrdenSoldado(4, p.pos, p.sector, DISTANCIA_LIBRE, 1, 0), p);
        }
    } else {
        TrazaSemicirculo(m_eventoActual.pos);
        for (int32_t i = m_numMiembros - 1; i >= 1; --i) {
            float p[3];
            GetPosRodeo(p, m_eventoActual.pos, i, m_numMiembros, true);
            OrdenarMiembro(i, COrdenSoldado(4, p, m_eventoActual.sector, DISTANCIA_LIBRE, 1, 0));
        }
        OrdenarLider(COrdenSoldado(5, EstimuloEvento(), DISTANCIA_LIBRE, 1, -1));
        SetAtencion(GetLider(), m_eventoActual.bicho.Get());
    }
    SetEstado(estado);
}

void EntePatrulla::InicioVistaAzul() {
    // Further events of this group while the state lasts must not restart m_cuentaVistaAzul or
    // change the level, so the setup runs on entry only.
    if (m_estado != EP_VISTA_AZUL) {
        AvisoScript();
        m_gestor.SetNivel(CEventoPatrulla::REPOSO - m_eventoActual.tipo);
        SetColorVista(0, 0, 129);
        m_cuentaVistaAzul = 0;
    }
    SetEstado(EP_VISTA_AZUL);
}

// One event: `sigue` asks for the next one.
void EntePatrulla::Despacha(const CEventoPatrulla& ev, bool& sigue) {
    sigue = false;
    const int32_t k = ev.tipo;
    switch (k) {
    case 0:
    case 1:
    case 2:
    case 19:
    case 20:
    case 21:
    case 22:
    case 25:
    case 26:
    case 36:
    case 37:
        sigue = true;
        return;
    case 3:
        SetModo(MODO_RUTA);
        SalirEstado();
        VuelveAPatrullar();
        SetEstado(EP_PATRULLANDO);
        return;
    case 4:
        // The route is looked up only for codes listed in m_eventosRuta. A route without steps is
        // replaced by the default cursor, since there would be nothing to walk.
        if (std::find(m_eventosRuta.begin(), m_eventosRuta.end(), ev.dato) != m_eventosRuta.end() &&
            m_rutas.SetCursorRutaCodigo(ev.dato, &m_cursor) == 0) {
            if (m_cursor.ruta && m_cursor.ruta->GetNumPasos() > 0) {
                m_modo &= ~MODO_VUELTA;
                Traza("el evento %s le da otra ruta", TextoCodigo(ev.dato).c_str());
                ContinuarServicio();
            } else {
                m_rutas.GetCursorPorDefecto(&m_cursor);
            }
        }
        // A route change is no reaction to a stimulus, so the next event is still looked at in the
        // same pass.
        sigue = true;
        return;
    case 5:
        // The launch of a member script comes by its own call; this kind is the impacts' number.
        Traza("el evento 5 no lanza guion: lo deja");
        sigue = true;
        return;
    case 10:
    case 11:
    case 16:
    case 17:
        // These sightings are dropped if the creature has gone or carries flag 0x20 in its second
        // flag word; the sightings in the next group are taken without that test.
        if (!ev.bicho.Get() || (ev.bicho.Get()->GetFlags(1) & 0x20)) {
            sigue = true;
            return;
        }
        ReaccionAvistamiento();
        return;
    case 6:
    case 7:
    case 8:
    case 9:
    case 12:
    case 13:
    case 14:
    case 15:
    case 18:
        ReaccionAvistamiento();
        return;
    case 23:
    case 24:
    case 39:
    case 40:
        SalirEstado();
        ReaccionCadaver();
        return;
    case 27:
    case 28:
    case 35:
        ReaccionRuido(CEventoPatrulla::REPOSO - k + 1, EP_RUIDO_FUERTE_IR);
        return;
    case 29:
    case 30:
    case 56:
        ReaccionRuido(CEventoPatrulla::REPOSO - k, EP_RUIDO_IR);
        return;
    case 31:
        SalirEstado();
        ReaccionAcercarse(EP_EXAMINAR_IR);
        return;
    case 32:
        SalirEstado();
        ReaccionAcercarse(EP_ACUDIR_IR);
        return;
    case 33:
        SalirEstado();
        ReaccionAcercarse(EP_VIGILAR);
        return;
    case 34:
        ReaccionRuido(24, EP_GOLPE_PARED_IR);
        return;
    case 38:
        Reaccionar();
        OrdenarTodos(COrdenSoldado(16));
        // The creature that gave the notice learns which leader is coming before he is sent to it.
        if (CBicho* b = ev.bicho.Get()) b->RecibeMensaje(MSG_AVISO, GetLider());
        OrdenarLider(COrdenSoldado(5, EstimuloEvento(), DISTANCIA_LIBRE, 0, -1));
        SetEstado(EP_AVISO_IR);
        return;
    case 41:
        SalirEstado();
        OrdenarSoldados(COrdenSoldado(16));
        OrdenarLider(COrdenSoldado(4, ev.pos, ev.sector, DISTANCIA_LIBRE, 1, 0));
        SetEstado(EP_LLAMADA_IR);
        return;
    case 42:
        SalirEstado();
        OrdenarLider(COrdenSoldado(35));
        OrdenarSoldados(COrdenSoldado(10));
        OrdenarLider(COrdenSoldado(10));
        SetEstado(EP_ORDEN_35);
        return;
    case 44:
        SalirEstado();
        ReaccionObjeto(EP_TABACO_IR);
        return;
    case 45:
        SalirEstado();
        ReaccionObjeto(EP_BOTELLA_IR);
        return;
    case 46:
        SalirEstado();
        ReaccionSenuelo();
        return;
    case 47:
        SalirEstado();
        AvisoScript();
        // This equals REPOSO - 46, the level ReaccionSenuelo sets.
        m_gestor.SetNivel(CEventoPatrulla::REPOSO - 47 + 1);
        OrdenarSoldados(COrdenSoldado(16));
        OrdenarLider(COrdenSoldado(10));
        SetEstado(EP_DETENERSE);
        return;
    case 57: {
        SalirEstado();
        CRegistroEstimulo e;
        e.SetBicho(ev.bicho.Get());
        OrdenarTodos(COrdenSoldado(3, e));
        // The partner is remembered so that EmpiezaBusqueda can end the talk if a sighting breaks
        // into it.
        m_interlocutor.Set(ev.bicho.Get());
        m_cuenta = 5;
        SetEstado(EP_CONVERSACION);
        return;
    }
    default:
        if (k >= 48 && k <= 55) {
            SalirEstado();
            InicioVistaAzul();
            return;
        }
        // Kinds nothing raises (43 and anything out of range) are passed over with a trace line.
        Traza("deja un evento de tipo %d que no atiende", k);
        sigue = true;
        return;
    }
}

// Pops events until one is taken, the queue is empty, or a rest or invalid event turns up. With
// kinds 2 and 28 queued, 2 is passed over and the old event restored, then 28 starts the noise
// reaction and the loop ends. The result tells whether the current event is now a different one.
bool EntePatrulla::HandleEventos() {
    const CEventoPatrulla antes = m_eventoActual;
    while (!m_gestor.IsVacia()) {
        const CEventoPatrulla ev = m_gestor.Pop();
        if (ev.tipo == CEventoPatrulla::REPOSO || !ev.valido) {
            m_eventoActual = antes;
            break;
        }
        // Must be set before Despacha, because the reactions and EstimuloEvento take kind, place
        // and creature from m_eventoActual.
        m_eventoActual = ev;
        if (ev.tipo < 58) Traza("atiende el evento %d", ev.tipo);
        bool sigue = false;
        Despacha(ev, sigue);
        if (!sigue) break;
        m_eventoActual = antes;
    }
    return !m_eventoActual.IsIgual(antes);
}
