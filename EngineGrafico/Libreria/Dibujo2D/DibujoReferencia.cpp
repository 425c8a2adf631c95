// Reference-picture blits through the device: placement in the referenced texture, the quad, filtering
// and the temporary palette of a reference picture with colours of its own.
#include "EngineGrafico/Libreria/Dibujo2D/DibujoReferencia.h"

#include "EngineGrafico/Libreria/CImagen.h"
#include "EngineGrafico/Libreria/CPaleta.h"
#include "EngineGrafico/Libreria/D3D/CDispositivoD3D.h"
#include "EngineGrafico/Libreria/D3D/CGestorTexturas.h"
#include "EngineGrafico/Libreria/Dibujo2D/ConstruccionQuads.h"

namespace {

constexpr int32_t kBloqueImagen = 30;

// The referenced picture's texture rectangle; false when the picture cannot be drawn this way.
bool GetPlaza(const CImagen* imagen, const CRectangulo* sub, const CImagenReferencia*& ref,
              CPlazaTextura& plaza) {
    if (!g_pDispositivoD3D || !g_pDispositivoD3D->GetGestorTexturas() || !imagen || imagen->GetTipo() != 5)
        return false;
    ref = static_cast<const CImagenReferencia*>(imagen);
    if (!ref->m_referida || ref->m_referida->m_slotTextura < 0) return false;
    plaza = {ref->m_referida->m_slotTextura, ref->m_refX, ref->m_refY, int32_t(ref->m_ancho),
             int32_t(ref->m_alto)};
    if (sub) {
        plaza.x += sub->x;
        plaza.y += sub->y;
        plaza.ancho = sub->ancho;
        plaza.alto = sub->alto;
    }
    return plaza.ancho > 0 && plaza.alto > 0;
}

// Places the picture's quad (built by `construye` from the clip, the texture rectangle and the top-left
// corner) and binds its texture unfiltered; false when nothing is to be drawn.
template <class F>
bool PreparaQuad(const CSuperficieDibujo& superficie, int32_t x, int32_t y, const CImagen* imagen,
                 const CRectangulo* sub, const CImagenReferencia*& ref, CPlazaTextura& plaza, F construye) {
    if (!GetPlaza(imagen, sub, ref, plaza)) return false;
    const CRectangulo& clip = superficie.GetClip();
    // Hot spots come from picture files: the sums are made wide.
    float px = float(int64_t(x) - ref->m_hotX + clip.x), py = float(int64_t(y) - ref->m_hotY + clip.y);
    g_pDispositivoD3D->ApplyEstado(kBloqueImagen);
    auto* v = static_cast<CVerticeTextura*>(g_pDispositivoD3D->LockVertices(VERT_RHW_COLOR_TEX1, 6));
    if (!v) return false;
    bool visible = construye(clip, plaza, px, py, v);
    g_pDispositivoD3D->UnlockVertices(VERT_RHW_COLOR_TEX1);
    if (!visible) return false;
    g_pDispositivoD3D->SetFiltroTexturas(false, false);
    g_pDispositivoD3D->GetGestorTexturas()->SetTextura(plaza.slot, 0);
    return true;
}

} // namespace

int DrawImagenTransparente(const CSuperficieDibujo& superficie, int32_t x, int32_t y, const CImagen* imagen,
                           const CRectangulo* sub, float opacidad) {
    const CImagenReferencia* ref = nullptr;
    CPlazaTextura plaza;
    float o = opacidad > 0.0f ? (opacidad < 1.0f ? opacidad : 1.0f) : 0.0f; // NaN too
    uint32_t alfa = uint32_t(o * 255.0f);
    auto sprite = [&](const CRectangulo& clip, const CPlazaTextura& p, float px, float py,
                      CVerticeTextura* v) {
        return BuildQuadSprite(clip, p, px, py, 1.0f, 1.0f, 1.0f, alfa << 24, v);
    };
    if (!PreparaQuad(superficie, x, y, imagen, sub, ref, plaza, sprite)) return 1;

    CGestorTexturas* pool = g_pDispositivoD3D->GetGestorTexturas();
    int32_t slotPaleta = -1;
    const CPaleta* propia = ref->m_paleta;
    if (propia && propia != ref->m_referida->m_paleta && propia->GetNumColores() && propia->GetColores()) {
        // Indices below 128 opaque, 128 to 254 the same colours at half alpha, 255 transparent.
        uint32_t colores[256] = {};
        CGestorTexturas::BuildPaletaD3D(propia, colores, 255, PALETA_128_DOBLE);
        slotPaleta = pool->CreatePaleta(colores);
        pool->SetPaletaActual(slotPaleta);
    }
    g_pDispositivoD3D->DrawPrimitiva(VERT_RHW_COLOR_TEX1, d3d::D3DPT_TRIANGLELIST, 2);
    if (slotPaleta != -1) pool->ReleasePaleta(slotPaleta);
    return 0;
}

int DrawImagenGirada(const CSuperficieDibujo& superficie, int32_t x, int32_t y, const CImagen* imagen,
                     const CRectangulo* sub, int32_t giros) {
    const CImagenReferencia* ref = nullptr;
    CPlazaTextura plaza;
    auto girado = [&](const CRectangulo& clip, const CPlazaTextura& p, float px, float py,
                      CVerticeTextura* v) {
        return BuildQuadGirado(clip, p, px, py, 1.0f, 1.0f, float(ref->m_hotX), float(ref->m_hotY), giros,
                               1.0f, 0xFF000000u, v);
    };
    if (!PreparaQuad(superficie, x, y, imagen, sub, ref, plaza, girado)) return 1;
    g_pDispositivoD3D->DrawPrimitiva(VERT_RHW_COLOR_TEX1, d3d::D3DPT_TRIANGLELIST, 2);
    return 0;
}
