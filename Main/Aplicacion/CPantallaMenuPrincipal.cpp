// The main menu screen: its windows, entry, drawing and exit.
#include "Main/Aplicacion/CPantallaMenuPrincipal.h"

#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "Main/Aplicacion/CGestorAplicacion.h"
#include "Menus/CGraficosMenu.h"
#include "Menus/Ventanas/CVentanaMenuPrincipal.h"
#include "Plataforma/Traza.h"
#include "utils/Textos/CTablaTextos.h"

CPantallaMenuPrincipal::~CPantallaMenuPrincipal() {
    Free();
}

int CPantallaMenuPrincipal::Init() {
    Free();
    m_sistema.Init();
    m_principal = new CVentanaMenuPrincipal;
    // A window that fails to build stays uncreated: switching to it shows nothing.
    if (m_principal->Init(this, 0, TextoGlobal(PackCodigo("MMAI")), {0, 0, 800, 600}) != 0)
        plat::Traza("Menu: la ventana del menu principal no se crea");
    m_bInicializada = true;
    return 0;
}

void CPantallaMenuPrincipal::Free() {
    OlvidaVentanas();
    delete m_principal;
    m_principal = nullptr;
    FreeGraficos();
    m_sistema.Free();
    m_bInicializada = false;
}

int32_t CPantallaMenuPrincipal::GetPagina(const CVentanaMenu* ventana) const {
    return ventana == m_principal ? 0 : CGraficosMenu::kPaginaVacia;
}

void CPantallaMenuPrincipal::Enter() {
    // Entering the main menu always ends the mission.
    if (CGestorAplicacion* app = g_pGestorAplicacion) app->FreeMision();
    CreaGraficos();
    SetVentana(m_principal);
    if (!m_principal) VaciaRaiz();
}

void CPantallaMenuPrincipal::Leave() {
    SalirVentanas();
}

void CPantallaMenuPrincipal::Draw(CSuperficieDibujo* superficie) {
    if (!superficie) return;
    const CRectangulo& clip = superficie->GetClip();
    superficie->FillRect({0, 0, clip.ancho, clip.alto}, 0xff000000, 1);
    DrawVentanas(superficie);
}
