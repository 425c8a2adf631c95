// What the 3D models read of the renderer that drives them during its passes: whether a 3D background is
// drawn, the framing, the widened quad bounds, the adaptive load level, the fog tint of a model image and
// the train rattle of a model standing on a floor.
#pragma once

#include "EngineGrafico/Modelos/CModelo3D.h"

class CElementoGrafico;

class CRenderModeloVista : public IRenderModelo {
public:
    explicit CRenderModeloVista(const CElementoGrafico& r) : m_r(r) {}
    bool HasFondo3D() const override;
    int32_t GetNivelCarga() const override;
    bool IsAmpliaLimites() const override;
    const CEncuadre* GetEncuadre(int32_t camara) const override;
    // x and y are the image's point in the view; the depth is its position's projected depth.
    bool GetTinteNiebla(float x, float y, float profundidad, uint32_t* tinte) const override;
    // The view's rattle in a train scenario, for a drawable that stands on a floor sector.
    float GetTraqueteo(const CSector* sector) const override;
    float GetEscalaMosaico() const override;

    // The 16-bit depth (larger nearer) of a projected depth: the device's perspective gives 0 at its near
    // plane and 1 at its far one; other transforms give it as it is.
    float GetProfundidad16(float profundidad) const;

private:
    const CElementoGrafico& m_r;
};
