// The tips window: its file, the events that show its tips, its box, its input and its saved form.
#include "Interfaz/Ventanas/CVentanaTips.h"

#include "EngineGrafico/Fuentes/CFuente.h"
#include "EngineGrafico/Libreria/CImagen.h"
#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "Interfaz/ControlTerminal/CVentanaTerminal.h"
#include "Juego/Intendencia/UtilesGuion.h"
#include "Juego/Mision/CMision.h"
#include "Plataforma/Traza.h"
#include "utils/Entrada/CEventoEntrada.h"
#include "utils/Etiquetas/CGestorParser.h"
#include "utils/Grabacion/SerializacionValores.h"
#include "utils/Textos/CTablaTextos.h"

#include <string>

namespace {

// Reads a mission's tips from a file and opens a box with a tip's text when an event with its code
// arrives. Init fills the list; OnEvento picks the tip and counts its wrapped lines; Draw centres
// the box and stores its corner, from which OnInput places the scroll arrows, so they respond
// where the box was last drawn. While the window is open it takes the input it is passed and no
// other tip can open. The picture library is held from showing to closing, and Serialize carries
// the state both ways through one sequence of fields.
constexpr int32_t kEscape = 27;
constexpr uint32_t kColorTexto = 0xffe7e7ce, kColorBoton = 0xffffffff, kFondo = 0xff202820, kMarco = 0xff9e8f7a;
// The close button, the caption's centre and the arrows, in the 800 x 600 layout.
const CRectangulo kCerrar{400, 383, 160, 20};
constexpr int32_t kTituloX = 400, kTituloY = 218;

int32_t Falla(const char* motivo) {
    plat::Traza("Tips: la partida guardada no se lee: %s", motivo);
    return 1;
}

bool Dentro(const CRectangulo& r, int32_t x, int32_t y) {
    // The left and top edges are inside, the right and bottom ones outside: kCerrar covers x 400
    // to 559 and y 383 to 402.
    return x >= r.x && x < r.x + r.ancho && y >= r.y && y < r.y + r.alto;
}

} // namespace

CVentanaTips::CVentanaTips() { SetMetricas(nullptr, 0); }

// An empty advance or a height of 0 means that measure is taken from the help font instead.
void CVentanaTips::SetMetricas(AvanceCaracter avance, int32_t altoLinea) {
    m_avance = std::move(avance);
    m_altoLinea = altoLinea;
}

int32_t CVentanaTips::GetLineasVisibles() const {
    int32_t alto = m_altoLinea;
    if (alto <= 0) {
        const CFuente* f = g_pFuentes[FUENTE_AYUDA];
        alto = f ? f->GetAltoCaracter(' ') : 0;
    }
    // Rounded down, so a line cut by the pane's bottom is not counted; without a usable height 16
    // pixels stand in, which also avoids a division by zero.
    return ALTO_TEXTO / (alto > 0 ? alto : 16);
}

const char16_t* CVentanaTips::Texto(uint32_t id) const {
    int error = 0;
    return g_pTablaTextosMision ? g_pTablaTextosMision->GetTexto(id, &error) : u" ";
}

int32_t CVentanaTips::Init(const char* ruta) {
    if (m_bInicializado) Free();
    m_titulo = 0;
    m_cajaX = m_cajaY = m_numLineas = m_primeraLinea = 0;
    m_bScroll = m_bVisible = m_bHayTips = false;
    m_actual = -1;
    m_tips.clear();
    const std::string fichero = std::string("DATA\\MISIONES\\") + (ruta ? ruta : "");
    CFicheroEtiquetas* doc = g_pGestorParser ? g_pGestorParser->LoadFichero(fichero.c_str(), nullptr) : nullptr;
    const CNodoEtiqueta* raiz = doc ? doc->GetRaiz() : nullptr;
    const CNodoEtiqueta* lista = raiz ? raiz->GetHijo("TIPS") : nullptr;
    // Failing here leaves the window uninitialised, so OnEvento ignores events until a later Init
    // succeeds.
    if (!lista) {
        plat::Traza("Tips: %s no se lee o no tiene TIPS", fichero.c_str());
        if (doc) g_pGestorParser->Release(doc);
        return 1;
    }
    char texto[256] = {};
    raiz->GetCadena("WINDOW_CAPTION", texto, sizeof texto, "");
    m_titulo = CodigoEvento(texto);
    // Entries past MAX_TIPS are ignored; Serialize refuses a saved count above the same limit.
    for (int32_t i = 0; i < lista->GetNumItems() && i < MAX_TIPS; ++i) {
        const CNodoEtiqueta* n = lista->GetItem(i);
        CTip t;
        char evento[8] = {}, tip[8] = {};
        // An empty item still adds a tip, so positions in the list match those in the file.
        if (n) {
            n->GetCadena("EVENTO_ACTIVA", evento, sizeof evento, "");
            n->GetCadena("TIP", tip, sizeof tip, "");
        }
        t.evento = CodigoEvento(evento);
        t.texto = CodigoEvento(tip);
        m_tips.push_back(t);
    }
    // The tips keep only codes, not pointers into the document, so it can go now.
    g_pGestorParser->Release(doc);
    m_bHayTips = true;
    m_bInicializado = true;
    return 0;
}

void CVentanaTips::Free() {
    m_libreria.Release();
    if (!m_bInicializado) return;
    m_tips.clear();
    m_bHayTips = false;
    m_bVisible = false;
    m_actual = -1;
    m_bInicializado = false;
}

bool CVentanaTips::OnEvento(uint32_t codigo) {
    // An event that comes while a tip is open is dropped without marking anything: its tip can
    // still appear if the event comes again.
    if (!m_bInicializado || m_bVisible) return false;
    for (size_t i = 0; i < m_tips.size(); ++i) {
        CTip& t = m_tips[i];
        // The first unshown match wins, so two tips with the same code appear on two successive
        // events, in file order.
        if (t.evento != codigo || t.mostrado) continue;
        m_bScroll = false;
        Muestra();
        t.mostrado = true;
        m_actual = int32_t(i);
        // Counted with the same width and advance that Draw passes to SaltaLineas; if they
        // differed, scrolling would stop at the wrong line.
        m_numLineas = CuentaLineas(Texto(t.texto), ANCHO_TEXTO,
                                   m_avance ? m_avance : AvanceFuente(g_pFuentes[FUENTE_AYUDA]));
        m_primeraLinea = 0;
        // The bar is needed only when lines are left over: 20 lines with 12 visible scroll, 12 do
        // not.
        m_bScroll = GetLineasVisibles() < m_numLineas;
        plat::Traza("Tips: se muestra el consejo %s", TextoCodigo(t.texto).c_str());
        return true;
    }
    return false;
}

void CVentanaTips::SetVisible(bool visible) {
    // Showing this way chooses no tip: the last one stays current, or the box opens without text.
    // Asking an uninitialised window to show closes it.
    if (visible && m_bInicializado)
        Muestra();
    else
        Cierra();
}

void CVentanaTips::Muestra() {
    // The result is not checked: the window opens even without its pictures, and Draw falls back
    // on plain rectangles.
    m_libreria.Take(LIBRERIA);
    m_bVisible = true;
}

void CVentanaTips::Cierra() {
    m_libreria.Release();
    if (m_bVisible) plat::Traza("Tips: se cierra");
    m_bVisible = false;
}

void CVentanaTips::Draw(CSuperficieDibujo* s) {
    if (!s || !m_bVisible) return;
    // A window restored open holds no library yet.
    m_libreria.Take(LIBRERIA);
    const CImagen* fondo = m_libreria.GetImagen("VentanaTips");
    const int32_t ancho = fondo ? int32_t(fondo->m_ancho) : ANCHO_CAJA;
    const int32_t alto = fondo ? int32_t(fondo->m_alto) : ALTO_CAJA;
    const CRectangulo& pantalla = s->GetClip();
    // In a clip 800 wide, a box 444 wide starts at 400 - 222 = 178.
    m_cajaX = pantalla.ancho / 2 - ancho / 2;
    m_cajaY = pantalla.alto / 2 - alto / 2;
    const CRectangulo caja{m_cajaX, m_cajaY, ancho, alto};
    if (fondo) {
        m_pintor.Draw(*s, m_cajaX, m_cajaY, fondo);
    } else {
        s->FillRect(caja, ColorTerminal(kFondo), MODO_NORMAL);
        s->DrawMarco(caja, ColorTerminal(kMarco), MODO_NORMAL);
        s->DrawMarco(kCerrar, ColorTerminal(kMarco), MODO_NORMAL);
    }
    if (m_bScroll) {
        // The bar hangs on the box's right edge; its arrows are where OnInput takes their clicks.
        if (const CImagen* barra = m_libreria.GetImagen("BarraScrollTips"))
            m_pintor.Draw(*s, m_cajaX + ancho - 2, m_cajaY + 11, barra);
        else
            s->FillRect(CRectangulo{m_cajaX + 427, m_cajaY + 11, 17, 152}, ColorTerminal(kMarco), MODO_NORMAL);
    }
    const CFuente* titulo = g_pFuentes[FUENTE_TERMINAL2];
    const CFuente* ayuda = g_pFuentes[FUENTE_AYUDA];
    const char16_t* textoTitulo = m_titulo ? Texto(m_titulo) : u"";
    int error = 0;
    const char16_t* cerrar = g_pTablaTextos ? g_pTablaTextos->GetTexto(IdTexto("TICL"), &error) : u"";
    if (titulo) {
        s->DrawTextoCentrado(titulo, kTituloX, kTituloY, kColorTexto, textoTitulo, 7);
        // The close button's caption: white, as the menus' picture buttons write theirs.
        s->DrawTextoCentrado(titulo, kCerrar.x + kCerrar.ancho / 2, kCerrar.y + 14, kColorBoton, cerrar, 1);
    }
    // No current tip, as after a restore: the box and its captions are already drawn and only the
    // text is left out.
    if (m_actual < 0 || m_actual >= int32_t(m_tips.size())) return;
    const char16_t* texto = SaltaLineas(Texto(m_tips[size_t(m_actual)].texto), m_primeraLinea, ANCHO_TEXTO,
                                        m_avance ? m_avance : AvanceFuente(ayuda));
    if (ayuda)
        s->DrawTextoCaja(ayuda, m_cajaX + 20, m_cajaY + 30, ANCHO_TEXTO, ALTO_TEXTO, 0, false, kColorTexto, texto,
                         false, 7, false, true);
}

bool CVentanaTips::OnInput(const CEventoEntrada& e) {
    if (!m_bVisible) return false;
    if (e.IsRaton()) {
        const int32_t px = e.teclaX, py = e.repeticionY;
        // Only the button's release acts; presses and moves are taken without effect.
        if (e.codigo == EV_BOTON1_ARRIBA) {
            if (Dentro(kCerrar, px, py)) {
                Cierra();
                return true;
            }
            const bool columna = px >= m_cajaX + 427 && px < m_cajaX + 444;
            // The first line stays between 0 and the last full page: with 20 lines and 12 visible
            // the down arrow stops at 8, since 8 + 12 is no longer below 20.
            if (m_bScroll && columna && py >= m_cajaY + 24 && py < m_cajaY + 51 && m_primeraLinea > 0)
                --m_primeraLinea;
            else if (m_bScroll && columna && py >= m_cajaY + 136 && py < m_cajaY + 163 &&
                     m_primeraLinea + GetLineasVisibles() < m_numLineas)
                ++m_primeraLinea;
        }
    } else if (e.IsTeclado() && e.codigo == EV_TECLA_ABAJO && e.teclaX == kEscape) {
        Cierra();
    }
    // Returned for events that did nothing too, so that the caller counts them as used while the
    // box is open.
    return true;
}

// The fields pass through locals in both directions, and the members are assigned only after the
// whole record has been read and checked: a failed load leaves the window as it was.
int32_t CVentanaTips::Serialize(int32_t bEscribe, CFlujoGrabacion* f) {
    uint8_t inicializado = m_bInicializado, scroll = m_bScroll, visible = m_bVisible, relleno[3] = {};
    int32_t num = int32_t(m_tips.size()), cajaX = m_cajaX, cajaY = m_cajaY, lineas = m_numLineas;
    int32_t primera = m_primeraLinea;
    uint32_t titulo = m_titulo, hayTips = m_bHayTips ? 1 : 0;
    int32_t r = SerializeU8(bEscribe, &inicializado, f);
    // These three bytes, here and after the scroll flag, are part of the saved layout: written as
    // zeros, and ignored when read.
    for (uint8_t& b : relleno)
        r |= SerializeU8(bEscribe, &b, f);
    r |= SerializeI32(bEscribe, &num, f);
    r |= SerializeU32(bEscribe, &titulo, f);
    r |= SerializeI32(bEscribe, &cajaX, f);
    r |= SerializeI32(bEscribe, &cajaY, f);
    r |= SerializeI32(bEscribe, &lineas, f);
    r |= SerializeU8(bEscribe, &scroll, f);
    for (uint8_t& b : relleno)
        r |= SerializeU8(bEscribe, &b, f);
    r |= SerializeI32(bEscribe, &primera, f);
    r |= SerializeU8(bEscribe, &visible, f);
    r |= SerializeU32(bEscribe, &hayTips, f);
    if (r) return bEscribe ? 1 : Falla("truncada");
    // Checked before the count sizes the list. A first line of 0 is valid even with no lines;
    // otherwise it must lie below the count, so 5 lines allow 0 to 4.
    if (!bEscribe && (inicializado > 1 || scroll > 1 || visible > 1 || num < 0 || num > MAX_TIPS || lineas < 0 ||
                      primera < 0 || (primera > 0 && primera >= lineas) || cajaX < -MAX_COORDENADA ||
                      cajaX > MAX_COORDENADA || cajaY < -MAX_COORDENADA || cajaY > MAX_COORDENADA))
        return Falla("valores fuera de rango");
    std::vector<CTip> tips = hayTips ? m_tips : std::vector<CTip>();
    // Reading starts from blank tips for the loop to fill; without the tips flag no entries
    // follow, whatever the count says.
    if (!bEscribe) tips.assign(hayTips ? size_t(num) : 0, CTip{});
    for (CTip& t : tips) {
        uint8_t mostrado = t.mostrado;
        r = SerializeU32(bEscribe, &t.evento, f) | SerializeU32(bEscribe, &t.texto, f) |
            SerializeU8(bEscribe, &mostrado, f);
        if (r) return bEscribe ? 1 : Falla("truncada");
        if (mostrado > 1) return Falla("consejo mostrado");
        t.mostrado = mostrado != 0;
    }
    if (bEscribe) return 0;
    m_bInicializado = inicializado != 0;
    m_titulo = titulo;
    m_cajaX = cajaX, m_cajaY = cajaY;
    m_numLineas = lineas;
    m_bScroll = scroll != 0;
    m_primeraLinea = primera;
    // A window saved as visible but not initialised comes back closed.
    m_bVisible = visible != 0 && m_bInicializado;
    m_bHayTips = hayTips != 0;
    // Any use held before the load is given back; Draw takes the library again if the window is
    // open.
    m_libreria.Release();
    m_tips = std::move(tips);
    // The tip on show is not saved: a window restored open shows its box until the player closes it.
    m_actual = -1;
    return 0;
}
