// The debug dialog's window.
#include "Depuracion/Dialogos/CVentanaDialogo.h"

#include "Depuracion/Dialogos/RecursosDialogo.h"
#include "Sonido/CLienzoDebug.h"

// Builds a dialog's window from its description and draws it as a raised panel with a caption, a
// close box and the controls on top. Everything is held in screen pixels, so the controls must be
// shifted whenever the window moves. A new window is hidden, and Draw does nothing until
// SetVisible turns it on.
CVentanaDialogo::CVentanaDialogo(const CRecursoDialogo& recurso, int32_t x, int32_t y)
    : m_titulo(recurso.titulo) {
    constexpr int32_t u = PIXELES_UNIDAD_DIALOGO;
    // The caption is added in pixels after scaling: a 343 x 165 description gives a window of 686
    // x 350.
    const CRectangulo rect{x, y, recurso.ancho * u, recurso.alto * u + ALTO_TITULO};
    Create(0, nullptr, &rect);
    for (const CControlRecurso& c : recurso.controles) {
        // A control at (146, 13) lands at x + 292, y + 46, below the caption.
        const CRectangulo r{x + c.x * u, y + ALTO_TITULO + c.y * u, c.ancho * u, c.alto * u};
        AddHijo(new CControlDialogo(c.tipo, c.id, c.texto, r));
    }
}

void CVentanaDialogo::Mueve(int32_t x, int32_t y) {
    // Taken before m_rect changes, since the children need the distance moved.
    const int32_t dx = x - m_rect.x, dy = y - m_rect.y;
    m_rect.x = x;
    m_rect.y = y;
    for (V_Ventana* h : m_hijos) {
        CRectangulo r = h->GetRect();
        r.x += dx;
        r.y += dy;
        h->SetRect(r);
    }
}

bool CVentanaDialogo::IsEnCierre(int32_t x, int32_t y) const {
    // The whole square at the caption's right end counts, not just the smaller box drawn in it:
    // with the window at x 100 and 686 wide, x from 766 to 785.
    const int32_t cx = m_rect.x + m_rect.ancho - ALTO_TITULO;
    return x >= cx && x < m_rect.x + m_rect.ancho && y >= m_rect.y && y < m_rect.y + ALTO_TITULO;
}

void CVentanaDialogo::Draw(CSuperficieDibujo* superficie) {
    if (!superficie || !m_bVisible) return;
    CLienzoSuperficie l(superficie);
    const CRectangulo& r = m_rect;
    l.Barra(r.x, r.y, r.ancho, r.alto, 0xFFD4D0C8u);
    l.Barra(r.x, r.y, r.ancho, ALTO_TITULO, m_bActiva ? 0xFF0A246Au : 0xFF808080u);
    l.Texto(r.x + 6, r.y + 2, 0xFFFFFFFFu, m_titulo.c_str());
    // The close box, which cancels the dialog.
    const int32_t cx = r.x + r.ancho - ALTO_TITULO + 3, cy = r.y + 3, lado = ALTO_TITULO - 7;
    l.Barra(cx, cy, lado, lado, 0xFFD4D0C8u);
    // The box is 13 pixels wide, so the cross runs from offset 3 to 9, centred in it.
    l.Linea(cx + 3, cy + 3, cx + lado - 4, cy + lado - 4, 0xFF000000u);
    l.Linea(cx + lado - 4, cy + 3, cx + 3, cy + lado - 4, 0xFF000000u);
    l.Linea(r.x, r.y, r.x + r.ancho - 1, r.y, 0xFFFFFFFFu);
    l.Linea(r.x, r.y, r.x, r.y + r.alto - 1, 0xFFFFFFFFu);
    l.Linea(r.x + r.ancho - 1, r.y, r.x + r.ancho - 1, r.y + r.alto - 1, 0xFF404040u);
    l.Linea(r.x, r.y + r.alto - 1, r.x + r.ancho - 1, r.y + r.alto - 1, 0xFF404040u);
    DrawHijos(superficie);
}
