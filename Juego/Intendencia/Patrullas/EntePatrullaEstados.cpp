// The patrol's tick: the alert countdown, the event manager's start and end of tick, the start-up, and
// the step of each state (waiting for the leader or the column, then the next orders and state).
#include "Juego/Intendencia/Patrullas/EntePatrulla.h"

#include "Juego/Comportamientos/AS_Sentidos/Vista.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/TiposObjeto.h"

#include <cstring>

namespace {

constexpr int32_t MSG_FIN_CONVERSACION = 86;
constexpr int32_t MSG_EXAMINADO = 146;

// In these states Update raises the alert on each tick, and the calm countdown stands still until
// the patrol leaves them.
bool EstadoDeAlarma(int32_t e) {
    return e == 5 || e == 11 || e == 12 || e == 13 || e == 26 || e == 34 || e == 35 || e == 54 || e == 55 ||
           e == 56 || e == 57 || (e >= 81 && e <= 87);
}

} // namespace

void EntePatrulla::Update() {
    if (!m_cargado) return;
    // Members are purged before anything else, so the alert and the state step work on the cleaned
    // list. The state step has to run between PrepararTick and CerrarTick.
    DepuraMiembros();
    if (EstadoDeAlarma(m_estado)) {
        SetAlertada(true);
    } else {
        // A count of -1 is neither lowered nor allowed to clear the alert, so the alert stays as
        // it is. A count of 1 drops to 0 and clears it in the same tick.
        if (m_cuentaCalma != 0 && m_cuentaCalma != -1) --m_cuentaCalma;
        if (m_cuentaCalma == 0) SetAlertada(false);
    }
    m_gestor.PrepararTick();
    UpdateEstado();
    m_gestor.CerrarTick();
}

void EntePatrulla::Arranque() {
    // The leader's own view colour is kept because PasoVistaAzul paints over it and needs it to
    // put back.
    if (CBicho* s = GetLider())
        if (Vista* v = s->GetVista()) v->GetColor(&m_colorVista[0], &m_colorVista[1], &m_colorVista[2]);
    if (m_nodoInvasion && GetMapaInvasion()) {
        // Load answers 0 on success.
        if (m_nodoInvasion->Load(m_nombreNodoInvasion) == 0)
            Traza("recorre el mapa de invasion desde %s", m_nombreNodoInvasion);
        else
            Traza("WAR: el mapa de invasion no da camino desde %s", m_nombreNodoInvasion);
    }
    ResuelveZonaLlamada();
    for (uint32_t c : m_eventosRuta) Suscribe(c);
    if (m_carcel != -1) CopiaCarcel();
    // Set before the start modes are told apart; mode 3 replaces it with 0 straight away.
    SetModo(MODO_RUTA);
    switch (m_modoInicio) {
    case 1:
        SalirEstado();
        SetEstado(EP_EN_CASA);
        return;
    case 2:
        SalirEstado();
        OrdenarTodos(COrdenSoldado(17));
        SetEstado(EP_PARADA);
        return;
    case 3:
        SetModo(0);
        return;
    default:
        // When AvanzarRuta returns false the patrol simply takes up patrolling; when it returns
        // true the next step of the route is started.
        if (!AvanzarRuta()) {
            VuelveAPatrullar();
            SetEstado(EP_PATRULLANDO);
        } else {
            SiguientePasoRuta();
        }
    }
}

void EntePatrulla::OrdenMiradaLider(int32_t ticks) {
    OrdenarLider(COrdenSoldado::ConNumero(24, ticks));
}

bool EntePatrulla::SeguirAvistamiento() const {
    // Decides whether a sighting turns into a pursuit. A patrol without m_detiene, or one already
    // alerted, pursues whatever the numbers are.
    if (!m_detiene || m_alertada) return true;
    auto& est = const_cast<CGestorEventosPatrulla&>(m_gestor).GetEstimulos();
    // Outnumbered or evenly matched: two threats plus one non-patrolling member against three
    // soldiers is enough.
    if (int32_t(est.size()) + GetNumNoPatrulleros() >= GetNumSoldados()) return true;
    // A single vehicle among the threats is enough, however many soldiers there are.
    for (const CRegistroEstimulo& e : est)
        if (CBicho* b = e.bicho.Get())
            if (b->GetTipoObjeto() == TPB_VEHICULO) return true;
    return false;
}

void EntePatrulla::PasoVistaAzul() {
    // A tick on which an event is taken does not count towards the wait.
    if (HandleEventos()) return;
    OrdenarEstimulos();
    RepartirAcudir();
    const int32_t c = m_cuentaVistaAzul++;
    // What is left of the wait drives a blink in steps of six ticks: own colour at 31, blue at 25,
    // own at 19, blue at 13, own at 7, which then stays to the end. With a wait of 40, the first
    // change comes when the counter is at 9.
    const int32_t resto = m_ticksEsperaVistaAzul - c;
    if (resto == 7 || resto == 19 || resto == 31) SetColorVista(m_colorVista[0], m_colorVista[1], m_colorVista[2]);
    if (resto == 13 || resto == 25) SetColorVista(0, 0, 129);
    // Checked before the time limit, so if everyone is ready on the last tick the patrol resumes
    // instead of searching.
    if (TodosListos()) {
        SetColorVista(m_colorVista[0], m_colorVista[1], m_colorVista[2]);
        Reanudar();
        return;
    }
    if (m_ticksEsperaVistaAzul > 0 && m_cuentaVistaAzul >= m_ticksEsperaVistaAzul) {
        SalirEstado();
        AvisoScript();
        Traza("la vista azul se hace busqueda");
        EmpiezaBusqueda();
    }
}

// The distraction reactions' steps after their start.
void EntePatrulla::PasoReaccion() {
    // Each state waits for its last order to finish, then gives the next one and moves on. The
    // chains are 11-12-13, 20-22-21-23, 28-29-30-31, 36-37-38, 39-40-41, 34-35 and 81-82. Where
    // m_sinFallo is false, most of them call Recordar and resume early.
    const bool ev = HandleEventos();
    if (ev) return;
    const CPosPatrulla punto{{m_eventoActual.pos[0], m_eventoActual.pos[1], m_eventoActual.pos[2]},
                             m_eventoActual.sector};
    switch (m_estado) {
    case 11:
        if (!MiembroListo(0)) return;
        if (m_sinFallo) {
            OrdenMiradaLider(GetTpat("TPAT_CADAVER"));
            SetAtencion(GetLider(), m_eventoActual.bicho.Get());
            SetEstado(12);
        } else {
            Recordar();
            Reanudar();
        }
        return;
    case 12:
        if (!MiembroListo(0)) return;
        m_gestor.AddIgnorado(m_eventoActual.bicho.Get());
        m_gestor.SetNivel(CEventoPatrulla::REPOSO - 35 + 1);
        OrdenarLider(COrdenSoldado(13));
        SetAtencion(GetLider(), m_eventoActual.bicho.Get());
        Traza("ha visto el cuerpo y da el aviso");
        SetEstado(13);
        return;
    case 20:
        // The whole patrol has to be ready here, while states 21 and 23 wait for the leader alone.
        if (!TodosListos()) return;
        if (m_sinFallo) {
            SalirEstado();
            Reunir(COrdenSoldado(4, punto.pos, punto.sector, DISTANCIA_LIBRE, 0, 0), punto);
            SetEstado(22);
        } else {
            // After a failure state 22, the gathering, is left out, but the leader still takes his
            // look in state 21.
            Recordar();
            OrdenMiradaLider(GetTpat("TPAT_GOLPE_PARED"));
            SetEstado(21);
        }
        return;
    case 22:
        if (!TodosListos()) return;
        // A failure here is only remembered; the look and state 21 follow either way.
        if (!m_sinFallo) Recordar();
        OrdenMiradaLider(GetTpat("TPAT_GOLPE_PARED"));
        SetEstado(21);
        return;
    case 21:
        if (!MiembroListo(0)) return;
        OrdenarLider(COrdenSoldado(10));
        SetEstado(23);
        return;
    case 28:
        if (!TodosListos()) return;
        if (m_sinFallo) {
            OrdenMiradaLider(GetTpat("TPAT_SENUELO"));
            SetAtencion(GetLider(), m_eventoActual.bicho.Get());
            SetEstado(29);
        } else {
            Recordar();
            Reanudar();
        }
        return;
    case 29:
        if (!MiembroListo(0)) return;
        OrdenarLider(COrdenSoldado(25));
        SetAtencion(GetLider(), m_eventoActual.bicho.Get());
        SetEstado(30);
        return;
    case 30: {
        if (!MiembroListo(0)) return;
        CBicho* s = m_eventoActual.bicho.Get();
        // Goes on only if the creature is still exactly where the event placed it, by a bytewise
        // comparison of the position and the same sector. The slightest move, or a creature that
        // is gone, makes the patrol resume.
        if (s && !std::memcmp(s->GetPosicion(), m_eventoActual.pos, sizeof m_eventoActual.pos) &&
            s->GetSector() == m_eventoActual.sector) {
            SetAtencion(GetLider(), s);
            // Counts of 0, 1 and 2 give order 16; from 3 on the leader gets order 26 on the
            // creature itself.
            if (m_numSenuelos < 3)
                OrdenarLider(COrdenSoldado(16));
            else
                OrdenarLider(COrdenSoldado(26, s));
            SetEstado(31);
        } else {
            Reanudar();
        }
        return;
    }
    case 36:
    case 39:
        if (!MiembroListo(0)) return;
        if (m_sinFallo) {
            OrdenMiradaLider(GetTpat(m_estado == 36 ? "TPAT_TABACO" : "TPAT_BOTELLA"));
            SetAtencion(GetLider(), m_objetoInvestigado.Get());
            // The step to m_estado + 1 relies on the numbering: 36, 37, 38 and 39, 40, 41 must
            // stay consecutive for the shared cases to work.
            SetEstado(m_estado + 1);
        } else {
            Recordar();
            Reanudar();
        }
        return;
    case 37:
    case 40:
        if (!MiembroListo(0)) return;
        // The order takes the object from the handle, so the handle can be emptied only
        // afterwards.
        OrdenarLider(COrdenSoldado(31, m_objetoInvestigado.Get()));
        m_objetoInvestigado.Set(nullptr);
        SetEstado(m_estado + 1);
        return;
    case 34:
    case 81:
        if (!TodosListos()) return;
        if (m_sinFallo) {
            if (CBicho* b = m_eventoActual.bicho.Get()) b->RecibeMensaje(MSG_EXAMINADO, nullptr);
            OrdenMiradaLider(200);
            SetAtencion(GetLider(), m_eventoActual.bicho.Get());
            // Leads from 34 to 35 and from 81 to 82, both of which end with the leader.
            SetEstado(m_estado + 1);
        } else {
            Recordar();
            Reanudar();
        }
        return;
    case 83:
        // Has no success branch: the event is remembered and the patrol resumes either way.
        if (TodosListos()) {
            Recordar();
            Reanudar();
        }
        return;
    // Last steps of the chains: once the leader has finished, the patrol goes back to what it was
    // doing.
    case 13:
    case 23:
    case 31:
    case 35:
    case 38:
    case 41:
    case 82:
    case 84:
        if (MiembroListo(0)) Reanudar();
        return;
    default:
        return;
    }
}

void EntePatrulla::UpdateEstado() {
    // Dispatches on the state held at the start of the tick. A step that calls SetEstado does not
    // run the new state's case in the same call.
    const int32_t e = m_estado;
    switch (e) {
    case EP_INICIO:
        Arranque();
        return;
    case 1:
    case 2:
    case 60:
    case 77:
    case 80:
        HandleEventos();
        return;
    case EP_SIN_SOLDADOS:
        return;
    case EP_AVISTAMIENTO:
        // Sorting comes before handing out, since the order of the list decides which threat is
        // served first. HandleEventos is not called in the sighting and pursuit states.
        OrdenarEstimulos();
        RepartirInvestigar();
        if (SeguirAvistamiento()) {
            SalirEstado();
            Traza("persigue");
            SetEstado(EP_PERSECUCION);
        } else if (TodosListos()) {
            SalirEstado();
            OrdenarTodos(COrdenSoldado(9));
            // The count goes down only on ticks when neither branch above applies. Starting from
            // 2, it is tested as 2, 1 and 0, so the third such tick moves on to the longer search.
            SetEstado(EP_FIN_PERSECUCION);
        } else if (m_cuenta-- <= 0) {
            SalirEstado();
            Traza("busca por la zona");
            SetEstado(EP_AVISTAMIENTO_LARGO);
        }
        return;
    case EP_PERSECUCION:
        // Tested before new orders go out, so it judges the orders of earlier ticks.
        if (TodosListos()) {
            SalirEstado();
            OrdenarTodos(COrdenSoldado(9));
            SetEstado(EP_FIN_PERSECUCION);
            return;
        }
        OrdenarEstimulos();
        // Up to one soldier per threat is sent first. ReasignarRegistro comes after, so it also
        // sees the orders just given, and RepartirPerseguir works with whoever is left.
        RepartirRegistrar();
        ReasignarRegistro();
        RepartirPerseguir();
        return;
    case EP_AVISTAMIENTO_LARGO:
        OrdenarEstimulos();
        // Runs ahead of RepartirInvestigar, so the search has first pick of the free soldiers.
        // This state has no countdown: it ends in a pursuit or when everyone is ready.
        RepartirBuscar();
        RepartirInvestigar();
        if (SeguirAvistamiento()) {
            SalirEstado();
            SetEstado(EP_PERSECUCION);
        } else if (TodosListos()) {
            SalirEstado();
            OrdenarTodos(COrdenSoldado(9));
            SetEstado(EP_FIN_PERSECUCION);
        }
        return;
    case EP_VISTA_AZUL:
        PasoVistaAzul();
        return;
    case EP_PATRULLANDO:
        if (!HandleEventos() && TodosListos()) ReanudarServicio();
        return;
    case EP_FIN_PERSECUCION:
        if (TodosListos()) {
            Traza("se reagrupa");
            Reanudar();
        }
        return;
    case EP_CONVERSACION: {
        const bool tomo = HandleEventos();
        // An event taken this tick holds the count back, but the check on the other speaker below
        // still runs.
        if (!tomo && m_cuenta-- <= 0) {
            Reanudar();
            return;
        }
        CBicho* i = m_interlocutor.Get();
        CRegistroEstimulo r;
        r.SetBicho(i);
        // One member who still perceives the other speaker keeps the conversation going. If none
        // does, that creature is told it is over and the handle is emptied; with no creature the
        // loop is skipped and the patrol resumes.
        for (int32_t k = m_numMiembros - 1; i && k >= 0; --k)
            if (CSoldadoPatrulla* s = GetComporMiembro(k))
                if (s->PercibeEstimulo(r)) return;
        if (i) i->RecibeMensaje(MSG_FIN_CONVERSACION, nullptr);
        m_interlocutor.Set(nullptr);
        Reanudar();
        return;
    }
    case 19:
    case 25:
    case 27:
    case 33:
        if (!HandleEventos() && MiembroListo(0)) Reanudar();
        return;
    case 16:
        // Start of the chain 16-17-18-19: the leader looks for 4 ticks, the patrol gathers round
        // the event's position, the leader gets order 10, and state 19 resumes when he is done.
        if (!HandleEventos() && TodosListos()) {
            SalirEstado();
            OrdenMiradaLider(4);
            SetEstado(17);
        }
        return;
    case 17:
        if (!HandleEventos() && MiembroListo(0)) {
            SalirEstado();
            const CPosPatrulla p{{m_eventoActual.pos[0], m_eventoActual.pos[1], m_eventoActual.pos[2]},
                                 m_eventoActual.sector};
            Reunir(COrdenSoldado(4, p.pos, p.sector, DISTANCIA_LIBRE, 1, 0), p);
            SetEstado(18);
        }
        return;
    case 18:
        if (!HandleEventos() && TodosListos()) {
            SalirEstado();
            OrdenarLider(COrdenSoldado(10));
            SetEstado(19);
        }
        return;
    case 24:
        if (!HandleEventos() && MiembroListo(0)) {
            OrdenarLider(COrdenSoldado(10));
            SetEstado(25);
        }
        return;
    case 26:
        if (!HandleEventos() && TodosListos()) {
            // The leader looks for 50 ticks, and state 27 then waits for him alone.
            SalirEstado();
            OrdenMiradaLider(50);
            SetEstado(27);
        }
        return;
    case 32:
        // Called before the events are handled, so the column keeps moving up even on a tick that
        // takes one.
        SeguirColumna();
        if (HandleEventos() || !MiembroListo(0)) return;
        if (m_sinFallo) {
            OrdenarSoldados(COrdenSoldado(16));
            OrdenarLider(COrdenSoldado(27, EstimuloEvento()));
            SetEstado(33);
        } else {
            Reanudar();
        }
        return;
    case 45:
    case 46:
    case 47:
        // States 45 to 47 wait for every member, 49 to 51 only for the leader, and 88 goes on
        // without waiting.
        if (TodosListos()) ContinuarServicio();
        return;
    case 49:
    case 50:
    case 51:
        if (MiembroListo(0)) ContinuarServicio();
        return;
    case 88:
        ContinuarServicio();
        return;
    case 54:
        if (TodosListos()) Reanudar();
        return;
    case EP_CARCEL_IR:
    case EP_CARCEL_ENTREGAR:
    case 42:
    case 43:
    case 44:
    case 48:
    case 76:
    case 78:
    case 79:
    case 85:
    case 86:
    case 87:
    case 89:
        PasoServicio();
        return;
    case EP_INVASION_IR:
    case EP_INVASION_ESPERAR:
    case EP_INVASION_SIGUIENTE:
        PasoInvasion();
        return;
    case EP_SCRIPT_INVASION:
        SiguientePuntoInvasion();
        return;
    case 58:
    case 59:
    case 61:
    case 62:
    case 63:
    case 64:
    case 66:
    case EP_SIGUE_IR_A_PUNTO:
    case EP_SIGUE_ESPERAR:
    case EP_SIGUE_ENCARARSE:
    case EP_SIGUE_AGACHARSE:
    case EP_SIGUE_LEVANTARSE:
    case EP_SIGUE_ARRODILLARSE:
    case EP_SIGUE_IR_A_TRANSFER:
    case EP_SIGUE_LANZAR_TRIGGER:
    case EP_SIGUE_ENLAZAR_CON_RUTA:
        PasoScript();
        return;
    default:
        // These ranges have to cover every state PasoReaccion handles; a new reaction state needs
        // adding in both places. The case labels above are matched first, which is why 24 to 27
        // are left out here.
        if ((e >= 11 && e <= 13) || (e >= 20 && e <= 23) || (e >= 28 && e <= 31) || (e >= 34 && e <= 41) ||
            (e >= 81 && e <= 84)) {
            PasoReaccion();
            return;
        }
        // A state with no step of its own still reacts to events.
        HandleEventos();
        return;
    }
}
