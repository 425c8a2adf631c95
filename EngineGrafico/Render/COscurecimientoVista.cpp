// The night darkening of a view.
#include "EngineGrafico/Render/COscurecimientoVista.h"

#include "EngineGrafico/Render/CEfectosPantalla.h"

#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "EngineGrafico/Libreria/D3D/CDispositivoD3D.h"
#include "EngineGrafico/Render/CAmbienteVista.h"

void COscurecimientoVista::Draw(CSuperficieDibujo* s) const {
    if (!s) return;
    const CRectangulo& r = s->GetClip();
    if (r.ancho <= 0 || r.alto <= 0) return;
    if (CSuperficieDibujo::IsAceleracion2D() && g_pDispositivoD3D && g_pDispositivoD3D->IsCreado()) {
        DrawBandaDispositivo(float(r.x), float(r.y), float(r.x + r.ancho), float(r.y + r.alto), kColor,
                             kColor);
        return;
    }
    DrawBandaSoftware(s, float(r.alto), kColor, kColor);
}

COscurecimientoVista* GetOscurecimiento() {
    if (g_pEfectosPantalla) return g_pEfectosPantalla->GetOscurecimiento();
    // Without the application (tools and tests of the renderer alone) one overlay serves the process.
    static COscurecimientoVista s_oscurecimiento;
    if (!s_oscurecimiento.IsIniciado()) s_oscurecimiento.Init();
    return &s_oscurecimiento;
}
