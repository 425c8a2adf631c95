// The label: its hot key, its clicks and its greyed look.
#include "Menus/Ventanas/CEtiqueta.h"

#include "EngineGrafico/Fuentes/CFuente.h"
#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "Menus/Ventanas/OyenteVentana.h"
#include "utils/Entrada/CEventoEntrada.h"

// Sets up a clickable piece of text and reports presses on it to its parent. Init finds the hot
// key, SetPosCentro sizes the rectangle from the text, and OnMouse and OnTeclaAcceso send the same
// click notification. Draw leaves the text to CBotonTexto and adds the highlight and the inactive
// look around it.
int32_t CEtiqueta::Init(const CFuente* fuente, uint32_t color, uint32_t colorIluminado, const char16_t* texto,
                        int32_t teclaAcceso) {
    const int32_t r = CBotonTexto::Init(fuente, texto);
    if (r != 0) return r;
    SetColor(color);
    m_colorIluminado = colorIluminado;
    m_bUsaIlum = false;
    int32_t tecla = -1;
    for (const char16_t* c = texto; c && *c; ++c)
        if (*c == u'&') {
            // A "&" at the very end gives no key, and the search stops at the first one either
            // way.
            if (c[1]) tecla = int32_t(c[1]);
            break;
        }
    SetTeclaAcceso(teclaAcceso != -1 ? teclaAcceso : tecla);
    return 0;
}

int32_t CEtiqueta::GetAncho() const {
    return m_fuente ? m_fuente->GetAnchoTexto(m_nombre.c_str()) : 0;
}

void CEtiqueta::SetPosCentro(int32_t x, int32_t y) {
    const int32_t ancho = GetAncho(), alto = m_fuente ? m_fuente->GetAltoLinea() : 0;
    SetRect({x - ancho / 2, y - alto / 2, ancho, alto});
}

bool CEtiqueta::OnMouse(int32_t contexto, const CEventoEntrada& evento) {
    if (!m_bVisible) return false;
    // A press reports at once, without a sound; a double click is not a press.
    if (m_bActivo && evento.codigo == EV_BOTON1_ABAJO) NotificaPadre(this, NOTIFICA_CLIC, 0);
    if (m_bActivo && evento.codigo == EV_BOTON2_ABAJO) NotificaPadre(this, NOTIFICA_CLIC_DERECHO, 0);
    // This calls V_Ventana directly, passing over the text button's own mouse handling. An
    // inactive label returns false, so its events count as unhandled.
    V_Ventana::OnMouse(contexto, evento);
    return m_bActivo;
}

void CEtiqueta::OnTeclaAcceso(int32_t) {
    // Neither m_bActivo nor m_bVisible is tested here, so a parent that must ignore the key has to
    // check for itself.
    NotificaPadre(this, NOTIFICA_CLIC, 0);
}

void CEtiqueta::Draw(CSuperficieDibujo* superficie) {
    if (!m_bVisible || !superficie) return;
    const uint32_t normal = m_color;
    // The colour is swapped just for the base call and put back after it; otherwise the highlight
    // would become the normal colour.
    if (m_bEncima && m_bActivo && m_colorIluminado) m_color = m_colorIluminado;
    CBotonTexto::Draw(superficie);
    m_color = normal;
    if (m_bActivo || !m_fuente || m_nombre.empty()) return;
    // Inactive: a grey bar over the text, where the text button drew it.
    const CRectangulo& clip = superficie->GetClip();
    const int32_t ancho = GetAncho(), alto = m_fuente->GetAltoLinea();
    const int32_t x = m_rect.x - clip.x + m_rect.ancho / 2 - ancho / 2;
    const int32_t y = m_rect.y - clip.y + m_rect.alto / 2 + m_fuente->GetMaxDesplazamientoY() / 2;
    // The bar ends on row y itself, hence the extra row: y = 125 and a line height of 20 cover
    // rows 105 to 125.
    superficie->FillRect({x, y - alto, ancho, alto + 1}, 0xff404040u, 3);
}
