// The tutorial panel: its file, its steps, their events and timers, its drawing, arrows and saved form.
#include "Interfaz/Ventanas/CVentanaTutorial.h"

#include "EngineGrafico/Fuentes/CFuente.h"
#include "EngineGrafico/Libreria/CImagen.h"
#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "Interfaz/ControlTerminal/CVentanaTerminal.h"
#include "Interfaz/Ventanas/V_Ventana.h"
#include "Juego/Contratos/EntradaAplicacion.h"
#include "Juego/Intendencia/UtilesGuion.h"
#include "Juego/Mision/CMision.h"
#include "Plataforma/Traza.h"
#include "Sonido/CSonidosLogicos.h"
#include "utils/Entrada/CEventoEntrada.h"
#include "utils/Etiquetas/CGestorParser.h"
#include "utils/Grabacion/SerializacionValores.h"
#include "utils/Textos/CTablaTextos.h"

#include <cstring>

namespace {

// The value m_sonido holds while no stream is held; stopping, pausing and resuming all test for it
// first, so they do nothing when no order was spoken.
constexpr uint32_t kSinSonido = 0xFFFFFFFFu;
constexpr uint32_t kColorCabecera = 0xff9e8f7a, kColorTexto = 0xffe7e7ce, kFondo = 0xff202820;
// Counted in calls to Draw, not in time: the down arrow stays hidden for ten draws, then shows for
// ten.
constexpr int32_t kParpadeo = 10;

// Returns 1 so that a read in Serialize can leave with its trace and its error code in one
// statement.
int32_t Falla(const char* motivo) {
    plat::Traza("Tutorial: la partida guardada no se lee: %s", motivo);
    return 1;
}

// Half-open on both axes: with x0 = 256 and x1 = 273 the columns 256 to 272 hit, 17 in all.
bool EnZona(int32_t px, int32_t py, int32_t x0, int32_t x1, int32_t y0, int32_t y1) {
    return px >= x0 && px < x1 && py >= y0 && py < y1;
}

// A null node leaves the buffer empty, so the caller gets the code of the empty text instead of a
// failure.
uint32_t Codigo(const CNodoEtiqueta* n, const char* clave) {
    char texto[8] = {};
    if (n) n->GetCadena(clave, texto, sizeof texto, "");
    return CodigoEvento(texto);
}

// The four numbers are x, y, width and height in that order, which FueraDeRango and Draw index
// directly. A missing group or key gives 0, so a file without the group yields an empty box that
// still passes the range check. The root must not be null.
void LeeZona(const CNodoEtiqueta* raiz, const char* clave, int32_t zona[4]) {
    const CNodoEtiqueta* n = raiz->GetHijo(clave);
    const char* claves[4] = {"X", "Y", "ANCHO", "ALTO"};
    for (int i = 0; i < 4; ++i)
        zona[i] = n ? n->GetInt(claves[i], 0) : 0;
}

// The panel's corner and its two boxes: corners within a screen's reach either side, sizes up to a screen.
// The key out of range, or null when all are sound.
const char* FueraDeRango(int32_t x, int32_t y, const int32_t ordenes[4], const int32_t consejos[4]) {
    // Both ends are accepted: a corner at -16384 or 16384 passes and 16385 does not. Init applies
    // this to the file and Serialize to the record, so a change here affects which saved games
    // load.
    constexpr int32_t kMax = CVentanaTutorial::MAX_COORDENADA;
    const auto coordenada = [](int32_t v) { return v >= -kMax && v <= kMax; };
    const auto zona = [&](const int32_t z[4]) {
        return coordenada(z[0]) && coordenada(z[1]) && z[2] >= 0 && z[2] <= kMax && z[3] >= 0 && z[3] <= kMax;
    };
    if (!coordenada(x)) return "COORDENADA_X";
    if (!coordenada(y)) return "COORDENADA_Y";
    if (!zona(ordenes)) return "RECT_ZONA_ORDENES";
    if (!zona(consejos)) return "RECT_ZONA_CONSEJOS";
    return nullptr;
}

} // namespace

// The panel's own window: it draws and steps the panel, and forgets itself in the panel when the
// window it hangs from deletes it.
class CVentanaPanelTutorial : public V_Ventana {
public:
    // The two objects point at each other and either may go first. The panel clears m_panel before
    // it deletes the window; if the window is deleted from outside, its destructor clears the
    // panel's pointer, so Free does not delete it twice.
    explicit CVentanaPanelTutorial(CVentanaTutorial* panel) : m_panel(panel) {}
    ~CVentanaPanelTutorial() override {
        if (m_panel) {
            m_panel->m_ventana = nullptr;
            m_panel->m_bAdjunta = false;
        }
    }
    // The panel goes first so that child windows end up on top of it.
    void Draw(CSuperficieDibujo* s) override {
        if (m_panel) m_panel->Draw(s);
        DrawHijos(s);
    }
    void Update() override {
        if (m_panel) m_panel->Update();
        V_Ventana::Update();
    }
    bool OnMouse(int32_t, const CEventoEntrada& e) override { return m_panel && m_panel->OnMouse(e); }
    CVentanaTutorial* m_panel;
};

// No fixed measures: widths and line height come from the Help font until SetMetricas is called
// with others.
CVentanaTutorial::CVentanaTutorial() { SetMetricas(nullptr, 0); }

CVentanaTutorial::~CVentanaTutorial() { Free(); }

// Pending events are caught up with under the old measures first. The stored count must then be
// dropped by hand: two different fixed advances both give a null font in PreparaPaso's comparison,
// so the change would go unnoticed there. The recount itself waits for the next PreparaPaso.
void CVentanaTutorial::SetMetricas(AvanceCaracter avance, int32_t altoLinea) {
    AlDia();
    m_pasoContado = -1;
    m_avance = std::move(avance);
    m_altoLinea = altoLinea;
    CalculaVisibles();
}

AvanceCaracter CVentanaTutorial::Avance() const {
    return m_avance ? m_avance : AvanceFuente(g_pFuentes[FUENTE_AYUDA]);
}

// Each line takes its height plus one pixel, and a partly fitting line is not counted: a box 130
// high with lines of 15 gives 130 / 16 = 8. The 15 also stands in when there is no font.
void CVentanaTutorial::CalculaVisibles() {
    int32_t h = m_altoLinea;
    if (h <= 0) {
        const CFuente* f = g_pFuentes[FUENTE_AYUDA];
        h = f ? f->GetAltoCaracter(' ') : 15;
    }
    m_visiblesOrdenes = std::max(m_ordenes[3], 0) / (h + 1);
    m_visiblesConsejos = std::max(m_zonaConsejos[3], 0) / (h + 1);
}

// Without a text table each id reads as a single space, so counting and drawing still get a valid
// string.
const char16_t* CVentanaTutorial::Texto(uint32_t id) const {
    int error = 0;
    return g_pTablaTextosMision ? g_pTablaTextosMision->GetTexto(id, &error) : u" ";
}

// Created without a parent and with an empty rectangle: SetVisible hangs it from the root and Draw
// gives it its real size. A second call while the window exists changes nothing.
void CVentanaTutorial::CreaVentana() {
    if (m_ventana) return;
    auto* v = new CVentanaPanelTutorial(this);
    const CRectangulo vacio{0, 0, 0, 0};
    v->Create(ID_VENTANA, nullptr, &vacio);
    m_ventana = v;
}

// Frees the previous tutorial before reading, so a failed load leaves no steps and m_bInicializado
// false, and OnEvento, Update and OnMouse then do nothing.
int32_t CVentanaTutorial::Init(const char* ruta) {
    Free();
    m_bVisible = true;
    m_pasoSonando = -1;
    m_sonido = kSinSonido;
    const std::string fichero = std::string("DATA\\MISIONES\\") + (ruta ? ruta : "");
    CFicheroEtiquetas* doc = g_pGestorParser ? g_pGestorParser->LoadFichero(fichero.c_str(), nullptr) : nullptr;
    const CNodoEtiqueta* raiz = doc ? doc->GetRaiz() : nullptr;
    if (!raiz) {
        plat::Traza("Tutorial: %s no se lee", fichero.c_str());
        if (doc) g_pGestorParser->Release(doc);
        return 1;
    }
    m_x = raiz->GetInt("COORDENADA_X", 0);
    m_y = raiz->GetInt("COORDENADA_Y", 0);
    m_titulo = Codigo(raiz, "CABECERA_VENTANA");
    m_cabeceraOrdenes = Codigo(raiz, "CABECERA_ORDENES");
    m_cabeceraConsejos = Codigo(raiz, "CABECERA_CONSEJOS");
    LeeZona(raiz, "RECT_ZONA_ORDENES", m_ordenes);
    LeeZona(raiz, "RECT_ZONA_CONSEJOS", m_zonaConsejos);
    if (const char* clave = FueraDeRango(m_x, m_y, m_ordenes, m_zonaConsejos)) {
        plat::Traza("Tutorial: %s tiene %s fuera de la pantalla", fichero.c_str(), clave);
        g_pGestorParser->Release(doc);
        // The bad values are already in the members. Left there, they would be written into a
        // saved game, and Serialize would refuse that record when reading it back.
        m_x = m_y = 0;
        std::memset(m_ordenes, 0, sizeof m_ordenes);
        std::memset(m_zonaConsejos, 0, sizeof m_zonaConsejos);
        return 1;
    }
    // The limits on steps and orders match those Serialize checks on reading; raising them in one
    // place alone would give saved games that do not load. Entries past the limit are dropped.
    const CNodoEtiqueta* textos = raiz->GetHijo("TEXTOS");
    for (int32_t i = 0; textos && i < textos->GetNumItems() && i < MAX_PASOS; ++i) {
        const CNodoEtiqueta* n = textos->GetItem(i);
        CPaso p;
        // An item that is null still adds a default step, so step numbers keep matching positions
        // in the file.
        if (n) {
            p.evento = Codigo(n, "EVENTO_CUMPLE");
            // -1 means the step does not end by time. Any lower value becomes -1, because
            // Serialize rejects a wait below it: -5 in the file is kept as -1.
            p.espera = std::max(n->GetInt("ESPERA_TIEMPO", -1), -1);
            p.esperaWav = n->GetBool("ESPERA_WAV", false);
            const CNodoEtiqueta* ordenes = n->GetHijo("ORDENES");
            for (int32_t k = 0; ordenes && k < ordenes->GetNumItems() && k < MAX_ORDENES; ++k) {
                const CNodoEtiqueta* o = ordenes->GetItem(k);
                COrden orden;
                orden.texto = Codigo(o, "TEXT");
                if (o) o->GetCadena("WAV", orden.wav, TAM_WAV, "");
                p.ordenes.push_back(orden);
            }
            const CNodoEtiqueta* consejos = n->GetHijo("CONSEJOS");
            for (int32_t k = 0; consejos && k < consejos->GetNumItems() && k < MAX_ORDENES; ++k) {
                const CNodoEtiqueta* c = consejos->GetItem(k);
                p.consejos.push_back(c && c->ToCadenaPtr() ? CodigoEvento(c->ToCadenaPtr()) : 0);
            }
        }
        m_pasos.push_back(std::move(p));
    }
    g_pGestorParser->Release(doc);
    m_bHayPasos = true;
    CreaVentana();
    m_libreria.Take(LIBRERIA);
    // Must precede PreparaPaso, which compares the step's lines with the number that fits.
    CalculaVisibles();
    m_bInicializado = true;
    // Events that happened before the load are marked as seen, so the first AlDia does not set the
    // step up a second time.
    m_eventosVistos = EventosMisionPasados();
    PreparaPaso();
    return 0;
}

// Also used by Init and by a successful read in Serialize. Position, headings, visibility and
// scroll are left as they were, so those callers set what they need afterwards.
void CVentanaTutorial::Free() {
    ParaSonido();
    if (m_ventana) {
        auto* v = static_cast<CVentanaPanelTutorial*>(m_ventana);
        // Without this the window's destructor would write back into the panel in the middle of
        // Free.
        v->m_panel = nullptr;
        delete v; // leaves the root window's list when attached
        m_ventana = nullptr;
    }
    m_pasos.clear();
    // The new tutorial may have the same step number, width, font and table; step 0 would then
    // pass for counted with the old total.
    m_pasoContado = -1;
    m_libreria.Release();
    m_bHayPasos = false;
    m_bAdjunta = false;
    m_bInicializado = false;
}

// Steps may be completed out of order, as an event can match a later one. With 0 and 2 done the
// answer is 1, and once 1 is done it is 3.
int32_t CVentanaTutorial::GetPasoActual() const {
    for (size_t i = 0; i < m_pasos.size(); ++i)
        if (!m_pasos[i].completado) return int32_t(i);
    return -1;
}

// The parent is checked first so that the window is not added twice, nor removed from a root it
// does not hang from. m_bAdjunta is then read back from the window itself, while m_bVisible
// follows the request even when there is no window.
void CVentanaTutorial::SetVisible(bool visible, V_Ventana* raiz) {
    if (m_ventana && raiz) {
        const bool hija = m_ventana->GetPadre() == raiz;
        if (visible && !hija) raiz->AddHijo(m_ventana);
        if (!visible && hija) raiz->RemoveHijo(m_ventana);
        m_bAdjunta = m_ventana->GetPadre() != nullptr;
    }
    m_bVisible = visible;
}

// m_pasoSonando is left alone, so a stopped order does not start again the next time the same step
// is drawn.
void CVentanaTutorial::ParaSonido() {
    if (m_sonido != kSinSonido) StopSonidoStream(m_sonido);
    m_sonido = kSinSonido;
}

// Draw calls this every time, and m_pasoSonando keeps the order from restarting. The first order's
// WAV speaks for the whole step. A step without one returns before ParaSonido, so the previous
// step's voice may run on.
void CVentanaTutorial::UpdateSonido() {
    const int32_t actual = GetPasoActual();
    if (actual < 0 || actual == m_pasoSonando) return;
    const CPaso& p = m_pasos[size_t(actual)];
    if (p.ordenes.empty() || !p.ordenes[0].wav[0]) return;
    ParaSonido();
    m_sonido = PlaySonidoStream(p.ordenes[0].wav, 1.0f, 0);
    // From here the record must carry this run's handle, not the one restored from a saved game.
    m_sonidoGuardado = kSinSonido;
    m_pasoSonando = actual;
    plat::Traza("Tutorial: el paso %d dice %s", int(actual), p.ordenes[0].wav);
}

void CVentanaTutorial::PausaSonido() {
    if (m_sonido != kSinSonido) PauseSonidoStream(m_sonido);
}

void CVentanaTutorial::ReanudaSonido() {
    if (m_sonido != kSinSonido) ResumeSonidoStream(m_sonido);
}

// Returns the scroll to the top and works out the line total, even if the current step is the same
// as before. With orders of 3 and 4 lines the total is 7; if 6 fit, m_bMasTexto turns on and the
// arrow begins its blink in the hidden half.
void CVentanaTutorial::PreparaPaso() {
    m_primeraLinea = 0;
    m_lineasOrdenes = 0;
    const int32_t actual = GetPasoActual();
    if (actual < 0) {
        m_bMasTexto = false;
        return;
    }
    // With a fixed advance the font plays no part in the count, so a change of font must not force
    // a new one.
    const void* fuente = m_avance ? nullptr : g_pFuentes[FUENTE_AYUDA];
    const void* textos = g_pTablaTextosMision;
    const bool contado = actual == m_pasoContado && m_ordenes[2] == m_anchoContado &&
                         fuente == m_fuenteContada && textos == m_textosContados;
    std::vector<COrden>& ordenes = m_pasos[size_t(actual)].ordenes;
    if (!contado) {
        m_pasoContado = actual;
        m_anchoContado = m_ordenes[2];
        m_fuenteContada = fuente;
        m_textosContados = textos;
        const AvanceCaracter avance = Avance();
        m_lineasContadas = 0;
        // Each order keeps its own count because GetTextoOrdenes uses it to skip whole orders when
        // scrolled.
        for (COrden& o : ordenes) {
            o.lineas = CuentaLineas(Texto(o.texto), m_ordenes[2], avance);
            m_lineasContadas += o.lineas;
        }
    }
    m_lineasOrdenes = m_lineasContadas;
    m_bMasTexto = m_lineasOrdenes > m_visiblesOrdenes;
    if (m_bMasTexto) {
        m_bParpadeo = true;
        m_cuentaParpadeo = kParpadeo;
    }
}

// However many events passed, one set-up is enough, since it does not depend on their codes.
void CVentanaTutorial::PonAlDia() {
    m_eventosVistos = EventosMisionPasados();
    if (m_bInicializado) PreparaPaso();
}

// Marks the first step in file order that waits for this code, even if it is not the current one,
// then sets the current step up again whether or not anything matched.
void CVentanaTutorial::OnEvento(uint32_t codigo) {
    AlDia();
    if (!m_bInicializado) return;
    for (size_t i = 0; i < m_pasos.size(); ++i) {
        if (m_pasos[i].evento != codigo) continue;
        m_pasos[i].completado = true;
        plat::Traza("Tutorial: el paso %d se cumple con %s", int(i), TextoCodigo(codigo).c_str());
        const int32_t actual = GetPasoActual();
        // This runs before the earlier timed steps are closed, so the current step may still be
        // one of them. If it waits for an event alone, the voice is left to finish or to be
        // replaced by UpdateSonido.
        if (actual >= 0 && m_pasos[size_t(actual)].espera != -1) ParaSonido();
        // Reaching this step also closes the timed steps just before it, back to the first that
        // waits for an event alone. With waits -1, 30, 50 and the event on step 3, steps 2 and 1
        // are closed and step 0 stays current. For i = 0 the test fails before any index is used.
        for (size_t k = i; k-- > 0 && m_pasos[k].espera != -1;)
            m_pasos[k].completado = true;
        break;
    }
    PreparaPaso();
}

// Waits are counted in calls, not in seconds: a wait of 3 completes on the third call that gets as
// far as the countdown. During playback neither the voice nor the countdown runs.
void CVentanaTutorial::Update() {
    AlDia();
    if (!m_bInicializado) return;
    if (GetEntradaAplicacion().IsReproduccion()) {
        ParaSonido();
        return;
    }
    const int32_t actual = GetPasoActual();
    if (actual < 0) return;
    CPaso& p = m_pasos[size_t(actual)];
    // No handle counts as not sounding, so a step that waits for its WAV but has none goes
    // straight to the countdown.
    const bool sonando = m_sonido != kSinSonido && (m_sonando ? m_sonando(m_sonido) : IsSonidoStreamSonando(m_sonido));
    if ((p.esperaWav && sonando) || p.espera == -1) return;
    if (--p.espera <= 0) {
        // A wait of 0 drops to -1 on the line above, and -1 would mean a step without time;
        // OnEvento's walk back would then stop at it.
        p.espera = 0;
        p.completado = true;
        plat::Traza("Tutorial: el paso %d se cumple por tiempo", int(actual));
        PreparaPaso();
    }
}

// Skips the lines scrolled past, first by whole orders and then inside one. With orders of 3 and 4
// lines and m_primeraLinea = 4, the first order is dropped and the second starts at its second
// line.
std::u16string CVentanaTutorial::GetTextoOrdenes() {
    AlDia();
    std::u16string texto;
    const int32_t actual = GetPasoActual();
    if (actual < 0) return texto;
    const AvanceCaracter avance = Avance();
    int32_t resto = m_primeraLinea;
    for (const COrden& o : m_pasos[size_t(actual)].ordenes) {
        if (resto >= o.lineas && resto > 0) {
            resto -= o.lineas;
            continue;
        }
        texto += SaltaLineas(Texto(o.texto), resto, m_ordenes[2], avance);
        texto += u'\n';
        resto = 0;
        // The text is cut at 2047 characters and the remaining orders are left out.
        if (texto.size() >= size_t(MAX_TEXTO - 1)) {
            texto.resize(size_t(MAX_TEXTO - 1));
            break;
        }
    }
    // Once the last line is in view the blinking arrow goes off, and scrolling back up does not
    // turn it on again; the next PreparaPaso may.
    if (m_primeraLinea + m_visiblesOrdenes >= m_lineasOrdenes) m_bMasTexto = false;
    return texto;
}

void CVentanaTutorial::Draw(CSuperficieDibujo* s) {
    AlDia();
    const int32_t actual = GetPasoActual();
    if (!s || !m_bVisible || actual < 0) return;
    const CImagen* fondo = m_libreria.GetImagen("TutorialWnd");
    const CRectangulo caja{m_x, m_y, fondo ? int32_t(fondo->m_ancho) : ANCHO, fondo ? int32_t(fondo->m_alto) : ALTO};
    // The window was created empty, so it takes the panel's place and size here, following the
    // picture when there is one.
    if (m_ventana) m_ventana->SetRect(caja);
    if (fondo) {
        m_pintor.Draw(*s, m_x, m_y, fondo);
    } else {
        s->FillRect(caja, ColorTerminal(kFondo), MODO_NORMAL);
        s->DrawMarco(caja, ColorTerminal(kColorCabecera), MODO_NORMAL);
    }
    if (const CFuente* menu = g_pFuentes[FUENTE_MENU]) {
        if (m_titulo) s->DrawTextoCentrado(menu, m_x + 140, m_y + 11, kColorCabecera, Texto(m_titulo), 7);
        if (m_cabeceraOrdenes) s->DrawTexto(menu, m_x + 45, m_y + 40, kColorCabecera, Texto(m_cabeceraOrdenes), 7);
    }
    UpdateSonido();
    // Must run before the arrows are drawn, because it may clear m_bMasTexto.
    const std::u16string texto = GetTextoOrdenes();
    // The lit arrows; without their pictures, plain blocks where they would be.
    const auto flecha = [&](const char* nombre, const CRectangulo& r) {
        if (const CImagen* i = m_libreria.GetImagen(nombre))
            m_pintor.Draw(*s, r.x, r.y, i);
        else
            s->FillRect(r, ColorTerminal(kColorTexto), MODO_NORMAL);
    };
    // OnMouse has its own numbers for the arrows, so moving one means changing both places. The
    // down arrow, 17 by 24 at (258, 184), is hit there from 258 to 274 and from 184 to 207.
    const CRectangulo abajo{m_x + 258, m_y + 184, 17, 24}, arriba{m_x + 258, m_y + 27, 17, 19};
    if (m_bMasTexto) {
        if (!m_bParpadeo) flecha("FlechaDown_Ordenes", abajo);
        if (--m_cuentaParpadeo <= 0) {
            m_cuentaParpadeo = kParpadeo;
            m_bParpadeo = !m_bParpadeo;
        }
    }
    if (const CFuente* ayuda = g_pFuentes[FUENTE_AYUDA]; ayuda && !texto.empty())
        s->DrawTextoCaja(ayuda, m_x + m_ordenes[0], m_y + m_ordenes[1], m_ordenes[2], m_ordenes[3], 0, false,
                         kColorTexto, texto.c_str(), false, 7, false, true);
    // A held arrow is drawn steadily, after the text and whatever the blink is doing; up wins if
    // both are held.
    if (m_bArriba)
        flecha("FlechaUp_Ordenes", arriba);
    else if (m_bAbajo)
        flecha("FlechaDown_Ordenes", abajo);
}

// Pressing lights an arrow, leaving it puts it out, and releasing over it scrolls one line. In
// these events teclaX and repeticionY carry the pointer's position.
bool CVentanaTutorial::OnMouse(const CEventoEntrada& e) {
    AlDia();
    if (!m_bInicializado || !m_bVisible) return false;
    const int32_t px = e.teclaX, py = e.repeticionY;
    const bool enArriba = EnZona(px, py, m_x + 256, m_x + 273, m_y + 31, m_y + 50);
    const bool enAbajo = EnZona(px, py, m_x + 258, m_x + 275, m_y + 184, m_y + 208);
    switch (e.codigo) {
    case EV_BOTON1_ABAJO:
    // The second press of a quick pair arrives as a double click; without this case it would not
    // light the arrow.
    case EV_BOTON1_DOBLE:
        if (enArriba) m_bArriba = true;
        if (enAbajo) m_bAbajo = true;
        return enArriba || enAbajo;
    case EV_RATON_MOVER: {
        bool suelta = false;
        if (m_bArriba && !enArriba) m_bArriba = false, suelta = true;
        if (m_bAbajo && !enAbajo) m_bAbajo = false, suelta = true;
        return suelta;
    }
    case EV_BOTON1_ARRIBA:
        if (enArriba) {
            // The first line stays between 0 and the total minus what fits: with 7 lines and room
            // for 6 it can be 0 or 1. At either end the release still counts as used.
            if (m_primeraLinea > 0 && m_lineasOrdenes > m_visiblesOrdenes) --m_primeraLinea;
            m_bArriba = false;
            return true;
        }
        if (enAbajo) {
            if (m_primeraLinea + m_visiblesOrdenes < m_lineasOrdenes) ++m_primeraLinea;
            m_bAbajo = false;
            return true;
        }
        return false;
    default:
        return false;
    }
}

// One routine writes and reads, so both directions share the same fields. Everything goes through
// local copies, and a read that fails part way returns before the panel's steps, position or
// window are replaced.
int32_t CVentanaTutorial::Serialize(int32_t bEscribe, CFlujoGrabacion* f, const bool* mostrado) {
    AlDia();
    uint8_t flags[12] = {m_bInicializado, m_bVisible, 0, 0, m_bArriba, m_bAbajo, 0, 0,
                         m_bMasTexto,     m_bParpadeo, m_bAdjunta, 0};
    if (bEscribe && mostrado) flags[1] = flags[10] = *mostrado ? 1 : 0;
    int32_t paso = m_pasoSonando, x = m_x, y = m_y;
    // A game loaded and saved again before any order is spoken writes back the handle it was
    // loaded with.
    uint32_t sonido = m_sonido != kSinSonido ? m_sonido : m_sonidoGuardado;
    int32_t ordenes[4], consejos[4];
    std::memcpy(ordenes, m_ordenes, sizeof ordenes);
    std::memcpy(consejos, m_zonaConsejos, sizeof consejos);
    uint32_t ids[3] = {m_titulo, m_cabeceraOrdenes, m_cabeceraConsejos};
    int32_t num = int32_t(m_pasos.size()), cero[3] = {};
    int32_t visiblesConsejos = m_visiblesConsejos, lineas = m_lineasOrdenes, visibles = m_visiblesOrdenes;
    int32_t parpadeo = m_cuentaParpadeo, primera = m_primeraLinea;
    uint32_t hayPasos = m_bHayPasos ? 1 : 0;
    int32_t r = 0;
    for (uint8_t& b : flags)
        r |= SerializeU8(bEscribe, &b, f);
    r |= SerializeI32(bEscribe, &paso, f) | SerializeI32(bEscribe, &x, f) | SerializeI32(bEscribe, &y, f);
    r |= SerializeU32(bEscribe, &sonido, f);
    for (int32_t& v : ordenes)
        r |= SerializeI32(bEscribe, &v, f);
    for (int32_t& v : consejos)
        r |= SerializeI32(bEscribe, &v, f);
    for (uint32_t& v : ids)
        r |= SerializeU32(bEscribe, &v, f);
    r |= SerializeI32(bEscribe, &num, f) | SerializeI32(bEscribe, &cero[0], f);
    r |= SerializeI32(bEscribe, &visiblesConsejos, f) | SerializeI32(bEscribe, &lineas, f);
    r |= SerializeI32(bEscribe, &visibles, f) | SerializeI32(bEscribe, &cero[1], f);
    r |= SerializeI32(bEscribe, &parpadeo, f) | SerializeI32(bEscribe, &cero[2], f);
    r |= SerializeI32(bEscribe, &primera, f) | SerializeU32(bEscribe, &hayPasos, f);
    if (r) return bEscribe ? 1 : Falla("truncada");
    if (!bEscribe) {
        for (uint8_t b : flags)
            if (b > 1) return Falla("un indicador no es 0 ni 1");
        // The spoken step must exist or be -1, so with no steps -1 is the one value accepted.
        if (num < 0 || num > MAX_PASOS || paso < -1 || paso >= num || primera < 0 || lineas < 0 ||
            (!hayPasos && num != 0) || FueraDeRango(x, y, ordenes, consejos))
            return Falla("valores fuera de rango");
    }
    std::vector<CPaso> pasos = m_pasos;
    if (!bEscribe) pasos.assign(size_t(num), CPaso{});
    for (CPaso& p : pasos) {
        // The flags travel as bytes so that a value other than 0 or 1 can be refused before it
        // becomes a bool.
        uint8_t completado = p.completado, esperaWav = p.esperaWav, relleno[3] = {};
        int32_t numOrdenes = int32_t(p.ordenes.size()), numConsejos = int32_t(p.consejos.size());
        r = SerializeU32(bEscribe, &p.evento, f) | SerializeU8(bEscribe, &completado, f);
        for (uint8_t& b : relleno)
            r |= SerializeU8(bEscribe, &b, f);
        r |= SerializeI32(bEscribe, &numOrdenes, f) | SerializeI32(bEscribe, &numConsejos, f);
        r |= SerializeI32(bEscribe, &p.espera, f) | SerializeU8(bEscribe, &esperaWav, f);
        uint32_t hayOrdenes = p.ordenes.empty() ? 0 : 1;
        r |= SerializeU32(bEscribe, &hayOrdenes, f);
        if (r) return bEscribe ? 1 : Falla("truncada");
        if (!bEscribe) {
            // The counts are checked before the vectors are sized, so a damaged record cannot ask
            // for a huge allocation. The presence word must agree with its count.
            if (completado > 1 || esperaWav > 1 || numOrdenes < 0 || numOrdenes > MAX_ORDENES || numConsejos < 0 ||
                numConsejos > MAX_ORDENES || p.espera < -1 || (hayOrdenes != 0) != (numOrdenes > 0))
                return Falla("paso fuera de rango");
            p.completado = completado != 0;
            p.esperaWav = esperaWav != 0;
            p.ordenes.assign(size_t(numOrdenes), COrden{});
            p.consejos.assign(size_t(numConsejos), 0);
        }
        for (COrden& o : p.ordenes) {
            r = SerializeU32(bEscribe, &o.texto, f) | SerializeI32(bEscribe, &o.lineas, f);
            const int32_t k = bEscribe ? f->Write(o.wav, TAM_WAV) : f->Read(o.wav, TAM_WAV);
            if (r || k != TAM_WAV) return bEscribe ? 1 : Falla("truncada");
            // The name is read as raw bytes and later used as a C string, so its last byte is
            // forced to zero.
            o.wav[TAM_WAV - 1] = 0;
            if (!bEscribe && o.lineas < 0) return Falla("orden fuera de rango");
        }
        uint32_t hayConsejos = p.consejos.empty() ? 0 : 1;
        if (SerializeU32(bEscribe, &hayConsejos, f) != 0) return bEscribe ? 1 : Falla("truncada");
        if (!bEscribe && (hayConsejos != 0) != (numConsejos > 0)) return Falla("consejos");
        for (uint32_t& c : p.consejos) {
            // Each hint is followed by a zero word in the record; on reading its value is ignored.
            uint32_t nada = 0;
            if ((SerializeU32(bEscribe, &c, f) | SerializeU32(bEscribe, &nada, f)) != 0)
                return bEscribe ? 1 : Falla("truncada");
        }
    }
    if (bEscribe) return 0;
    // Everything read: the saved panel replaces this one, with a window of its own not yet attached.
    Free();
    // These must come after Free, which clears this flag and the steps. The attached flag, number
    // 10, is checked but not restored: SetVisible sets it when the window gets a parent.
    m_bInicializado = flags[0] != 0;
    m_bVisible = flags[1] != 0;
    m_bArriba = flags[4] != 0, m_bAbajo = flags[5] != 0;
    m_bMasTexto = flags[8] != 0, m_bParpadeo = flags[9] != 0;
    // Keeps an order that was already spoken before saving from being spoken again after loading.
    m_pasoSonando = paso;
    m_x = x, m_y = y;
    // The handle named a sound of the run that saved the game: it is kept for the record and never
    // used as a playing sound.
    m_sonido = kSinSonido;
    m_sonidoGuardado = sonido;
    std::memcpy(m_ordenes, ordenes, sizeof ordenes);
    std::memcpy(m_zonaConsejos, consejos, sizeof consejos);
    m_titulo = ids[0], m_cabeceraOrdenes = ids[1], m_cabeceraConsejos = ids[2];
    m_lineasOrdenes = lineas;
    m_cuentaParpadeo = parpadeo;
    m_primeraLinea = primera;
    m_bHayPasos = hayPasos != 0;
    m_pasos = std::move(pasos);
    // Otherwise the next AlDia could call PreparaPaso and send the restored scroll back to the
    // top.
    m_eventosVistos = EventosMisionPasados();
    m_pasoContado = -1;
    if (m_bInicializado) {
        CreaVentana();
        m_libreria.Take(LIBRERIA);
    }
    // The visible line counts in the record are not used; they are worked out again from the box
    // and this run's line height.
    CalculaVisibles();
    return 0;
}
