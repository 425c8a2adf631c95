// The inventory grid window's pictures, drawing order and mouse routing.
#include "Interfaz/ControlTerminal/CVentanaRejillaInventario.h"

#include "EngineGrafico/Fuentes/CFuente.h"
#include "EngineGrafico/Libreria/CImagen.h"
#include "Interfaz/ControlTerminal/CVentanaTerminal.h"
#include "Interfaz/Mando/CVentanaInventario.h"
#include "Interfaz/Ventanas/CPintorImagen.h"
#include "Interfaz/Ventanas/CSistemaVentanas.h"
#include "utils/Textos/CTablaTextos.h"
#include "Juego/Comportamientos/CComportamiento.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/GraficosItem.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/UtilesCompor/Inventario/Apilamiento.h"
#include "utils/Entrada/CEventoEntrada.h"

#include <algorithm>
#include <vector>

namespace {

// Draws one inventory grid and turns mouse events into calls on its owner window, which decides
// what may be picked up, joined or dropped. Create must come first: it stores the grid and the
// owner and sizes the window from its pictures. OnMouse takes a screen point to window
// coordinates, then to a cell, and passes the result on. SetDrag and SetSeleccion leave the state
// of a carry here, and Draw combines it with the owner's TestSoltar to shade the cells under the
// carried object.
constexpr int32_t C = CVentanaInventario::CELDA, MX = CVentanaInventario::MARGEN_X,
                  MY = CVentanaInventario::MARGEN_Y;
// The cell shades go through ColorTerminal in DrawCeldas before filling, while kNombre and kBlanco
// are handed to DrawTexto as they are.
constexpr uint32_t kNombre = 0xffe7e7ce, kInutil = 0xff445f50, kUnir = 0xff2a3a8f, kColocar = 0xff3a5852,
                   kImposible = 0xffff0000, kNinguno = 0xff000000, kBlanco = 0xffffffff;

// Widens byte by byte, one UTF-16 unit each. The cast through uint8_t stops sign extension: byte
// 0xF1 becomes 0x00F1, not 0xFFF1. A null pointer gives an empty string.
std::u16string Ancho(const char* s) {
    std::u16string r;
    for (; s && *s; ++s)
        r.push_back(char16_t(uint8_t(*s)));
    return r;
}

// A text of the game's text table by its key; the key itself where the table has none.
std::u16string TextoGlobal(const char* clave) {
    int error = 0;
    const char16_t* t = g_pTablaTextos ? g_pTablaTextos->GetTextoPorClave(clave, &error) : nullptr;
    return t && !error ? std::u16string(t) : Ancho(clave);
}

// A size of zero or less counts as one cell, so each object still covers the cell it sits in and
// can be found there. The object must not be null.
void Tamano(const CBicho* o, int32_t* w, int32_t* h) {
    *w = std::max<int32_t>(1, o->m_tamanoCuadricula[0]);
    *h = std::max<int32_t>(1, o->m_tamanoCuadricula[1]);
}

// One painter serves all the grid windows; it is built on first use.
CPintorImagen& Pintor() {
    static CPintorImagen pintor;
    return pintor;
}

// The uniform's rotate spot, in pixels from its picture's top-left corner.
bool EnGiroUniforme(const CBicho* o, int32_t dx, int32_t dy) {
    // The bounds are strict, so the spot covers offsets 61 to 89 on both axes. Draw puts the icon
    // at offset 60, 60 from the same corner; moving one means moving the other.
    return o && o->GetTipoObjeto() == TPB_TRAJEGENERICO && GetDatoTipo(o, 0) == 3 && dx > 60 && dx < 90 &&
           dy > 60 && dy < 90;
}

} // namespace

// Six rows select the first pair; any other height gets the second. Part 0 is the upper picture,
// any other part the lower.
const char* CVentanaRejillaInventario::GetNombreFondo(int32_t filas, int32_t parte) {
    if (filas == 6) return parte == 0 ? "FondoInventario1" : "FondoInventario2";
    return parte == 0 ? "FondoInventario43_1" : "FondoInventario43_2";
}

int32_t CVentanaRejillaInventario::Create(int32_t id, CCuadriculaInventario* cuadricula, CVentanaInventario* duenno,
                                          int32_t x, int32_t y) {
    // The window starts with no size, because its extent depends on pictures that are fetched
    // through the owner further down.
    const CRectangulo r{x, y, 0, 0};
    V_Ventana::Create(id, nullptr, &r);
    m_cuadricula = cuadricula;
    m_duenno = duenno;
    m_entradaArrastrada = nullptr;
    m_seleccion = CSeleccion{};
    m_objetoPendiente = nullptr;
    // The base window already exists at this point, so a failure has to destroy it before
    // returning.
    if (!cuadricula || !duenno) {
        Destroy();
        return 1;
    }
    const int32_t filas = cuadricula->GetFilas();
    m_fondoArriba = duenno->GetImagen(GetNombreFondo(filas, 0));
    m_fondoAbajo = duenno->GetImagen(GetNombreFondo(filas, 1));
    m_icoTraje = duenno->GetImagen("IcoTraje");
    m_icoTrajeI = duenno->GetImagen("IcoTrajeI");
    // The two backgrounds are stacked, so the height is their sum and the width is the upper
    // one's. One missing picture is enough to fall back to the cell measures.
    if (m_fondoArriba && m_fondoAbajo)
        m_rect = CRectangulo{x, y, int32_t(m_fondoArriba->m_ancho),
                             int32_t(m_fondoArriba->m_alto + m_fondoAbajo->m_alto)};
    else
        // Without its pictures the grid still takes the mouse over its cells.
        m_rect = CRectangulo{x, y, MX + cuadricula->GetColumnas() * C + MX, MY + filas * C + MX};
    return 0;
}

void CVentanaRejillaInventario::Destroy() {
    m_seleccion = CSeleccion{};
    m_entradaArrastrada = nullptr;
    V_Ventana::Destroy();
}

CBicho* CVentanaRejillaInventario::GetBicho() const {
    return m_cuadricula ? m_cuadricula->GetDuenio() : nullptr;
}

void CVentanaRejillaInventario::CeldaAPunto(int32_t columna, int32_t fila, int32_t* x, int32_t* y) {
    *x = columna * C + MX;
    *y = fila * C + MY;
}

// The result is not limited to the grid; a cell outside simply matches no entry in
// GetEntradaEnCelda.
void CVentanaRejillaInventario::PuntoACelda(int32_t x, int32_t y, int32_t* columna, int32_t* fila) {
    *columna = (x - MX) / C;
    *fila = (y - MY) / C;
}

// In screen coordinates. Without a grid the area is empty, so no point can lie in it.
CRectangulo CVentanaRejillaInventario::GetAreaCeldas() const {
    return CRectangulo{m_rect.x + MX, m_rect.y + MY, m_cuadricula ? m_cuadricula->GetColumnas() * C : 0,
                       m_cuadricula ? m_cuadricula->GetFilas() * C : 0};
}

CCeldaItem* CVentanaRejillaInventario::GetEntradaEnCelda(int32_t columna, int32_t fila) const {
    if (!m_cuadricula) return nullptr;
    for (CCeldaItem* e : m_cuadricula->GetLista()) {
        int32_t w, h;
        Tamano(e->objeto, &w, &h);
        // The ranges are half open: an entry at column 2 that is 2 wide covers columns 2 and 3,
        // not 4.
        if (columna >= e->columna && columna < e->columna + w && fila >= e->fila && fila < e->fila + h) return e;
    }
    return nullptr;
}

// dx and dy are the distance from the object's corner to the mouse. OnMouse subtracts them on each
// move, so the object keeps its place under the pointer: with dx 10 and the mouse at 200, the
// corner is at 190.
void CVentanaRejillaInventario::SetDrag(CCeldaItem* entrada, int32_t x, int32_t y, int32_t dx, int32_t dy) {
    m_entradaArrastrada = entrada;
    m_posArrastre[0] = x, m_posArrastre[1] = y;
    m_desplazamiento[0] = dx, m_desplazamiento[1] = dy;
}

void CVentanaRejillaInventario::ClearDrag() {
    m_entradaArrastrada = nullptr;
}

// The entry is copied, so the selection does not depend on the original staying alive. A null
// object in the copy means nothing is carried over from the other grid; a null point keeps the
// last one.
void CVentanaRejillaInventario::SetSeleccion(const CCeldaItem* entrada, const int32_t punto[2]) {
    if (entrada)
        m_seleccion.entrada = *entrada;
    else
        m_seleccion.entrada.objeto = nullptr;
    if (punto) m_seleccion.punto[0] = punto[0], m_seleccion.punto[1] = punto[1];
}

bool CVentanaRejillaInventario::OnMouse(int32_t, const CEventoEntrada& evento) {
    if (!m_duenno) return false;
    // For mouse events these two fields carry the screen x and y.
    const int32_t p[2] = {evento.teclaX, evento.repeticionY};
    int32_t local[2];
    ScreenToClient(p, local);
    int32_t columna, fila;
    PuntoACelda(local[0], local[1], &columna, &fila);
    switch (evento.codigo) {
    case EV_RATON_MOVER:
        m_posRaton[0] = p[0], m_posRaton[1] = p[1];
        // The owner's OnMoverRaton gets screen pixels during a drag that began in this grid, but a
        // column and a row otherwise.
        if (m_entradaArrastrada) {
            m_posArrastre[0] = p[0] - m_desplazamiento[0];
            m_posArrastre[1] = p[1] - m_desplazamiento[1];
            m_duenno->OnMoverRaton(this, p[0], p[1]);
        } else {
            m_duenno->OnMoverRaton(this, columna, fila);
        }
        return true;
    case EV_BOTON1_ABAJO:
        // The comparison is exact: a modifier value that holds 1 together with something else
        // counts as false.
        m_duenno->OnCelda(this, p[0], p[1], evento.modificadores == 1, columna, fila);
        return true;
    // A double press of button 2 is handled like a single one, so quick repeated presses all reach
    // the owner.
    case EV_BOTON2_ABAJO:
    case EV_BOTON2_DOBLE:
        m_duenno->OnCeldaBoton2(this, evento, columna, fila);
        return true;
    default:
        return false;
    }
}

void CVentanaRejillaInventario::OnMouseEnter() {
    if (CSistemaVentanas* s = GetSistema()) {
        // This call brings no position, so the point stored by the last move is used.
        const std::u16string t = GetTooltip(m_posRaton[0], m_posRaton[1]);
        s->SetTextoAyuda(t.c_str(), this);
    }
}

std::u16string CVentanaRejillaInventario::GetTooltip(int32_t x, int32_t y) const {
    int32_t columna, fila;
    PuntoACelda(x - m_rect.x, y - m_rect.y, &columna, &fila);
    if (const CCeldaItem* e = GetEntradaEnCelda(columna, fila); e && e->objeto) return Ancho(e->objeto->GetNombre());
    return TextoGlobal("VINV");
}

// Column and row are given apart from the entry, so the same entry can be shaded where it lies or
// where it would drop.
void CVentanaRejillaInventario::DrawCeldas(CSuperficieDibujo& s, const CCeldaItem& e, int32_t columna, int32_t fila,
                                           uint32_t color) {
    int32_t w, h;
    Tamano(e.objeto, &w, &h);
    for (int32_t r = 0; r < h; ++r)
        for (int32_t c = 0; c < w; ++c) {
            int32_t x, y;
            CeldaAPunto(columna + c, fila + r, &x, &y);
            s.FillRect(CRectangulo{m_rect.x + x, m_rect.y + y, C, C}, ColorTerminal(color), MODO_MEDIO);
        }
}

void CVentanaRejillaInventario::Draw(CSuperficieDibujo* superficie) {
    if (!superficie || !m_cuadricula || !m_duenno || !m_fondoArriba || !m_fondoAbajo) return;
    CSuperficieDibujo& s = *superficie;
    CPintorImagen& pintor = Pintor();
    pintor.Draw(s, m_rect.x, m_rect.y, m_fondoArriba);
    pintor.Draw(s, m_rect.x, m_rect.y + int32_t(m_fondoArriba->m_alto), m_fondoAbajo);
    if (const CBicho* b = GetBicho())
        s.DrawTexto(g_pFuentes[FUENTE_MENU], m_rect.x + 115, m_rect.y + 11, kNombre, Ancho(b->GetNombre()).c_str(),
                    MODO_NORMAL);
    // The picture works only as a switch here: without it unusable objects are not shaded. The
    // carried entry is left out because it is no longer shown in its cells.
    if (m_duenno->GetImagen("CellCuadGrid"))
        for (const CCeldaItem* e : m_cuadricula->GetLista())
            if (e != m_entradaArrastrada && !m_duenno->PuedeManejar(e->objeto))
                DrawCeldas(s, *e, e->columna, e->fila, kInutil);
    // The drop target of a carried object over this grid.
    const bool propio = m_entradaArrastrada != nullptr, ajeno = m_seleccion.entrada.objeto != nullptr;
    if (propio || ajeno) {
        const CResultadoSoltar r = m_duenno->TestSoltar();
        // The first verdict that holds wins: joining, then placing, then impossible; black when
        // none does.
        const uint32_t color = r.unir ? kUnir : r.colocar ? kColocar : r.imposible ? kImposible : kNinguno;
        const CCeldaItem& e = propio ? *m_entradaArrastrada : m_seleccion.entrada;
        // A carry from this grid takes its corner from the owner, one from the other grid the
        // copied point.
        const int32_t* esquina = propio ? m_duenno->GetPosArrastre() : m_seleccion.punto;
        int32_t columna, fila;
        if (m_duenno->GetCeldaEsquina(this, esquina[0], esquina[1], &columna, &fila)) {
            int32_t w, h;
            Tamano(e.objeto, &w, &h);
            const CRectangulo area = GetAreaCeldas();
            auto dentro = [&area](int32_t x, int32_t y) {
                return x >= area.x && y >= area.y && x < area.x + area.ancho && y < area.y + area.alto;
            };
            // Tests the centres of the first and last cells. An object 3 cells wide has its last
            // centre at x0 + 2 * C; if either centre falls outside the area, nothing is shaded.
            const int32_t x0 = m_rect.x + columna * C + MX + C / 2, y0 = m_rect.y + fila * C + MY + C / 2;
            if (dentro(x0, y0) && dentro(x0 + (w - 1) * C, y0 + (h - 1) * C)) DrawCeldas(s, e, columna, fila, color);
        }
    }
    // The objects; the carried one follows the mouse, drawn by the exchange window.
    struct CTexto {
        int32_t x, y;
        std::u16string texto;
    };
    // Quantities wait until all pictures are drawn, so a neighbour's picture cannot cover them.
    std::vector<CTexto> textos;
    for (const CCeldaItem* e : m_cuadricula->GetLista()) {
        const CBicho* o = e->objeto;
        if (!o || o == m_objetoPendiente || e->levantado || e == m_entradaArrastrada) continue;
        const CImagen* i = m_duenno->GetImagen(GetNombreGraficoItem(o->m_tamanoCuadricula[2]));
        int32_t x, y;
        CeldaAPunto(e->columna, e->fila, &x, &y);
        x += m_rect.x, y += m_rect.y;
        // The picture's hot point, not its top-left pixel, lands on the cell corner.
        if (i) pintor.Draw(s, x - i->m_hotX, y - i->m_hotY, i);
        int32_t w, h;
        Tamano(o, &w, &h);
        char cantidad[32] = {};
        if (CComportamiento* c = o->GetComportamiento(); c && c->GetTextoContador(cantidad, int32_t(sizeof(cantidad)))) {
            const std::u16string t = Ancho(cantidad);
            const CFuente* f = g_pFuentes[FUENTE_CHICA];
            const int32_t ancho = f ? f->GetAnchoTexto(t.c_str()) : 0;
            // Right-aligned: the text ends 4 pixels before the object's right edge and starts 7
            // above its lower edge.
            textos.push_back({m_rect.x + (e->columna + w) * C + MX - ancho - 4, m_rect.y + (e->fila + h) * C + MY - 7, t});
        }
        if (o->GetTipoObjeto() == TPB_TRAJEGENERICO && GetDatoTipo(o, 0) == 3) {
            const bool giro = EnGiroUniforme(o, m_posRaton[0] - x, m_posRaton[1] - y);
            if (const CImagen* ico = giro ? m_icoTrajeI : m_icoTraje) pintor.Draw(s, x + 60, y + 60, ico);
        }
    }
    for (const CTexto& t : textos)
        s.DrawTexto(g_pFuentes[FUENTE_CHICA], t.x, t.y, kBlanco, t.texto.c_str(), MODO_NORMAL);
    DrawHijos(superficie);
}
