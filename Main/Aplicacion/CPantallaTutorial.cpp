// The tutorial screen.
#include "Main/Aplicacion/CPantallaTutorial.h"

#include "EngineGrafico/Fuentes/CFuente.h"
#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "Interfaz/Mando/CSupraInterfaz.h"
#include "Juego/Mision/CMision.h"
#include "Main/Aplicacion/AccionesJuego.h"
#include "Main/Aplicacion/CapturaRatonJuego.h"
#include "Main/Aplicacion/CEntradaAplicacionJuego.h"
#include "Main/Aplicacion/CGestorAplicacion.h"
#include "Main/Entrada/CMapeadorInput.h"
#include "Plataforma/Traza.h"
#include "utils/Entrada/CEventoEntrada.h"

namespace {

CMision* Mision() {
    return g_pMision && g_pMision->IsInicializada() ? g_pMision : nullptr;
}

// The screen that receives the world's notifications: set by the constructor, and cleared by the
// destructor only if it still points to the screen being destroyed.
CPantallaTutorial* g_pantalla = nullptr;

// Hands the game to the player or takes it away: the pauses of viewer and interface are the
// opposite of the flag, the cursor follows it. The cursor changes even without a mission.
void Activa(bool activa) {
    if (CMision* m = Mision()) {
        m->SetPausaVisor(!activa);
        m->SetPausaInterfaz(!activa);
    }
    if (g_pGestorAplicacion) g_pGestorAplicacion->SetCursorDibujado(activa);
}

// Needs a mission that is not null; both calls in Update check it first.
void TickMision(CMision* m) {
    if (g_pGestorAplicacion) g_pGestorAplicacion->AntesDeTickMision();
    m->Tick(true);
    if (g_pGestorAplicacion) g_pGestorAplicacion->TrasTickMision();
}

} // namespace

CPantallaTutorial::CPantallaTutorial() {
    m_secuencia.SetEntorno(&m_entorno);
    m_ordenes.SetMundo(&m_mundo);
    m_ordenes.SetFabrica(FabricaElementoTutorial);
    g_pantalla = this;
    // The callback captures nothing and finds the screen through g_pantalla, so it does nothing
    // once that pointer is cleared.
    m_mundo.m_notifica = [](const char* nombre) {
        if (g_pantalla) g_pantalla->OnNotificacion(nombre);
    };
}

CPantallaTutorial::~CPantallaTutorial() {
    m_ordenes.Free();
    m_secuencia.Unload();
    if (g_pantalla == this) g_pantalla = nullptr;
    SetEntornoElementosTutorial(nullptr);
}

// Drops the orders and script of an earlier tutorial, so it can be called again before another
// Load.
int CPantallaTutorial::Init() {
    m_bControl = false;
    m_ordenes.Free();
    m_secuencia.Unload();
    m_bInicializada = true;
    return 0;
}

int CPantallaTutorial::Load(const char* nombre) {
    // With both visit flags cleared, a newly loaded tutorial is not taken for one coming back from
    // a cut-scene.
    m_bDeVisita = m_bVisita = false;
    m_secuencia.Unload();
    // The orders name units and places of the running mission.
    if (!nombre || !*nombre || m_ordenes.Load(nombre) != 0) {
        plat::Traza("Tutorial: '%s' no se puede cargar", nombre ? nombre : "");
        return 1;
    }
    // The orders name the script, so they have to be loaded first.
    if (m_secuencia.Load(m_ordenes.GetBriefing()) != 0) {
        plat::Traza("Tutorial: su guion '%s' no se puede cargar", m_ordenes.GetBriefing());
        // The orders are freed again, so a failed load does not leave orders without their script.
        m_ordenes.Free();
        return 1;
    }
    plat::Traza("Tutorial: '%s' cargado con %d ordenes", nombre, m_ordenes.GetNumOrdenes());
    return 0;
}

void CPantallaTutorial::Enter() {
    SetEntornoElementosTutorial(&m_entorno);
    // Update acts only when control changes. Starting from false, to match the paused mission,
    // makes it see a change when returning with orders that already give control; a leftover true
    // would leave the mission paused.
    m_bControl = false;
    m_bTerminado = false;
    const bool vuelta = m_bDeVisita;
    m_bDeVisita = false;
    CMision* m = Mision();
    if (!m) return;
    // Control comes back at the first Update when the orders still give it.
    Activa(false);
    if (vuelta)
        plat::Traza("Tutorial: vuelve tras la secuencia en la orden %d (mision en el tick %d)",
                    m_ordenes.GetOrdenActual(), m->GetTicks());
    else
        plat::Traza("Tutorial: empieza (mision en el tick %d)", m->GetTicks());
}

// A pending visit in m_bVisita becomes m_bDeVisita, which the next Enter uses up. Only a departure
// without a visit stops the orders; otherwise they wait where they were.
void CPantallaTutorial::Leave() {
    m_bDeVisita = m_bVisita;
    m_bVisita = false;
    if (!m_bDeVisita) m_ordenes.Stop();
    SueltaCapturaRaton();
    // The next screen gets the mission running and the cursor shown, whether or not the player had
    // control.
    if (Mision()) Activa(true);
    SetEntornoElementosTutorial(nullptr);
}

void CPantallaTutorial::Update() {
    if (m_bTerminado) return;
    const bool antes = m_bControl;
    // The flag is read once, before the orders step. If Step gives control in one update, that
    // update still finishes as a watched one, and the next hands over the game.
    m_bControl = m_ordenes.m_bControl;
    if (m_bControl != antes) {
        Activa(m_bControl);
        plat::Traza("Tutorial: el jugador %s el control", m_bControl ? "recibe" : "pierde");
    }
    CMision* m = Mision();
    if (m_bControl) {
        // The mission's clock runs from the first time the orders hand the game over.
        if (m)
            if (auto* interfaz = dynamic_cast<CSupraInterfaz*>(m->GetInterfaz())) interfaz->OnControlJugador();
        CopiaEstadoEntrada();
        // The orders step before the mission ticks, so what they change is there for the tick of
        // the same update.
        m_ordenes.Step();
        if (m) TickMision(m);
    } else {
        m_ordenes.Step();
        if (m_secuencia.IsCargada()) {
            // The result is not used: the orders decide when the tutorial ends, not the end of its
            // script.
            m_secuencia.Tick();
            if (m_secuencia.m_bRunJuego && m) TickMision(m);
        }
    }
    // Runs with and without control, and also with a null mission.
    PasoCapturaRaton(Mision());
    if (m_ordenes.IsTerminado()) {
        // Stops later updates, so the switch to screen 1 is posted once and the mission is not
        // ticked here while it is pending.
        m_bTerminado = true;
        plat::Traza("Tutorial: terminado; sigue la mision en la pantalla 1");
        if (g_pGestorAplicacion) g_pGestorAplicacion->PostCambioPantalla(1, nullptr);
    }
}

void CPantallaTutorial::Draw(CSuperficieDibujo* superficie) {
    CMision* m = Mision();
    // While the player watches, the script decides whether the mission shows beneath it. With
    // control, or without a script, the mission is drawn directly.
    if (!m_bControl && m_secuencia.IsCargada()) {
        if (m_secuencia.m_bDrawJuego && m) m->Draw(superficie);
        m_secuencia.Draw(superficie);
    } else if (m) {
        m->Draw(superficie);
    }
    // The orders draw over the mission and the script alike.
    m_ordenes.Draw(superficie);
    const CFuente* f = g_pFuentes[FUENTE_CHICA] ? g_pFuentes[FUENTE_CHICA] : g_pFuentes[FUENTE_MENU];
    // The font draws on its baseline: the word's top is the corner.
    if (superficie && f) superficie->DrawTexto(f, 0, f->GetAscenso(), 0xffffffff, u"Tutorial", 1);
}

bool CPantallaTutorial::OnInput(const CEventoEntrada& e) {
    CMapeadorInput* mapeador = g_pGestorAplicacion ? g_pGestorAplicacion->GetMapeador() : nullptr;
    CEventoEntrada accion;
    // Without control, only the full-screen key and the actions a visit allows are handled;
    // everything is reported as taken, so nothing reaches the mission.
    if (!m_bControl) {
        if (e.codigo == EV_TECLA_ABAJO && e.teclaX == 13 && e.modificadores == MOD_ALT && g_pGestorAplicacion)
            g_pGestorAplicacion->SwitchPantallaCompleta();
        // The menu, the pause and the manual answer while the player watches too: a tutorial can always
        // be left, and they come back here with its orders where they were.
        else if (e.codigo == EV_ACCION ? IsAccionPantallaVisita(e)
                                       : mapeador && mapeador->TraduceEvento(e, &accion) && IsAccionPantallaVisita(accion))
            AtiendeAccionJuego(e.codigo == EV_ACCION ? e : accion);
        return true;
    }
    CMision* m = Mision();
    if (!m) return false;
    // The quick save is refused with its message: no saved game holds the tutorial's orders.
    if (e.codigo == EV_ACCION) return AtiendeAccionJuego(e) || m->OnAccion(e) != 0;
    // The answer is kept because the mapper also gets events the mission has taken, and the mapped
    // action does not change what is returned.
    const bool tomado = m->OnInput(e);
    // As on the game screen, every event also goes through the input mapper: a left click selects.
    if (mapeador && mapeador->TraduceEvento(e, &accion) && !AtiendeAccionJuego(accion)) m->OnAccion(accion);
    return tomado;
}

// Does the stop that Leave put off, for a visit that will not come back to this screen. With no
// visit pending it does nothing, and clearing the flag makes the next Enter count as a start.
void CPantallaTutorial::AcabaVisita() {
    if (!m_bDeVisita) return;
    m_bDeVisita = false;
    m_ordenes.Stop();
    plat::Traza("Tutorial: se deja en la orden %d", m_ordenes.GetOrdenActual());
}

// The mission chooses the cursor, and 0 is given when there is none.
int CPantallaTutorial::GetCursor() {
    return Mision() ? Mision()->GetCursor() : 0;
}
