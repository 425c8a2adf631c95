// The text field's editing keys, typed characters and drawing, and its window.
#include "Menus/Ventanas/CCampoTexto.h"

#include <algorithm>

#include "EngineGrafico/Fuentes/CFuente.h"
#include "EngineGrafico/Libreria/CImagen.h"
#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "Menus/Ventanas/OyenteVentana.h"
#include "utils/Entrada/CEventoEntrada.h"

// Edits and draws one line of text, bounded in cells and in pixels. Init sets the limits before
// the first text, and OnInput and Draw do nothing before it has run or after Free. Character
// events change the text at the caret, key events move or delete, and while the field is
// initialized the caret stays between 0 and the text's length. The window at the end owns one
// field, passes it its keyboard events and remembers the last Enter or Escape.
int32_t CCampoTexto::Init(const CFuente* fuente, int32_t x, int32_t y, uint32_t maxCeldas, uint32_t maxAncho,
                          const char16_t* inicial, uint32_t color, bool dobleCelda, int32_t alineacion) {
    Free();
    m_fuente = fuente;
    m_x = x;
    m_y = y;
    m_maxCeldas = std::min(maxCeldas, kMaxCeldas);
    m_maxAncho = maxAncho;
    m_color = color;
    m_bDobleCelda = dobleCelda;
    m_alineacion = alineacion;
    m_bInsertar = m_bColorPropio = false;
    m_parpadeo = 0;
    m_bCursorVisible = false;
    m_cursor = 0;
    SetTexto(inicial);
    m_cursor = uint32_t(m_texto.size());
    m_bInicializado = true;
    return 0;
}

void CCampoTexto::Free() {
    m_texto.clear();
    m_texto.shrink_to_fit();
    m_bInicializado = false;
}

void CCampoTexto::SetTexto(const char16_t* texto) {
    m_texto = texto ? texto : u"";
    if (m_texto.size() > m_maxCeldas) m_texto.resize(m_maxCeldas);
    // A caret at 8 with a new text of 5 cells moves to 5; a caret inside the new text stays.
    m_cursor = std::min(m_cursor, uint32_t(m_texto.size()));
    m_bSeleccionado = true;
}

bool CCampoTexto::IsDobleCelda() const {
    return m_bDobleCelda && m_fuente && m_fuente->IsUnicode();
}

int32_t CCampoTexto::Ancho(const std::u16string& texto) const {
    // Without a font every text measures 0, so the pixel limit refuses nothing.
    return m_fuente ? m_fuente->GetAnchoTexto(texto.c_str()) : 0;
}

bool CCampoTexto::Acepta(char16_t c) const {
    if (IsDobleCelda()) return c > 255 || (c >= 32 && c < 255 && c != u'"');
    if (c < 32 || c == u'"') return false;
    const char16_t uno[2] = {c, 0};
    return !m_fuente || m_fuente->GetAnchoTexto(uno) != 0;
}

void CCampoTexto::Vacia() {
    m_texto.clear();
    m_cursor = 0;
    m_bSeleccionado = false;
}

int32_t CCampoTexto::OnInput(const CEventoEntrada& evento, bool* tratado) {
    if (tratado) *tratado = false;
    if (!m_bInicializado) return RES_NADA;
    if (evento.codigo == EV_CARACTER) {
        if (tratado) *tratado = true;
        const char16_t c = char16_t(evento.teclaX);
        // Emptying first puts the caret at 0, so the limits below are tested against the new text
        // alone.
        if (m_bSeleccionado) Vacia();
        if (!Acepta(c) || m_cursor >= m_maxCeldas) return RES_NADA;
        // Two cells hold the high byte, then the low one: 0x4E2D becomes 0x4E and 0x2D.
        const bool dos = c >= 255 && IsDobleCelda();
        std::u16string celdas;
        if (dos && !m_bInsertar)
            celdas = {char16_t(c >> 8), char16_t(c & 0xff)};
        else
            celdas = {c};
        // The width is measured as if the character were added at the end. When overwriting, that
        // counts the replaced character too, so there the pixel limit stops only typing past the
        // end.
        const std::u16string candidato = m_texto + c;
        const bool cabe = int64_t(Ancho(candidato)) <= int64_t(m_maxAncho);
        if (m_bInsertar) {
            // A text already at its maximum cells has no room to shift into.
            if (!cabe || m_texto.size() + 1 > m_maxCeldas) return RES_NADA;
            m_texto.insert(m_cursor, 1, c);
            m_cursor++;
            return RES_NADA;
        }
        const bool hayCaracter = m_cursor < m_texto.size();
        // A two-cell character needs both cells inside the maximum.
        if ((!cabe && !hayCaracter) || m_cursor + celdas.size() > m_maxCeldas) return RES_NADA;
        // On "abc" with the caret at 2, two cells replace the c and append one, leaving 4 cells
        // and the caret at 4.
        for (size_t i = 0; i < celdas.size(); i++) {
            if (m_cursor + i < m_texto.size())
                m_texto[m_cursor + i] = celdas[i];
            else
                m_texto.push_back(celdas[i]);
        }
        m_cursor += uint32_t(celdas.size());
        return RES_NADA;
    }
    if (evento.codigo != EV_TECLA_ABAJO) return RES_NADA;
    const bool doble = IsDobleCelda();
    auto trata = [&] {
        if (tratado) *tratado = true;
    };
    switch (evento.teclaX) {
    case 13:
        trata();
        return RES_ENTER;
    case 27:
        trata();
        return RES_ESCAPE;
    case 8:
        trata();
        if (doble) {
            // The font keeps no table of lead cells: the last cell goes.
            if (!m_texto.empty()) m_texto.pop_back();
            m_cursor = uint32_t(m_texto.size());
            m_bSeleccionado = false;
            return RES_NADA;
        }
        // A selected text goes whole: Vacia leaves the caret at 0, so nothing more is erased
        // below.
        if (m_bSeleccionado) Vacia();
        if (m_cursor > 0) {
            m_cursor--;
            m_texto.erase(m_cursor, 1);
        }
        return RES_NADA;
    case 37:
    case 39:
    case 36:
    case 35:
    case 45:
    case 46:
        trata();
        // In two-cell mode these keys are used up without effect, so they cannot leave the caret
        // between the two halves of a character.
        if (doble) return RES_NADA;
        break;
    default:
        return RES_NADA;
    }
    m_bSeleccionado = false;
    switch (evento.teclaX) {
    case 37:
        if (m_cursor > 0) m_cursor--;
        break;
    case 39:
        if (m_cursor < m_maxCeldas && m_cursor < m_texto.size()) m_cursor++;
        break;
    case 36:
        m_cursor = 0;
        break;
    case 35: {
        size_t fin = m_texto.size();
        // Trailing spaces are passed over: in "ab" plus two spaces the caret goes to 2, not 4.
        while (fin > 0 && m_texto[fin - 1] == u' ')
            fin--;
        m_cursor = uint32_t(fin);
        break;
    }
    case 45:
        m_bInsertar = !m_bInsertar;
        break;
    case 46:
        if (m_cursor < m_texto.size()) m_texto.erase(m_cursor, 1);
        break;
    default:
        break;
    }
    return RES_NADA;
}

void CCampoTexto::DrawEn(const CFuente* fuente, CSuperficieDibujo* superficie, int32_t x, int32_t y) {
    m_fuente = fuente;
    m_x = x;
    m_y = y;
    Draw(superficie);
}

void CCampoTexto::Draw(CSuperficieDibujo* superficie) {
    if (!m_bInicializado || !m_fuente || !superficie) return;
    const uint32_t color = m_bColorPropio ? (m_color | 0xff000000u) : m_color;
    const int32_t modo = m_bColorPropio ? 7 : 1;
    const int32_t y = m_y + m_fuente->GetMaxDesplazamientoY();
    int32_t x = m_x;
    // The maximum width is the area to centre in: m_x 100, m_maxAncho 200 and a text of 60 give
    // 100 + 100 - 30 = 170. An alignment other than 0 or 1 draws nothing.
    if (m_alineacion == 1)
        x = m_x + int32_t(m_maxAncho) / 2 - Ancho(m_texto) / 2;
    else if (m_alineacion != 0)
        return;
    superficie->DrawTexto(m_fuente, x, y, color, m_texto.c_str(), modo);
    // The blink counts draws, not time: the caret appears or disappears on every fourth one.
    if (++m_parpadeo >= 4) {
        m_parpadeo = 0;
        m_bCursorVisible = !m_bCursorVisible;
    }
    if (m_bCursorVisible)
        superficie->DrawTexto(m_fuente, x + Ancho(m_texto.substr(0, m_cursor)), y, color, u"_", modo);
}

int32_t CVentanaCampoTexto::Init(const CFuente* fuente, int32_t x, int32_t y, uint32_t maxCeldas,
                                 uint32_t maxAncho, int32_t alineacion) {
    Destroy();
    const int32_t r = Create(0, nullptr, nullptr);
    // After a failed Create m_campo stays null, which the other methods test for.
    if (r != 0) return r;
    m_campo = new CCampoTexto;
    m_campo->Init(fuente, x, y, maxCeldas, maxAncho, u"", 0, true, alineacion);
    return 0;
}

void CVentanaCampoTexto::Destroy() {
    if (m_campo) m_campo->Free();
    delete m_campo;
    // Init and the destructor both come through here, so the pointer is cleared for a repeated
    // call to find no field.
    m_campo = nullptr;
    V_Ventana::Destroy();
}

void CVentanaCampoTexto::Draw(CSuperficieDibujo* superficie) {
    DrawHijos(superficie);
    if (!superficie) return;
    const CRectangulo& clip = superficie->GetClip();
    if (m_fondo) DibujaImagenMenu(superficie, m_rect.x - clip.x, m_rect.y - clip.y, m_fondo);
    if (m_campo) m_campo->Draw(superficie);
}

bool CVentanaCampoTexto::OnTecla(int32_t, const CEventoEntrada& evento) {
    if (m_campo) {
        const int32_t r = m_campo->OnInput(evento);
        // Only Enter or Escape is stored; later keys answer 0 and do not erase it.
        if (r != 0) m_resultado = r;
    }
    return evento.IsTeclado();
}

void CVentanaCampoTexto::SetPos(int32_t x, int32_t y) {
    // The size comes from m_fondo, so the picture has to be assigned before this call.
    if (m_fondo)
        SetRect({x, y, int32_t(m_fondo->m_ancho), int32_t(m_fondo->m_alto)});
    else
        SetRect({x, y, 40, 20});
}
