// The menu window base: navigation list, opening and closing, input lock and the message box.
#include "Menus/Ventanas/CVentanaMenu.h"

#include <algorithm>

#include "Menus/CGraficosMenu.h"
#include "Menus/Ventanas/CBoton.h"
#include "Menus/Ventanas/CVentanaMsgBox.h"
#include "EngineGrafico/Fuentes/CFuente.h"
#include "utils/Configuracion/CParametrosGlobales.h"

// Supplies what menu windows share: a link to the owner screen, a list of children that the arrow
// keys walk through, a message box and a factory for buttons. The highlight is kept both as the
// base's focus and in m_navegableActual, and the second lets RestoreFoco bring the highlight back
// after the focus has gone. A derived window calls InitMenu first and adds its buttons afterwards,
// since InitMenu empties the window.
CVentanaMenu::FuncionResetEntrada CVentanaMenu::s_resetEntrada = nullptr;

CVentanaMenu::~CVentanaMenu() {
    CVentanaMenu::Destroy();
}

int32_t CVentanaMenu::InitMenu(IPantallaMenu* dueno, int32_t tipoDueno, const char16_t* nombre,
                               const CRectangulo& rect) {
    // This call is virtual and runs the derived window's Destroy as well, so anything that frees
    // must be created after InitMenu returns.
    Destroy();
    m_navegables.clear();
    m_navegableActual = nullptr;
    if (Create(0, nombre, &rect) != 0) return 1;
    m_dueno = dueno;
    m_tipoDueno = tipoDueno;
    return 0;
}

void CVentanaMenu::Destroy() {
    m_navegables.clear();
    m_navegableActual = nullptr;
    // The box is a child: the base deletes it with the others.
    m_msgBox = nullptr;
    V_Ventana::Destroy();
}

void CVentanaMenu::AddNavegable(V_Ventana* hijo) {
    // A child added twice is listed twice; there is no test for duplicates.
    if (m_bRecorriendo || !hijo) return;
    m_navegables.push_back(hijo);
}

void CVentanaMenu::ClearNavegables() {
    m_navegables.clear();
    m_navegableActual = nullptr;
    SetFoco(nullptr);
}

int32_t CVentanaMenu::SetFocoNavegable(V_Ventana* hijo) {
    if (!hijo || std::find(m_navegables.begin(), m_navegables.end(), hijo) == m_navegables.end()) return 1;
    SetFoco(hijo);
    m_navegableActual = hijo;
    return 0;
}

void CVentanaMenu::MoverFoco(int32_t tecla) {
    if (m_navegables.empty()) return;
    // The focus comes before the child under the mouse here, while PulsaHijo asks in the opposite
    // order. With neither, the first entry is taken without a step.
    V_Ventana* actual = GetFocoHijo() ? GetFocoHijo() : GetHover();
    int32_t indice = 0;
    if (actual) {
        auto it = std::find(m_navegables.begin(), m_navegables.end(), actual);
        indice = it == m_navegables.end() ? 0 : int32_t(it - m_navegables.begin());
        if (tecla == 38) indice--;
        if (tecla == 40) indice++;
        const int32_t n = int32_t(m_navegables.size());
        // With three entries, down from 2 gives 3 and wraps to 0, and up from 0 gives -1 and wraps
        // to 2. A child that is not in the list counts as entry 0 before the step.
        if (indice == n) indice = 0;
        if (indice < 0) indice = n - 1;
    }
    m_bRecorriendo = true;
    V_Ventana* elegido = m_navegables[size_t(indice)];
    m_bRecorriendo = false;
    SetFoco(elegido);
    m_navegableActual = elegido;
}

void CVentanaMenu::RestoreFoco() {
    V_Ventana* v = m_navegableActual ? m_navegableActual : (m_navegables.empty() ? nullptr : m_navegables[0]);
    if (!v) return;
    SetFoco(v);
    m_navegableActual = v;
}

void CVentanaMenu::Abrir() {
    // The hook runs before OnAbrir, so whatever OnAbrir sets up comes after the input was reset.
    if (s_resetEntrada) s_resetEntrada();
    OnAbrir();
}

void CVentanaMenu::Cerrar() {
    if (s_resetEntrada) s_resetEntrada();
    OnCerrar();
}

bool CVentanaMenu::PulsaHijo() {
    V_Ventana* v = GetHover() ? GetHover() : GetFocoHijo();
    // A dynamic_cast of null gives null, so having no child and having one of another type both
    // end in the false below.
    if (auto* b = dynamic_cast<CBotonTexto*>(v)) {
        b->Pulsar();
        return true;
    }
    if (auto* b = dynamic_cast<CBotonImagen*>(v)) {
        b->Pulsar();
        return true;
    }
    return false;
}

int32_t CVentanaMenu::ShowMsgBox(int32_t modo, uint32_t texto, int32_t peticion, int32_t defecto,
                                 int32_t textoPrimero, int32_t textoSegundo, uint32_t titulo) {
    CreaMsgBox();
    m_msgBox->Open(this, TextoGlobal(texto), this, peticion, modo, defecto, textoPrimero, textoSegundo,
                   titulo ? TextoGlobal(titulo) : nullptr);
    return m_resultadoMsgBox;
}

void CVentanaMenu::CreaMsgBox() {
    // The box is kept and reused, so later requests open the same object with new contents.
    if (m_msgBox) return;
    m_msgBox = new CVentanaMsgBox;
    m_msgBox->Init(m_rect);
    AddHijo(m_msgBox);
}

void CVentanaMenu::ShowMsgBoxTexto(const char16_t* texto, int32_t peticion) {
    CreaMsgBox();
    // The box shows the text where it lies: the window keeps it while the box is open.
    m_textoMsgBox = texto ? texto : u"";
    m_msgBox->Open(this, m_textoMsgBox.c_str(), this, peticion, CVentanaMsgBox::UN_BOTON, 0, int32_t(PackCodigo("MBOK")),
                   int32_t(0x4d424e4f), nullptr);
}

CGraficosMenu* CVentanaMenu::GetGraficosMenu() const {
    return m_dueno ? m_dueno->GetGraficosMenu() : nullptr;
}

bool CVentanaMenu::IsBloqueada() const {
    // A window whose owner has no graphics set, or one not yet loaded, is not locked.
    const CGraficosMenu* g = GetGraficosMenu();
    return g && g->IsCargado() && g->m_transicion;
}

CBotonImagen* CVentanaMenu::CreaBoton(const char* codigo, bool colorMenu) {
    auto* b = new CBotonImagen;
    b->Init();
    b->m_fuente = g_pFuentes[FUENTE_MENU];
    b->SetTexto(TextoGlobal(PackCodigo(codigo)));
    b->SetSonidos(PackCodigo("SMEB"), PackCodigo("SMCB"));
    if (colorMenu) b->SetColor(kColorBoton);
    // The window takes the button as a child, so the returned pointer is for setting it up and not
    // for deleting.
    AddHijo(b);
    AddNavegable(b);
    return b;
}

bool CVentanaMenu::IsBotonesAnchos() {
    const CParametrosGlobales* pg = g_pParametrosGlobales;
    const CParametrosGlobales::CDatoNombre* d =
        pg ? pg->GetDato(pg->FindDato("BOTONES_MENUS_ANCHOTES")) : nullptr;
    // The low byte alone decides: a value of 1 turns the option on, while 256 has a low byte of 0
    // and leaves it off, as does a missing entry.
    return d && uint8_t(d->valorInt) != 0;
}
