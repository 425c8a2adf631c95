// The renderer as its 3D models see it.
#include "EngineGrafico/Render/CRenderModeloVista.h"

#include "EngineGrafico/Engine/CProyeccion.h"
#include "EngineGrafico/Render/CAmbienteVista.h"
#include "EngineGrafico/Render/CElementoGrafico.h"
#include "EngineGrafico/Render/CVistaMosaicoFondo.h"

bool CRenderModeloVista::HasFondo3D() const {
    const CAmbienteVista* a = m_r.GetAmbiente();
    return a && a->GetDatos().fondo3D;
}

int32_t CRenderModeloVista::GetNivelCarga() const {
    return m_r.GetNivelCarga();
}

bool CRenderModeloVista::IsAmpliaLimites() const {
    return (m_r.GetFlags() & CElementoGrafico::FL_ENSANCHA) != 0;
}

// The camera argument is ignored: a renderer has one framing, and the pointer is null when it has
// none.
const CEncuadre* CRenderModeloVista::GetEncuadre(int32_t) const {
    return m_r.GetEncuadre();
}

// With a view matrix, depth 0 gives 65500, 0.25 gives 49125 and 1 gives 0. Without one the
// argument comes back unscaled.
float CRenderModeloVista::GetProfundidad16(float profundidad) const {
    const CProyeccion* p = m_r.GetProyeccion();
    // The scenario's depth planes count 65500 at the camera and less with distance: the perspective's
    // depth turned the same way.
    return p && p->GetMatrizVista() ? (1.0f - profundidad) * 65500.0f : profundidad;
}

// The fog lookup takes the turned depth, so the conversion comes first; x plays no part. Without
// an ambience the answer is false and tinte is not written here.
bool CRenderModeloVista::GetTinteNiebla(float, float y, float profundidad, uint32_t* tinte) const {
    const CAmbienteVista* a = m_r.GetAmbiente();
    return a && a->GetTinteNiebla(y, GetProfundidad16(profundidad), tinte);
}

// The sector is tested only for presence; its contents do not change the amount.
float CRenderModeloVista::GetTraqueteo(const CSector* sector) const {
    const CAmbienteVista* a = m_r.GetAmbiente();
    return sector && a && a->GetDatos().tren ? a->GetTraqueteo() : 0.0f;
}

// Without a tile view the factor is 1, which leaves a product unchanged.
float CRenderModeloVista::GetEscalaMosaico() const {
    const IVistaMosaico* m = m_r.GetMosaico();
    return m ? m->GetEscalaImagen() : 1.0f;
}
