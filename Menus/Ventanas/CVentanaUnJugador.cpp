// The single-player menu: its buttons, the profile it settles on opening, keys and actions.
#include "Menus/Ventanas/CVentanaUnJugador.h"

#include "Juego/Mision/CPerfiles.h"
#include "Menus/CGraficosMenu.h"
#include "Menus/Ventanas/CBoton.h"
#include "Menus/Ventanas/CVentanaMsgBox.h"
#include "Menus/Ventanas/FilasMenu.h"
#include "Plataforma/Traza.h"
#include "utils/Entrada/CEventoEntrada.h"

namespace {
// Runs the single-player menu as a hub: most buttons ask the owner to open another window. OnAbrir
// settles the active profile and shows its name, and Disposicion places the buttons and registers
// them with the menu graphics on each update. Keys move the focus or press the focused button, and
// clicks arrive in Notify, which finds the button by its position in m_botones. The text and
// element tables run in the order of the Boton enum, so the three must change together.
constexpr const char* kTextos[CVentanaUnJugador::NUM_BOTONES] = {"LSGS", "LQSG", "SECA", "NEW_", "LOPO"};
// These numbers register each button in Disposicion and name it again in Notify, where they choose
// the element that flashes.
constexpr int32_t kElementos[CVentanaUnJugador::NUM_BOTONES] = {30, 31, 22, 25, 26};
constexpr int32_t kElementoPerfil = 24;
} // namespace

// Creates the buttons in enum order, then rebuilds the navigation list. Returns 1 without any
// button if InitMenu fails.
int32_t CVentanaUnJugador::Init(IPantallaMenu* dueno, int32_t tipoDueno, const char16_t* nombre,
                                const CRectangulo& rect) {
    Destroy();
    if (InitMenu(dueno, tipoDueno, nombre, rect) != 0) return 1;
    for (int32_t i = 0; i < NUM_BOTONES; i++)
        m_botones[i] = CreaBoton(kTextos[i], true);
    m_perfil = CreaEtiqueta(this, nullptr, kColorTitulo);
    // The navigation order is the menu's reading order, not the order of creation.
    ClearNavegables();
    for (int32_t i : {CAMPANA, CARGAR, CARGA_RAPIDA, NUEVO_PERFIL, ELEGIR_PERFIL})
        AddNavegable(m_botones[i]);
    Disposicion();
    return 0;
}

// Drops the pointers before the base class clears up. The null m_botones[0] makes Disposicion do
// nothing until the next Init.
void CVentanaUnJugador::Destroy() {
    for (CBotonImagen*& b : m_botones)
        b = nullptr;
    m_perfil = nullptr;
    CVentanaMenu::Destroy();
}

// Gives an empty string, not null, while there is no label.
const char16_t* CVentanaUnJugador::GetNombrePerfil() const {
    return m_perfil ? m_perfil->GetNombre().c_str() : u"";
}

void CVentanaUnJugador::Disposicion() {
    // SetRect and Update may come before the buttons exist; the first one answers for all.
    if (!m_botones[0]) return;
    const bool anchos = IsBotonesAnchos();
    const int32_t w = anchos ? 324 : 225;
    m_botones[CARGAR]->SetRectCentro(401, 330, w, 35);
    m_botones[CARGA_RAPIDA]->SetRectCentro(401, 370, w, 35);
    m_botones[CAMPANA]->SetRectCentro(401, 290, w, 35);
    m_botones[NUEVO_PERFIL]->SetRectCentro(290, 537, 225, 35);
    m_botones[ELEGIR_PERFIL]->SetRectCentro(510, 537, 225, 35);
    m_perfil->SetRect({293, 488, 216, 29});
    CGraficosMenu* g = GetGraficosMenu();
    if (!g) return;
    // Wide buttons take another set of graphics as well as another width: 324 with 18, 43 and 35
    // against 225 with 15, 38 and 32. The two profile buttons stand side by side and keep the
    // narrow set in both cases.
    const int32_t base = anchos ? 18 : 15, ilum = anchos ? 43 : 38, destello = anchos ? 35 : 32;
    g->SetElementoBoton(kElementos[CARGAR], kPagina, m_botones[CARGAR], base, ilum, destello, true, 401, 330,
                        100, 1.0f);
    g->SetElementoBoton(kElementos[CARGA_RAPIDA], kPagina, m_botones[CARGA_RAPIDA], base, ilum, destello,
                        true, 401, 370, 100, 1.0f);
    g->SetElementoBoton(kElementos[CAMPANA], kPagina, m_botones[CAMPANA], base, ilum, destello, true, 401,
                        330, 100, 1.0f);
    g->SetElementoBoton(kElementos[NUEVO_PERFIL], kPagina, m_botones[NUEVO_PERFIL], 15, 39, 32, true, 320,
                        537, 100, 1.0f);
    g->SetElementoBoton(kElementos[ELEGIR_PERFIL], kPagina, m_botones[ELEGIR_PERFIL], 15, 40, 32, true, 480,
                        537, 100, 1.0f);
    g->SetElementoEtiqueta(kElementoPerfil, kPagina, m_perfil, 16, -1, -1, true, -1, -1, 100, 1.0f);
}

// The layout is repeated on each update, so a change in IsBotonesAnchos takes effect while the
// menu is open.
void CVentanaUnJugador::Update() {
    CVentanaMenu::Update();
    Disposicion();
}

void CVentanaUnJugador::SetRect(const CRectangulo& rect) {
    CVentanaMenu::SetRect(rect);
    Disposicion();
}

void CVentanaUnJugador::OnAbrir() {
    SetRect({0, 0, 800, 600});
    // The active profile is settled on every opening, since the profile windows reached from here
    // may have changed it. An id with no profile leaves the name blank.
    const int32_t id = AsientaPerfilActivo();
    const CPerfil* p = g_pPerfiles ? g_pPerfiles->GetPerfil(id) : nullptr;
    SetTextoEtiqueta(m_perfil, p ? p->nombre.c_str() : u"");
    plat::Traza("Menu: un jugador (perfil %d)", id);
    SetFocoNavegable(m_botones[CAMPANA]);
    PlaySonidoMenu(PackCodigo("SMTM"));
}

// Accepts only plain key presses, and keys it does not know are returned unhandled without going
// to the base class.
bool CVentanaUnJugador::OnTecla(int32_t, const CEventoEntrada& evento) {
    if (IsBloqueada() || evento.codigo != EV_TECLA_ABAJO || evento.modificadores != 0) return false;
    switch (evento.teclaX) {
    case 13:
        return PulsaHijo();
    case 27:
        if (GetDueno()) GetDueno()->AbrirMenuPrincipal();
        return true;
    case 38:
    case 40:
        MoverFoco(evento.teclaX);
        return true;
    case 37:
        // The profile buttons are neighbours in the navigation order, NUEVO_PERFIL before
        // ELEGIR_PERFIL, and also on screen from left to right. Key 37 therefore counts as one
        // step back (38) from the right one, and key 39 as one step on (40) from the left one;
        // elsewhere both are left unhandled.
        if (GetFocoHijo() != m_botones[ELEGIR_PERFIL]) return false;
        MoverFoco(38);
        return true;
    case 39:
        if (GetFocoHijo() != m_botones[NUEVO_PERFIL]) return false;
        MoverFoco(40);
        return true;
    // No button leads to the whole mission list and the tutorial list: their keys do.
    case 'M':
        plat::Traza("Menu: lista de misiones (tecla)");
        if (GetDueno()) GetDueno()->AbrirVentana(IPantallaMenu::VM_MISIONES);
        return true;
    case 'T':
        plat::Traza("Menu: lista de tutoriales (tecla)");
        if (GetDueno()) GetDueno()->AbrirVentana(IPantallaMenu::VM_TUTORIALES);
        return true;
    default:
        return false;
    }
}

bool CVentanaUnJugador::OnMouse(int32_t contexto, const CEventoEntrada& evento) {
    if (IsBloqueada()) return false;
    // The second button leaves for the main menu, as key 27 does.
    if (evento.codigo == EV_BOTON2_ABAJO) {
        if (GetDueno()) GetDueno()->AbrirMenuPrincipal();
        return true;
    }
    return CVentanaMenu::OnMouse(contexto, evento);
}

void CVentanaUnJugador::Notify(void* fuente, int32_t codigo, int32_t) {
    // The closing of the quick save notice is handled before the blocked test, so the focus
    // returns even if the window still counts as blocked.
    if (fuente == this && codigo == kPeticionSinRapida) {
        RestoreFoco();
        return;
    }
    // With the owner checked once here, the cases below use GetDueno without testing it again.
    if (IsBloqueada() || codigo != NOTIFICA_CLIC || !GetDueno()) return;
    for (int32_t i = 0; i < NUM_BOTONES; i++) {
        if (fuente != m_botones[i]) continue;
        if (CGraficosMenu* g = GetGraficosMenu()) g->Destello(kElementos[i]);
        switch (i) {
        case CAMPANA:
            plat::Traza("Menu: campanas");
            GetDueno()->AbrirVentana(IPantallaMenu::VM_CAMPANAS);
            break;
        case CARGAR:
            plat::Traza("Menu: cargar partida");
            GetDueno()->AbrirCargarPartida();
            break;
        case CARGA_RAPIDA:
            // A failed quick load keeps this menu open and shows the notice, whose answer comes
            // back as kPeticionSinRapida.
            if (!GetDueno()->LoadQuickSave()) {
                plat::Traza("Menu: el perfil no tiene partida rapida");
                ShowMsgBox(CVentanaMsgBox::UN_BOTON, PackCodigo("NOQS"), kPeticionSinRapida, 0,
                           int32_t(PackCodigo("MBOK")));
            }
            break;
        case NUEVO_PERFIL:
            plat::Traza("Menu: nuevo perfil");
            GetDueno()->AbrirVentana(IPantallaMenu::VM_NUEVO_PERFIL);
            break;
        case ELEGIR_PERFIL:
            plat::Traza("Menu: lista de perfiles");
            GetDueno()->AbrirVentana(IPantallaMenu::VM_PERFILES);
            break;
        }
        return;
    }
}
