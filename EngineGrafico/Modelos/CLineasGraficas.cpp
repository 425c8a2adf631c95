// Lines between world points.
#include "EngineGrafico/Modelos/CLineasGraficas.h"

#include "EngineGrafico/Efectos/CSpriteEfecto.h"
#include "EngineGrafico/Engine/CProyeccion.h"
#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "EngineGrafico/Render/PasadasDibujable.h"
#include "utils/Geometria/Finitos.h"

#include <algorithm>
#include <cmath>

// Projects pairs of world points once per camera and draws each pair as a one-colour line.
// SetSegmentos stores the points, Update projects them into the camera's list and bounds them with
// a rectangle, and both draw methods hand over to Dibuja, which reads that list. Changed points
// therefore show up after the next Update of a camera, not before.
CLineasGraficas::CLineasGraficas(uint32_t r, uint32_t g, uint32_t b) : m_r(r), m_g(g), m_b(b) {
    m_tipo = 6;
}

void CLineasGraficas::SetSegmentos(const float* puntos, int32_t numSegmentos) {
    // A segment is 6 floats, so 2 segments read 12; a count of zero or less reads nothing and
    // empties the list.
    m_puntos.assign(puntos, puntos + (numSegmentos > 0 ? 6 * numSegmentos : 0));
}

void CLineasGraficas::Update(int32_t camara, const CProyeccion* proyeccion, const float*, int32_t,
                             const CVistaDibujo*, int32_t) {
    if (camara < 0 || camara >= NUM_CAMARAS_DIBUJO) return;
    std::vector<float>& p = m_proyectados[camara];
    // Emptied before the early return, so a camera without a projection keeps no lines from an
    // earlier update.
    p.clear();
    if (!proyeccion || m_puntos.empty()) {
        m_rect[camara] = m_rectDibujo[camara] = CRectPantalla{0, 0, 0, 0};
        return;
    }
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (size_t i = 0; i + 2 < m_puntos.size(); i += 3) {
        float q[2];
        proyeccion->TransformPunto2D(q, &m_puntos[i]);
        p.push_back(q[0]);
        p.push_back(q[1]);
        x0 = std::min(x0, q[0]);
        y0 = std::min(y0, q[1]);
        x1 = std::max(x1, q[0]);
        y1 = std::max(y1, q[1]);
    }
    // The rectangle keeps within the renderer's limit on a piece's width; longer lines draw past it.
    const CRectPantalla r{EnteroAcotado(std::floor(x0)) - 1, EnteroAcotado(std::floor(y0)) - 1,
                          std::clamp(EnteroAcotado(std::ceil(x1 - x0)) + 3, 1, 512),
                          std::max(EnteroAcotado(std::ceil(y1 - y0)) + 3, 1)};
    // Points from x 10.2 to 20.7 give x = 10 - 1 = 9 and a width of ceil(10.5) + 3 = 14, which
    // leaves a margin on both sides.
    m_rect[camara] = m_rectDibujo[camara] = r;
}

void CLineasGraficas::Dibuja(CSuperficieDibujo* s, int32_t camara) const {
    if (!s || camara < 0 || camara >= NUM_CAMARAS_DIBUJO) return;
    const std::vector<float>& p = m_proyectados[camara];
    const uint32_t color = GetColorOpaco(m_r, m_g, m_b);
    for (size_t i = 0; i + 3 < p.size(); i += 4) {
        float a[2], b[2];
        ImagenAPantallaActual(&p[i], a);
        ImagenAPantallaActual(&p[i + 2], b);
        s->DrawLinea(EnteroAcotado(std::floor(a[0])), EnteroAcotado(std::floor(a[1])),
                     EnteroAcotado(std::floor(b[0])), EnteroAcotado(std::floor(b[1])), color, 1);
    }
}

void CLineasGraficas::DrawSoftware(CSuperficieDibujo* s, int32_t camara, const CProyeccion*, const CVistaDibujo*,
                                   const CRectPantalla*, void*) {
    Dibuja(s, camara);
}

void CLineasGraficas::DrawHardware(CSuperficieDibujo* s, int32_t camara, const CProyeccion*, const CVistaDibujo*,
                                   void*) {
    Dibuja(s, camara);
}
