// The night darkening of a view.
#include "EngineGrafico/Render/COscurecimientoVista.h"

#include <algorithm>
#include <cmath>

#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "EngineGrafico/Libreria/D3D/CDispositivoD3D.h"
#include "EngineGrafico/Libreria/Mezclas16.h"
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
    // Software: the same colour at the same alpha (in the 0..32 weights of the 16-bit blends).
    const uint32_t peso = uint32_t(std::lround(double(kColor >> 24) * 32.0 / 255.0));
    MezclaBandaSoftware(s, r.alto, RGB565De(kColor >> 16 & 0xFF, kColor >> 8 & 0xFF, kColor & 0xFF),
                        [peso](int32_t) { return peso; });
}

COscurecimientoVista* GetOscurecimiento() {
    static COscurecimientoVista s_oscurecimiento;
    if (!s_oscurecimiento.IsIniciado()) s_oscurecimiento.Init();
    return &s_oscurecimiento;
}
