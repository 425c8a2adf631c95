// The test window: its buttons, the draggable widget and the line naming the last press.
#include "Menus/Ventanas/CVentanaPrueba.h"

#include "EngineGrafico/Fuentes/CFuente.h"
#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "Menus/Ventanas/CBoton.h"
#include "Menus/Ventanas/CVentanaArrastrable.h"
#include "Plataforma/Traza.h"

namespace {
// Builds a small window of three buttons and a draggable widget, and echoes presses: Notify
// matches the source against m_botones, stores the text of the same index in m_texto, and Draw
// writes it out.
constexpr const char16_t* kTextos[CVentanaPrueba::kNumBotones] = {u"Boton 1", u"Boton 2", u"Boton 3"};
constexpr const char16_t* kPulsados[CVentanaPrueba::kNumBotones] = {u"BOTON 1", u"BOTON 2", u"BOTON 3"};
} // namespace

int32_t CVentanaPrueba::Init(const char16_t* nombre, const CRectangulo& rect) {
    Destroy();
    // Both conditions are checked before any child is made, so a failed Init leaves m_botones and
    // m_arrastrable null.
    if (Create(0, nombre, &rect) != 0 || !IsCreada()) return 1;
    for (int32_t i = 0; i < kNumBotones; ++i) {
        auto* b = new CBotonImagen;
        b->Init();
        b->m_fuente = g_pFuentes[FUENTE_MENU];
        b->SetTexto(kTextos[i]);
        // The buttons stack 30 pixels apart, at y 100, 130 and 160.
        b->SetRect({100, 100 + 30 * i, 100, 20});
        AddHijo(b);
        m_botones[i] = b;
    }
    m_arrastrable = new CVentanaArrastrable;
    m_arrastrable->Init(u"ARRASTRABLE", {200, 200, 40, 40});
    AddHijo(m_arrastrable);
    // An empty text makes GetTextoMostrado fall back to the window's name.
    m_texto.clear();
    return 0;
}

void CVentanaPrueba::Destroy() {
    // The children go with the base's Destroy.
    for (CBotonImagen*& b : m_botones)
        b = nullptr;
    // Cleared here so that the getters return null after the base has deleted the children.
    m_arrastrable = nullptr;
    m_texto.clear();
    V_Ventana::Destroy();
}

void CVentanaPrueba::Draw(CSuperficieDibujo* superficie) {
    if (!superficie) return;
    DrawHijos(superficie);
    // The built-in font is 8-bit; the line's characters are kept below 128.
    const std::u16string& texto = GetTextoMostrado();
    std::string linea;
    for (char16_t c : texto)
        linea.push_back(c < 128 ? char(c) : '?');
    const CRectangulo& clip = superficie->GetClip();
    // The text position is relative to the surface's clip: a window at x 50 with the clip at 20
    // draws at 30.
    superficie->DrawTextoSistema(m_rect.x - clip.x, m_rect.y - clip.y, 0xffffffffu, 0xff000000u, linea.c_str());
}

void CVentanaPrueba::Notify(void* fuente, int32_t codigo, int32_t) {
    // Other notices leave the line as it was.
    if (codigo != NOTIFICA_CLIC) return;
    for (int32_t i = 0; i < kNumBotones; ++i)
        if (fuente == m_botones[i]) {
            m_texto = kPulsados[i];
            plat::Traza("Prueba: pulsado el boton %d", i + 1);
        }
}
