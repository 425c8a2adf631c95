// The menus' text label: a text button without sounds whose hot key is the character after the first
// "&" of its text (drawn as given), which answers that key even when inactive, is drawn in its highlight
// colour under the mouse, and is greyed over while inactive.
#pragma once

#include <cstdint>

#include "Menus/Ventanas/CBoton.h"

class CEtiqueta : public CBotonTexto {
public:
    // A hot key other than -1 replaces the one the text gives. 0 on success.
    int32_t Init(const CFuente* fuente, uint32_t color, uint32_t colorIluminado, const char16_t* texto,
                 int32_t teclaAcceso = -1);
    int32_t GetAncho() const;
    void SetPosCentro(int32_t x, int32_t y);

    void Draw(CSuperficieDibujo* superficie) override;
    bool OnMouse(int32_t contexto, const CEventoEntrada& evento) override;
    void OnTeclaAcceso(int32_t contexto) override;

    uint32_t m_colorIluminado = 0;
};
