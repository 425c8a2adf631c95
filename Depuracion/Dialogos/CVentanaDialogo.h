// A debug dialog's window: a framed panel with its caption and close box, over the game, holding the
// dialog's controls as children. Coordinates are the screen's.
#pragma once

#include "Interfaz/Ventanas/V_Ventana.h"

#include <string>

struct CRecursoDialogo;

class CVentanaDialogo : public V_Ventana {
public:
    // The window of the description at (x, y), in pixels.
    CVentanaDialogo(const CRecursoDialogo& recurso, int32_t x, int32_t y);

    void Draw(CSuperficieDibujo* superficie) override;
    // Moves the window and its controls, keeping its size.
    void Mueve(int32_t x, int32_t y);

    bool IsVisible() const { return m_bVisible; }
    void SetVisible(bool visible) { m_bVisible = visible; }
    bool IsActiva() const { return m_bActiva; }
    void SetActiva(bool activa) { m_bActiva = activa; }
    // The caption's close box.
    bool IsEnCierre(int32_t x, int32_t y) const;

    static constexpr int32_t ALTO_TITULO = 20;

private:
    std::string m_titulo;
    bool m_bVisible = false;
    bool m_bActiva = false;
};
