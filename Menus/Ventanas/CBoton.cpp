// The text button and the picture button: hover and focus highlight, clicks reported to the parent,
// their sounds and drawing.
#include "Menus/Ventanas/CBoton.h"

#include <algorithm>

#include "EngineGrafico/Fuentes/CFuente.h"
#include "EngineGrafico/Libreria/CImagen.h"
#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "Menus/Ventanas/OyenteVentana.h"
#include "utils/Entrada/CEventoEntrada.h"

namespace {
// Two buttons work on one scheme: mouse entry and focus both switch on the highlight and its
// sound, and leaving or losing focus ends it. Mouse clicks reach the parent as code 1 for left and
// 2 for right, and drawing reads the same flags to choose pictures, colour and text mode. Init
// puts the fields back to their defaults, so pictures, sounds and colours are set after it. SetPos
// comes after the picture or text, because it takes its size from them.
constexpr uint32_t kColorInactivo = 0xff4b463c;
constexpr uint32_t kBlanco = 0xffffffff;
constexpr uint32_t kNegro = 0xff000000;

bool IsClicIzquierdo(int32_t codigo) {
    return codigo == EV_BOTON1_ABAJO || codigo == EV_BOTON1_DOBLE;
}
bool IsClicDerecho(int32_t codigo) {
    return codigo == EV_BOTON2_ABAJO || codigo == EV_BOTON2_DOBLE;
}
// A button without a colour of its own: a font of coloured glyphs keeps its own colours whatever the
// text colour says, so a disabled button's text is drawn half over what lies under it (the average
// mode) instead, and does not look enabled.
int32_t ModoTexto(const CFuente* fuente, bool activo) {
    return !activo && fuente && fuente->IsImagenes() ? 3 : 1;
}
} // namespace

// ---- CBotonTexto ----

int32_t CBotonTexto::Init(const CFuente* fuente, const char16_t* texto) {
    Destroy();
    m_fuente = nullptr;
    m_imagen = m_imagenIlum = nullptr;
    m_bVisible = true;
    m_bEncima = false;
    m_bUsaIlum = true;
    m_bSiempreIlum = false;
    m_bActivo = true;
    m_alineacion = ALINEA_CENTRO;
    m_sonidoEntrar = m_sonidoClic = 0;
    m_bSonidoEntrarHecho = false;
    m_bColorPropio = false;
    m_color = 0;
    const int32_t r = Create(0, texto, nullptr);
    // The font is kept only once the window exists; after a failed Create it stays null and Draw
    // puts out no text.
    if (r == 0) m_fuente = fuente;
    return r;
}

void CBotonTexto::SetPos(int32_t x, int32_t y) {
    // The picture, when there is one, decides the size even if the text is wider. With neither
    // picture nor font the rectangle is 0 by 0.
    if (m_imagen) {
        SetRect({x, y, int32_t(m_imagen->m_ancho), int32_t(m_imagen->m_alto)});
        return;
    }
    const int32_t ancho = m_fuente ? m_fuente->GetAnchoTexto(m_nombre.c_str()) : 0;
    const int32_t alto = m_fuente ? m_fuente->GetAltoLinea() : 0;
    SetRect({x, y, ancho, alto});
}

void CBotonTexto::SetRectCentrado(int32_t cx, int32_t cy, int32_t ancho, int32_t alto) {
    // Halves towards minus infinity, as an arithmetic shift gives them.
    SetRect({cx - (ancho >> 1), cy - (alto >> 1), ancho, alto});
}

// Mouse entry and focus can both arrive here, one after the other; the done flag lets the sound
// play once until the button is left or loses focus. It is set only when the sound is requested,
// so a button enabled later can still sound on the next entry.
void CBotonTexto::Encima() {
    m_bEncima = true;
    if (m_bVisible && m_bActivo && m_sonidoEntrar && !m_bSonidoEntrarHecho) {
        PlaySonidoMenu(m_sonidoEntrar);
        m_bSonidoEntrarHecho = true;
    }
}

void CBotonTexto::OnMouseEnter() {
    Encima();
}

void CBotonTexto::OnMouseLeave() {
    m_bEncima = false;
    m_bSonidoEntrarHecho = false;
}

void CBotonTexto::OnFocoOn() {
    V_Ventana::OnFocoOn();
    Encima();
}

void CBotonTexto::OnFocoOff() {
    V_Ventana::OnFocoOff();
    m_bEncima = false;
    m_bSonidoEntrarHecho = false;
}

void CBotonTexto::NotificaClic(int32_t codigo) {
    NotificaPadre(this, codigo, 0);
}

bool CBotonTexto::OnMouse(int32_t contexto, const CEventoEntrada& evento) {
    // A hidden or disabled button answers false and skips the base class; otherwise the answer is
    // true for any mouse event, not just for clicks.
    if (!m_bVisible || !m_bActivo) return false;
    if (IsClicIzquierdo(evento.codigo)) {
        PlaySonidoMenu(m_sonidoClic);
        NotificaClic(1);
    } else if (IsClicDerecho(evento.codigo)) {
        PlaySonidoMenu(m_sonidoClic);
        NotificaClic(2);
    }
    V_Ventana::OnMouse(contexto, evento);
    return true;
}

void CBotonTexto::Draw(CSuperficieDibujo* superficie) {
    if (!m_bVisible || !superficie) return;
    DrawHijos(superficie);
    const CRectangulo& clip = superficie->GetClip();
    // Window coordinates become surface ones: with the rectangle at 120 and the clip at 100,
    // drawing starts at 20.
    const int32_t x = m_rect.x - clip.x, y = m_rect.y - clip.y;
    if (m_imagen) DibujaImagenMenu(superficie, x, y, m_imagen);
    // The lit picture goes over the normal one. m_bSiempreIlum wins even when m_bUsaIlum is off,
    // and neither case looks at m_bActivo.
    if (m_imagenIlum && (m_bSiempreIlum || (m_bEncima && m_bUsaIlum)))
        DibujaImagenMenu(superficie, x, y, m_imagenIlum);
    if (!m_fuente || m_nombre.empty()) return;
    const int32_t ancho = m_fuente->GetAnchoTexto(m_nombre.c_str());
    // Centred is the starting value, kept unless a test below replaces it: a width of 100 and a
    // text of 41 give x + 50 - 20 = x + 30.
    int32_t tx = x + m_rect.ancho / 2 - ancho / 2;
    if (m_alineacion == ALINEA_DERECHA) tx = x + m_rect.ancho - ancho;
    if (m_alineacion == ALINEA_IZQUIERDA) tx = x + 20;
    const int32_t ty = y + m_rect.alto / 2 + m_fuente->GetMaxDesplazamientoY() / 2;
    if (m_bColorPropio)
        superficie->DrawTexto(m_fuente, tx, ty, m_bActivo ? (m_color | 0xff000000u) : kColorInactivo,
                              m_nombre.c_str(), 7);
    else
        superficie->DrawTexto(m_fuente, tx, ty, m_bActivo ? kBlanco : kNegro, m_nombre.c_str(),
                              ModoTexto(m_fuente, m_bActivo));
}

// ---- CBotonImagen ----

void CBotonImagen::NotificaPadre(V_Ventana* hijo, int32_t codigo, int32_t valor) {
    ::NotificaPadre(hijo, codigo, valor);
}

int32_t CBotonImagen::Init() {
    Destroy();
    m_bEncima = false;
    m_imagen = m_imagenIlum = nullptr;
    m_fuente = nullptr;
    m_bVisible = true;
    m_altoIlum = -1;
    m_sonidoEntrar = m_sonidoClic = 0;
    m_bSonidoEntrarHecho = false;
    m_bActivo = true;
    m_color = 0;
    m_bColorPropio = false;
    m_texto[0] = 0;
    return Create(0, nullptr, nullptr);
}

void CBotonImagen::SetTexto(const char16_t* texto) {
    int32_t i = 0;
    for (; texto && texto[i] && i < kLargoTexto; i++)
        m_texto[i] = texto[i];
    // With 30 characters kept, i is 30 and the zero takes the last of the 31 elements; a null text
    // leaves just the zero.
    m_texto[i] = 0;
}

void CBotonImagen::GetTamano(int32_t* ancho, int32_t* alto) const {
    // The lit size counts only while highlighted, and m_altoIlum replaces the lit picture's height
    // unless it is -1. A button with nothing to measure gets a 10 by 10 area.
    if (m_bEncima && m_imagenIlum) {
        *ancho = int32_t(m_imagenIlum->m_ancho);
        *alto = m_altoIlum != -1 ? m_altoIlum : int32_t(m_imagenIlum->m_alto);
    } else if (m_imagen) {
        *ancho = int32_t(m_imagen->m_ancho);
        *alto = int32_t(m_imagen->m_alto);
    } else if (m_texto[0] && m_fuente) {
        *ancho = m_fuente->GetAnchoTexto(m_texto);
        *alto = m_fuente->GetAltoTexto(m_texto);
    } else {
        *ancho = *alto = 10;
    }
}

void CBotonImagen::SetPos(int32_t x, int32_t y) {
    int32_t ancho = 0, alto = 0;
    // The size is taken at this moment; a later highlight does not resize the rectangle by itself.
    GetTamano(&ancho, &alto);
    SetRect({x, y, ancho, alto});
}

void CBotonImagen::SetRectCentro(int32_t x, int32_t y, int32_t ancho, int32_t alto) {
    // With x 100 and a width of 41 the left edge is 100 - 20 = 80 and the right edge 121.
    SetRect({x - (ancho >> 1), y - (alto >> 1), ancho, alto});
}

void CBotonImagen::Encima() {
    m_bEncima = true;
    if (m_bVisible && m_bActivo && m_sonidoEntrar && !m_bSonidoEntrarHecho) {
        PlaySonidoMenu(m_sonidoEntrar);
        m_bSonidoEntrarHecho = true;
    }
}

void CBotonImagen::OnMouseEnter() {
    Encima();
}

void CBotonImagen::OnMouseLeave() {
    m_bEncima = false;
    m_bSonidoEntrarHecho = false;
    V_Ventana::OnMouseLeave();
}

void CBotonImagen::OnFocoOn() {
    V_Ventana::OnFocoOn();
    Encima();
}

void CBotonImagen::OnFocoOff() {
    V_Ventana::OnFocoOff();
    m_bEncima = false;
    m_bSonidoEntrarHecho = false;
}

// Pulsar is called directly, so the parent gets code 1 with no click sound.
void CBotonImagen::OnTeclaAcceso(int32_t) {
    // The hot key presses even an inactive or hidden button.
    Pulsar();
}

bool CBotonImagen::OnMouse(int32_t contexto, const CEventoEntrada& evento) {
    if (!m_bVisible || !m_bActivo) return false;
    if (IsClicIzquierdo(evento.codigo)) {
        PlaySonidoMenu(m_sonidoClic);
        Pulsar();
    } else if (IsClicDerecho(evento.codigo)) {
        PlaySonidoMenu(m_sonidoClic);
        NotificaPadre(this, 2, 0);
    }
    V_Ventana::OnMouse(contexto, evento);
    return true;
}

void CBotonImagen::Draw(CSuperficieDibujo* superficie) {
    if (!superficie) return;
    // Unlike the text button's, these children are drawn even when the button itself is hidden.
    DrawHijos(superficie);
    if (!m_bVisible) return;
    const CRectangulo& clip = superficie->GetClip();
    const int32_t x = m_rect.x - clip.x, y = m_rect.y - clip.y;
    if (m_imagen) {
        const int32_t ix = x + m_rect.ancho / 2 - int32_t(m_imagen->m_ancho) / 2;
        const int32_t iy = y + m_rect.alto / 2 - int32_t(m_imagen->m_alto) / 2;
        DibujaImagenMenu(superficie, ix, iy, m_imagen);
        // The lit picture is drawn only over a normal one. It is centred by its own size, then
        // moved by its hot point: in a width of 100, a picture 50 wide with m_hotX 3 starts at 50
        // - 25 + 3 = 28.
        if (m_bEncima && m_imagenIlum)
            DibujaImagenMenu(
                superficie, x + m_rect.ancho / 2 - int32_t(m_imagenIlum->m_ancho) / 2 + m_imagenIlum->m_hotX,
                y + m_rect.alto / 2 - int32_t(m_imagenIlum->m_alto) / 2 + m_imagenIlum->m_hotY, m_imagenIlum);
    }
    if (!m_texto[0] || !m_fuente) return;
    uint32_t color = m_bActivo ? kBlanco : kNegro;
    int32_t modo = ModoTexto(m_fuente, m_bActivo);
    if (m_bColorPropio) {
        color = m_bActivo ? (m_color | 0xff000000u) : kColorInactivo;
        modo = 7;
    }
    superficie->DrawTextoCentrado(m_fuente, x + m_rect.ancho / 2, y + m_rect.alto / 2, color, m_texto, modo);
}
