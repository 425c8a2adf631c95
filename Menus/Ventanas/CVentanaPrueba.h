// The test screen's window: it exercises the window kit with three picture buttons, a draggable widget
// and a line that names the last button pressed (the window's own name before any press).
#pragma once

#include <string>

#include "Interfaz/Ventanas/V_Ventana.h"
#include "Menus/Ventanas/OyenteVentana.h"

class CBotonImagen;
class CVentanaArrastrable;

class CVentanaPrueba : public V_Ventana, public IOyenteVentana {
public:
    static constexpr int32_t kNumBotones = 3;

    ~CVentanaPrueba() override { CVentanaPrueba::Destroy(); }
    // 0 when created.
    int32_t Init(const char16_t* nombre, const CRectangulo& rect);
    void Destroy() override;
    void Draw(CSuperficieDibujo* superficie) override;
    void Notify(void* fuente, int32_t codigo, int32_t valor) override;

    // The line shown: the last button's text, else the window's name.
    const std::u16string& GetTextoMostrado() const { return m_texto.empty() ? m_nombre : m_texto; }
    CBotonImagen* GetBoton(int32_t i) const { return i >= 0 && i < kNumBotones ? m_botones[i] : nullptr; }
    CVentanaArrastrable* GetArrastrable() const { return m_arrastrable; }

private:
    CBotonImagen* m_botones[kNumBotones] = {};
    CVentanaArrastrable* m_arrastrable = nullptr;
    std::u16string m_texto;
};
