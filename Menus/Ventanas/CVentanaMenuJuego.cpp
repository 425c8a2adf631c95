// The in-game menu window: its buttons, the yes/no question, keys and actions.
#include "Menus/Ventanas/CVentanaMenuJuego.h"

#include "Juego/Mision/CPerfiles.h"
#include "Menus/CGraficosMenu.h"
#include "Plataforma/Traza.h"
#include "utils/Entrada/CEventoEntrada.h"

namespace {
// Builds the in-game menu column, lays it out again on each update and turns presses into calls on
// the owner screen. Init creates the buttons and hands their array to the base window, which sends
// clicks, keys and the answer to the yes/no question back through OnBoton, OnSi and Atras. Exit
// and restart wait for a yes, while the other buttons act at once. The texts are indexed by Boton,
// so both must keep the same order, with yes and no right after the kNumMenu menu buttons.
constexpr const char* kTextos[CVentanaMenuJuego::NUM_BOTONES] = {"EXGA", "LSGS", "STGA", "RSTA", "LQSG",
                                                                 "SQSG", "MOPT", "MBSI", "MBNO"};
} // namespace

int32_t CVentanaMenuJuego::Init(IPantallaMenu* dueno, int32_t tipoDueno, const char16_t* nombre,
                                const CRectangulo& rect) {
    Destroy();
    if (InitMenu(dueno, tipoDueno, nombre, rect) != 0) {
        CVentanaMenu::Destroy();
        return 1;
    }
    // Yes and no first: the order of the children is the order of creation.
    for (int32_t i : {SI, NO, SALIR, CARGAR, GUARDAR, REINICIAR, CARGA_RAPIDA, GRABACION_RAPIDA, OPCIONES})
        m_lista[i] = CreaBoton(kTextos[i], true);
    // Needs all the buttons created, since it hides yes and no through the array, and must run
    // before Disposicion, which places them.
    EnlazaBotones(m_lista, kNumMenu, SALIR, REINICIAR, kFilaSalir, kPagina, kPrimerElemento);
    Navegacion();
    Disposicion();
    return 0;
}

void CVentanaMenuJuego::Destroy() {
    // The base goes first: it may have to find the asking button through m_lista to put it back
    // among the children.
    CVentanaMenuPregunta::Destroy();
    for (CBotonImagen*& b : m_lista)
        b = nullptr;
}

void CVentanaMenuJuego::Navegacion() {
    ClearNavegables();
    for (int32_t i = 0; i < kNumMenu; i++)
        AddNavegable(m_lista[i]);
}

void CVentanaMenuJuego::Disposicion() {
    if (!m_lista[0]) return;
    const bool anchos = IsBotonesAnchos();
    const int32_t w = anchos ? 324 : 225;
    for (int32_t i = 0; i < kNumMenu; i++)
        m_lista[i]->SetRectCentro(412, kFilas[i], w, 35);
    if (CGraficosMenu* g = GetGraficosMenu()) {
        const int32_t base = anchos ? 18 : 15, ilum = anchos ? 43 : 38, destello = anchos ? 35 : 32;
        for (int32_t i = 0; i < kNumMenu; i++) {
            // An open question disables the whole column, so its rows then pass -1 instead of the
            // lit value.
            const bool activo = m_lista[i]->m_bActivo && m_lista[i]->m_bVisible;
            g->SetElementoBoton(kPrimerElemento + i, kPagina, m_lista[i], base, activo ? ilum : -1, destello, true,
                                412, kFilas[i], 100, 1.0f);
        }
    }
    DisposicionPregunta(32, 32);
}

void CVentanaMenuJuego::SetRect(const CRectangulo& rect) {
    CVentanaMenu::SetRect(rect);
    Disposicion();
}

void CVentanaMenuJuego::Update() {
    // The base may hide the asking button here, so the layout that follows already shows it as
    // gone.
    CVentanaMenuPregunta::Update();
    Disposicion();
}

void CVentanaMenuJuego::OnAbrir() {
    SetRect({0, 0, 800, 600});
    ReiniciaConfirmacion();
    // Set after the reset, because closing an open question moves the focus to the button that
    // asked.
    SetFocoNavegable(m_lista[SALIR]);
    if (GetDueno()) GetDueno()->SetCursorDibujado(true);
    PlaySonidoMenu(PackCodigo("SMTM"));
    if (g_pPerfiles) g_pPerfiles->Save();
    plat::Traza("Menu del juego: abierto");
}

void CVentanaMenuJuego::OnBoton(int32_t boton) {
    IPantallaMenu* dueno = GetDueno();
    switch (boton) {
    case SALIR:
    case REINICIAR:
        // The row also identifies the question: OnSi gets 220 back for exit and 343 for restart.
        PideConfirmacion(boton == SALIR ? kFilaSalir : kFilaReiniciar);
        Disposicion();
        break;
    case CARGAR:
        if (dueno) dueno->AbrirVentanaJuego(IPantallaMenu::VJ_CARGAR);
        break;
    case GUARDAR:
        if (dueno) dueno->AbrirVentanaJuego(IPantallaMenu::VJ_GUARDAR);
        break;
    case OPCIONES:
        if (dueno) dueno->AbrirVentanaJuego(IPantallaMenu::VJ_OPCIONES);
        break;
    case CARGA_RAPIDA:
        if (GetTipoDueno() == 1 && dueno && !dueno->LoadQuickSave()) plat::Traza("Menu del juego: no hay partida rapida");
        break;
    case GRABACION_RAPIDA:
        if (dueno) dueno->SaveQuickSave();
        break;
    default:
        break;
    }
}

void CVentanaMenuJuego::OnSi(int32_t fila) {
    IPantallaMenu* dueno = GetDueno();
    if (!dueno) return;
    if (fila == kFilaSalir)
        dueno->SalirAlMenu();
    else
        dueno->Reiniciar();
}

bool CVentanaMenuJuego::Atras(bool tecla) {
    // Escape that closes a question is not taken; the right button always is.
    if (AcabaConfirmacion()) return !tecla;
    // Without a question the menu is left only for owner type 1, yet the key counts as taken
    // either way.
    if (GetDueno() && GetTipoDueno() == 1) GetDueno()->VolverAlJuego();
    return true;
}
