// The glow of a sprite: the sprite's picture drawn over it again in the drawable's tint colour while
// the tint runs, and nothing otherwise.
#pragma once

#include "EngineGrafico/Efectos/CSpriteEfecto.h"

class CSpriteTinte : public CSpriteEfecto {
public:
    explicit CSpriteTinte(float escala);

    void DrawSoftware(CSuperficieDibujo* superficie, int32_t camara, const CProyeccion* proyeccion,
                      const CVistaDibujo* vista, const CRectPantalla* recorte, void* mascara) override;
    void DrawHardware(CSuperficieDibujo* superficie, int32_t camara, const CProyeccion* proyeccion,
                      const CVistaDibujo* vista, void* extra) override;
};
