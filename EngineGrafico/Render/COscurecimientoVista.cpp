// The night darkening of a view.
#include "EngineGrafico/Render/COscurecimientoVista.h"

#include <algorithm>
#include <cmath>

#include "EngineGrafico/Libreria/CBufferPixels.h"
#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "EngineGrafico/Libreria/D3D/CDispositivoD3D.h"
#include "EngineGrafico/Libreria/Dibujo2D/VerticesPantalla.h"
#include "EngineGrafico/Libreria/Mezclas16.h"

void COscurecimientoVista::Draw(CSuperficieDibujo* s) const {
    if (!s) return;
    const CRectangulo& r = s->GetClip();
    if (r.ancho <= 0 || r.alto <= 0) return;
    if (CSuperficieDibujo::IsAceleracion2D() && g_pDispositivoD3D && g_pDispositivoD3D->IsCreado()) {
        CDispositivoD3D& d = *g_pDispositivoD3D;
        auto* v = static_cast<CVerticeColor*>(d.LockVertices(VERT_RHW_COLOR, 4));
        if (!v) return;
        const float x0 = float(r.x), y0 = float(r.y), x1 = float(r.x + r.ancho), y1 = float(r.y + r.alto);
        v[0] = {x0, y0, 1.0f, 1.0f, kColor};
        v[1] = {x1, y0, 1.0f, 1.0f, kColor};
        v[2] = {x0, y1, 1.0f, 1.0f, kColor};
        v[3] = {x1, y1, 1.0f, 1.0f, kColor};
        d.UnlockVertices(VERT_RHW_COLOR);
        d.ApplyEstado(34);
        d.DrawPrimitiva(VERT_RHW_COLOR, d3d::D3DPT_TRIANGLESTRIP, 2);
        return;
    }
    // Software: the same colour at the same alpha (in the 0..32 weights of the 16-bit blends).
    CBufferPixels* buffer = s->GetBuffer();
    CDescriptorBuffer* desc = nullptr;
    if (!buffer || buffer->Lock(&desc) != 0 || !desc) return;
    if (desc->bytesPixel == 2) {
        const uint16_t c = RGB565De(kColor >> 16 & 0xFF, kColor >> 8 & 0xFF, kColor & 0xFF);
        const uint32_t peso = uint32_t(std::lround(double(kColor >> 24) * 32.0 / 255.0));
        const int32_t x0 = std::max(r.x, 0), x1 = std::min(r.x + r.ancho, desc->ancho);
        const int32_t y0 = std::max(r.y, 0), y1 = std::min(r.y + r.alto, desc->alto);
        for (int32_t y = y0; y < y1; ++y) {
            auto* p = reinterpret_cast<uint16_t*>(desc->bits + size_t(y) * desc->pitch);
            for (int32_t x = x0; x < x1; ++x)
                p[x] = GetMezclaPeso16(p[x], c, peso);
        }
    }
    buffer->Unlock(&desc);
}

COscurecimientoVista* GetOscurecimiento() {
    static COscurecimientoVista s_oscurecimiento;
    if (!s_oscurecimiento.IsIniciado()) s_oscurecimiento.Init();
    return &s_oscurecimiento;
}
