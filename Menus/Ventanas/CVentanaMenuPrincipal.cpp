// The main menu window: its five buttons, their layout and elements, keys and the quit question.
#include "Menus/Ventanas/CVentanaMenuPrincipal.h"

#include "Depuracion/Dialogos/CDialogoRolling.h"
#include "Juego/Mision/CPartidaJugador.h"
#include "Juego/Mision/EstadoPaginasDebug.h"
#include "Menus/CGraficosMenu.h"
#include "Menus/Ventanas/CVentanaMsgBox.h"
#include "Plataforma/Traza.h"
#include "utils/Entrada/CEventoEntrada.h"

namespace {
// Runs the first menu: five buttons in a column, each leading to a call on the owner screen. Init
// creates them in Boton order, which is also the order of these texts and of their graphics
// elements, and Disposicion places them again on each Update and SetRect. Clicks and message box
// answers both arrive in Notify and are told apart by source and code. Escape goes through a
// yes/no box first, while the exit button quits directly.
constexpr const char* kTextos[CVentanaMenuPrincipal::NUM_BOTONES] = {"SPLA", "MPLY", "OPTI", "CRED", "EXIT"};

} // namespace

int32_t CVentanaMenuPrincipal::Init(IPantallaMenu* dueno, int32_t tipoDueno, const char16_t* nombre,
                                    const CRectangulo& rect) {
    Destroy();
    if (InitMenu(dueno, tipoDueno, nombre, rect) != 0) return 1;
    for (int32_t i = 0; i < NUM_BOTONES; i++)
        m_botones[i] = CreaBoton(kTextos[i], true);
    Disposicion();
    return 0;
}

void CVentanaMenuPrincipal::Destroy() {
    // These pointers only refer to children, which the base window takes down below.
    for (CBotonImagen*& b : m_botones)
        b = nullptr;
    CVentanaMenu::Destroy();
}

void CVentanaMenuPrincipal::Disposicion() {
    // SetRect may arrive while there are no buttons, and then there is nothing to place.
    if (!m_botones[0]) return;
    const bool anchos = IsBotonesAnchos();
    const int32_t w = anchos ? 324 : 225, h = 35;
    for (int32_t i = 0; i < NUM_BOTONES; i++) {
        // The first four rows fall at 290, 330, 370 and 410; exit stands apart at 472 instead of
        // 450.
        const int32_t cy = i < SALIR ? 290 + 40 * i : 472;
        m_botones[i]->SetRectCentro(401, cy, w, h);
        if (CGraficosMenu* g = GetGraficosMenu())
            g->SetElementoBoton(i, kPagina, m_botones[i], anchos ? 18 : 15, anchos ? 43 : 38,
                                anchos ? 35 : 32, true, 401, 290, 100, 1.0f);
    }
}

void CVentanaMenuPrincipal::Update() {
    CVentanaMenu::Update();
    Disposicion();
}

void CVentanaMenuPrincipal::SetRect(const CRectangulo& rect) {
    CVentanaMenu::SetRect(rect);
    Disposicion();
}

bool CVentanaMenuPrincipal::OnTecla(int32_t, const CEventoEntrada& evento) {
    // Alt+R and Alt+P open the rolling-demo dialogs, only for the developer who asked for the debug keys.
    if (evento.codigo == EV_TECLA_ABAJO && evento.modificadores == MOD_ALT &&
        (evento.teclaX == 'R' || evento.teclaX == 'P') && GetEstadoPaginasDebug().IsDebugActivo()) {
        // True stands for R and false for P.
        AbreDialogoRolling(evento.teclaX == 'R');
        return true;
    }
    // The Alt shortcuts are tested above because this line turns away every key with a modifier;
    // they also work while the window is blocked.
    if (IsBloqueada() || evento.codigo != EV_TECLA_ABAJO || evento.modificadores != 0) return false;
    switch (evento.teclaX) {
    case 13:
        return PulsaHijo();
    case 38:
    case 40:
        MoverFoco(evento.teclaX);
        return true;
    case 27:
        plat::Traza("Menu: Escape pregunta antes de salir");
        // Nothing is decided here: the answer comes back to Notify with this window as source and
        // kPeticionSalir as code.
        ShowMsgBox(CVentanaMsgBox::SI_NO, PackCodigo("MSAL"), kPeticionSalir, CVentanaMsgBox::RES_DERECHO);
        return true;
    default:
        return false;
    }
}

void CVentanaMenuPrincipal::Notify(void* fuente, int32_t codigo, int32_t valor) {
    (void)valor;
    // Message box answers are handled before the IsBloqueada test, so a blocked window still
    // receives them.
    if (fuente == this && codigo == kPeticionNoDisponible) {
        RestoreFoco();
        return;
    }
    if (fuente == this && codigo == kPeticionSalir) {
        // Only yes ends the program; no, Escape and the right button go back to the menu.
        if (m_resultadoMsgBox == CVentanaMsgBox::RES_IZQUIERDO) {
            plat::Traza("Menu: salir del juego");
            if (GetDueno()) GetDueno()->Salir();
        }
        // Runs for either answer, so the focus is put back even after a yes.
        RestoreFoco();
        return;
    }
    if (IsBloqueada() || codigo != NOTIFICA_CLIC) return;
    for (int32_t i = 0; i < NUM_BOTONES; i++) {
        if (fuente != m_botones[i]) continue;
        if (CGraficosMenu* g = GetGraficosMenu()) g->Destello(i);
        if (i == UN_JUGADOR) {
            plat::Traza("Menu: un jugador");
            if (GetDueno()) GetDueno()->AbrirVentana(IPantallaMenu::VM_UN_JUGADOR);
        } else if (i == MULTIJUGADOR) {
            plat::Traza("Menu: multijugador");
            if (GetDueno()) GetDueno()->AbrirVentana(IPantallaMenu::VM_CONEXION);
        } else if (i == OPCIONES) {
            plat::Traza("Menu: opciones");
            if (GetDueno()) GetDueno()->AbrirVentanaJuego(IPantallaMenu::VJ_OPCIONES);
        } else if (i == CREDITOS) {
            plat::Traza("Menu: creditos");
            if (GetDueno()) GetDueno()->AbrirCreditos();
        } else if (i == SALIR) {
            plat::Traza("Menu: salir del juego");
            // Unlike Escape, a click on exit asks nothing.
            if (GetDueno()) GetDueno()->Salir();
        }
    }
}

void CVentanaMenuPrincipal::OnAbrir() {
    // The menu starts with no profile or mission chosen.
    if (CPartidaJugador* partida = g_pPartidaJugador) {
        // -1 marks none chosen, so a choice from an earlier visit to the menu does not linger.
        partida->perfil = -1;
        partida->SetMision(-1);
    }
    SetFocoNavegable(m_botones[UN_JUGADOR]);
    if (GetDueno()) GetDueno()->SetMusicaMenu(true);
    PlaySonidoMenu(PackCodigo("SMTM"));
}

void CVentanaMenuPrincipal::OnCerrar() {
    SetFoco(nullptr);
}
