// The running mission's frame: its tick, its drawing, the routing of input and its small services.
#include "Juego/Mision/ContextoOverlayMision.h"
#include "Juego/Mision/CMision.h"

#include "Juego/Mision/CPartidaJugador.h"
#include "Juego/Mision/EstadoPaginasDebug.h"
#include "Juego/Mision/IAplicacionMision.h"
#include "Juego/Mision/CPerfiles.h"
#include "Juego/Mision/TrazaCarga.h"
#include "Juego/Mundo/CDescripcionEscenario.h"
#include "Juego/Mundo/CGestorDescEscenarios.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/Tren/CFaseTren.h"
#include "Juego/Objetos/Tren/PaisajeTren.h"
#include "Juego/Contratos/GuionMision.h"
#include "Plataforma/Reloj.h"
#include "Plataforma/Traza.h"
#include "utils/Contadores.h"
#include "utils/Entrada/CEventoEntrada.h"

#include <algorithm>
#include <vector>

namespace {

// Number of Tick calls for which a press after a double click is dropped: set to 5, a guard
// reaches 0 on the fifth call, or at once when the mouse moves.
constexpr int32_t kGuardaDobleClic = 5;
constexpr int32_t kEscape = 27;
// Tested after the named classes in OnInput; its events bypass the windows and go to the interface
// alone.
constexpr int32_t kClaseJoyExtra = 0x1000;

} // namespace

// Advances the mission by one step. An open tips window holds everything here, the double-click
// guards and the pending overlay requests included. With the world held, the windows, interface,
// viewer, music and briefings still update.
uint8_t CMision::Tick(bool mundoCorre) {
    if (m_pInterfaz && m_pInterfaz->IsVentanaConsejosAbierta()) return 0;
    // The guards count calls and not world steps, so they also run out while the world is held.
    for (int32_t& guarda : m_guardaDoble)
        if (guarda > 0) --guarda;
    // A network game never stops its world for the inventory.
    const bool turno = !m_pAplicacion || m_pAplicacion->ConsumeTurnoEspera();
    // The turn was asked for on its own line above: inside this condition a false mundoCorre would
    // have to come after it, or the turn would not be consumed. In a single-player mission the
    // inventory still open from the last tick holds the world.
    const bool corre = turno && mundoCorre && (!m_bInventarioVisible || IsRed());
    if (corre) {
        if (CMundo* mundo = GetMundo()) mundo->Update();
        m_ticks = PasoSaturado(m_ticks);
        // The train moves first and the landscape is seeded from it afterwards, so the seeding
        // sees the train as this tick left it.
        if (CFaseTren* tren = GetFaseTren()) {
            tren->Tick();
            if (CMundo* mundo = GetMundo()) SiembraPaisajeTren(*tren, *mundo);
        }
        // Inside the world's branch, so the countdown stops whenever the world does.
        StepCuentaAtras();
    }
    if (m_pVentanas) m_pVentanas->Update();
    if (m_pInterfaz) m_pInterfaz->Update();
    if (m_pVisor) m_pVisor->Update();
    if (m_pMusica) m_pMusica->Update();
    if (m_pBriefings) m_pBriefings->Update();

    // The overlays open and close only here, so no frame sees one half-switched.
    IPantallaInventario* inventario = g_pPantallaInventario;
    IPantallaInfoJugadores* info = g_pPantallaInfoJugadores;
    // Closing is handled before opening: when both were requested since the last tick, the overlay
    // ends up open.
    if (m_bCerrarInventario) {
        if (!inventario || inventario->PuedeCerrar()) m_bInventarioVisible = false;
        // The request is spent even if the screen refuses to close, so it has to be made again.
        m_bCerrarInventario = false;
    }
    if (m_bCerrarInfo) {
        m_bInfoVisible = false;
        m_bCerrarInfo = false;
    }
    // Updating sits between closing and opening: an overlay closed in this tick gets no update,
    // and one opened in it gets its first on the next tick.
    if (m_bInventarioVisible && inventario) inventario->Update();
    if (m_bInfoVisible && IsRed() && info) info->Update();
    if (m_bAbrirInventario) {
        // The interface is prepared and stepped before the inventory becomes visible, so the first
        // Draw finds it ready.
        if (m_pInterfaz) m_pInterfaz->PreparaInventario();
        if (m_pInterfaz) m_pInterfaz->StepInventarioAbierto();
        m_bInventarioVisible = true;
        m_bAbrirInventario = false;
    }
    if (m_bAbrirInfo) {
        m_bInfoVisible = true;
        m_bAbrirInfo = false;
    }
    return 0;
}

// Fires on the step after the count reaches zero. With ticks = 2 the steps give 1, then 0, and the
// third sends the event; with ticks = 0 the first step sends it.
void CMision::StepCuentaAtras() {
    if (!m_cuentaAtras.activa) return;
    m_cuentaAtras.transcurridos = PasoSaturado(m_cuentaAtras.transcurridos);
    if (m_cuentaAtras.ticks != 0) {
        --m_cuentaAtras.ticks;
        return;
    }
    // Cleared before the event goes out, so a countdown started while the event is being handled
    // is not switched off here.
    m_cuentaAtras.activa = false;
    EnviaEventoCuentaAtras();
}

// An event of 0 means that the countdown ends silently.
void CMision::EnviaEventoCuentaAtras() {
    if (m_cuentaAtras.evento != 0) AddEvento(uint32_t(m_cuentaAtras.evento));
}

// Replaces a countdown that is already running; the event of the replaced one is not sent.
void CMision::StartCuentaAtras(int32_t ticks, int32_t evento) {
    m_cuentaAtras.activa = true;
    m_cuentaAtras.ticks = ticks;
    m_cuentaAtras.evento = evento;
}

// Returns false and leaves *ticks untouched when no countdown runs. A null pointer just asks
// whether one does.
bool CMision::GetCuentaAtras(int32_t* ticks) const {
    if (!m_cuentaAtras.activa) return false;
    if (ticks) *ticks = m_cuentaAtras.ticks;
    return true;
}

// Ends the countdown at once, sending its event from here and not from the next tick. It does not
// test activa: the stored event goes out whether or not a countdown was running.
void CMision::EndCuentaAtras() {
    m_cuentaAtras.ticks = 0;
    m_cuentaAtras.activa = false;
    EnviaEventoCuentaAtras();
}

namespace {
// Counter readings at the end of the last load and at the end of the intro video the player watched
// after it (-1 without one); the load's is -1 once its first frame was traced.
int64_t g_finCarga = -1, g_finVideo = -1;

// Converts a counter reading, or a difference of two, to milliseconds: at 10,000,000 counts a
// second, 25,000,000 gives 2500.0. A frequency that is not positive gives 0 and avoids the
// division.
double Milisegundos(int64_t contador) {
    const int64_t frecuencia = plat::GetFrecuenciaContador();
    return frecuencia > 0 ? double(contador) * 1000.0 / double(frecuencia) : 0.0;
}
} // namespace

// Starts a new measurement and forgets the video of the previous one, so a video has to be marked
// after its load.
void MarcaFinCargaMision() {
    g_finCarga = plat::GetContador();
    g_finVideo = -1;
}

// Ignored unless a load is still waiting for its first frame.
void MarcaFinVideoMision() {
    if (g_finCarga >= 0) g_finVideo = plat::GetContador();
}

// Traces one frame per load. With the load ending at 1000 ms, the video at 31000 and the frame at
// 31040, it reports 40 ms and not 30040.
void TrazaPrimerFotogramaMision() {
    if (g_finCarga < 0) return;
    const int64_t ahora = plat::GetContador();
    // The video plays by design between the load and the mission: the frame is timed from its end.
    const int64_t desde = g_finVideo >= 0 ? g_finVideo : g_finCarga;
    if (g_finVideo >= 0)
        plat::Traza("Mision: primer fotograma dibujado a %.1f ms de la carga (carga terminada a %.1f ms, "
                    "video de entrada hasta %.1f ms, fotograma a %.1f ms)",
                    Milisegundos(ahora - desde), Milisegundos(g_finCarga), Milisegundos(g_finVideo),
                    Milisegundos(ahora));
    else
        plat::Traza("Mision: primer fotograma dibujado a %.1f ms de la carga (carga terminada a %.1f ms, "
                    "fotograma a %.1f ms)",
                    Milisegundos(ahora - desde), Milisegundos(g_finCarga), Milisegundos(ahora));
    // Back to -1, so later frames leave at the first test until another load ends.
    g_finCarga = g_finVideo = -1;
}

// The drawing shared by real frames and the rehearsal. The order matters: world, viewer, windows,
// and then the world again to finish.
void CMision::DibujaVentanas(CSuperficieDibujo* superficie) {
    CMundo* mundo = GetMundo();
    // The world clears last frame's shown scenarios before the views mark theirs: the next tick steps
    // the showers and waterfalls of what this frame shows.
    if (mundo) mundo->PreparaDibujo();
    if (m_pVisor) m_pVisor->PreparaDibujo();
    if (m_pVentanas) m_pVentanas->Draw(superficie);
    if (mundo) mundo->FinDibujo();
}

// Draws the mission's windows once without counting a frame, tracing it or drawing any overlay,
// then puts back each scenario's shown mark.
void CMision::EnsayaDibujo(CSuperficieDibujo* superficie) {
    if (!m_bInicializada || !m_bDibujoActivo) return;
    // A frame nobody saw must not change which scenarios the next tick steps the showers and waterfalls
    // of: they stay as the mission had them (as a saved game holds them, from the frame before its save).
    CMundo* mundo = GetMundo();
    CGestorDescEscenarios* d = mundo ? mundo->GetDescEscenarios() : nullptr;
    // One entry for each description, null ones included, so that position i here matches
    // description i when the marks are restored.
    std::vector<bool> mostrados;
    for (int32_t i = 0; d && i < d->GetNumDescripciones(); ++i)
        mostrados.push_back(d->GetDescripcion(i) && d->GetDescripcion(i)->m_bMostrado);
    DibujaVentanas(superficie);
    // Bounded by both sizes, so a description added during the drawing is not looked up in the
    // saved marks.
    for (int32_t i = 0; d && i < d->GetNumDescripciones() && size_t(i) < mostrados.size(); ++i)
        if (CDescripcionEscenario* desc = d->GetDescripcion(i)) desc->m_bMostrado = mostrados[size_t(i)];
    // What the rehearsal made ready belongs to the load: the first frame is timed from here.
    MarcaFinCargaMision();
}

void CMision::Draw(CSuperficieDibujo* superficie) {
    if (m_bDibujoActivo) {
        // Counts the frames really drawn; the rehearsal calls DibujaVentanas directly and is not
        // counted.
        ++m_fotogramas;
        DibujaVentanas(superficie);
        TrazaPrimerFotogramaMision();
    }
    if (m_pInterfaz && m_pInterfaz->IsVentanaConsejosAbierta()) m_pInterfaz->DrawConsejos(superficie);
    // The overlays draw even while the mission itself does not.
    if (m_bInventarioVisible && g_pPantallaInventario) {
        // The screen's Draw takes no arguments, so the surface travels in the shared context. It
        // is valid for this call alone and is nulled afterwards so that no stale pointer stays
        // behind.
        GetContextoOverlayMision().superficie = superficie;
        g_pPantallaInventario->Draw();
        GetContextoOverlayMision().superficie = nullptr;
    }
    if (m_bInfoVisible && g_pPantallaInfoJugadores) {
        GetContextoOverlayMision().superficie = superficie;
        g_pPantallaInfoJugadores->Draw();
        GetContextoOverlayMision().superficie = nullptr;
    }
    // The debug pages read the frame's state after everything else drew.
    if (m_pDepuracion && m_bDibujoActivo) m_pDepuracion->DrawPaginasGlobales(*this, superficie);
}

// Offers an event to its takers in order of priority; true means that one of them took it. The
// debug side sees it first, even if it is dropped later. A modal state then swallows it with
// false, and an open tips window takes all that is left before the event's class is looked at.
bool CMision::OnInput(const CEventoEntrada& evento) {
    if (m_pDepuracion) m_pDepuracion->OnEvento(*this, evento);
    const bool modal = m_pInterfaz && m_pInterfaz->OnModal(evento.codigo);
    if (modal) return false;
    if (m_pInterfaz && m_pInterfaz->IsVentanaConsejosAbierta()) return m_pInterfaz->OnInputConsejos(evento);
    if (evento.codigo & EV_CLASE_RATON) {
        // A double click arms its button's guard, and presses of that button are then dropped
        // until the guard runs out in Tick or the mouse moves. The double click itself still
        // reaches the windows.
        switch (evento.codigo) {
        case EV_BOTON1_DOBLE:
            m_guardaDoble[0] = kGuardaDobleClic;
            break;
        case EV_BOTON2_DOBLE:
            m_guardaDoble[1] = kGuardaDobleClic;
            break;
        case EV_RATON_MOVER:
            m_guardaDoble[0] = m_guardaDoble[1] = 0;
            break;
        case EV_BOTON1_ABAJO:
            if (m_guardaDoble[0] != 0) return false;
            break;
        case EV_BOTON2_ABAJO:
            if (m_guardaDoble[1] != 0) return false;
            break;
        default:
            break;
        }
        return m_pVentanas && m_pVentanas->OnMouse(evento);
    }
    if (evento.codigo & EV_CLASE_TECLADO) {
        // The windows have first claim on a key; debugging gets just those they leave.
        if (m_pVentanas && m_pVentanas->OnTecla(evento)) return true;
        return m_pDepuracion && m_pDepuracion->OnTecla(*this, evento);
    }
    if (evento.codigo & EV_CLASE_JOY) {
        if (m_pVentanas && m_pVentanas->OnRaiz(evento)) return true;
        return m_pInterfaz && m_pInterfaz->OnEvento(evento);
    }
    if (evento.codigo & kClaseJoyExtra) return m_pInterfaz && m_pInterfaz->OnEvento(evento);
    return false;
}

// Gives an action to the topmost overlay: an active info screen, then the inventory, then the
// interface. Escape merely raises a close request, which the next Tick carries out.
uint8_t CMision::OnAccion(const CEventoEntrada& evento) {
    const bool escape = evento.codigo == EV_CARACTER && evento.teclaX == kEscape;
    if (m_bInfoVisible && g_pPantallaInfoJugadores && g_pPantallaInfoJugadores->IsActiva()) {
        // OnAccion passes the code alone; the screen can read the whole event from the shared
        // context, but only during this call.
        GetContextoOverlayMision().evento = &evento;
        g_pPantallaInfoJugadores->OnAccion(evento.codigo);
        GetContextoOverlayMision().evento = nullptr;
        if (escape) m_bCerrarInfo = true;
    } else if (m_bInventarioVisible) {
        if (g_pPantallaInventario) g_pPantallaInventario->OnAccion(evento.codigo);
        // Raised even without an inventory screen, in which case Tick closes without asking.
        if (escape) m_bCerrarInventario = true;
    } else if (evento.codigo & EV_CLASE_ACCION) {
        if (m_pInterfaz) m_pInterfaz->OnEvento(evento);
    }
    return 0;
}

void CMision::OnResolucion(int32_t ancho, int32_t alto) {
    if (m_pVentanas) m_pVentanas->OnResolucion(ancho, alto);
    if (m_pVisor) m_pVisor->OnResolucion(ancho, alto);
    if (m_pInterfaz) m_pInterfaz->OnResolucion(ancho, alto);
}

bool CMision::GetFlagVisor(uint8_t* flag) const {
    if (!m_pVisor) return false;
    if (flag) *flag = m_pVisor->GetFlag();
    return true;
}

bool CMision::SetFlagVisor(uint8_t flag) {
    if (!m_pVisor) return false;
    m_pVisor->SetFlag(flag);
    return true;
}

// Also discards the record, so SetRegistroDramatico has to come after this call.
void CMision::SetCursorDramatico() {
    m_bCursorDramatico = true;
    m_raton[0] = m_raton[1] = 0;
    m_restaurar[0] = m_restaurar[1] = 0;
    m_bRegistroDramatico = false;
}

// Copies the four values, so the caller's array need not outlive the call.
void CMision::SetRegistroDramatico(const int32_t registro[4]) {
    std::copy(registro, registro + 4, m_registroDramatico);
    m_bRegistroDramatico = true;
}

void CMision::PostFinMision1(const char16_t* texto1, const char16_t* texto2) {
    plat::Traza("Mision: termina con aviso tras %d ticks", m_ticks);
    if (m_pAplicacion) m_pAplicacion->PostFinMision(FIN_AVISO, texto1, texto2);
}

void CMision::PostFinMision2(const char16_t* texto1, const char16_t* texto2) {
    plat::Traza("Mision: termina en fracaso tras %d ticks", m_ticks);
    if (m_pAplicacion) m_pAplicacion->PostFinMision(FIN_FRACASO, texto1, texto2);
}

// A null text becomes an empty one before it reaches the application.
void CMision::PostFinMision5(bool fracaso, const char16_t* texto) {
    plat::Traza("Mision: termina la partida en red tras %d ticks (%s)", m_ticks, fracaso ? "fracaso" : "victoria");
    if (m_pAplicacion) m_pAplicacion->PostFinMision(fracaso ? FIN_RED_FRACASO : FIN_RED, texto ? texto : u"", u"");
}

// The profile is updated before the application hears of the end. Completing a mission again does
// not save the profile a second time.
void CMision::PostMisionCompletada(const char16_t* texto1, const char16_t* texto2, const int32_t*) {
    plat::Traza("Mision: completada tras %d ticks", m_ticks);
    // A demo that plays to its victory is the recording's win, not the player's: his profile keeps
    // what he played himself.
    if (g_pPartidaJugador && !(m_pAplicacion && m_pAplicacion->IsReproduccion()))
        if (CPerfil* perfil = g_pPartidaJugador->GetPerfil())
            perfil->AddMisionCompletada(g_pPartidaJugador->GetMision());
    if (m_pAplicacion) m_pAplicacion->PostFinMision(FIN_COMPLETADA, texto1, texto2);
}

// Without a world or a script the event is dropped.
void CMision::AddEvento(uint32_t codigo) {
    CMundo* mundo = GetMundo();
    if (mundo && mundo->GetScript()) mundo->GetScript()->SendEvento(codigo);
}

// Each record here has a matching item on the shared page stack, so both have to grow and shrink
// together. The same kind may be added more than once.
void CMision::AddPaginaDebug(int32_t tipo, void* argumento) {
    m_paginasDebug.push_back({tipo, argumento});
    GetEstadoPaginasDebug().PushTipoPagina(TIPO_PAGINA_GLOBAL);
    if (tipo == PAGINA_DEBUG_3) m_bPaginaDebug3 = true;
}

void CMision::RemovePaginaDebug(int32_t tipo) {
    // Each removed record takes the stack item at its place among the kind-1 items.
    int32_t conservados = 0;
    // conservados counts kept records only, because each removal shifts the later stack items
    // down. Removing kind 1 from 1, 2, 1 takes item 0, keeps the 2, then takes item 1 of the two
    // remaining.
    for (auto it = m_paginasDebug.begin(); it != m_paginasDebug.end();) {
        if (it->tipo != tipo) {
            ++conservados;
            ++it;
            continue;
        }
        GetEstadoPaginasDebug().RemoveTipoPagina(TIPO_PAGINA_GLOBAL, conservados);
        it = m_paginasDebug.erase(it);
    }
    if (tipo == PAGINA_DEBUG_3) m_bPaginaDebug3 = false;
}

void CMision::TogglePaginaDebug(int32_t tipo) {
    if (HasPaginaDebug(tipo))
        RemovePaginaDebug(tipo);
    else
        AddPaginaDebug(tipo, nullptr);
}

bool CMision::HasPaginaDebug(int32_t tipo) const {
    return std::any_of(m_paginasDebug.begin(), m_paginasDebug.end(),
                       [tipo](const CPaginaDebug& p) { return p.tipo == tipo; });
}

// Acts on the last page opened, and only if that page is a global one. The bit wraps at 32, so 33
// flips bit 1.
void CMision::ToggleOpcionDebug(int32_t bit) {
    CEstadoPaginasDebug& estado = GetEstadoPaginasDebug();
    if (m_paginasDebug.empty() || estado.GetUltimoTipoPagina() != TIPO_PAGINA_GLOBAL) return;
    estado.OpcionesGlobal(m_paginasDebug.back().tipo) ^= 1u << (uint32_t(bit) & 31u);
}

// Adds a wheel movement to every open global page. For rueda = 2 the step is (0, -2); with Shift
// (0, -20), with Alt (-8, 0) and with both (-32, 0).
void CMision::ScrollPaginasGlobales(int32_t rueda, int32_t modificadores) {
    int32_t dx = 0, dy = -rueda;
    if (modificadores & MOD_ALT) {
        dx = -4 * rueda;
        dy = 0;
    }
    if (modificadores & MOD_SHIFT) {
        dx *= 4;
        dy *= 10;
    }
    for (const CPaginaDebug& p : m_paginasDebug) {
        int32_t* pendiente = GetEstadoPaginasDebug().Scroll(p.tipo);
        pendiente[0] += dx;
        pendiente[1] += dy;
    }
}

std::vector<int32_t> CMision::GetPaginasDebug() const {
    std::vector<int32_t> paginas;
    for (const CPaginaDebug& p : m_paginasDebug)
        paginas.push_back(p.tipo);
    return paginas;
}

// Built on first use and shared by the mission and its overlay screens; its pointers are set only
// around a call.
CContextoOverlayMision& GetContextoOverlayMision() {
    static CContextoOverlayMision contexto;
    return contexto;
}
