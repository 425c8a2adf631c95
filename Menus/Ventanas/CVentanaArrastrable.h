// The window kit's draggable widget: a cyan plate that the left button picks up and carries with the
// mouse (holding the mouse capture) until it is let go; a drag that loses the capture to another window
// puts the plate back where the drag began.
#pragma once

#include <cstdint>

#include "Interfaz/Ventanas/V_Ventana.h"

class CVentanaArrastrable : public V_Ventana {
public:
    static constexpr int32_t kCursorArrastre = 14;

    ~CVentanaArrastrable() override { CVentanaArrastrable::Destroy(); }
    // 0 when created, 1 otherwise.
    int32_t Init(const char16_t* nombre, const CRectangulo& rect);
    void Destroy() override;
    void Draw(CSuperficieDibujo* superficie) override;
    bool OnMouse(int32_t contexto, const CEventoEntrada& evento) override;
    void OnCapturaPerdida() override;
    int32_t GetCursorArrastre() const { return m_bArrastrando ? kCursorArrastre : 0; }
    bool IsArrastrando() const { return m_bArrastrando; }

private:
    bool m_bArrastrando = false;
    int32_t m_inicioX = 0, m_inicioY = 0;
    int32_t m_dx = 0, m_dy = 0;
};
