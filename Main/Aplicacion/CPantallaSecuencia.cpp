// The single-player cut-scene screen.
#include "Main/Aplicacion/CPantallaSecuencia.h"

#include "Interfaz/Visor/CVentanaMundo.h"
#include "Interfaz/Visor/CVisorMundo.h"
#include "Juego/Mision/CMision.h"
#include "Juego/Mundo/CMundo.h"
#include "Main/Aplicacion/CGestorAplicacion.h"
#include "Main/Aplicacion/IndicadorPausa.h"
#include "Plataforma/Traza.h"
#include "Sonido/CFuenteAmbiente.h"
#include "Sonido/CGestorMusica.h"
#include "Sonido/CGestorSonidosFisicos.h"
#include "utils/Entrada/CEventoEntrada.h"

namespace {

// A mission that exists but is not initialised counts as none, so callers need only test for null.
CMision* Mision() {
    return g_pMision && g_pMision->IsInicializada() ? g_pMision : nullptr;
}

// Gives null without a mission, when its viewer is of another type, or when the viewer is not
// initialised yet.
CVisorMundo* Visor() {
    CMision* m = Mision();
    auto* v = m ? dynamic_cast<CVisorMundo*>(m->GetVisor()) : nullptr;
    return v && v->IsInicializado() ? v : nullptr;
}

// Escape and the right button do nothing in a mission's first ticks, unless the script has its own
// Escape target.
constexpr int32_t kTicksSinSalto = 3;

} // namespace

// The script gets its environment before any Load. The environment is declared before the script
// in the class, so it is destroyed after it and outlives it.
CPantallaSecuencia::CPantallaSecuencia() {
    m_secuencia.SetEntorno(&m_entorno);
}

CPantallaSecuencia::~CPantallaSecuencia() {
    m_secuencia.Unload();
}

// Screen 3, the main menu, is where the cut-scene goes back to unless SetSiguiente names another.
int CPantallaSecuencia::Init() {
    m_siguiente = 3;
    m_camara = CCamaraGuardada{};
    m_bInicializada = true;
    return 0;
}

int CPantallaSecuencia::Load(const char* guion) {
    // Leave reads this flag to decide whether the cursor returns, so the value left by an earlier
    // script must not survive into this one.
    m_entorno.m_bCursorOculto = false;
    // A null or empty name counts as a failed load, with result 1, and the script is not asked.
    const int r = guion && *guion ? m_secuencia.Load(guion) : 1;
    if (r != 0) plat::Traza("Secuencia: '%s' no se puede cargar; no se muestra", guion ? guion : "");
    return r;
}

// The flags are reset before the mission is looked for, so the screen can also run and end without
// one.
void CPantallaSecuencia::Enter() {
    m_bPausa = false;
    m_bTerminada = false;
    if (g_pGestorAplicacion) g_pGestorAplicacion->SetCursorDibujado(false);
    CMision* m = Mision();
    if (!m) return;
    m->SetPausaVisor(true);
    m->SetPausaInterfaz(true);
    if (m->GetMusica()) m->GetMusica()->StopAll();
    // Cleared first, so that without an active view the camera stays marked as not valid and Leave
    // does not restore one from an earlier cut-scene.
    m_camara = CCamaraGuardada{};
    if (CVisorMundo* v = Visor(); v && v->GetVistaActiva()) {
        CVentanaMundo* a = v->GetVistaActiva();
        m_camara.valida = true;
        m_camara.escenario = a->GetEscenario();
        m_camara.camara = a->GetIndiceCamara();
        a->GetCentro(m_camara.punto);
        m_camara.giro = a->GetGiro();
        m_camara.inclinacion = a->GetInclinacion();
        m_camara.zoom = a->GetZoom();
    }
    // The game screen paused the world's sounds as it left; a single-player cut-scene plays them (the
    // network one leaves them to the game screen's return).
    CGestorSonidosFisicos* sonidos = GetMundo() ? GetMundo()->GetGestorSonidos() : nullptr;
    if (!m_entorno.m_bRed && sonidos && sonidos->IsPausado()) sonidos->ReanudaTodo();
    plat::Traza("Secuencia: empieza (mision en el tick %d)", m->GetTicks());
}

void CPantallaSecuencia::Leave() {
    // The script is unloaded even when there is no mission to give back.
    m_secuencia.Unload();
    CMision* m = Mision();
    if (m) {
        m->SetPausaVisor(false);
        m->SetPausaInterfaz(false);
        // A script that hid the mission hushed the ambience; the mission it hands back has it again.
        if (CGestorSonidosAmbiente* ambiente = GetMundo() ? GetMundo()->GetSonidosAmbiente() : nullptr;
            ambiente && ambiente->IsPausado()) {
            ambiente->Resume();
            plat::Traza("Secuencia: ambiente de vuelta con la mision");
        }
        if (CVisorMundo* v = Visor()) {
            v->SetFormato(0, true);
            CVentanaMundo* a = v->GetVistaActiva();
            if (a && m_camara.valida) {
                // Movement and following are ended before centring, or a pan or a followed unit
                // left by the script could carry the view off the restored point.
                a->StopMovimiento();
                a->FollowBicho(nullptr);
                a->CenterPunto(m_camara.escenario, m_camara.punto, m_camara.camara, m_camara.zoom);
                if (a->Is3D()) a->Gira(m_camara.giro, m_camara.inclinacion);
            }
        }
    }
    if (g_pGestorAplicacion && !m_entorno.m_bCursorOculto) g_pGestorAplicacion->SetCursorDibujado(true);
}

void CPantallaSecuencia::Termina(bool conEvento) {
    // The screen goes on receiving updates and input until the posted switch happens; without this
    // check the end event and the switch could be sent twice.
    if (m_bTerminada) return;
    m_bTerminada = true;
    // The event is raised before the switch is posted, and only while there are a mission and a
    // world to receive it.
    if (conEvento && m_secuencia.m_bEventoFinal && Mision() && GetMundo())
        m_entorno.SendEvento(m_secuencia.m_eventoFinal);
    plat::Traza("Secuencia: termina; vuelve a la pantalla %d", m_siguiente);
    if (g_pGestorAplicacion) g_pGestorAplicacion->PostCambioPantalla(m_siguiente, nullptr);
}

void CPantallaSecuencia::Update() {
    if (m_bPausa || m_bTerminada) return;
    // The order of the test matters: without a script nothing is ticked and the screen ends at
    // once, instead of staying up with nothing to finish it.
    if (!m_secuencia.IsCargada() || m_secuencia.Tick()) {
        Termina(true);
        return;
    }
    CMision* m = Mision();
    if (!m) return;
    // Read after the script's tick, so a line that stops or starts the game takes effect in this
    // same update.
    if (m_secuencia.m_bRunJuego) {
        // The two application calls wrap the mission's tick and have to stay paired around it.
        if (g_pGestorAplicacion) g_pGestorAplicacion->AntesDeTickMision();
        m->Tick(true);
        if (g_pGestorAplicacion) g_pGestorAplicacion->TrasTickMision();
    } else if (CVisorMundo* v = Visor()) {
        // The world stands still, but the script's cameras move.
        v->Update();
    }
}

void CPantallaSecuencia::Draw(CSuperficieDibujo* superficie) {
    if (!m_secuencia.IsCargada()) return;
    // The mission is drawn first, the script over it and the pause sign on top of both.
    if (m_secuencia.m_bDrawJuego)
        if (CMision* m = Mision()) m->Draw(superficie);
    m_secuencia.Draw(superficie);
    if (m_bPausa) DrawIndicadorPausa(superficie);
}

bool CPantallaSecuencia::OnInput(const CEventoEntrada& e) {
    CGestorAplicacion* app = g_pGestorAplicacion;
    if (e.codigo == EV_TECLA_ABAJO && e.teclaX == 13 && e.modificadores == MOD_ALT) {
        if (app) app->SwitchPantallaCompleta();
        return true;
    }
    // Two things stop together: m_bPausa holds back Update, and the script is told so that it
    // pauses too.
    if (e.codigo == EV_TECLA_ABAJO && e.teclaX == 19) {
        m_bPausa = !m_bPausa;
        m_secuencia.SetPausa(m_bPausa);
        plat::Traza("Secuencia: %s", m_bPausa ? "en pausa" : "sigue");
        return true;
    }
    // As in the game's pause, any key ends it, and then does what it does (Escape still skips).
    if (m_bPausa && e.codigo == EV_TECLA_ABAJO) {
        // There is no return here: the key that ends the pause goes on to the Escape test below.
        m_bPausa = false;
        m_secuencia.SetPausa(false);
        plat::Traza("Secuencia: sigue");
    }
    const bool escape = e.codigo == EV_TECLA_ABAJO && e.teclaX == 27;
    // Other input is reported as taken, so the player cannot act while the cut-scene runs.
    if (!escape && e.codigo != EV_BOTON2_ABAJO) return true;
    if (m_bTerminada) return true;
    // With a limit of 3, ticks 0 to 3 refuse the skip and tick 4 is the first to allow it. Without
    // a mission it is refused too.
    const bool puedeSaltar = Mision() && Mision()->GetTicks() > kTicksSinSalto;
    // A value of -1 means the script has no Escape target. With one, Skip jumps there whatever the
    // tick, and the end is left to Update.
    if (m_secuencia.GetSaltoEsc() != -1) {
        plat::Traza("Secuencia: salto a su linea de Escape");
        m_secuencia.Skip();
        return true;
    }
    if (!puedeSaltar) return true;
    // The screen ends only if Skip says the script is over; its end event is still raised, so a
    // skipped cut-scene has the same outcome as one that was watched.
    if (m_secuencia.Skip()) {
        plat::Traza("Secuencia: saltada");
        Termina(true);
    }
    return true;
}
