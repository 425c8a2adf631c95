// The debug dialog's controls.
#include "Depuracion/Dialogos/CControlDialogo.h"

#include "Sonido/CLienzoDebug.h"

#include <algorithm>

namespace {

constexpr uint32_t kFondoControl = 0xFFFFFFFFu, kTinta = 0xFF000000u, kBorde = 0xFF404040u,
                   kBoton = 0xFFC0C0C0u, kSeleccion = 0xFF000080u, kGris = 0xFF808080u;

// The far edges sit on the last pixel inside the rectangle, hence the -1: x 10 and width 5 put the
// right edge at 14.
void Marco(CLienzoDebug& l, const CRectangulo& r, uint32_t color) {
    l.Linea(r.x, r.y, r.x + r.ancho - 1, r.y, color);
    l.Linea(r.x, r.y + r.alto - 1, r.x + r.ancho - 1, r.y + r.alto - 1, color);
    l.Linea(r.x, r.y, r.x, r.y + r.alto - 1, color);
    l.Linea(r.x + r.ancho - 1, r.y, r.x + r.ancho - 1, r.y + r.alto - 1, color);
}

// At most what fits in `ancho` pixels; the end of the text when `final` (an edit box scrolls to it).
std::string Cabe(const std::string& s, int32_t ancho, bool final) {
    // A width of 50 holds 6 letters of 8 pixels. A negative width, from a control narrower than
    // its margins, counts as 0 and gives an empty text.
    const size_t n = size_t(std::max(0, ancho / ANCHO_LETRA_DIALOGO));
    if (s.size() <= n) return s;
    return final ? s.substr(s.size() - n) : s.substr(0, n);
}

} // namespace

CControlDialogo::CControlDialogo(Tipo tipo, int32_t id, const char* texto, const CRectangulo& rect)
    : m_tipo(tipo) {
    Create(id, nullptr, &rect);
    SetTexto(texto);
}

void CControlDialogo::ResetLista() {
    m_filas.clear();
    m_seleccion = -1;
    m_primera = 0;
}

// A refused row leaves the selection untouched, which is how the arrow keys stop at both ends of
// the list. An accepted one scrolls no further than needed: with 5 rows visible from row 0,
// choosing row 7 makes row 3 the first.
bool CControlDialogo::SetSeleccion(int32_t fila) {
    if (fila < 0 || fila >= GetNumFilas()) return false;
    m_seleccion = fila;
    if (fila < m_primera) m_primera = fila;
    if (fila >= m_primera + GetFilasVisibles()) m_primera = fila - GetFilasVisibles() + 1;
    return true;
}

// Keeps the last page full: 20 rows with 5 visible allow 0 to 15, and a list that fits whole stays
// at 0. Callers can pass any number.
void CControlDialogo::SetPrimera(int32_t fila) {
    m_primera = std::clamp(fila, 0, std::max(0, GetNumFilas() - GetFilasVisibles()));
}

int32_t CControlDialogo::GetFilasVisibles() const {
    // The 4 is the margin of 2 pixels above and below the rows, so a height of 100 shows 6. At
    // least one row is reported, however low the box, which keeps the scrolling sums valid.
    return std::max(1, (m_rect.alto - 4) / ALTO_FILA_DIALOGO);
}

int32_t CControlDialogo::GetFilaEnPunto(int32_t y) const {
    const int32_t dentro = y - m_rect.y - 2;
    // The sign is tested before dividing, as -1 / 16 is 0 and would pick the first row. The strip
    // left under the last whole row belongs to none.
    if (dentro < 0 || dentro >= GetFilasVisibles() * ALTO_FILA_DIALOGO) return -1;
    const int32_t fila = m_primera + dentro / ALTO_FILA_DIALOGO;
    return fila < GetNumFilas() ? fila : -1;
}

// Keeps the present text for TerminaEdicion(false) and holds `acepta` until the edit ends; nothing
// is checked while typing.
void CControlDialogo::EmpiezaEdicion(std::function<std::string(const std::string&)> acepta) {
    m_textoPrevio = m_texto;
    m_acepta = std::move(acepta);
    m_bEditando = true;
}

// Only printable ASCII, 32 to 126, gets in, so control characters are dropped here; Enter, Escape
// and backspace act through their key-down events in CDialogoDebug::OnEvento.
void CControlDialogo::AddCaracter(char c) {
    // The longest path the game keeps.
    if (m_bEditando && c >= 32 && c < 127 && m_texto.size() < 259) m_texto += c;
}

void CControlDialogo::BorraCaracter() {
    if (m_bEditando && !m_texto.empty()) m_texto.pop_back();
}

void CControlDialogo::TerminaEdicion(bool aceptada) {
    if (!m_bEditando) return;
    m_bEditando = false;
    // On acceptance the box shows what `m_acepta` returns, which may differ from what was typed;
    // without a function the typed text stays.
    m_texto = aceptada ? (m_acepta ? m_acepta(m_texto) : m_texto) : m_textoPrevio;
    m_acepta = nullptr;
}

void CControlDialogo::Draw(CSuperficieDibujo* superficie) {
    // While a list is being filled its redraw is off and not even its background is painted.
    if (!superficie || !m_bRedibujo) return;
    CLienzoSuperficie l(superficie);
    const CRectangulo& r = m_rect;
    const int32_t yTexto = r.y + (r.alto - ALTO_FILA_DIALOGO) / 2;
    switch (m_tipo) {
    case LISTA: {
        l.Barra(r.x, r.y, r.ancho, r.alto, kFondoControl);
        Marco(l, r, kBorde);
        const int32_t visibles = GetFilasVisibles();
        for (int32_t i = 0; i < visibles && m_primera + i < GetNumFilas(); ++i) {
            const int32_t fila = m_primera + i, y = r.y + 2 + i * ALTO_FILA_DIALOGO;
            const bool sel = fila == m_seleccion;
            if (sel) l.Barra(r.x + 2, y, r.ancho - 4, ALTO_FILA_DIALOGO, kSeleccion);
            l.Texto(r.x + 4, y, sel ? kFondoControl : kTinta,
                    Cabe(m_filas[size_t(fila)], r.ancho - 8, false).c_str());
        }
        // The scroll bar's thumb, where the rows do not all fit.
        if (GetNumFilas() > visibles) {
            // The thumb's height is the visible share: 6 of 24 rows in a box 100 high give 25
            // pixels, and never less than 4 so it can be seen.
            const int32_t alto = std::max(4, r.alto * visibles / GetNumFilas());
            // The first row is scaled to the travel left over: in that example row 18, the
            // furthest, gives 75, which puts the thumb against the bottom.
            const int32_t y = r.y + (r.alto - alto) * m_primera / std::max(1, GetNumFilas() - visibles);
            l.Barra(r.x + r.ancho - 6, y, 4, alto, kGris);
        }
        break;
    }
    case BOTON:
    case BOTON_DEFECTO: {
        l.Barra(r.x, r.y, r.ancho, r.alto, kBoton);
        Marco(l, r, m_tipo == BOTON_DEFECTO ? kTinta : kBorde);
        const int32_t ancho = int32_t(m_texto.size()) * ANCHO_LETRA_DIALOGO;
        // Centred by the full text's width: 2 letters in a button 80 wide start at 32. A text too
        // long for the button starts 2 pixels in and loses its end.
        l.Texto(r.x + std::max(2, (r.ancho - ancho) / 2), yTexto, kTinta,
                Cabe(m_texto, r.ancho - 4, false).c_str());
        break;
    }
    case EDICION:
        l.Barra(r.x, r.y, r.ancho, r.alto, m_bEditando ? 0xFFFFFFC0u : kFondoControl);
        Marco(l, r, kBorde);
        // The underscore is added before cutting, and the end of the text is what is kept, so the
        // caret stays in sight in a long path.
        l.Texto(r.x + 3, yTexto, kTinta, Cabe(m_texto + (m_bEditando ? "_" : ""), r.ancho - 6, true).c_str());
        break;
    case MARCA: {
        const int32_t lado = std::min(r.alto, 12);
        l.Barra(r.x, r.y, lado, lado, kFondoControl);
        Marco(l, CRectangulo{r.x, r.y, lado, lado}, kBorde);
        if (m_bMarcado) {
            // Two strokes that meet at the bottom: in a box of side 12, from (2, 6) to (6, 9) and
            // up to (9, 2).
            l.Linea(r.x + 2, r.y + lado / 2, r.x + lado / 2, r.y + lado - 3, kTinta);
            l.Linea(r.x + lado / 2, r.y + lado - 3, r.x + lado - 3, r.y + 2, kTinta);
        }
        // The row is taller than the box, so the offset is negative, -2 for a side of 12, and
        // centres the text on it.
        l.Texto(r.x + lado + 4, r.y + (lado - ALTO_FILA_DIALOGO) / 2, kTinta, m_texto.c_str());
        break;
    }
    case ETIQUETA:
        l.Texto(r.x, r.y, kTinta, m_texto.c_str());
        break;
    }
}
