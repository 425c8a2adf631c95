// Drawing a posed mesh into a rectangle of the screen with its own camera and viewport.
#include "EngineGrafico/Modelos/CDibujoMallaRect.h"

#include "EngineGrafico/Engine/CProyeccion.h"
#include "EngineGrafico/Mallas/CMallaGrafica.h"
#include "EngineGrafico/Mallas/IVistaMalla.h"

namespace {

// The camera as the mesh transform reads it; the scale goes through the mesh state, as the pose takes it.
class VistaRect : public IVistaMalla {
public:
    VistaRect(int32_t yaw, int32_t pitch) {
        const float cero[3] = {0, 0, 0};
        // The camera is placed at the world origin, so vertices come out relative to the model's
        // own origin and Draw adds the screen position afterwards.
        m_camara.Init(yaw, pitch, cero);
    }
    void GetMatriz(float* m) const override { m_camara.GetMatriz(m); }
    void TransformPunto(const float* p, float* s) const override { m_camara.TransformPunto(s, p); }
    float GetOffsetAltura(float h) const override { return m_camara.GetAltoPantalla(h, nullptr); }

private:
    CProyeccionCamara m_camara;
};

} // namespace

bool CDibujoMallaRect::Transforma(CMallaGrafica* malla, CEstadoMalla* estado, int32_t subMalla,
                                  const CCamaraRect& camara) {
    if (!malla || !estado || subMalla < 0) return false;
    const float escala = estado->escala;
    // The camera's scale is multiplied into the caller's own state for the two calls below and
    // undone on success and failure alike: a state at 2 seen by a camera at 1.5 is posed at 3 and
    // handed back at 2.
    estado->escala = escala * camara.escala;
    const VistaRect vista(camara.yaw, camara.pitch);
    // A failed pose skips the transform, and an empty box counts as failure, so callers may read
    // m_buffer after true.
    const bool hecho = malla->CalcPose(estado, &m_pose, nullptr, -1, nullptr) == 0 &&
                       malla->TransformarVertices(estado, &m_pose, &m_buffer, nullptr, subMalla, &vista, 0, nullptr,
                                                  nullptr, 0) == 0 &&
                       !m_buffer.cajaVacia;
    estado->escala = escala;
    return hecho;
}

bool CDibujoMallaRect::Mide(CMallaGrafica* malla, CEstadoMalla* estado, int32_t subMalla,
                            const CCamaraRect& camara, float* minimo, float* maximo) {
    if (!minimo || !maximo || !Transforma(malla, estado, subMalla, camara)) return false;
    for (int i = 0; i < 3; ++i) {
        minimo[i] = m_buffer.minimo[i];
        maximo[i] = m_buffer.maximo[i];
    }
    return true;
}

int32_t CDibujoMallaRect::Draw(CMallaGrafica* malla, CEstadoMalla* estado, int32_t subMalla, const CRectD3D& rect,
                               const CCamaraRect& camara) {
    CDispositivoD3D* dev = g_pDispositivoD3D;
    if (!dev || !dev->IsCreado() || rect.ancho <= 0 || rect.alto <= 0) return 1;
    // Done before the viewport is touched: a mesh with nothing to show leaves it as it was.
    if (!Transforma(malla, estado, subMalla, camara)) return 1;
    CRectD3D previo{};
    float minZ = 0.0f, maxZ = 1.0f;
    if (!dev->GetViewport(&previo, &minZ, &maxZ)) return 1;
    dev->SetViewport(rect, 0.0f, 1.0f);
    // Direct3D limits a clear to the current viewport, so this has to follow SetViewport; before
    // it, depth would be wiped across the previous viewport.
    dev->Clear(false, true, 0, 1.0f);
    const float offset[3] = {camara.centro[0], camara.centro[1], 0.0f};
    const int32_t r = malla->DibujaTransformada(estado, &m_buffer, nullptr, subMalla, -1, nullptr, offset);
    dev->SetViewport(previo, minZ, maxZ);
    return r;
}
