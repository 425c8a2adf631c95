// The new-profile window: its field and button, the checks on the name and the profile's creation.
#include "Menus/Ventanas/CVentanaNuevoPerfil.h"

#include "Juego/Mision/CPerfiles.h"
#include "Menus/CGraficosMenu.h"
#include "Menus/Ventanas/CBoton.h"
#include "Menus/Ventanas/CCampoTexto.h"
#include "Menus/Ventanas/CVentanaMsgBox.h"
#include "Menus/Ventanas/FilasMenu.h"
#include "Plataforma/Traza.h"
#include "utils/Entrada/CEventoEntrada.h"

#include "EngineGrafico/Fuentes/CFuente.h"

namespace {
// Takes a name for a new profile, checks it, creates the profile and makes it the active one.
// Enter and the button both go through Crea, which has CompruebaNombre judge the name and shows a
// message when it is refused; the window moves on to the single-player one only when Crea
// succeeds. Escape and the right mouse button go there without creating anything. Update repeats
// the layout, so the controls follow the wide or narrow button setting while the window is open.
constexpr const char* kEtiquetas[3] = {"LSGS", "LQSG", "SECA"};
// The three label arrays share one index: label i has its text, screen element and height at the
// same place in each.
constexpr int32_t kElementosEtiqueta[3] = {30, 31, 22};
constexpr int32_t kYEtiqueta[3] = {312, 352, 272};
constexpr int32_t kElementoCampo = 24;

// Characters a file or folder name cannot hold on some system, and the separators of paths.
bool IsCaracterProhibido(char16_t c) {
    // Refuses the control characters below 32, the delete character and the second control range,
    // 0x80 to 0x9f.
    if (c < 32 || c == 127 || (c >= 0x80 && c < 0xa0)) return true;
    // The loop also visits the literal's closing zero, which the test on p passes over.
    for (char16_t p : u"\\/:*?\"<>|")
        if (p && c == p) return true;
    return false;
}
} // namespace

int32_t CVentanaNuevoPerfil::Init(IPantallaMenu* dueno, int32_t tipoDueno, const char16_t* nombre,
                                  const CRectangulo& rect) {
    Destroy();
    if (InitMenu(dueno, tipoDueno, nombre, rect) != 0) return 1;
    for (int32_t i = 0; i < 3; i++)
        m_etiquetas[i] = CreaEtiqueta(this, kEtiquetas[i], kColorInactivo);
    m_crear = CreaBoton("CNPR", true);
    m_crear->SetSonidos(0, PackCodigo("SMCB"));
    m_campo = new CVentanaCampoTexto;
    m_campo->Init(g_pFuentes[FUENTE_MENU], 312, 495, kMaxNombre, 180, 1);
    m_campo->SetColor(0xff000000);
    AddHijo(m_campo);
    // The window has no navigation list of its own: every other key is the field's.
    ClearNavegables();
    // Laid out last, because Disposicion uses the labels, the button and the field together.
    Disposicion();
    return 0;
}

void CVentanaNuevoPerfil::Destroy() {
    for (CBotonTexto*& e : m_etiquetas)
        e = nullptr;
    m_crear = nullptr;
    m_campo = nullptr;
    CVentanaMenu::Destroy();
}

void CVentanaNuevoPerfil::Disposicion() {
    // The button stands for all the children: it is null before Init has built them and after
    // Destroy, when there is nothing to place.
    if (!m_crear) return;
    const bool anchos = IsBotonesAnchos();
    // Wide labels run from x 235 to 559, narrow ones from 288 to 513, so both sit near the middle
    // of the 800 screen.
    const int32_t w = anchos ? 324 : 225, x0 = anchos ? 235 : 288;
    for (int32_t i = 0; i < 3; i++)
        m_etiquetas[i]->SetRect({x0, kYEtiqueta[i], w, 35});
    m_crear->SetRectCentro(401, 537, w, 35);
    m_campo->SetPos(293, 488);
    CGraficosMenu* g = GetGraficosMenu();
    if (!g) return;
    for (int32_t i = 0; i < 3; i++)
        g->SetElementoEtiqueta(kElementosEtiqueta[i], kPagina, m_etiquetas[i], anchos ? 18 : 15, -1, -1, true,
                               -1, -1, 100, 1.0f);
    g->SetElementoBoton(kElementoCrear, kPagina, m_crear, anchos ? 18 : 15, anchos ? 43 : 38,
                        anchos ? 35 : 32, true, -1, -1, 100, 1.0f);
    g->SetElementoFijo(kElementoCampo, kPagina, 16, -1, -1, false, 293, 488, 100, 1.0f);
    g->SetSiempreIluminado(kElementoCrear, true);
}

void CVentanaNuevoPerfil::Update() {
    CVentanaMenu::Update();
    Disposicion();
}

void CVentanaNuevoPerfil::SetRect(const CRectangulo& rect) {
    CVentanaMenu::SetRect(rect);
    Disposicion();
}

void CVentanaNuevoPerfil::OnAbrir() {
    SetRect({0, 0, 800, 600});
    // Text typed on an earlier visit is dropped, and the field gets the focus so that typing can
    // begin at once.
    if (m_campo) m_campo->SetTexto(u"");
    SetFoco(m_campo);
}

// Returns 0 for a usable name, otherwise the code of the message to show. An empty name or one of
// blanks alone gives "VEPE", a name that is too long or holds a forbidden character such as "A:B"
// gives "NOVA", and one already taken gives "REPE".
uint32_t CVentanaNuevoPerfil::CompruebaNombre(const std::u16string& nombre) {
    if (nombre.empty()) return PackCodigo("VEPE");
    // The length counts UTF-16 units, and a name of exactly kMaxNombre passes.
    if (nombre.size() > kMaxNombre) return PackCodigo("NOVA");
    for (char16_t c : nombre)
        if (IsCaracterProhibido(c)) return PackCodigo("NOVA");
    // Blanks alone are no name.
    if (nombre.find_first_not_of(u' ') == std::u16string::npos) return PackCodigo("VEPE");
    // Looked up last, so only names that pass the other checks are searched for; without a profile
    // table this check is skipped.
    if (g_pPerfiles && g_pPerfiles->FindPerfil(nombre) != -1) return PackCodigo("REPE");
    return 0;
}

bool CVentanaNuevoPerfil::Crea() {
    // The button flashes for each attempt, refused ones included.
    if (CGraficosMenu* g = GetGraficosMenu()) g->Destello(kElementoCrear);
    if (!m_campo) return false;
    // The field keeps its first characters of a longer name, a blank where the cut fell included.
    const std::u16string nombre = CPerfiles::NombreVisible(m_campo->GetTexto());
    if (const uint32_t aviso = CompruebaNombre(nombre); aviso != 0) {
        // The code is printed as four letters, from its top byte down.
        plat::Traza("Menu: nombre de perfil rechazado (%c%c%c%c)", char(aviso >> 24), char(aviso >> 16),
                    char(aviso >> 8), char(aviso));
        ShowMsgBox(CVentanaMsgBox::UN_BOTON, aviso, kPeticionAviso, 0, -1, int32_t(PackCodigo("MBNO")));
        return false;
    }
    const int32_t id = g_pPerfiles ? g_pPerfiles->AddPerfil(nombre) : -1;
    // A failure to add gives no message: the window just stays open and the active profile is
    // unchanged.
    if (id == -1) return false;
    SetPerfilActivo(id);
    plat::Traza("Menu: perfil %d creado", id);
    return true;
}

bool CVentanaNuevoPerfil::OnTecla(int32_t contexto, const CEventoEntrada& evento) {
    if (IsBloqueada()) return false;
    // While the message box is shown the keys are left to it, so the name can't change behind it.
    if (GetMsgBox() && GetMsgBox()->IsMostrada()) return false;
    if (evento.codigo == EV_TECLA_ABAJO && evento.modificadores == 0) {
        switch (evento.teclaX) {
        case 13:
            // When Crea refuses the name, the key is still consumed and the window stays for
            // another try.
            if (Crea() && GetDueno()) GetDueno()->AbrirVentana(IPantallaMenu::VM_UN_JUGADOR);
            return true;
        case 27:
            if (GetDueno()) GetDueno()->AbrirVentana(IPantallaMenu::VM_UN_JUGADOR);
            return true;
        case 38:
        case 40:
            MoverFoco(evento.teclaX);
            return true;
        default:
            break;
        }
    }
    // The field gets the rest whichever control has the focus, including other event kinds and
    // keys with modifiers.
    if (m_campo) m_campo->OnTecla(contexto, evento);
    return true;
}

bool CVentanaNuevoPerfil::OnMouse(int32_t contexto, const CEventoEntrada& evento) {
    if (IsBloqueada()) return false;
    if (evento.codigo == EV_BOTON2_ABAJO) {
        if (GetDueno()) GetDueno()->AbrirVentana(IPantallaMenu::VM_UN_JUGADOR);
        return true;
    }
    return CVentanaMenu::OnMouse(contexto, evento);
}

void CVentanaNuevoPerfil::Notify(void* fuente, int32_t codigo, int32_t) {
    // The message box sends its context as the source, so one opened with this window as context
    // gives the focus back to the field here.
    if (fuente == this) {
        SetFoco(m_campo);
        return;
    }
    if (IsBloqueada() || codigo != NOTIFICA_CLIC || fuente != m_crear) return;
    if (Crea() && GetDueno()) GetDueno()->AbrirVentana(IPantallaMenu::VM_UN_JUGADOR);
}
