// The flushes of the device's render lists within a view's frame: a picture frame's ground polygons and
// textured ground quads after its lists, a 3D frame's shadow triangles after list 0 and its depth-sorted
// translucent quads after list 4. Each list item carries its scenario's index as key.
#pragma once

#include "EngineGrafico/Libreria/Dibujo2D/CListasRender.h"

class CElementoGrafico;
class CSuperficieDibujo;

// What the ground flushes read of one view: its transform and framing, the depth planes, the tile view.
class CEntornoSueloVista : public IEntornoSuelo {
public:
    explicit CEntornoSueloVista(const CElementoGrafico& r) : m_r(r) {}
    void Proyecta(const float mundo[3], float& x, float& y) const override;
    float GetZoom() const override;
    float GetProfundidadPlano(int32_t referencia, const float mundo[3]) const override;
    int32_t GetNivelProfundidad(float profundidad, float fila) const override;
    float GetEscalaFondo() const override;
    void GetDesplTexturaFondo(float& u, float& v) const override;
    int32_t GetTexturaProfundidad() const override;
    bool GetNivelClave(uint32_t clave, uint8_t& nivel) const override;

private:
    const CElementoGrafico& m_r;
};

// The device's lists, or null on the software path.
CListasRender* GetListasRenderVista();
// Picture frame: back to the back buffer with the view's viewport, then the two ground flushes.
void VaciaListasImagen(CSuperficieDibujo* s, const CElementoGrafico& r);
// 3D frame: the shadow triangles of the renderer's scenario (state block 37).
void VaciaSombras(const CElementoGrafico& r);
// 3D frame: the translucent quads, farthest first.
void VaciaTranslucidos(CSuperficieDibujo* s);
