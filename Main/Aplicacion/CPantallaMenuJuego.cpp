// The in-game menu screen: its windows, entry and exit, the frozen frame and the thumbnail.
#include "Main/Aplicacion/CPantallaMenuJuego.h"

#include "EngineGrafico/Libreria/CBufferPixels.h"
#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "Juego/Mision/CMision.h"
#include "Juego/Mision/CPartidaJugador.h"
#include "Main/Aplicacion/CGestorAplicacion.h"
#include "Menus/CGraficosMenu.h"
#include "Menus/Partidas/MiniaturaPartida.h"
#include "Menus/Ventanas/CVentanaCargarPartida.h"
#include "Menus/Ventanas/CVentanaGuardarPartida.h"
#include "Menus/Ventanas/CVentanaMenuJuego.h"
#include "Menus/Ventanas/CVentanaOpciones.h"
#include "Plataforma/Traza.h"

namespace {
// Runs the in-game menu over a mission that is drawn but not ticked. Init builds the windows once;
// each Enter opens the menu window and arms a capture, which the next Draw takes between painting
// the mission and painting the windows. Update only switches windows and runs the window system.
// The player's choices come back through the methods at the end, which pass them to the
// application or to g_pPartidaJugador. This table and m_ventanas share one index, so their order
// must agree.
struct CFilaVentana {
    const char* nombre;
    int32_t pagina;
};
// Each window's name (a text code) and page of the graphics set, by its place in the table.
constexpr CFilaVentana kFilas[IPantallaMenu::NUM_VJ] = {
    {"MING", 11}, {"MSDA", 9}, {"MSGA", 10}, {"MOPT", 2},
    {"MOPV", 4},  {"MOPS", 3}, {"MOPJ", 27}, {"MOPK", 27},
};

// An uninitialised mission counts as none, so callers need a single null test.
CMision* Mision() {
    return g_pMision && g_pMision->IsInicializada() ? g_pMision : nullptr;
}
} // namespace

CPantallaMenuJuego::~CPantallaMenuJuego() {
    Free();
}

int CPantallaMenuJuego::Init() {
    // Lets Init be called again without leaking the windows of an earlier call.
    Free();
    m_sistema.Init();
    const CRectangulo rect{0, 0, 800, 600};
    auto nombre = [](int32_t i) { return TextoGlobal(PackCodigo(kFilas[i].nombre)); };
    auto* menu = new CVentanaMenuJuego;
    menu->Init(this, 1, nombre(VJ_MENU), rect);
    m_ventanas[VJ_MENU] = menu;
    auto* cargar = new CVentanaCargarPartida;
    cargar->Init(this, 1, nombre(VJ_CARGAR), rect);
    m_ventanas[VJ_CARGAR] = cargar;
    auto* guardar = new CVentanaGuardarPartida;
    guardar->Init(this, 1, nombre(VJ_GUARDAR), rect);
    m_ventanas[VJ_GUARDAR] = guardar;
    // The callee gets a pointer into the table and fills consecutive places from VJ_OPCIONES on,
    // so the option windows must stay together in the index order.
    CreaVentanasOpciones(this, 1, rect, &m_ventanas[VJ_OPCIONES]);
    m_bInicializada = true;
    return 0;
}

void CPantallaMenuJuego::Free() {
    // Comes before the deletes, while the windows still exist.
    OlvidaVentanas();
    for (CVentanaMenu*& v : m_ventanas) {
        delete v;
        v = nullptr;
    }
    FreeGraficos();
    m_sistema.Free();
    m_miniatura.clear();
    m_bMiniatura = false;
    m_bInicializada = false;
}

int32_t CPantallaMenuJuego::GetPagina(const CVentanaMenu* ventana) const {
    // Finds the window by its address; the one in place 3, for example, gives page 2. The null
    // test matters because places are null before Init and after Free, and a null window would
    // otherwise match the first of them.
    for (int32_t i = 0; i < NUM_VJ; i++)
        if (ventana && ventana == m_ventanas[i]) return kFilas[i].pagina;
    return CGraficosMenu::kPaginaVacia;
}

void CPantallaMenuJuego::Enter() {
    CreaGraficos();
    // The picture is taken from the first frame the screen draws, before the menu covers it.
    m_miniatura.assign(size_t(kPixelsMiniatura), 0);
    m_bMiniatura = false;
    // The buffer already has its size here, but GetMiniatura goes on returning null until Draw has
    // really filled it.
    m_bCapturaPendiente = true;
    SetVentana(m_ventanas[VJ_MENU]);
    if (!m_ventanas[VJ_MENU]) VaciaRaiz();
    plat::Traza("Menu del juego: la mision se detiene tras %d ticks", Mision() ? Mision()->GetTicks() : 0);
}

void CPantallaMenuJuego::Leave() {
    SalirVentanas();
    m_miniatura.clear();
    m_bMiniatura = false;
    // The buffer has just been emptied, so a capture still pending must not write into it.
    m_bCapturaPendiente = false;
}

void CPantallaMenuJuego::Update() {
    // The mission is not ticked: the world stays as it was when the menu opened.
    CambiaVentana();
    m_sistema.Update();
}

void CPantallaMenuJuego::Draw(CSuperficieDibujo* superficie) {
    if (!superficie) return;
    // Drawn before the capture and the windows, so the thumbnail holds the game alone.
    if (CMision* m = Mision()) m->Draw(superficie);
    if (m_bCapturaPendiente) {
        // Lowered before the attempt: there is one try per entry, whether it succeeds or not.
        m_bCapturaPendiente = false;
        m_bMiniatura = CapturaMiniatura(m_miniatura.data());
        // Without a display device the picture comes from the drawing surface's own pixels.
        CBufferPixels* b = superficie->GetBuffer();
        CDescriptorBuffer* d = nullptr;
        // The surface is locked only if the first capture failed. Only 2-byte pixels are sampled;
        // with another depth the flag stays false and the save window gets no picture.
        if (!m_bMiniatura && b && b->Lock(&d) == 0 && d) {
            if (d->bytesPixel == 2) {
                MuestreaMiniatura(d->bits, d->ancho, d->alto, d->pitch, m_miniatura.data());
                m_bMiniatura = true;
            }
            b->Unlock(&d);
        }
    }
    DrawVentanas(superficie);
}

void CPantallaMenuJuego::VolverAlJuego() {
    VaciaRaiz();
    if (CGestorAplicacion* app = g_pGestorAplicacion) app->PostVolverAlJuego();
    plat::Traza("Menu del juego: vuelta al juego");
}

void CPantallaMenuJuego::SalirAlMenu() {
    VaciaRaiz();
    plat::Traza("Menu del juego: salir al menu principal");
    if (CGestorAplicacion* app = g_pGestorAplicacion) app->PostVolverMenu();
}

void CPantallaMenuJuego::Reiniciar() {
    VaciaRaiz();
    plat::Traza("Menu del juego: la mision empieza de nuevo");
    if (g_pPartidaJugador) g_pPartidaJugador->StartMision(true);
}

bool CPantallaMenuJuego::CargarPartida(int32_t slot) {
    // The windows are emptied only after a successful load. On failure the menu stays as it was
    // and the caller gets false; LoadQuickSave follows the same rule.
    if (!g_pPartidaJugador || !g_pPartidaJugador->LoadPartida(slot)) return false;
    VaciaRaiz();
    return true;
}

bool CPantallaMenuJuego::LoadQuickSave() {
    if (!g_pPartidaJugador || !g_pPartidaJugador->LoadQuickSave()) return false;
    VaciaRaiz();
    return true;
}

void CPantallaMenuJuego::SaveQuickSave() {
    if (g_pPartidaJugador) g_pPartidaJugador->SaveQuickSave();
}

void CPantallaMenuJuego::VolverVentana() {
    AbrirVentanaJuego(VJ_MENU);
}

void CPantallaMenuJuego::AbrirVentanaJuego(int32_t cual) {
    CVentanaMenu* v = GetVentana(cual);
    // GetVentana already returns null for an index out of range, but the name table needs its own
    // check here, since the trace reads it even for a window that does not exist.
    plat::Traza("Menu del juego: ventana %s%s", cual >= 0 && cual < NUM_VJ ? kFilas[cual].nombre : "?",
                v ? "" : " (no existe)");
    if (v) SetVentana(v);
}

void CPantallaMenuJuego::SetCursorDibujado(bool dibujado) {
    if (CGestorAplicacion* app = g_pGestorAplicacion) app->SetCursorDibujado(dibujado);
}

void CPantallaMenuJuego::RecargaTeclas() {
    if (CGestorAplicacion* app = g_pGestorAplicacion) app->RecargaMapeador();
}
