// Thin lines between world points drawn over the scenario (a wire between its posts, a window's frame):
// each pair of points is one segment, projected by the view and drawn in one colour.
#pragma once

#include "EngineGrafico/Engine/CObjetoGrafico.h"

#include <cstdint>
#include <vector>

class CLineasGraficas : public CObjetoGrafico {
public:
    // Colour as three 0..255 channels.
    CLineasGraficas(uint32_t r, uint32_t g, uint32_t b);

    // Replaces the segments: 2 x n points of 3 floats, each pair a segment.
    void SetSegmentos(const float* puntos, int32_t numSegmentos);
    int32_t GetNumSegmentos() const { return int32_t(m_puntos.size() / 6); }
    const std::vector<float>& GetPuntos() const { return m_puntos; }

    void Update(int32_t camara, const CProyeccion* proyeccion, const float* pos, int32_t angulo,
                const CVistaDibujo* vista, int32_t pase) override;
    void DrawSoftware(CSuperficieDibujo* superficie, int32_t camara, const CProyeccion* proyeccion,
                      const CVistaDibujo* vista, const CRectPantalla* recorte, void* mascara) override;
    void DrawHardware(CSuperficieDibujo* superficie, int32_t camara, const CProyeccion* proyeccion,
                      const CVistaDibujo* vista, void* extra) override;

private:
    void Dibuja(CSuperficieDibujo* superficie, int32_t camara) const;

    uint32_t m_r, m_g, m_b;
    std::vector<float> m_puntos;
    // Per camera the projected points (2 floats each), in the view's picture space.
    std::vector<float> m_proyectados[NUM_CAMARAS_DIBUJO];
};
