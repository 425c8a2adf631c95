// The game screens that drive the running mission once a frame.
#include "Main/Aplicacion/PantallasJuego.h"

#include "Main/Aplicacion/AccionesJuego.h"
#include "Main/Aplicacion/CapturaRatonJuego.h"
#include "Main/Principal.h"
#include "utils/Configuracion/CConfiguracionJuego.h"

#include "Interfaz/Mando/CSupraInterfaz.h"
#include "Juego/Mision/CMision.h"
#include "Juego/Mision/CPartidaJugador.h"
#include "Juego/Mundo/CMundo.h"
#include "Interfaz/Ventanas/CSistemaVentanas.h"
#include "Interfaz/Ventanas/CVentanaTutorial.h"
#include "Sonido/CGestorSonidosFisicos.h"
#include "Plataforma/Traza.h"
#include "Main/Aplicacion/CGestorAplicacion.h"
#include "Main/Aplicacion/CPantalla.h"
#include "Main/Entrada/CMapeadorInput.h"
#include "Main/Aplicacion/CEntradaAplicacionJuego.h"
#include "Menus/CRotuloMision.h"
#include "Plataforma/Traza.h"
#include "Red/CLanzadorRed.h"
#include "Red/CPartidaRed.h"
#include "utils/Entrada/CEventoEntrada.h"

namespace {

class CPantallaJuego : public CPantalla {
public:
    explicit CPantallaJuego(bool red) : m_bRed(red) {}
    ~CPantallaJuego() override { BorraRotulo(); }
    void Reset() override {
        BorraRotulo();
        CPantalla::Reset();
    }
    // A single-player mission opens under the card of its title and subtitle; a card that cannot be
    // made leaves the mission without it.
    void PrepareMision() override {
        m_bSonidosPausados = false;
        BorraRotulo();
        if (m_bRed) return;
        CMision* m = Mision();
        const int32_t id = m ? m->GetId() : -1;
        m_rotulo = new CRotuloMision;
        if (m_rotulo->InitMision(0, id) != 0) {
            plat::Traza("Juego: la mision %d empieza sin rotulo", id);
            BorraRotulo();
            return;
        }
        plat::Traza("Juego: rotulo de la mision %d", id);
    }
    void RestoreRecursos() override {
        if (m_rotulo) m_rotulo->Recargar();
    }
    void Update() override {
        CopiaEstadoEntrada(!m_bRed || !GetPartidaRed().IsTecleando());
        CMision* m = Mision();
        if (!m) return;
        if (m_rotulo) {
            m_rotulo->Update();
            if (m_rotulo->m_terminado) {
                BorraRotulo();
                plat::Traza("Juego: fin del rotulo");
            }
        }
        // The player has control once the card is gone: the mission's clock starts then, not under the
        // card. A network game has no card, and every machine starts it before its first turn.
        if (!m_rotulo)
            if (auto* interfaz = dynamic_cast<CSupraInterfaz*>(m->GetInterfaz())) interfaz->OnControlJugador();
        if (m_bRed) {
            // The network game runs the mission's ticks in its turns.
            GetLanzadorRed().FramePartida();
        } else {
            if (g_pGestorAplicacion) g_pGestorAplicacion->AntesDeTickMision();
            // A quick save at this tick may have run; a load happens only at the next frame's start.
            m->Tick(true);
            if (g_pGestorAplicacion) g_pGestorAplicacion->TrasTickMision();
        }
        PasoCapturaRaton(Mision());
    }
    void Draw(CSuperficieDibujo* superficie) override {
        if (CMision* m = Mision()) m->Draw(superficie);
        if (m_bRed) GetPartidaRed().Draw(superficie);
        if (m_rotulo && Mision()) m_rotulo->Draw(superficie);
    }
    bool OnInput(const CEventoEntrada& evento) override {
        CMision* m = Mision();
        if (!m) return false;
        // While the title card shows, the player's keys and clicks reach nothing.
        if (m_rotulo) return true;
        if (m_bRed) return OnInputRed(evento, m);
        if (evento.codigo == EV_ACCION) return AtiendeAccionJuego(evento) || m->OnAccion(evento) != 0;
        // Every delivered event also goes through the input mapper: the actions it fires (a left click
        // selecting a unit, the quick save key) reach the mission as one mapped-action event.
        CMapeadorInput* mapeador = g_pGestorAplicacion ? g_pGestorAplicacion->GetMapeador() : nullptr;
        CEventoEntrada accion;
        const bool traducida = mapeador && mapeador->TraduceEvento(evento, &accion);
        return Reparte(*m, evento, traducida ? &accion : nullptr, true);
    }
    // A saved game's load restarted the world's sounds from the save: nothing paused is left to resume.
    void PrepareMisionGrabada() override { m_bSonidosPausados = false; }
    void Enter() override {
        // The menus and a playback may have left the display in another mode: the game plays in the
        // configured one.
        if (g_pConfiguracionJuego)
            ChangeModoVideo(g_pConfiguracionJuego->GetAnchoPantalla(), g_pConfiguracionJuego->GetAltoPantalla());
        CMision* m = Mision();
        if (!m) return;
        m->OnEnterPantalla();
        // A dramatic view that holds the mouse draws no application cursor; the capture itself comes
        // back at the next frame's step.
        if (m->GetPeticionRaton().captura && g_pGestorAplicacion) g_pGestorAplicacion->SetCursorDibujado(false);
        if (!m_bSonidosPausados) return;
        CGestorSonidosFisicos* sonidos = SonidosMundo();
        if (sonidos && sonidos->IsPausado()) sonidos->ReanudaTodo();
        m_bSonidosPausados = false;
        if (CVentanaTutorial* tutorial = Tutorial()) tutorial->ReanudaSonido();
        plat::Traza("Juego: los sonidos del mundo siguen");
    }
    // The in-game menu, the pause, the manual or a cut-scene takes the display: the world's sounds
    // and the tutorial's speech wait for the game to come back.
    void Leave() override {
        CMision* m = Mision();
        if (!m) return;
        // The screen that takes over has the system cursor back, where the capture began, and neither
        // the keys held nor a window's hold on the mouse carry over to it.
        SueltaCapturaRaton();
        const CPeticionRaton& peticion = m->GetPeticionRaton();
        if (!m_bRed && peticion.confina && g_pGestorAplicacion) g_pGestorAplicacion->SetCursorConvertido(false);
        if (CMapeadorInput* mapeador = g_pGestorAplicacion ? g_pGestorAplicacion->GetMapeador() : nullptr)
            mapeador->ClearTeclas();
        if (CGestorSonidosFisicos* sonidos = SonidosMundo()) sonidos->PausaTodo();
        if (CVentanaTutorial* tutorial = Tutorial()) tutorial->PausaSonido();
        m_bSonidosPausados = true;
        if (peticion.captura && g_pGestorAplicacion) g_pGestorAplicacion->SetCursorDibujado(true);
        if (auto* ventanas = m_bRed ? nullptr : dynamic_cast<CSistemaVentanas*>(m->GetVentanas()))
            if (ventanas->GetCaptura()) ventanas->ReleaseCaptura(ventanas->GetCaptura());
        plat::Traza("Juego: los sonidos del mundo esperan");
    }
    int GetCursor() override { return Mision() ? Mision()->GetCursor() : 0; }

private:
    // The network game's input: Escape is counted (the unanswered players' notice leaves after enough
    // of them), the chat line takes its keys first, the pause action asks every machine for the pause
    // (or its end), nothing reaches a paused game, and a game that waits for the other players takes
    // no orders: only the in-game menu opens.
    bool OnInputRed(const CEventoEntrada& evento, CMision* m) {
        CPartidaRed& red = GetPartidaRed();
        if (evento.codigo == EV_TECLA_ABAJO && evento.teclaX == 27) red.CuentaEscape();
        if (red.OnTeclaChat(evento)) return true;
        CMapeadorInput* mapeador = g_pGestorAplicacion ? g_pGestorAplicacion->GetMapeador() : nullptr;
        CEventoEntrada accion;
        const bool mapeada = evento.codigo == EV_ACCION;
        const bool traducida = !mapeada && mapeador && mapeador->TraduceEvento(evento, &accion);
        const CEventoEntrada* acciones = mapeada ? &evento : traducida ? &accion : nullptr;
        if (acciones && HasAccion(*acciones, ACCION_PAUSA)) {
            plat::Traza("Juego: pausa pedida a la partida en red");
            red.PidePausa();
            return true;
        }
        const int32_t estado = red.GetEstadoJuego();
        if (estado == CPartidaRed::JUEGO_PAUSADO) return true;
        const bool espera = estado != CPartidaRed::NORMAL;
        if (espera && !(acciones && HasAccion(*acciones, ACCION_IR_A_MENU))) return true;
        if (mapeada) return AtiendeAccionJuego(evento) || m->OnAccion(evento) != 0;
        return Reparte(*m, evento, traducida ? &accion : nullptr, !espera);
    }

    // The raw event to the mission's windows (unless the game waits for the other players) and the
    // action it fired to the mission. A left double click that fires an action is that action alone,
    // never also a click. A key a window took (Escape closing one) fires no action of its own; a mouse
    // event's action goes in any case: the world views hand the clicks they take to the command
    // interface, which selects the unit under the click through the click's action.
    static bool Reparte(CMision& m, const CEventoEntrada& evento, const CEventoEntrada* accion, bool ventanas) {
        const bool soloAccion = accion && evento.codigo == EV_BOTON1_DOBLE;
        const bool tomado = ventanas && !soloAccion && m.OnInput(evento);
        if (accion && (evento.IsRaton() || !tomado) && !AtiendeAccionJuego(*accion)) m.OnAccion(*accion);
        return tomado || soloAccion;
    }

    static CMision* Mision() { return g_pMision && g_pMision->IsInicializada() ? g_pMision : nullptr; }
    static CGestorSonidosFisicos* SonidosMundo() {
        CMundo* mundo = GetMundo();
        return mundo ? mundo->GetGestorSonidos() : nullptr;
    }
    // The network screen has no tutorial.
    CVentanaTutorial* Tutorial() const {
        auto* interfaz =
            m_bRed || !Mision() ? nullptr : dynamic_cast<CSupraInterfaz*>(Mision()->GetInterfaz());
        return interfaz ? interfaz->GetVentanaTutorial() : nullptr;
    }
    void BorraRotulo() {
        delete m_rotulo;
        m_rotulo = nullptr;
    }

    bool m_bRed = false;
    // Set while Leave holds the world's sounds paused, for Enter to resume them.
    bool m_bSonidosPausados = false;
    CRotuloMision* m_rotulo = nullptr;
};

} // namespace

int FabricaPantallasJuego(int numero, CPantalla** pantalla) {
    if (numero == 1 || numero == 2) *pantalla = new CPantallaJuego(numero == 2);
    return 0;
}
