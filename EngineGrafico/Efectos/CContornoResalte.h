// The glow of a shape that has no picture to tint (a unit's selection zone): while the drawable's
// highlight runs, the shape's outline as the camera sees it, in the highlight's colour. Drawn in the
// top layer, it shows through the scenery in front, so a unit behind a wall is still seen outlined.
#pragma once

#include <cstdint>
#include <vector>

#include "EngineGrafico/Engine/CObjetoGrafico.h"

class CContornoResalte : public CObjetoGrafico {
public:
    static constexpr int32_t MAX_PUNTOS = 64;

    CContornoResalte() = default;

    void SetCilindro(float radio, float altura);
    // Points relative to the drawable's position, turned with its angle; 1 (nothing changed) for a count
    // outside 1..MAX_PUNTOS or no points.
    int32_t SetPoligono(int32_t n, const float* puntos, float altura);

    void Update(int32_t camara, const CProyeccion* proyeccion, const float* pos, int32_t angulo,
                const CVistaDibujo* vista, int32_t pase) override;
    void DrawSoftware(CSuperficieDibujo* superficie, int32_t camara, const CProyeccion* proyeccion,
                      const CVistaDibujo* vista, const CRectPantalla* recorte, void* mascara) override;
    void DrawHardware(CSuperficieDibujo* superficie, int32_t camara, const CProyeccion* proyeccion,
                      const CVistaDibujo* vista, void* extra) override;

    // The outline's picture points for a camera after its last Update (x, y pairs); empty when it missed.
    const std::vector<float>& GetPuntosPantalla(int32_t camara) const;

private:
    void Dibuja(CSuperficieDibujo* superficie, int32_t camara, uint32_t color) const;

    bool m_bCilindro = true;
    float m_radio = 0.0f, m_altura = 0.0f;
    std::vector<float> m_puntos;
    std::vector<float> m_pantalla[NUM_CAMARAS_DIBUJO];
};
