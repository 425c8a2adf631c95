// The waves' quads through the device.
#include "EngineGrafico/Render/CLoteOlas.h"

#include "EngineGrafico/Libreria/D3D/CDispositivoD3D.h"
#include "EngineGrafico/Libreria/D3D/CGestorTexturas.h"

#include <cmath>

namespace {

struct CVerticeTex1 { // format 5
    float x, y, z, rhw;
    float u, v;
};
static_assert(sizeof(CVerticeTex1) == 24);

// Foam shows at most this strongly over the water under it.
constexpr uint32_t kFactorEspuma = 0xD0FFFFFFu;

} // namespace

int32_t CLoteOlas::Draw(int32_t escenario, const Proyeccion& proyeccion) const {
    if (m_quads.empty() || !g_pDispositivoD3D || !g_pDispositivoD3D->IsCreado() ||
        !g_pDispositivoD3D->IsDisponible() || !g_pDispositivoD3D->GetGestorTexturas())
        return 0;
    CDispositivoD3D& d = *g_pDispositivoD3D;
    CGestorTexturas* pool = d.GetGestorTexturas();
    int32_t dibujados = 0;
    for (const CQuad& q : m_quads) {
        if (q.escenario != escenario || !pool->GetTextura(q.textura)) continue;
        float p[4][2];
        bool bien = true;
        for (int k = 0; k < 4 && bien; ++k)
            bien = proyeccion(q.esquinas[k], p[k]) && std::isfinite(p[k][0]) && std::isfinite(p[k][1]);
        if (!bien) continue;
        auto* v = static_cast<CVerticeTex1*>(d.LockVertices(VERT_RHW_TEX1, 4));
        if (!v) return dibujados;
        // Corners go round the square; the strip takes them as 0, 1, 3, 2. The texture's u runs
        // along the shore, its v from the sea side to the land side.
        v[0] = {p[0][0], p[0][1], 1.0f, 1.0f, 0.0f, 0.0f};
        v[1] = {p[1][0], p[1][1], 1.0f, 1.0f, 0.0f, q.v};
        v[2] = {p[3][0], p[3][1], 1.0f, 1.0f, q.u, 0.0f};
        v[3] = {p[2][0], p[2][1], 1.0f, 1.0f, q.u, q.v};
        d.UnlockVertices(VERT_RHW_TEX1);
        pool->SetTextura(q.textura, 0);
        d.ClearTextura(1);
        d.SetTextureFactor(kFactorEspuma);
        d.ApplyEstado(31);
        d.DrawPrimitiva(VERT_RHW_TEX1, d3d::D3DPT_TRIANGLESTRIP, 2);
        ++dibujados;
    }
    return dibujados;
}

CLoteOlas& GetLoteOlas() {
    static CLoteOlas lote;
    return lote;
}
