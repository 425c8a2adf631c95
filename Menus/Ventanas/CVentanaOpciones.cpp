// The option windows: navigation, the detail presets, the volumes and the music switch, the sliders.
#include "Menus/Ventanas/CVentanaOpciones.h"

#include <algorithm>
#include <cstdio>

#include "EngineGrafico/Fuentes/CFuente.h"
#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "Juego/Mision/CMision.h"
#include "Menus/CGraficosMenu.h"
#include "Menus/Ventanas/CDeslizador.h"
#include "Menus/Ventanas/CVentanaConfTeclado.h"
#include "Menus/Ventanas/FilasMenu.h"
#include "Plataforma/Traza.h"
#include "Sonido/CDispositivoSonido.h"
#include "utils/Configuracion/CConfiguracionJuego.h"
#include "utils/Entrada/CEventoEntrada.h"

namespace {
// Creates the five option windows and runs four of them: the options menu and the video, sound and
// game windows. In the first three, Disposicion places the controls made by Init and registers
// them with the menu graphics again on each Update. OnAbrir copies g_pConfiguracionJuego into the
// video, sound and game controls, so it must run after Init and before their values mean anything.
// Clicks and slider changes come back through Notify, which opens another window from the options
// menu and elsewhere changes the settings. The options menu leaves through the owner's
// VolverVentana, while the other three go back by opening the options menu.
template <class V>
CVentanaMenu* Crea(IPantallaMenu* dueno, int32_t tipo, const char* nombre, const CRectangulo& r) {
    auto* v = new V;
    if (v->Init(dueno, tipo, TextoGlobal(PackCodigo(nombre)), r) != 0)
        plat::Traza("Menu: la ventana %s no se crea", nombre);
    // The window is returned even when Init fails, so a slot filled from here is not null and the
    // failure shows only in the trace.
    return v;
}

// Up and down move the highlight, Enter presses, Escape and the right button go back.
bool TeclaMenu(CVentanaMenu& v, const CEventoEntrada& evento) {
    switch (evento.teclaX) {
    case 13:
        return v.PulsaHijo();
    case 27:
        if (v.GetDueno()) v.GetDueno()->VolverVentana();
        return true;
    case 38:
    case 40:
        v.MoverFoco(evento.teclaX);
        return true;
    default:
        return false;
    }
}

// The windows below the options menu name it as their destination instead of asking for the
// previous window, so Escape and the right button lead there whatever was open before.
void VuelveAOpciones(CVentanaMenu& v) {
    if (v.GetDueno()) v.GetDueno()->AbrirVentanaJuego(IPantallaMenu::VJ_OPCIONES);
}

// The option buttons' elements of the graphics set (the keys button's is one no other window uses).
constexpr int32_t kElementos[CVentanaOpciones::NUM_BOTONES] = {5, 6, 7, 250};

const char16_t* Texto(const char* codigo) {
    return TextoGlobal(PackCodigo(codigo));
}
} // namespace

void CreaVentanasOpciones(IPantallaMenu* dueno, int32_t tipoDueno, const CRectangulo& rect,
                          CVentanaMenu** ventanas) {
    // The five slots are written without a look at what they hold, so windows left there by an
    // earlier call have to be released first.
    ventanas[0] = Crea<CVentanaOpciones>(dueno, tipoDueno, "MOPT", rect);
    ventanas[1] = Crea<CVentanaOpcionesVideo>(dueno, tipoDueno, "MOPV", rect);
    ventanas[2] = Crea<CVentanaOpcionesSonido>(dueno, tipoDueno, "MOPS", rect);
    ventanas[3] = Crea<CVentanaOpcionesJuego>(dueno, tipoDueno, "MOPJ", rect);
    ventanas[4] = Crea<CVentanaConfTeclado>(dueno, tipoDueno, "MOPK", rect);
}

// ---- options

int32_t CVentanaOpciones::Init(IPantallaMenu* dueno, int32_t tipoDueno, const char16_t* nombre,
                               const CRectangulo& rect) {
    // Clearing first lets Init run again on a window already made. If InitMenu then fails, the
    // buttons stay null and Disposicion finds nothing to lay out.
    Destroy();
    if (InitMenu(dueno, tipoDueno, nombre, rect) != 0) return 1;
    m_botones[SONIDO] = CreaBoton("SOPT", true);
    m_botones[VIDEO] = CreaBoton("VOPT", true);
    // No code names the game options: the button reads that window's title.
    m_botones[JUEGO] = CreaBoton("MOPJ", true);
    m_botones[TECLAS] = CreaBoton("MOPK", true);
    Disposicion();
    return 0;
}

// The buttons are not deleted here: the array is emptied and the rest is left to
// CVentanaMenu::Destroy. The pointers must go, since Disposicion reads a null first entry as a
// window without buttons.
void CVentanaOpciones::Destroy() {
    for (CBotonImagen*& b : m_botones)
        b = nullptr;
    CVentanaMenu::Destroy();
}

void CVentanaOpciones::Disposicion() {
    if (!m_botones[0]) return;
    const bool anchos = IsBotonesAnchos();
    // Wide buttons take 18, 43 and 18 + 17 = 35; narrow ones take 15, 38 and 15 + 17 = 32. The
    // sound and video windows pass the same pairs, 18 with 35 and 15 with 32, as plain constants.
    const int32_t base = anchos ? 18 : 15, ilum = anchos ? 43 : 38;
    for (int32_t i = 0; i < NUM_BOTONES; i++) {
        // The rows are 40 apart, so the four centres fall at 290, 330, 370 and 410. The wide form
        // grows from 225 to 324 around the same centre.
        m_botones[i]->SetRectCentro(401, 290 + 40 * i, anchos ? 324 : 225, 35);
        if (CGraficosMenu* g = GetGraficosMenu())
            g->SetElementoBoton(kElementos[i], kPagina, m_botones[i], base, ilum, base + 17, true, 401, 290, 100,
                                1.0f);
    }
}

void CVentanaOpciones::Update() {
    CVentanaMenu::Update();
    // Laying out again each time picks up a change in IsBotonesAnchos or in the graphics set
    // without needing a notice of it.
    Disposicion();
}

void CVentanaOpciones::OnAbrir() {
    // The window takes the whole 800 by 600 area, the space in which the fixed positions of the
    // controls are written.
    SetRect({0, 0, 800, 600});
    Disposicion();
    PlaySonidoMenu(PackCodigo("SMTM"));
    SetFocoNavegable(m_botones[SONIDO]);
}

void CVentanaOpciones::Notify(void* fuente, int32_t codigo, int32_t) {
    if (IsBloqueada() || codigo != NOTIFICA_CLIC || !GetDueno()) return;
    CGraficosMenu* g = GetGraficosMenu();
    for (int32_t i = 0; i < NUM_BOTONES; i++) {
        if (fuente != m_botones[i]) continue;
        if (g) g->Destello(kElementos[i]);
        // The button order has no tie to the VJ_ constants, so each is mapped by hand. The last
        // branch stands for the keys button, and a button added to the enum would end there too
        // unless it gets its own case.
        GetDueno()->AbrirVentanaJuego(i == SONIDO   ? IPantallaMenu::VJ_SONIDO
                                      : i == VIDEO  ? IPantallaMenu::VJ_VIDEO
                                      : i == JUEGO  ? IPantallaMenu::VJ_JUEGO
                                                    : IPantallaMenu::VJ_TECLAS);
    }
}

bool CVentanaOpciones::OnTecla(int32_t, const CEventoEntrada& evento) {
    // A key pressed together with a modifier is refused here and reported as not taken.
    if (IsBloqueada() || evento.codigo != EV_TECLA_ABAJO || evento.modificadores != 0) return false;
    return TeclaMenu(*this, evento);
}

bool CVentanaOpciones::OnMouse(int32_t contexto, const CEventoEntrada& evento) {
    if (IsBloqueada()) return false;
    // Tested before the base class sees the event, so the right button goes back even when the
    // pointer is over a button.
    if (evento.codigo == EV_BOTON2_ABAJO) {
        if (GetDueno()) GetDueno()->VolverVentana();
        return true;
    }
    return CVentanaMenu::OnMouse(contexto, evento);
}

// ---- video options

int32_t CVentanaOpcionesVideo::Init(IPantallaMenu* dueno, int32_t tipoDueno, const char16_t* nombre,
                                    const CRectangulo& rect) {
    Destroy();
    if (InitMenu(dueno, tipoDueno, nombre, rect) != 0) return 1;
    m_titulo = CreaEtiqueta(this, "VODE", kColorTitulo);
    // Made without a text: OnAbrir and Notify write the name of the current preset into it.
    m_valor = CreaEtiqueta(this, nullptr, kColorTitulo);
    m_botones[ALTO] = CreaBoton("HIQU", true);
    m_botones[BAJO] = CreaBoton("LOQU", true);
    Disposicion();
    return 0;
}

void CVentanaOpcionesVideo::Destroy() {
    for (CBotonImagen*& b : m_botones)
        b = nullptr;
    m_titulo = m_valor = nullptr;
    CVentanaMenu::Destroy();
}

// Returns a reference, so the case without a label needs a string that outlives the call, hence
// the static empty one. Otherwise the reference is to the label's own text and is good only while
// the label exists.
const std::u16string& CVentanaOpcionesVideo::GetValor() const {
    static const std::u16string vacio;
    return m_valor ? m_valor->GetNombre() : vacio;
}

void CVentanaOpcionesVideo::Disposicion() {
    // Init makes all four controls before the first layout and Destroy clears them together, so
    // testing the title also answers for the value label and both buttons.
    if (!m_titulo) return;
    m_titulo->SetRect({288, 212, 226, 41});
    m_valor->SetRect({293, 288, 216, 29});
    m_botones[ALTO]->SetRectCentro(290, 337, 225, 35);
    m_botones[BAJO]->SetRectCentro(510, 337, 225, 35);
    CGraficosMenu* g = GetGraficosMenu();
    if (!g) return;
    g->SetElementoEtiqueta(18, kPagina, m_titulo, 14, -1, -1, true, 401, 258, 100, 1.0f);
    g->SetElementoEtiqueta(19, kPagina, m_valor, 16, -1, -1, true, -1, -1, 100, 1.0f);
    // ALTO is element 21 and BAJO is 20, the reverse of their order in the enum. Notify flashes
    // them by these same numbers, so change both places together.
    g->SetElementoBoton(21, kPagina, m_botones[ALTO], 15, 39, 32, true, 320, 337, 100, 1.0f);
    g->SetElementoBoton(20, kPagina, m_botones[BAJO], 15, 40, 32, true, 480, 337, 100, 1.0f);
}

void CVentanaOpcionesVideo::Update() {
    CVentanaMenu::Update();
    Disposicion();
}

void CVentanaOpcionesVideo::OnAbrir() {
    SetRect({0, 0, 800, 600});
    // Any level other than 0 counts as high, and without a configuration the window shows low.
    const bool alto = g_pConfiguracionJuego && g_pConfiguracionJuego->m_nivel != 0;
    SetTextoEtiqueta(m_valor, Texto(alto ? "HIQU" : "LOQU"));
    // The highlight starts on the preset that is not in use, so Enter alone switches: with high
    // active it lies on BAJO.
    SetFocoNavegable(m_botones[alto ? BAJO : ALTO]);
    PlaySonidoMenu(PackCodigo("SMTM"));
}

void CVentanaOpcionesVideo::Notify(void* fuente, int32_t codigo, int32_t) {
    if (IsBloqueada() || codigo != NOTIFICA_CLIC) return;
    const bool alto = fuente == m_botones[ALTO];
    // The source is settled before anything changes, so a click from any other control leaves the
    // label and the configuration as they were.
    if (!alto && fuente != m_botones[BAJO]) return;
    SetTextoEtiqueta(m_valor, Texto(alto ? "HIQU" : "LOQU"));
    if (g_pConfiguracionJuego) g_pConfiguracionJuego->SetNivel(alto ? 1 : 0);
    plat::Traza("Opciones: detalle %s", alto ? "alto" : "bajo");
    if (CGraficosMenu* g = GetGraficosMenu()) g->Destello(alto ? 21 : 20);
}

bool CVentanaOpcionesVideo::OnTecla(int32_t, const CEventoEntrada& evento) {
    if (IsBloqueada() || evento.codigo != EV_TECLA_ABAJO || evento.modificadores != 0) return false;
    switch (evento.teclaX) {
    case 13:
        return PulsaHijo();
    case 27:
        VuelveAOpciones(*this);
        return true;
    case 37:
    case 39:
        // With just two buttons side by side, left and right both mean going to the other one, so
        // both are passed on as the down key.
        MoverFoco(40);
        return true;
    default:
        return false;
    }
}

bool CVentanaOpcionesVideo::OnMouse(int32_t contexto, const CEventoEntrada& evento) {
    if (IsBloqueada()) return false;
    if (evento.codigo == EV_BOTON2_ABAJO) {
        VuelveAOpciones(*this);
        return true;
    }
    return CVentanaMenu::OnMouse(contexto, evento);
}

// ---- sound options

namespace {
// Applies a scale and then its inverse, storing the middle result as a float. The two steps must
// stay separate: folding the constants into one factor of about 1 would lose the rounding that the
// percentage shown depends on.
float Vuelta(float valor, float escala, float inversa) {
    const float escalado = valor * escala;
    return escalado * inversa;
}
// The entries follow the Etiqueta enum, because Init creates label i from entry i. The last is a
// starting text that TextoInterruptor replaces with one showing the state.
constexpr const char* kTextosSonido[CVentanaOpcionesSonido::NUM_ETIQUETAS] = {"VOLG", "VOLM", "VOLE", "VOCH",
                                                                              "MOOF"};
} // namespace

int32_t CVentanaOpcionesSonido::Init(IPantallaMenu* dueno, int32_t tipoDueno, const char16_t* nombre,
                                     const CRectangulo& rect) {
    Destroy();
    if (InitMenu(dueno, tipoDueno, nombre, rect) != 0) return 1;
    m_titulo = CreaEtiqueta(this, "MOPS", kColorTitulo);
    for (int32_t i = 0; i < NUM_ETIQUETAS; i++)
        m_etiquetas[i] = CreaBoton(kTextosSonido[i], true);
    Disposicion();
    return 0;
}

void CVentanaOpcionesSonido::Destroy() {
    for (CBotonImagen*& e : m_etiquetas)
        e = nullptr;
    m_titulo = nullptr;
    // The drag state goes with the labels: m_arrastrado must not keep naming a label that is gone.
    m_bArrastrando = false;
    m_arrastrado = -1;
    CVentanaMenu::Destroy();
}

void CVentanaOpcionesSonido::Disposicion() {
    if (!m_titulo) return;
    m_titulo->SetRect({295, 212, 224, 41});
    // SetRectCentro takes a centre while the graphics elements below use the left top corner. Half
    // of 326 is 163 and half of 37 is about 18, so row 2 is centred at 410, 352 and its element
    // lies at 247, 334.
    for (int32_t i = 0; i < NUM_ETIQUETAS; i++)
        m_etiquetas[i]->SetRectCentro(247 + 163, 258 + 38 * i + 18, 326, 37);
    CGraficosMenu* g = GetGraficosMenu();
    if (!g) return;
    g->SetElementoEtiqueta(8, kPagina, m_titulo, 14, -1, -1, true, 408, 258, 100, 1.0f);
    for (int32_t i = 0; i < NUM_ETIQUETAS; i++) {
        // While a bar is dragged only its own label keeps the highlight.
        const bool ilum = !m_bArrastrando || i == m_arrastrado;
        // The labels are elements 9 to 13, in enum order. During a drag the others pass -1 for the
        // highlight, the music switch included, since its index 4 can't equal m_arrastrado.
        g->SetElementoBoton(9 + i, kPagina, m_etiquetas[i], 18, ilum ? 43 : -1, i == INTERRUPTOR ? 35 : -1,
                            false, 247, 258 + 38 * i, 100, 1.0f);
    }
    for (int32_t i = 0; i < kNumVolumenes; i++) {
        // Elements 14 to 17 carry the volumes. They are handed over again on each Update, which is
        // how a drag or an arrow key reaches the bars.
        g->SetElementoFijo(14 + i, kPagina, 46, 45, -1, false, 460, 265 + 38 * i, m_volumenes[i], 1.0f);
        g->SetSiempreIluminado(14 + i, true);
    }
}

// Builds the text from m_bMusica, so it has to be called after each change of that flag, as
// OnAbrir and CambiaMusica do.
void CVentanaOpcionesSonido::TextoInterruptor() {
    std::u16string t = Texto("MOOF");
    t += u": ";
    t += Texto(m_bMusica ? "CHON" : "CHOF");
    m_etiquetas[INTERRUPTOR]->SetTexto(t.c_str());
}

void CVentanaOpcionesSonido::OnAbrir() {
    SetRect({0, 0, 800, 600});
    PlaySonidoMenu(PackCodigo("SMTM"));
    const CConfiguracionJuego* c = g_pConfiguracionJuego;
    // The volumes are read back through the scale each subsystem applies and its inverse, in single
    // precision, and the percentage truncated: a stored 0.7 (0.69999999 as a float) opens as 69 %.
    const float valores[kNumVolumenes] = {c ? c->m_volGeneral : 1.0f,
                                          Vuelta(c ? c->m_volMusicaJuego : 1.0f, 0.4f, 2.5f),
                                          Vuelta(c ? c->m_volEfectosJuego : 1.0f, 0.8f, 1.25f),
                                          Vuelta(c ? c->m_volAllied : 1.0f, 0.7f, 1.4285715f)};
    // The clamp keeps a stored value outside 0 to 1 within the bar. For example, music stored as
    // 0.5 becomes 0.2, then 0.5 again, and shows 50 %.
    for (int32_t i = 0; i < kNumVolumenes; i++)
        m_volumenes[i] = std::clamp(int32_t(double(valores[i]) * 100.0), 0, 100);
    m_bMusica = !c || c->m_bMusicaJuego != 0;
    m_bArrastrando = false;
    m_arrastrado = -1;
    TextoInterruptor();
    SetFocoNavegable(m_etiquetas[GENERAL]);
    Disposicion();
}

void CVentanaOpcionesSonido::OnCerrar() {
    // A drag still in progress has left the four volume labels inactive. Ending it here turns them
    // on again; OnAbrir resets the drag flags but does not touch the labels.
    AcabaArrastre();
    Aplica();
    if (g_pConfiguracionJuego) {
        g_pConfiguracionJuego->m_bMusicaJuego = m_bMusica ? 1 : 0;
        g_pConfiguracionJuego->Save();
    }
    SetFoco(nullptr);
}

// Turns the percentages into fractions, stores and saves them, then passes them on to what is
// playing. At 50 % for all, the configuration gets 0.5, the mission gets 0.2 for music and 0.4 for
// effects, and the device gets 0.5. Without a configuration it returns at once and nothing is
// passed on.
void CVentanaOpcionesSonido::Aplica() {
    CConfiguracionJuego* c = g_pConfiguracionJuego;
    if (!c) return;
    c->m_volGeneral = float(m_volumenes[GENERAL]) * 0.01f;
    c->m_volEfectosJuego = float(m_volumenes[EFECTOS]) * 0.01f;
    c->m_volAllied = float(m_volumenes[VOCES]) * 0.01f;
    c->m_volMusicaJuego = float(m_volumenes[MUSICA]) * 0.01f;
    c->Save();
    // The main menu can open this window with no mission loaded, so the mission is reached only
    // when it exists and is initialised.
    if (g_pMision && g_pMision->IsInicializada()) {
        g_pMision->SetVolumenMusica(c->m_volMusicaJuego * 0.4f);
        g_pMision->SetVolumenEfectos(c->m_volEfectosJuego * 0.8f);
    }
    if (g_pDispositivoSonido) g_pDispositivoSonido->SetVolumen(c->m_volGeneral);
}

void CVentanaOpcionesSonido::CambiaMusica() {
    m_bMusica = !m_bMusica;
    TextoInterruptor();
    // 13 is the switch's element, 9 + INTERRUPTOR as numbered in Disposicion.
    if (CGraficosMenu* g = GetGraficosMenu()) g->Destello(13);
    if (g_pConfiguracionJuego) {
        g_pConfiguracionJuego->m_bMusicaJuego = m_bMusica ? 1 : 0;
        g_pConfiguracionJuego->Save();
    }
    plat::Traza("Opciones: musica %s", m_bMusica ? "si" : "no");
}

// Does nothing outside a drag, so OnCerrar may call it at any time. The trace has to come before
// m_arrastrado returns to -1, because it uses it as an index into m_volumenes.
void CVentanaOpcionesSonido::AcabaArrastre() {
    if (!m_bArrastrando) return;
    m_bArrastrando = false;
    for (int32_t i = 0; i < kNumVolumenes; i++)
        m_etiquetas[i]->m_bActivo = true;
    plat::Traza("Opciones: volumen %d al %d%%", m_arrastrado, m_volumenes[m_arrastrado]);
    m_arrastrado = -1;
}

void CVentanaOpcionesSonido::Notify(void* fuente, int32_t codigo, int32_t) {
    if (IsBloqueada() || codigo != NOTIFICA_CLIC) return;
    if (fuente == m_etiquetas[INTERRUPTOR]) {
        CambiaMusica();
        return;
    }
    for (int32_t i = 0; i < kNumVolumenes; i++) {
        if (fuente != m_etiquetas[i]) continue;
        // A click on a volume label starts a drag instead of acting at once. From here OnMouse
        // moves that volume until the left button is released, with the labels inactive so that
        // they don't react to the pointer passing over them.
        m_bArrastrando = true;
        m_arrastrado = i;
        for (int32_t k = 0; k < kNumVolumenes; k++)
            m_etiquetas[k]->m_bActivo = false;
    }
}

bool CVentanaOpcionesSonido::OnTecla(int32_t, const CEventoEntrada& evento) {
    if (IsBloqueada() || evento.codigo != EV_TECLA_ABAJO || evento.modificadores != 0) return false;
    switch (evento.teclaX) {
    case 13:
        // Enter acts on the music switch alone. On a volume label it is taken without effect,
        // because a drag needs the mouse to move it and to end it.
        if (GetFocoHijo() == m_etiquetas[INTERRUPTOR]) CambiaMusica();
        return true;
    case 27:
        VuelveAOpciones(*this);
        return true;
    case 38:
    case 40:
        MoverFoco(evento.teclaX);
        return true;
    case 37:
    case 39: {
        // The highlighted volume label comes first. If the highlight is elsewhere, such as on the
        // switch, the first label under the pointer is used, and with neither the key is taken and
        // changes nothing.
        int32_t i = -1;
        for (int32_t k = 0; k < kNumVolumenes; k++)
            if (GetFocoHijo() == m_etiquetas[k]) i = k;
        for (int32_t k = 0; k < kNumVolumenes && i < 0; k++)
            if (m_etiquetas[k]->m_bEncima) i = k;
        if (i < 0) return true;
        const int32_t nuevo = std::clamp(m_volumenes[i] + (evento.teclaX == 39 ? 1 : -1), 0, 100);
        // At 0 or 100 the clamp gives back the same number, so holding the key at an end doesn't
        // save the configuration again and again.
        if (nuevo != m_volumenes[i]) {
            m_volumenes[i] = nuevo;
            Aplica();
            plat::Traza("Opciones: volumen %d al %d%%", i, nuevo);
        }
        return true;
    }
    default:
        return false;
    }
}

bool CVentanaOpcionesSonido::OnMouse(int32_t contexto, const CEventoEntrada& evento) {
    if (IsBloqueada()) return false;
    bool tomado = false;
    // The right button goes back only outside a drag; during one it falls through to the base
    // class.
    if (evento.codigo == EV_BOTON2_ABAJO && !m_bArrastrando) {
        VuelveAOpciones(*this);
        tomado = true;
    } else if (m_bArrastrando && evento.codigo == EV_RATON_MOVER) {
        int32_t& v = m_volumenes[m_arrastrado];
        // In mouse events teclaX holds the pointer's x, and one unit of movement is one percent:
        // from 40 %, moving from x 500 to 512 gives 52 %. Each move is relative to the last one,
        // so after overshooting 100 the volume drops as soon as the pointer turns back.
        v = std::clamp(v + evento.teclaX - m_ultimaX, 0, 100);
        Aplica();
        tomado = true;
    } else if (m_bArrastrando && evento.codigo == EV_BOTON1_ARRIBA) {
        AcabaArrastre();
        tomado = true;
    } else {
        tomado = CVentanaMenu::OnMouse(contexto, evento);
    }
    // Recorded on each event that gets past the lock, not just in a drag, so the first move of a
    // drag is measured from the latest position and the volume doesn't jump.
    m_ultimaX = evento.teclaX;
    return tomado;
}

void CVentanaOpcionesSonido::Update() {
    CVentanaMenu::Update();
    Disposicion();
}

void CVentanaOpcionesSonido::Draw(CSuperficieDibujo* superficie) {
    // The children are drawn first so that the percentages lie on top of them.
    CVentanaMenu::Draw(superficie);
    const CFuente* f = g_pFuentes[FUENTE_MENU];
    if (!superficie || !f) return;
    for (int32_t i = 0; i < kNumVolumenes; i++) {
        char texto[16];
        snprintf(texto, sizeof(texto), "%d%%", m_volumenes[i]);
        std::u16string t(texto, texto + std::char_traits<char>::length(texto));
        superficie->DrawTexto(f, 515, f->GetAltoLinea() + 266 + 38 * i, 0xff9e8f7a, t.c_str(), 7);
    }
}

// ---- game options

namespace {
// One text for each slider position, starting with position 0, which is low here.
constexpr const char* kTextosNivel[2] = {"PBAJ", "PALT"};
// The tooltips slider: 0 shows them, 1 hides them.
constexpr const char* kTextosAyudas[2] = {"CHON", "CHOF"};
// The backgrounds (the main menu's and the in-game menus') and the test button's picture.
constexpr const char* kLibreriaJuego = "DATA\\MENUS\\gameoptions.GRL";
} // namespace

int32_t CVentanaOpcionesJuego::Init(IPantallaMenu* dueno, int32_t tipoDueno, const char16_t* nombre,
                                    const CRectangulo& rect) {
    Destroy();
    if (InitMenu(dueno, tipoDueno, nombre, rect) != 0) return 1;
    m_titulo = CreaEtiqueta(this, "MOPJ", kColorTitulo);
    m_titulo->SetRect({288, 160, 226, 41});
    m_ayudas = new CDeslizadorHorizontal;
    m_ayudas->Init(194, 30, 68, 18, 27, 15);
    // Only positions 0 and 1 exist, so the slider works as a switch.
    m_ayudas->SetRango(0, 1, 0);
    m_ayudas->SetEtiquetas(kTextosAyudas, 2, g_pFuentes[FUENTE_MENU], 0xffffffff);
    AddHijo(m_ayudas);
    m_etiquetaAyudas = CreaEtiqueta(this, "OPAY", 0xffffffff);
    // The in-game menus offer the tooltips alone; the main menu's window lies over its background's
    // panels, the 3D scenarios' loading above the tooltips lower down.
    if (tipoDueno != 0) {
        // A label lies 29 above its slider and is 26 high, which leaves a gap of 3. The pairs
        // below keep the same distance (274 - 245 and 393 - 364), so move a slider and its label
        // together.
        m_ayudas->SetPos(342, 249);
        m_etiquetaAyudas->SetRect({342, 220, 194, 26});
    } else {
        // This slider, its label and the test button are made just for owner type 0. For other
        // owners they stay null, and the methods that use them must allow for that.
        m_carga = new CDeslizadorHorizontal;
        m_carga->Init(194, 30, 68, 18, 27, -8);
        m_carga->SetRango(0, 1, 0);
        m_carga->SetEtiquetas(kTextosNivel, 2, g_pFuentes[FUENTE_MENU], 0xffffffff);
        AddHijo(m_carga);
        m_carga->SetPos(326, 274);
        m_etiquetaCarga = CreaEtiqueta(this, "OPCA", 0xffffffff);
        m_etiquetaCarga->SetRect({326, 245, 194, 26});
        m_ayudas->SetPos(274, 393);
        m_etiquetaAyudas->SetRect({274, 364, 194, 26});
    }
    // The performance test is run from the main menu only: it measures the menu's own frames.
    if (tipoDueno == 0) {
        m_botonTest = CreaBoton("OPTR", true);
        // This place and the caption serve when the picture can't be loaded; otherwise OnAbrir
        // moves the button onto the ticked box.
        m_botonTest->SetRectCentro(401, 440, 225, 35);
    }
    return 0;
}

void CVentanaOpcionesJuego::Destroy() {
    // OnCerrar frees the picture too, but the window may be destroyed while it is still open.
    m_check.Free();
    m_ayudas = m_carga = nullptr;
    m_botonTest = nullptr;
    m_etiquetaAyudas = m_etiquetaCarga = nullptr;
    m_titulo = nullptr;
    CVentanaMenu::Destroy();
}

void CVentanaOpcionesJuego::OnAbrir() {
    SetRect({0, 0, 800, 600});
    const CConfiguracionJuego* c = g_pConfiguracionJuego;
    // The slider runs opposite to the setting: m_bTooltip 0 puts it at 1. Notify turns it round
    // again, so the two must change together.
    m_ayudas->SetValor(c && c->m_bTooltip == 0 ? 1 : 0);
    if (m_carga) m_carga->SetValor(c && c->m_cargaDinamicaEscenarios3D != 0 ? 1 : 0);
    // The main menu's window and the in-game menus' have backgrounds of their own; the test button is
    // the ticked box, its caption only when the picture is missing.
    if (GetDueno()) GetDueno()->SetFondo(kLibreriaJuego, GetTipoDueno() == 0 ? "gameoptions" : "gameoptionsingame");
    if (m_botonTest) {
        // The button takes the size of the picture, so the area that can be clicked matches what
        // Draw paints.
        if (m_check.Set(kLibreriaJuego, "check")) {
            m_botonTest->SetTexto(u"");
            m_botonTest->SetRect({193, 151, m_check.GetAncho(), m_check.GetAlto()});
        } else {
            plat::Traza("Opciones: falta el dibujo check de %s; la prueba va en texto", kLibreriaJuego);
        }
    }
    SetFoco(nullptr);
}

void CVentanaOpcionesJuego::OnCerrar() {
    m_check.Free();
    // The background was set on the owner, not on this window, so it has to be taken off here or
    // it would stay behind the next one.
    if (GetDueno()) GetDueno()->SetFondo(nullptr, nullptr);
    SetFoco(nullptr);
}

void CVentanaOpcionesJuego::Notify(void* fuente, int32_t codigo, int32_t) {
    if (IsBloqueada()) return;
    // The test for a null button matters: in the in-game windows m_botonTest is null and would
    // match a notice that carries a null source. The loading slider is tested below for the same
    // reason.
    if (codigo == NOTIFICA_CLIC && fuente == m_botonTest && m_botonTest && GetDueno()) {
        plat::Traza("Opciones: prueba de rendimiento");
        GetDueno()->PruebaRendimiento();
        return;
    }
    if (codigo != CDeslizadorHorizontal::kCambio) return;
    CConfiguracionJuego* c = g_pConfiguracionJuego;
    if (!c) return;
    if (fuente == m_carga && m_carga) {
        // Written at once: the next mission's load reads it from the file.
        c->m_cargaDinamicaEscenarios3D = m_carga->GetValor() != 0 ? 1 : 0;
        c->Save();
        plat::Traza("Opciones: carga de escenarios 3D %d", c->m_cargaDinamicaEscenarios3D);
    } else if (fuente == m_ayudas) {
        c->m_bTooltip = m_ayudas->GetValor() == 0 ? 1 : 0;
        // Unlike the loading setting above, this one is just marked as changed and not saved on
        // the spot.
        c->SetCambiado();
        plat::Traza("Opciones: ayudas %s", c->m_bTooltip ? "si" : "no");
    }
}

bool CVentanaOpcionesJuego::OnTecla(int32_t, const CEventoEntrada& evento) {
    // Escape is the one key handled; the sliders and the test button are worked with the mouse.
    if (IsBloqueada() || evento.codigo != EV_TECLA_ABAJO || evento.teclaX != 27) return false;
    VuelveAOpciones(*this);
    return true;
}

bool CVentanaOpcionesJuego::OnMouse(int32_t contexto, const CEventoEntrada& evento) {
    if (IsBloqueada()) return false;
    if (evento.codigo == EV_BOTON2_ABAJO) {
        VuelveAOpciones(*this);
        return true;
    }
    return CVentanaMenu::OnMouse(contexto, evento);
}

void CVentanaOpcionesJuego::Draw(CSuperficieDibujo* superficie) {
    // Without its background the game's frame shows through: a dark veil keeps the sliders readable.
    if (superficie && GetTipoDueno() != 0) superficie->FillRect({250, 150, 300, 260}, 0xc0000000, 3);
    // The order of drawing matters: the veil lies under the controls, and the ticked box comes
    // last, over its button without a caption.
    CVentanaMenu::Draw(superficie);
    if (superficie && m_botonTest && m_check.IsPuesto()) {
        const CRectangulo& clip = superficie->GetClip();
        const CRectangulo r = m_botonTest->GetRect();
        // The button's rectangle is made relative to the clip's corner before drawing: with the
        // button at 193, 151 and a clip starting at 100, 50, the picture goes to 93, 101.
        m_check.DrawEn(superficie, r.x - clip.x, r.y - clip.y);
    }
}
