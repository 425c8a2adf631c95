// The network in-game menu screen: its windows, the veil over the running mission and the turns.
#include "Main/Aplicacion/CPantallaMenuJuegoRed.h"

#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "Juego/Mision/CMision.h"
#include "Main/Aplicacion/CGestorAplicacion.h"
#include "Menus/CGraficosMenu.h"
#include "Menus/Ventanas/CVentanaMenuJuegoRed.h"
#include "Menus/Ventanas/CVentanaOpciones.h"
#include "Plataforma/Traza.h"
#include "Red/CPartidaRed.h"
#include "Red/CPropietariosRed.h"

namespace {
// Each window's page of the graphics set, by its place in the table (none for load and save).
constexpr int32_t kPaginas[IPantallaMenu::NUM_VJ] = {12, 27, 27, 2, 4, 3, 27, 27};
} // namespace

CPantallaMenuJuegoRed::~CPantallaMenuJuegoRed() {
    Free();
}

// Fills only the menu place and the option places. The others stay null, so GetVentana returns
// null for them and AbrirVentanaJuego leaves the current window alone.
int CPantallaMenuJuegoRed::Init() {
    Free();
    m_sistema.Init();
    const CRectangulo rect{0, 0, 800, 600};
    auto* menu = new CVentanaMenuJuegoRed;
    menu->Init(this, 2, TextoGlobal(PackCodigo("MING")), rect);
    m_ventanas[VJ_MENU] = menu;
    CreaVentanasOpciones(this, 2, rect, &m_ventanas[VJ_OPCIONES]);
    m_bInicializada = true;
    return 0;
}

void CPantallaMenuJuegoRed::Free() {
    // Done before the windows are deleted; the loop then resets each place to null, so the
    // destructor can run Free again after an explicit call.
    OlvidaVentanas();
    for (CVentanaMenu*& v : m_ventanas) {
        delete v;
        v = nullptr;
    }
    FreeGraficos();
    m_sistema.Free();
    m_bInicializada = false;
}

int32_t CPantallaMenuJuegoRed::GetPagina(const CVentanaMenu* ventana) const {
    for (int32_t i = 0; i < NUM_VJ; i++)
        if (ventana && ventana == m_ventanas[i]) return kPaginas[i];
    return CGraficosMenu::kPaginaVacia;
}

void CPantallaMenuJuegoRed::Enter() {
    CreaGraficos();
    SetVentana(m_ventanas[VJ_MENU]);
    plat::Traza("Menu de la partida en red: la partida sigue debajo");
}

// Unlike the single-player menu, this one has to keep the game moving: window switches and the
// window system come first, then the network turns.
void CPantallaMenuJuegoRed::Update() {
    CambiaVentana();
    m_sistema.Update();
    // The lockstep turns go on under the menu.
    CPartidaRed& red = GetPartidaRed();
    // The menu still works when no network game has started; there are just no turns to run.
    if (red.IsIniciada()) red.Run();
}

void CPantallaMenuJuegoRed::Draw(CSuperficieDibujo* superficie) {
    if (!superficie) return;
    if (g_pMision && g_pMision->IsInicializada()) g_pMision->Draw(superficie);
    const CRectangulo& clip = superficie->GetClip();
    // Laid between the mission and the windows, so that it greys the game but not the menu.
    superficie->FillRect({0, 0, clip.ancho, clip.alto}, 0xff404040u, 3);
    DrawVentanas(superficie);
}

void CPantallaMenuJuegoRed::VolverAlJuego() {
    VaciaRaiz();
    if (CGestorAplicacion* app = g_pGestorAplicacion) app->PostVolverAlJuego();
    plat::Traza("Menu de la partida en red: vuelta al juego");
}

void CPantallaMenuJuegoRed::AbrirVentanaJuego(int32_t cual) {
    CVentanaMenu* v = GetVentana(cual);
    if (v) SetVentana(v);
}

void CPantallaMenuJuegoRed::SetCursorDibujado(bool dibujado) {
    if (CGestorAplicacion* app = g_pGestorAplicacion) app->SetCursorDibujado(dibujado);
}

void CPantallaMenuJuegoRed::RecargaTeclas() {
    if (CGestorAplicacion* app = g_pGestorAplicacion) app->RecargaMapeador();
}

void CPantallaMenuJuegoRed::AbandonarPartida() {
    VaciaRaiz();
    plat::Traza("Menu de la partida en red: el jugador deja la partida");
    // The reason is stored before the request to leave, so it is already in place when the network
    // game ends.
    if (CGestorAplicacion* app = g_pGestorAplicacion) app->SetMotivoFinRed("FRSA");
    // Only asks to leave: no change of screen is posted here, unlike in VolverAlJuego.
    GetPartidaRed().PideSalir();
}

void CPantallaMenuJuegoRed::ReiniciarRed() {
    VaciaRaiz();
    plat::Traza("Menu de la partida en red: la mision empieza de nuevo para todos");
    // Also a request to the network game; the mission is not restarted directly from here, as the
    // single-player menu does through g_pPartidaJugador.
    GetPartidaRed().PideRestart();
}

bool CPantallaMenuJuegoRed::IsAnfitrion() const {
    // With no network game started the player counts as the host. Once one has started, only the
    // server does, so a client gets false.
    return !GetPartidaRed().IsIniciada() || GetPropietariosRed().IsServidor();
}
