// The terminal's widgets: placement, mouse, and each class's drawing.
#include "Interfaz/ControlTerminal/CVentanaTerminal.h"

#include "EngineGrafico/Cache/CCacheGraficos.h"
#include "EngineGrafico/Libreria/CBufferPixels.h"
#include "EngineGrafico/Libreria/CImagen.h"
#include "EngineGrafico/Libreria/Dibujo2D/AtlasDispositivo.h"
#include "Interfaz/ControlTerminal/CDescripcionInterfaz.h"
#include "Interfaz/ControlTerminal/CElementoTerminal.h"
#include "Interfaz/Mando/ItemsInterfaz.h"
#include "Interfaz/ControlTerminal/TemasAyuda.h"
#include "Interfaz/Mando/TablaExpresiones.h"
#include "Juego/Comportamientos/TablasTipos.h"
#include "Juego/Objetos/GraficosItem.h"
#include "Interfaz/Ventanas/CSistemaVentanas.h"
#include "Interfaz/Visor/CVentanaMundo.h"
#include "Interfaz/Visor/CVisorMundo.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Mision/CCatalogoMisiones.h"
#include "Juego/Mision/CMision.h"
#include "Juego/Mundo/CDescripcionEscenario.h"
#include "Juego/Mundo/CGestorDescEscenarios.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "utils/Entrada/CEventoEntrada.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "Plataforma/Traza.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <strings.h>
#include <vector>

namespace {

// Builds the terminal's widgets from layout nodes and draws them from state handed over by
// SetEstado. Load settles size and position and ends in Init, where a negative coordinate becomes
// an anchor to the far screen edge. Draw cuts a sub-surface for the widget and calls
// DrawContenido, so drawing code counts from 0, 0, whereas mouse events arrive in screen
// coordinates. A press takes the capture and its release completes the click on the element.
// Pictures are looked up by name in the running mission's cache, so a widget's library has to be
// loaded before its pictures are requested.
constexpr uint32_t kFondo = 0xFF202820, kMarco = 0xFF9E8F7A, kVidaAlta = 0xFF30C040, kVidaMedia = 0xFFE0C020,
                   kVidaBaja = 0xFFE03020, kVacia = 0xFF402020, kTexto = 0xFFF0F0E0, kSombra = 0xFF000000,
                   kIluminado = 0xFFFFFFA0;

// One coordinate of "COORDS": a number, or the widget's size with its sign.
int32_t Coordenada(const CNodoEtiqueta* n, const char* nombreTam, int32_t tam) {
    // With a width of 120, "SIZEX" gives 120 and "-SIZEX" gives -120, which puts the widget flush
    // against the right edge. Case is ignored.
    const char* t = n->ToCadenaPtr();
    if (t && strcasecmp(t, nombreTam) == 0) return tam;
    if (t && t[0] == '-' && strcasecmp(t + 1, nombreTam) == 0) return -tam;
    return n->ToInt();
}

// Text colours go in as A8R8G8B8, unlike fills and frames, which need ColorTerminal first.
void DrawNarrow(CSuperficieDibujo& s, int32_t x, int32_t y, const char* texto, uint32_t color) {
    s.DrawTextoSistema(x, y, color, kSombra, texto);
}

// Characters outside ASCII become '?', one for one, so the length is kept and the counter's
// centring stays right.
std::string Estrecho(const std::u16string& t) {
    std::string r;
    for (char16_t c : t)
        r.push_back(c < 128 ? char(c) : '?');
    return r;
}

CMision* Mision() {
    return g_pMision;
}

} // namespace

// Fills take the device's 32-bit colour or, on the software path, a 5-6-5 pixel. For 0xFF30C040
// the parts are 6, 48 and 8, which pack into 0x3608; alpha is dropped. The answer depends on the
// current acceleration switch, so convert at the moment of drawing and do not keep the result.
uint32_t ColorTerminal(uint32_t argb) {
    if (CSuperficieDibujo::IsAceleracion2D()) return argb;
    const uint32_t r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
    return (r >> 3) << 11 | (g >> 2) << 5 | (b >> 3);
}

// A picture at (x, y) of the surface, in its own colours: straight into the surface's pixels on the
// software path, else through the device from a copy painted into memory (terminal pictures are opaque).
void CVentanaTerminal::DibujaImagen(CSuperficieDibujo& s, int32_t x, int32_t y, const CImagen* i) {
    m_pintor.Draw(s, x, y, i);
}

// Does nothing without a running mission or a name. A library that cannot be read is only traced,
// so loading goes on and the pictures turn up missing later.
void CVentanaTerminal::LoadLibreria(const char* nombre) {
    CCacheGraficos* cache = Mision() ? Mision()->GetCacheTerminal() : nullptr;
    if (!cache || !nombre || !nombre[0]) return;
    const std::string ruta = std::string("DATA\\INTERFAZ\\") + nombre;
    if (!cache->GetLibreria(ruta.c_str(), 1)) plat::Traza("Terminal: no se lee la libreria %s", ruta.c_str());
}

// Each graphic brings its related one. Unnamed and repeated ones are dropped: {5, 5}, with 7
// related to 5 and both named, loads two libraries. The result counts libraries asked for, not
// those read successfully.
int32_t CVentanaTerminal::LoadGraficosItems(const std::vector<int32_t>& graficos) {
    std::vector<int32_t> pedidos;
    for (int32_t g : graficos)
        for (int32_t i : {g, GetGraficoRelacionado(g)})
            if (GetNombreGraficoItem(i) && std::find(pedidos.begin(), pedidos.end(), i) == pedidos.end())
                pedidos.push_back(i);
    for (int32_t i : pedidos)
        LoadLibreria((std::string(GetNombreGraficoItem(i)) + ".GRL").c_str());
    return int32_t(pedidos.size());
}

// A picture with no width or height counts as missing, so a non-null result can be measured and
// drawn without further checks.
const CImagen* CVentanaTerminal::GetImagen(const char* nombre) {
    CCacheGraficos* cache = Mision() ? Mision()->GetCacheTerminal() : nullptr;
    const CImagen* i = nombre && nombre[0] && cache ? cache->GetImagen(nombre) : nullptr;
    return i && i->m_ancho > 0 && i->m_alto > 0 ? i : nullptr;
}

// Destroying first lets the same widget be loaded again. A return of 1 comes before Init, so it
// leaves no window created.
int32_t CVentanaTerminal::Load(CElementoTerminal* elemento, const CNodoEtiqueta* nodo) {
    Destroy();
    m_flags = 0;
    m_bBloqueado = false;
    if (!nodo || !elemento) return 1;
    const CDescripcionInterfaz* layout = elemento->GetLayout();
    const int32_t peso = nodo->GetInt("PESO", 0);
    const bool centrado = nodo->GetBool("PINTARCENTRADO", false);
    const bool rectangular = nodo->GetBool("AREARECTANGULAR", false);
    const bool doble = nodo->GetBool("DOBLECLICKCOMOCLICK", false);
    // These are virtual and may measure a picture, so a derived class has to get its pictures
    // ready before calling this Load.
    int32_t ancho = GetAnchoDefecto(), alto = GetAltoDefecto();
    // A SIZE in the node itself wins over the layout element named by TAM; with neither, the
    // default size stands.
    const CNodoEtiqueta* tam = nodo->GetHijo("SIZE") ? nodo : (layout ? layout->GetTamElem(nodo->GetCadenaPtr("TAM", "")) : nullptr);
    if (const CNodoEtiqueta* size = tam ? tam->GetHijo("SIZE") : nullptr; size && size->GetNumItems() >= 2) {
        ancho = size->GetItem(0)->ToInt();
        alto = size->GetItem(1)->ToInt();
    }
    // Must come before the coordinates are read, since "SIZEX" there has to mean the narrowed
    // width.
    if (nodo->GetInt("MINICARA", 0) == 1) ancho -= 6;
    // Sizes beyond any screen are a damaged file.
    if (ancho < 0 || alto < 0 || ancho > 4096 || alto > 4096) return 1;
    // The node's own COORDS win over the layout position named by POS. With neither, the widget
    // cannot be placed and loading fails.
    const CNodoEtiqueta* coords = nodo->GetHijo("COORDS");
    if (!coords && layout) {
        const CNodoEtiqueta* pos = layout->GetPosElem(nodo->GetCadenaPtr("POS", ""));
        coords = pos ? pos->GetHijo("COORDS") : nullptr;
    }
    if (!coords || coords->GetNumItems() < 2) return 1;
    const int32_t x = Coordenada(coords->GetItem(0), "SIZEX", ancho);
    const int32_t y = Coordenada(coords->GetItem(1), "SIZEY", alto);
    if (std::abs(x) > 8192 || std::abs(y) > 8192) return 1;
    return Init(elemento, peso, x, y, ancho, alto, centrado, rectangular, doble);
}

int32_t CVentanaTerminal::Init(CElementoTerminal* elemento, int32_t peso, int32_t x, int32_t y, int32_t ancho,
                               int32_t alto, bool centrado, bool rectangular, bool dobleClick) {
    // The window is created empty and receives its real rectangle through SetRect once the flags
    // are in place.
    const CRectangulo vacio{0, 0, 0, 0};
    // The weight orders the widgets among themselves, all of them above the world views.
    Create(ID_BASE + std::clamp(peso, -ID_BASE / 2, ID_BASE) + PESO_BASE, nullptr, &vacio);
    m_elemento = elemento;
    m_flags = 0;
    if (centrado) m_flags |= FLAG_CENTRADO;
    if (rectangular) m_flags |= FLAG_RECTANGULAR;
    if (dobleClick) m_flags |= FLAG_DOBLE_CLICK;
    // The side is remembered as a flag because the sign is lost once AddTamanoPantalla has moved
    // the widget onto the screen.
    if (x < 0) m_flags |= FLAG_ANCLA_DERECHA;
    if (y < 0) m_flags |= FLAG_ANCLA_ABAJO;
    SetRect(CRectangulo{x, y, ancho, alto});
    return 0;
}

// Turns an anchored coordinate into a screen position: x -120 on a screen 800 wide becomes 680.
// Each call shifts again, so before a new screen size is added the old one must be taken off with
// SubTamanoPantalla.
void CVentanaTerminal::AddTamanoPantalla(int32_t ancho, int32_t alto) {
    CRectangulo r = m_rect;
    if (m_flags & FLAG_ANCLA_DERECHA) r.x += ancho;
    if (m_flags & FLAG_ANCLA_ABAJO) r.y += alto;
    SetRect(r);
}

// Exact inverse of AddTamanoPantalla when given the same size: 680 goes back to -120. Widgets
// without an anchor do not move.
void CVentanaTerminal::SubTamanoPantalla(int32_t ancho, int32_t alto) {
    CRectangulo r = m_rect;
    if (m_flags & FLAG_ANCLA_DERECHA) r.x -= ancho;
    if (m_flags & FLAG_ANCLA_ABAJO) r.y -= alto;
    SetRect(r);
}

// Only the corner changes. The anchor flags stay, so a later change of screen size still moves the
// widget.
void CVentanaTerminal::SetPosicion(int32_t x, int32_t y) {
    SetRect(CRectangulo{x, y, m_rect.ancho, m_rect.alto});
}

// Visibility belongs to the whole layout; a widget without an element or a layout is never drawn.
bool CVentanaTerminal::IsTerminalVisible() const {
    return m_elemento && m_elemento->GetLayout() && m_elemento->GetLayout()->IsVisible();
}

void CVentanaTerminal::Destroy() {
    // The guard makes repeated calls harmless, which Load relies on. The window system is told
    // first, while the window still exists.
    if (m_bCreada) {
        if (m_sistema) m_sistema->OlvidaVentana(this);
        V_Ventana::Destroy();
    }
}

void CVentanaTerminal::OnMouseEnter() {
    m_flags |= FLAG_ENCIMA;
    DaTooltip();
}

// An empty tooltip leaves the help text on screen as it was.
void CVentanaTerminal::DaTooltip() {
    CSistemaVentanas* s = GetSistema();
    if (!s || !m_elemento || !IsTerminalVisible()) return;
    const std::u16string t = m_elemento->GetTooltip();
    if (!t.empty()) s->SetTextoAyuda(t.c_str(), this);
}

std::string CVentanaTerminal::TemaAyudaElemento() const {
    const char* t = m_elemento ? ::GetNombreAyuda(m_elemento->GetItem()) : nullptr;
    return t ? std::string(t) : std::string();
}

std::u16string CVentanaTerminal::GetTemaAyuda() const {
    std::u16string tema;
    for (char c : GetNombreAyuda())
        tema += char16_t(uint8_t(c));
    return tema;
}

void CVentanaTerminal::OnMouseLeave() {
    m_flags &= ~uint32_t(FLAG_ENCIMA);
    if (CSistemaVentanas* s = GetSistema()) s->SetTextoAyuda(nullptr, this);
    V_Ventana::OnMouseLeave();
}

// Takes widget coordinates, unlike HitTest. It is the part a subclass replaces when its shape is
// not its rectangle.
bool CVentanaTerminal::HitTestPixel(int32_t x, int32_t y) const {
    return x >= 0 && y >= 0 && x < m_rect.ancho && y < m_rect.alto;
}

// FLAG_RECTANGULAR bypasses HitTestPixel, so the whole rectangle responds whatever a subclass
// would answer.
bool CVentanaTerminal::HitTest(int32_t x, int32_t y) const {
    if (m_flags & FLAG_RECTANGULAR)
        return x >= m_rect.x && x < m_rect.x + m_rect.ancho && y >= m_rect.y && y < m_rect.y + m_rect.alto;
    return HitTestPixel(x - m_rect.x, y - m_rect.y);
}

bool CVentanaTerminal::OnMouse(int32_t, const CEventoEntrada& evento) {
    // A blocked widget still reports the event as handled, but neither its press state nor its
    // element changes.
    if (m_bBloqueado) return true;
    const bool dentro = HitTest(evento.teclaX, evento.repeticionY);
    switch (evento.codigo) {
    case EV_BOTON1_ABAJO:
    case EV_BOTON2_ABAJO:
        // With the capture held, the release comes here even when the mouse has left the widget;
        // otherwise the pressed flag could stay set.
        m_flags |= FLAG_PULSADO;
        if (m_sistema) m_sistema->SetCaptura(this);
        return true;
    case EV_BOTON1_ARRIBA:
    case EV_BOTON2_ARRIBA: {
        // Read before it is cleared, so a release without an earlier press clicks nothing. The
        // capture is given back before the element acts, so its handler starts with the mouse
        // free.
        const bool pulsado = (m_flags & FLAG_PULSADO) != 0;
        m_flags &= ~uint32_t(FLAG_PULSADO);
        if (m_sistema) m_sistema->ReleaseCaptura(this);
        // A click completes only when the release falls on the widget that took the press.
        if (pulsado && dentro && m_elemento)
            evento.codigo == EV_BOTON1_ARRIBA ? m_elemento->OnClick() : m_elemento->OnClickDerecho();
        return true;
    }
    case EV_BOTON1_DOBLE:
        // Without the flag a double press is swallowed; with it, it counts as one more click, at
        // once and without waiting for the release.
        if ((m_flags & FLAG_DOBLE_CLICK) && m_elemento) m_elemento->OnClick();
        return true;
    default:
        return true;
    }
}

// The widget's own content needs a visible layout and a part inside the surface. The children are
// drawn in either case, on the full surface and above that content.
void CVentanaTerminal::Draw(CSuperficieDibujo* superficie) {
    CSuperficieDibujo sub;
    if (superficie && IsTerminalVisible() && ClipSuperficie(sub, *superficie)) DrawContenido(sub);
    DrawHijos(superficie);
}

// Buttons.

int32_t CVentanaBoton::LoadBoton(CElementoTerminal* elemento, const CNodoEtiqueta* nodo, const CInfoBoton* set) {
    // The picture set and its library come before the base Load, which takes the button's default
    // size from the current picture.
    m_set = set;
    if (set) LoadLibreria(set->libreria.c_str());
    if (const CDescripcionInterfaz* l = elemento ? elemento->GetLayout() : nullptr; l && nodo) {
        if (const CNodoEtiqueta* letra = l->GetPosLetra(nodo->GetCadenaPtr("TLE", "")); letra && letra->GetNumItems() >= 2) {
            m_letra[0] = letra->GetItem(0)->ToInt();
            m_letra[1] = letra->GetItem(1)->ToInt();
        }
    }
    return CVentanaTerminal::Load(elemento, nodo);
}

const CImagen* CVentanaBoton::GetImagenActual() const {
    // A button without a set shows the picture of its option button. The comparison with this
    // keeps a button that is its own option from calling itself forever.
    if (!m_set && m_opcion && m_opcion != this) return m_opcion->GetImagenActual();
    if (!m_set || m_set->entradas.empty()) return nullptr;
    // The index is clamped, so a state kept from a longer set falls on the last entry: state 7
    // with 3 entries uses entry 2. A missing lit picture falls back to the first name.
    const auto& e = m_set->entradas[size_t(std::clamp<int32_t>(m_estadoImagen, 0, int32_t(m_set->entradas.size()) - 1))];
    // The third name is the lit picture.
    const CImagen* lit = m_bIluminado ? GetImagen(e[2].c_str()) : nullptr;
    return lit ? lit : GetImagen(e[0].c_str());
}

// The 32 pixels keep a button without a picture large enough to see and press.
int32_t CVentanaBoton::GetAnchoDefecto() const {
    const CImagen* i = GetImagenActual();
    return i ? int32_t(i->m_ancho) : 32;
}

int32_t CVentanaBoton::GetAltoDefecto() const {
    const CImagen* i = GetImagenActual();
    return i ? int32_t(i->m_alto) : 32;
}

bool CVentanaBoton::HitTestPixel(int32_t x, int32_t y) const {
    return CVentanaTerminal::HitTestPixel(x, y);
}

// An image state outside the set is ignored and the previous one stays; the other values are
// always taken.
void CVentanaBoton::SetEstado(const CEstadoItemInterfaz& e) {
    m_bIluminado = e.iluminado != 0;
    if (m_set && e.estadoImagen >= 0 && e.estadoImagen < int32_t(m_set->entradas.size())) m_estadoImagen = e.estadoImagen;
    m_numero = e.numero;
    m_bRojo = e.rojo != 0;
}

void CVentanaBoton::DrawContenido(CSuperficieDibujo& s) {
    if (const CImagen* i = GetImagenActual())
        DibujaImagen(s, 0, 0, i);
    else
        s.FillRect(CRectangulo{0, 0, m_rect.ancho, m_rect.alto}, ColorTerminal(kFondo), MODO_NORMAL);
    // Lit and unfolded share the bright frame and win over the plain one shown under the mouse.
    if (m_bIluminado || m_bDesplegado || (m_flags & FLAG_ENCIMA))
        s.DrawMarco(CRectangulo{0, 0, m_rect.ancho, m_rect.alto},
                    ColorTerminal(m_bIluminado || m_bDesplegado ? kIluminado : kMarco), MODO_NORMAL);
    // A negative number means none; zero is drawn.
    if (m_numero >= 0) {
        char t[16];
        std::snprintf(t, sizeof(t), "%d", m_numero);
        DrawNarrow(s, m_letra[0], m_letra[1], t, m_bRojo ? 0xFFFF2020 : kTexto);
    }
}

// Texts.

int32_t CVentanaStatic::Load(CElementoTerminal* elemento, const CNodoEtiqueta* nodo) {
    if (nodo) LoadLibreria(nodo->GetCadenaPtr("LIBRERIA", ""));
    return CVentanaTerminal::Load(elemento, nodo);
}

void CVentanaStatic::SetEstado(const CEstadoItemInterfaz& e) {
    // The text may fill its array with no terminator, so the scan also stops at the array's
    // length.
    size_t n = 0;
    while (n < size_t(CEstadoItemInterfaz::LARGO_TEXTO) && e.texto[n])
        ++n;
    m_texto.assign(e.texto, n);
}

void CVentanaStatic::DrawContenido(CSuperficieDibujo& s) {
    DrawNarrow(s, 2, 2, Estrecho(m_texto).c_str(), kTexto);
}

// Bars.

int32_t CVentanaBarra::Load(CElementoTerminal* elemento, const CNodoEtiqueta* nodo) {
    if (nodo) LoadLibreria(nodo->GetCadenaPtr("LIBRERIA", ""));
    return CVentanaTerminal::Load(elemento, nodo);
}

// DrawNivel works out its fill from this percentage, so the clamp keeps the fill inside the frame.
void CVentanaBarra::SetNivel(int32_t nivel) {
    m_nivel = std::clamp(nivel, 0, 100);
}

namespace {
// One pixel on each side is kept for the frame. A bar 52 high at level 50 fills (52 - 2) * 50 /
// 100 = 25 rows, from 26 to 50, growing upwards from the bottom. The colour changes just above 25
// and just above 60: level 60 is still medium.
void DrawNivel(CSuperficieDibujo& s, const CRectangulo& r, int32_t nivel, bool vertical) {
    s.FillRect(r, ColorTerminal(kVacia), MODO_NORMAL);
    const uint32_t color = nivel > 60 ? kVidaAlta : nivel > 25 ? kVidaMedia : kVidaBaja;
    if (vertical) {
        const int32_t h = (r.alto - 2) * nivel / 100;
        s.FillRect(CRectangulo{r.x + 1, r.y + r.alto - 1 - h, r.ancho - 2, h}, ColorTerminal(color), MODO_NORMAL);
    } else {
        const int32_t w = (r.ancho - 2) * nivel / 100;
        s.FillRect(CRectangulo{r.x + 1, r.y + 1, w, r.alto - 2}, ColorTerminal(color), MODO_NORMAL);
    }
    s.DrawMarco(r, ColorTerminal(kMarco), MODO_NORMAL);
}
} // namespace

void CVentanaBarra::DrawContenido(CSuperficieDibujo& s) {
    DrawNivel(s, CRectangulo{0, 0, m_rect.ancho, m_rect.alto}, m_nivel, m_rect.alto > m_rect.ancho);
}

// Returns the layers from bottom to top. Positions {1, 0, 2} with all gauges shown give gauges 1,
// 0, 2 and then the glass, which has index NUM_INDICADORES and is always full. When two shown
// gauges share a position, the lower index takes it and the other is left out. The glass also
// appears without being asked for when a gauge is marked as shown.
std::vector<CVentanaTriBarra::CTrazo> CVentanaTriBarra::GetTrazos(const int32_t niveles[3], const int32_t posiciones[3],
                                                                 const uint8_t mostrados[3], bool cristal,
                                                                 const bool hay[3]) {
    std::vector<CTrazo> trazos;
    const bool alguno = mostrados[0] || mostrados[1] || mostrados[2];
    if (alguno)
        for (int32_t pos = 0; pos < NUM_INDICADORES; ++pos)
            for (int32_t i = 0; i < NUM_INDICADORES; ++i)
                if (posiciones[i] == pos && hay[i] && mostrados[i]) {
                    trazos.push_back({i, std::clamp(niveles[i], 0, 100)});
                    break;
                }
    if (cristal || alguno) trazos.push_back({NUM_INDICADORES, 100});
    return trazos;
}

int32_t CVentanaTriBarra::Load(CElementoTerminal* elemento, const CNodoEtiqueta* nodo) {
    // Everything goes back to its starting value first, so a failed load does not leave pictures
    // from an earlier one.
    std::fill(std::begin(m_niveles), std::end(m_niveles), 100);
    std::fill(std::begin(m_posiciones), std::end(m_posiciones), 0);
    std::fill(std::begin(m_mostrados), std::end(m_mostrados), 0);
    m_bCristal = 0;
    m_chapa = m_cristal = nullptr;
    std::fill(std::begin(m_indicadores), std::end(m_indicadores), nullptr);
    m_offset[0] = m_offset[1] = 0;
    if (!nodo) return 1;
    if (const CNodoEtiqueta* o = nodo->GetHijo("OFFSET"); o && o->GetNumItems() >= 2) {
        // Farther than any screen is a broken layout; the gauges stay where a screen can show them.
        m_offset[0] = std::clamp(o->GetItem(0)->ToInt(), -MAX_MEDIDA, MAX_MEDIDA);
        m_offset[1] = std::clamp(o->GetItem(1)->ToInt(), -MAX_MEDIDA, MAX_MEDIDA);
    }
    LoadLibreria(nodo->GetCadenaPtr("LIBRERIA", ""));
    const char* claves[] = {"NOMBRECHAPA", "NOMBREBARRAOXIGENO", "NOMBREBARRAESFUERZO", "NOMBREBARRARESISTENCIA",
                            "CRISTAL"};
    // Runs parallel to claves; both lists must keep the same order.
    const CImagen** destinos[] = {&m_chapa, &m_indicadores[0], &m_indicadores[1], &m_indicadores[2], &m_cristal};
    for (size_t i = 0; i < std::size(claves); ++i) {
        // The glass goes by its own name unless the block names another.
        const char* nombre = nodo->GetCadenaPtr(claves[i], i == 4 ? "CRISTAL" : "");
        *destinos[i] = GetImagen(nombre);
        // All five pictures are required: one missing destroys the widget and fails the load.
        if (!*destinos[i]) {
            plat::Traza("Terminal: a la tribarra le falta la imagen %s (%s)", nombre, claves[i]);
            Destroy();
            return 1;
        }
    }
    return CVentanaTerminal::Load(elemento, nodo);
}

// The plate gives the default size, which is why the pictures are found before the base Load runs.
int32_t CVentanaTriBarra::GetAnchoDefecto() const {
    return m_chapa ? int32_t(m_chapa->m_ancho) : 0;
}

int32_t CVentanaTriBarra::GetAltoDefecto() const {
    return m_chapa ? int32_t(m_chapa->m_alto) : 0;
}

void CVentanaTriBarra::SetEstado(const CEstadoItemInterfaz& e) {
    // Positions are stored unchecked; one outside the range matches no layer in GetTrazos, so that
    // gauge is not drawn.
    for (int i = 0; i < NUM_INDICADORES; ++i) {
        m_niveles[i] = std::clamp(e.niveles[i], 0, 100);
        m_posiciones[i] = e.posiciones[i];
        m_mostrados[i] = e.mostrados[i];
    }
    m_bCristal = e.cristal;
}

void CVentanaTriBarra::DibujaIndicador(CSuperficieDibujo& s, const CImagen* imagen, int32_t nivel) {
    const int32_t alto = int32_t(imagen->m_alto);
    const int32_t filas = GetFilasNivel(nivel, alto);
    if (filas <= 0) return;
    // Only the picture's lower rows show: the gauge fills upwards.
    CSuperficieDibujo sub;
    // The sub-surface covers only the filled rows and the picture is shifted up inside it. For a
    // picture 40 high with 10 rows filled, it starts 30 rows down and the picture is drawn at -30,
    // so rows 30 to 39 show.
    if (sub.SetSubSuperficie(s, CRectangulo{m_offset[0], m_offset[1] + alto - filas, int32_t(imagen->m_ancho), filas}) != 0)
        return;
    DibujaImagen(sub, 0, filas - alto, imagen);
}

void CVentanaTriBarra::DrawContenido(CSuperficieDibujo& s) {
    const bool hay[NUM_INDICADORES] = {m_indicadores[0] != nullptr, m_indicadores[1] != nullptr,
                                       m_indicadores[2] != nullptr};
    const std::vector<CTrazo> trazos = GetTrazos(m_niveles, m_posiciones, m_mostrados, m_bCristal != 0, hay);
    if (trazos.empty()) return;
    // The device path draws a picture whole, its clear pixels too, and the gauges lie over one another:
    // they are put together in memory first, where the clear pixels let the lower ones through.
    const bool dispositivo = CSuperficieDibujo::IsAceleracion2D();
    CBufferMemoria16 memoria;
    CSuperficieDibujo compuesta;
    // A widget larger than a screen is not put together (its layout is broken).
    const bool cabe = m_rect.ancho > 0 && m_rect.alto > 0 && m_rect.ancho <= MAX_MEDIDA && m_rect.alto <= MAX_MEDIDA;
    // The steps run in order and stop at the first failure. On the device path a failure draws
    // nothing; on the software path no buffer is made and the gauges go straight to the surface.
    const bool junta = dispositivo && cabe && memoria.Create(m_rect.ancho, m_rect.alto) == 0 &&
                       compuesta.SetBuffer(&memoria) == 0;
    if (dispositivo && !junta) return;
    // This switch is shared by all surfaces. It sends DibujaImagen into the memory buffer, and it
    // must be turned on again before any return below, or later drawing would take the software
    // path.
    if (junta) CSuperficieDibujo::SetAceleracion2D(false);
    for (const CTrazo& t : trazos) {
        const CImagen* imagen = t.imagen < NUM_INDICADORES ? m_indicadores[t.imagen] : m_cristal;
        if (imagen) DibujaIndicador(junta ? compuesta : s, imagen, t.nivel);
    }
    if (!junta) return;
    CSuperficieDibujo::SetAceleracion2D(true);
    CDescriptorBuffer* d = nullptr;
    if (memoria.Lock(&d) != 0 || !d) return;
    std::vector<uint16_t> pixels(size_t(m_rect.ancho) * size_t(m_rect.alto));
    // Copied row by row because the buffer's pitch may exceed the width times 2 bytes, while the
    // device call gets tightly packed pixels.
    for (int32_t f = 0; f < m_rect.alto; ++f)
        std::memcpy(&pixels[size_t(f) * size_t(m_rect.ancho)], d->bits + size_t(f) * size_t(d->pitch), size_t(m_rect.ancho) * 2);
    memoria.Unlock(&d);
    DrawImagenHardware(s, pixels.data(), uint32_t(m_rect.ancho), uint32_t(m_rect.alto), 0, 0, 0xFFFFFFFFu);
}

// The counter.

void CVentanaContador::SetEstado(const CEstadoItemInterfaz& e) {
    m_ticks = e.ticks;
    m_bMinutos = e.minutos != 0;
}

std::u16string CVentanaContador::GetTexto() const {
    // 25 ticks a second; the counter never shows a negative time.
    const int32_t t = std::max(m_ticks, 0);
    // One tick is 0.4 tenths. For 1562 ticks that is 624 tenths, less 620 for the 62 whole
    // seconds, leaving 4. With minutes on the text is "01:02:4", without them "62:4".
    const int32_t decimas = int32_t(float(t) * 0.4f) - (t / 25) * 10;
    const int32_t minutos = m_bMinutos ? t / 1500 : 0;
    const int32_t segundos = t / 25 - minutos * 60;
    char texto[48];
    if (m_bMinutos)
        std::snprintf(texto, sizeof(texto), "%02d:%02d:%d", minutos, segundos, decimas);
    else
        std::snprintf(texto, sizeof(texto), "%02d:%d", segundos, decimas);
    return std::u16string(texto, texto + std::strlen(texto));
}

void CVentanaContador::DrawContenido(CSuperficieDibujo& s) {
    s.FillRect(CRectangulo{0, 0, m_rect.ancho, m_rect.alto}, ColorTerminal(kFondo), MODO_NORMAL);
    s.DrawMarco(CRectangulo{0, 0, m_rect.ancho, m_rect.alto}, ColorTerminal(kMarco), MODO_NORMAL);
    const std::string t = Estrecho(GetTexto());
    // Centred on system characters taken as 8 by 16 pixels: 7 characters need 56, so in a widget
    // 100 wide they start at x 22.
    DrawNarrow(s, (m_rect.ancho - int32_t(t.size()) * 8) / 2, (m_rect.alto - 16) / 2, t.c_str(), kTexto);
}

// Portraits.

// The portrait is the picture named after the face item among the terminal's pictures.
int32_t CVentanaCara::Load(CElementoTerminal* elemento, const CNodoEtiqueta* nodo) {
    m_imagen = elemento ? GetNombreItemInterfaz(elemento->GetItem()) : "";
    return CVentanaTerminal::Load(elemento, nodo);
}

void CVentanaCara::SetEstado(const CEstadoItemInterfaz& e) {
    m_vida = std::clamp(e.nivel, 0, 100);
    m_aspecto = std::clamp(e.aspecto, 0, 4);
    m_bSeleccionada = e.iluminado != 0;
    m_bCaida = e.caido != 0;
    m_bNormal = e.situacionNormal != 0;
    m_bMascara = e.mascara != 0;
    // The aspect is the unit's state and the saved game keeps it: it reaches the sequences with the state,
    // each tick, not only when a frame steps the portrait (a game nobody draws saves the same).
    if (auto* s = g_pMision ? dynamic_cast<CSecuencias3D*>(g_pMision->GetSecuencias()) : nullptr;
        s && s->IsCargado())
        PonAspecto(*s);
}

// The set depends on both the face and the expression, 1 in the normal situation and 10 otherwise.
// It is returned so that StepRetrato uses the very set whose aspect was just written.
int32_t CVentanaCara::PonAspecto(CSecuencias3D& secuencias) const {
    const int32_t set = TablaExpresiones::GetSetExpresion(GetIdCara(m_imagen.c_str()), m_bNormal ? 1 : 10);
    secuencias.SetAspecto(set, m_aspecto);
    return set;
}

// Moves the portrait on by one step per drawn frame, as DrawContenido calls it each time. Without
// loaded sequences the pose goes back to its default.
void CVentanaCara::StepRetrato(ISecuencias3D* secuencias) {
    auto* s = dynamic_cast<CSecuencias3D*>(secuencias);
    if (!s || !s->IsCargado()) {
        m_pose = CSecuencias3D::CPose{};
        return;
    }
    const int32_t cara = GetIdCara(m_imagen.c_str());
    const int32_t expresion = m_bNormal ? 1 : 10;
    const int32_t set = PonAspecto(*s);
    const int32_t indice = TablaExpresiones::GetSecuenciaExpresion(cara, expresion);
    // A change of expression, set or sequence starts a new animation; otherwise the current one
    // just runs on.
    if (expresion != m_expresion || set != m_animacion.cara || indice != m_animacion.indice) {
        if (m_expresion != 0)
            plat::Traza("Terminal: %s pone la cara %s del set %d", m_imagen.c_str(),
                        TablaExpresiones::GetNombreExpresion(expresion), int(set));
        // The outgoing state has to be saved before m_animacion is overwritten, since the blend
        // starts from it. An m_expresion of 0 means no animation has run yet, so the first one
        // starts without a blend; that is why it is updated last.
        m_previo = CSecuencias3D::CPrevio{m_animacion.cara, m_animacion.indice, m_animacion.contador};
        m_animacion = CSecuencias3D::CEstado{set, indice, m_expresion != 0 ? FRAMES_MEZCLA : 0, 0};
        m_expresion = expresion;
    }
    m_pose = s->Paso(m_animacion, m_previo);
}

namespace {

// A portrait's head goes through the device, inside the frame of its widget's rectangle `retrato`; the
// software path keeps the picture alone.
void DibujaCabeza(CSuperficieDibujo& s, const CRectangulo& retrato, const CSecuencias3D::CPose& pose, int32_t cara,
                  bool mascara) {
    auto* secuencias = g_pMision ? dynamic_cast<CSecuencias3D*>(g_pMision->GetSecuencias()) : nullptr;
    if (!secuencias || !CSuperficieDibujo::IsAceleracion2D()) return;
    // The device draws in screen coordinates, so the corner comes from the surface's clip. One
    // pixel is left free on each side for the frame: a 48 by 60 portrait gets a head area of 46 by
    // 58.
    const CRectangulo& clip = s.GetClip();
    const CRectD3D rect{clip.x + 1, clip.y + 1, std::min(retrato.ancho, clip.ancho) - 2,
                        std::min(retrato.alto, clip.alto) - 2};
    secuencias->Draw(pose, cara, mascara, rect);
}

} // namespace

// The bar shrinks from the top. With a height of 50 and life 40 it has 20 rows starting at y 39;
// its lower end stays at 59 for any life.
CRectangulo CVentanaCara::GetRectVida(int32_t vida, int32_t ancho, int32_t alto) {
    const int32_t a = std::clamp(vida, 0, 100) * alto / 100;
    return CRectangulo{70, 9 + alto - a, ancho, a};
}

void CVentanaCara::DrawContenido(CSuperficieDibujo& s) {
    StepRetrato(g_pMision ? g_pMision->GetSecuencias() : nullptr);
    // The life bar's pictures put it upright beside the face; without them it lies under the face.
    const CImagen* fondo = GetImagen("MINIFONDOBARRAVIDA");
    // The upright bar needs both pictures; if either is missing the flat bar is used.
    const CImagen* barraVida = fondo ? GetImagen("MINIBARRAVIDA") : nullptr;
    if (barraVida) {
        DibujaImagen(s, 0, 0, fondo);
        const CRectangulo r = GetRectVida(m_vida, int32_t(barraVida->m_ancho), int32_t(barraVida->m_alto));
        CSuperficieDibujo sub;
        // With no life left there are no rows to show. Otherwise the picture is shifted up so its
        // lower rows fill the area: 20 rows of 50 put it at -30.
        if (r.alto > 0 && sub.SetSubSuperficie(s, r) == 0)
            DibujaImagen(sub, 0, r.alto - int32_t(barraVida->m_alto), barraVida);
    }
    // Rows kept under the face for the flat bar. With the upright one there are none, and the
    // portrait is at most 48 wide to leave room beside it.
    const int32_t barra = barraVida ? 0 : 6;
    const CRectangulo retrato{0, 0, barraVida ? std::min<int32_t>(m_rect.ancho, 48) : m_rect.ancho,
                              m_rect.alto - barra - 1};
    if (const CImagen* i = GetImagen(m_imagen.c_str()))
        DibujaImagen(s, 0, 0, i);
    else
        s.FillRect(retrato, ColorTerminal(kFondo), MODO_NORMAL);
    // Drawn after the flat picture, so the head covers it, and before the cross and the frame,
    // which must stay on top.
    DibujaCabeza(s, retrato, m_pose, m_animacion.cara, m_bMascara);
    // A fallen unit's face is crossed out, so the player sees at a glance whom he has lost.
    if (m_bCaida && retrato.alto > 0)
        for (int32_t y = 0; y < retrato.alto; ++y) {
            // Follows the diagonal: in a 48 by 60 portrait, row 30 gives x 24, and the mirrored
            // stroke starts at 22.
            const int32_t x = y * retrato.ancho / retrato.alto;
            s.FillRect(CRectangulo{x, y, 2, 1}, ColorTerminal(kVidaBaja), MODO_NORMAL);
            s.FillRect(CRectangulo{retrato.ancho - 2 - x, y, 2, 1}, ColorTerminal(kVidaBaja), MODO_NORMAL);
        }
    s.DrawMarco(retrato, ColorTerminal(m_bSeleccionada ? kIluminado : kMarco), MODO_NORMAL);
    if (!barraVida) DrawNivel(s, CRectangulo{0, m_rect.alto - barra, m_rect.ancho, barra}, m_vida, false);
}

void CVentanaCaraSeleccionada::StepRetrato(ISecuencias3D* secuencias) {
    auto* s = dynamic_cast<CSecuencias3D*>(secuencias);
    // m_cara chooses and advances its own animation here; the small portrait's expression logic is
    // not used.
    m_pose = s && s->IsCargado() ? m_cara.Paso(*s) : CSecuencias3D::CPose{};
}

void CVentanaCaraSeleccionada::DrawContenido(CSuperficieDibujo& s) {
    StepRetrato(g_pMision ? g_pMision->GetSecuencias() : nullptr);
    const CRectangulo marco{0, 0, m_rect.ancho, m_rect.alto};
    // The background fills the whole widget first, because the software path draws no head and
    // would leave only the frame.
    s.FillRect(marco, ColorTerminal(kFondo), MODO_NORMAL);
    DibujaCabeza(s, marco, m_pose, m_cara.GetSet(), m_bMascara);
    s.DrawMarco(marco, ColorTerminal(kIluminado), MODO_NORMAL);
}

// The minimap.

bool CVentanaMinimapa::ProyectaPunto(const CLimites& l, int32_t ancho, int32_t alto, float x, float y, int32_t* px,
                                     int32_t* py) {
    // Scales linearly and does not clamp, so a point outside the limits lands outside the map.
    // With limits 0 to 1000 and a width of 200, x 250 gives 50. The negated comparisons also
    // refuse limits that are not numbers.
    const float dx = l.maxX - l.minX, dy = l.maxY - l.minY;
    if (!(dx > 0.0f) || !(dy > 0.0f) || ancho <= 0 || alto <= 0) return false;
    *px = int32_t((x - l.minX) * float(ancho) / dx);
    *py = int32_t((y - l.minY) * float(alto) / dy);
    return true;
}

// Inverse of ProyectaPunto apart from rounding: pixel 50 of 200 over 0 to 1000 gives 250. It does
// not check the limits, so callers first get them from GetLimites.
bool CVentanaMinimapa::PuntoMundo(const CLimites& l, int32_t ancho, int32_t alto, int32_t px, int32_t py, float* x,
                                  float* y) {
    if (ancho <= 0 || alto <= 0) return false;
    *x = l.minX + (l.maxX - l.minX) / float(ancho) * float(px);
    *y = l.minY + (l.maxY - l.minY) / float(alto) * float(py);
    return true;
}

// Finds the map picture for the scenario in the active view. False means there is no usable page,
// and the callers then treat the whole widget as the map.
bool CVentanaMinimapa::GetPagina(CPagina* pagina) {
    CMundo* mundo = GetMundo();
    CVisorMundo* visor = Mision() ? dynamic_cast<CVisorMundo*>(Mision()->GetVisor()) : nullptr;
    CVentanaMundo* vista = visor ? visor->GetVistaActiva() : nullptr;
    CGestorDescEscenarios* descs = mundo ? mundo->GetDescEscenarios() : nullptr;
    // The view's scenario is checked against the number of descriptions before it is used as an
    // index.
    const CDescripcionEscenario* desc =
        descs && vista && vista->GetEscenario() >= 0 && vista->GetEscenario() < descs->GetNumDescripciones()
            ? descs->GetDescripcion(vista->GetEscenario())
            : nullptr;
    if (!desc || desc->GetInfoMiniMapa().grl.empty()) return false;
    CCacheGraficos* cache = Mision() ? Mision()->GetCacheTerminal() : nullptr;
    if (!m_bCargado && cache && mundo->GetGrlMiniMapa()[0]) {
        const CMisionCatalogo* m =
            g_pCatalogoMisiones ? g_pCatalogoMisiones->FindMision(Mision()->GetId()) : nullptr;
        if (m) {
            // Set before the library is read, so a failed read is not repeated on each frame. A
            // mission not found in the catalogue leaves it unset and the search is made again.
            m_bCargado = true;
            const std::string ruta = "DATA\\MISIONES\\" + m->dir + "\\" + mundo->GetGrlMiniMapa();
            if (!cache->GetLibreria(ruta.c_str(), 1))
                plat::Traza("Terminal: no se lee el minimapa %s", ruta.c_str());
        }
    }
    const CDescripcionEscenario::CInfoMiniMapa& info = desc->GetInfoMiniMapa();
    const CImagen* imagen = cache ? cache->GetImagen(info.grl.c_str()) : nullptr;
    if (!imagen || imagen->m_ancho == 0 || imagen->m_alto == 0) return false;
    pagina->imagen = imagen;
    pagina->rect = CRectangulo{info.x, info.y, int32_t(imagen->m_ancho), int32_t(imagen->m_alto)};
    // Scenarios other than 0 have their page's y axis pointing up; Proyecta and Centra both depend
    // on this.
    pagina->yArriba = vista->GetEscenario() != 0;
    return true;
}

bool CVentanaMinimapa::Proyecta(const CLimites& l, const CPagina* pagina, float x, float y, int32_t* px,
                                int32_t* py) const {
    if (!pagina) return ProyectaPunto(l, m_rect.ancho, m_rect.alto, x, y, px, py);
    const CRectangulo& r = pagina->rect;
    if (!ProyectaPunto(l, r.ancho, r.alto, x, y, px, py)) return false;
    // The flip is made inside the page and so must precede adding its origin: on a page 100 high,
    // 30 becomes 70.
    if (pagina->yArriba) *py = r.alto - *py;
    *px += r.x;
    *py += r.y;
    return true;
}

bool CVentanaMinimapa::GetLimites(CLimites* l) const {
    CMundo* mundo = GetMundo();
    CVisorMundo* visor = Mision() ? dynamic_cast<CVisorMundo*>(Mision()->GetVisor()) : nullptr;
    CVentanaMundo* vista = visor ? visor->GetVistaActiva() : nullptr;
    const CEscenario* e = mundo && vista ? mundo->GetEscenario(vista->GetEscenario()) : nullptr;
    if (!e) return false;
    *l = CLimites{e->minX, e->minY, e->maxX, e->maxY};
    // Empty or inverted limits count as none, which spares the conversions a division by zero.
    return l->maxX > l->minX && l->maxY > l->minY;
}

void CVentanaMinimapa::DrawContenido(CSuperficieDibujo& s) {
    const CRectangulo r{0, 0, m_rect.ancho, m_rect.alto};
    s.FillRect(r, ColorTerminal(kFondo), MODO_NORMAL);
    s.DrawMarco(r, ColorTerminal(kMarco), MODO_NORMAL);
    CLimites l;
    CMundo* mundo = GetMundo();
    CVisorMundo* visor = Mision() ? dynamic_cast<CVisorMundo*>(Mision()->GetVisor()) : nullptr;
    CVentanaMundo* vista = visor ? visor->GetVistaActiva() : nullptr;
    // The background and frame above are drawn even when the map is off or has no view to follow.
    if (!m_bActivo || !mundo || !vista || !GetLimites(&l)) return;
    CPagina pagina;
    const bool hayPagina = GetPagina(&pagina);
    if (hayPagina) DibujaImagen(s, pagina.rect.x, pagina.rect.y, pagina.imagen);
    const CPagina* pag = hayPagina ? &pagina : nullptr;
    IReceptorTerminal* interfaz = m_elemento && m_elemento->GetLayout() ? m_elemento->GetLayout()->GetReceptor() : nullptr;
    const std::vector<CBicho*> seleccion = interfaz ? interfaz->GetSeleccionTerminal() : std::vector<CBicho*>{};
    const CLista<CBicho*>& bichos = mundo->GetBichos().GetElementos();
    // The list is circular and its head carries no unit, so the walk ends on reaching the head
    // again.
    for (const CNodoListaBase* n = bichos.GetCabeza()->m_sig; n != bichos.GetCabeza(); n = n->m_sig) {
        CBicho* b = static_cast<const CNodoLista<CBicho*>*>(n)->m_item;
        if (!b || !b->EstaVivo() || b->GetEscenario() != vista->GetEscenario()) continue;
        const float* p = b->GetPosicion();
        const bool propio = interfaz && interfaz->IsBichoDelJugador(b);
        const bool elegido = std::find(seleccion.begin(), seleccion.end(), b) != seleccion.end();
        // Selection wins over ownership: white for selected, blue for the player's own, red for
        // the rest. Without a receiver all are red.
        const uint32_t color = elegido ? 0xFFFFFFFF : propio ? 0xFF0000FF : 0xFFFF2020;
        // A triangle pointing where the unit faces.
        const double a = double(int32_t(b->GetAngulo())) * 3.14159265358979 / 2147483648.0;
        // The sizes are in world units: the base reaches 15 to each side of the unit and the tip
        // 45 ahead. At angle 0 the offsets are (0, 15), (0, -15) and (45, 0).
        const float puntos[3][2] = {
            {p[0] + 15.0f * float(std::cos(a + 1.5707963)), p[1] + 15.0f * float(std::sin(a + 1.5707963))},
            {p[0] - 15.0f * float(std::cos(a + 1.5707963)), p[1] - 15.0f * float(std::sin(a + 1.5707963))},
            {p[0] + 45.0f * float(std::cos(a)), p[1] + 45.0f * float(std::sin(a))}};
        int32_t q[3][2];
        bool ok = true;
        for (int i = 0; i < 3; ++i)
            ok = ok && Proyecta(l, pag, puntos[i][0], puntos[i][1], &q[i][0], &q[i][1]);
        if (!ok) continue;
        const uint32_t c = ColorTerminal(color);
        s.DrawLinea(q[0][0], q[0][1], q[1][0], q[1][1], c, MODO_NORMAL);
        s.DrawLinea(q[0][0], q[0][1], q[2][0], q[2][1], c, MODO_NORMAL);
        s.DrawLinea(q[1][0], q[1][1], q[2][0], q[2][1], c, MODO_NORMAL);
    }
    // The view's frame: the floor points under the view's corners.
    const CRectangulo& v = vista->GetRect();
    CSeleccionMundo a, b;
    // Uses the top-left and bottom-right pixels; the - 1 stays on the last pixel inside the view.
    // If either meets nothing, no frame is drawn.
    if (vista->PickPantalla(&a, v.x, v.y) && a.IsAlgo() &&
        vista->PickPantalla(&b, v.x + v.ancho - 1, v.y + v.alto - 1) && b.IsAlgo()) {
        // The projected corners may come out in either order, for instance on a page with y
        // upwards, so the frame is built from their minimum and their distance.
        int32_t p0[2], p1[2];
        if (Proyecta(l, pag, a.mundo[0], a.mundo[1], &p0[0], &p0[1]) &&
            Proyecta(l, pag, b.mundo[0], b.mundo[1], &p1[0], &p1[1]))
            s.DrawMarco(CRectangulo{std::min(p0[0], p1[0]), std::min(p0[1], p1[1]), std::abs(p1[0] - p0[0]),
                                    std::abs(p1[1] - p0[1])},
                        ColorTerminal(0xFFFFFFFF), MODO_NORMAL);
    }
}

// Takes a screen point, moves it into the map by subtracting the widget's corner and, with a page,
// the page's too, then converts it to world coordinates. Height stays 0.
void CVentanaMinimapa::Centra(int32_t sx, int32_t sy) {
    CLimites l;
    CVisorMundo* visor = Mision() ? dynamic_cast<CVisorMundo*>(Mision()->GetVisor()) : nullptr;
    CVentanaMundo* vista = visor ? visor->GetVistaActiva() : nullptr;
    float p[3] = {0, 0, 0};
    CPagina pagina;
    if (!vista || !GetLimites(&l)) return;
    if (!GetPagina(&pagina)) {
        if (PuntoMundo(l, m_rect.ancho, m_rect.alto, sx - m_rect.x, sy - m_rect.y, &p[0], &p[1]))
            vista->CentraEnPunto(p);
        return;
    }
    // Only the outdoor scenario's page takes the view where it is pressed.
    const CRectangulo& r = pagina.rect;
    if (!pagina.yArriba &&
        PuntoMundo(l, r.ancho, r.alto, sx - m_rect.x - r.x, sy - m_rect.y - r.y, &p[0], &p[1]))
        vista->CentraEnPunto(p);
}

// A press centres the view at once and starts a drag, and moves go on centring it until the
// release. The base handler runs afterwards in all cases, since it takes and frees the capture
// that keeps a drag's events coming here.
bool CVentanaMinimapa::OnMouse(int32_t contexto, const CEventoEntrada& evento) {
    if (evento.codigo == EV_BOTON1_ABAJO) {
        Centra(evento.teclaX, evento.repeticionY);
        m_bArrastre = true;
    } else if (evento.codigo == EV_RATON_MOVER && m_bArrastre) {
        Centra(evento.teclaX, evento.repeticionY);
    } else if (evento.codigo == EV_BOTON1_ARRIBA) {
        m_bArrastre = false;
    }
    return CVentanaTerminal::OnMouse(contexto, evento);
}

// Ends the drag, so moves after the mouse comes back do not shift the view until a new press.
void CVentanaMinimapa::OnMouseLeave() {
    m_bArrastre = false;
    CVentanaTerminal::OnMouseLeave();
}
