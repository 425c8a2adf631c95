// Drawing the tile view: one textured quad per ready tile, at scale 1 straight through the surface's
// clip rectangle, otherwise scaled in 16.16 fixed point; the tiles' depth masks go to the screen mask.
#include <algorithm>
#include <cmath>

#include "EngineGrafico/Fondo/CMosaicoFondo.h"
#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "EngineGrafico/Libreria/D3D/CDispositivoD3D.h"
#include "EngineGrafico/Libreria/D3D/CGestorTexturas.h"
#include "EngineGrafico/Libreria/Dibujo2D/VerticesPantalla.h"

namespace {

constexpr int32_t LADO = int32_t(LADO_TESELA);
constexpr int32_t LADO_MASCARA_PANTALLA = 1024;

int32_t FloorDiv(int64_t v, int64_t d) {
    return int32_t(v >= 0 ? v / d : -((-v + d - 1) / d));
}

} // namespace

void CMosaicoFondo::DrawTesela(int32_t c, int32_t f, float x, float y, float lado, float cx0, float cy0,
                               float cx1, float cy1, int32_t destX, int32_t destY, bool copiaMascara) {
    const int32_t r = Ranura(c, f);
    if (r < 0 || !IsTeselaLista(c, f)) return;
    const RanuraTesela& s = m_ranuras[size_t(r)];
    if (!s.hasDatos || s.texturaColor < 0) return;
    const float qx0 = std::max(x, cx0), qy0 = std::max(y, cy0);
    const float qx1 = std::min(x + lado, cx1), qy1 = std::min(y + lado, cy1);
    if (!(qx0 < qx1) || !(qy0 < qy1)) return;
    const float inv = 1.0f / lado;
    const float u0 = (qx0 - x) * inv, v0 = (qy0 - y) * inv, u1 = (qx1 - x) * inv, v1 = (qy1 - y) * inv;
    CDispositivoD3D& d = *g_pDispositivoD3D;
    CGestorTexturas* pool = d.GetGestorTexturas();
    const bool efecto = IsEfecto() && s.texturaMascara >= 0 && m_parametros;
    auto alfa = [&](float px, float py) -> uint32_t {
        if (!efecto) return 255;
        return uint32_t(255 - m_parametros->GetNivelAnimado(px - float(destX), py - float(destY),
                                                            int32_t(m_posX), int32_t(m_posY), 1.0f));
    };
    auto* v = static_cast<CVerticeTextura2*>(d.LockVertices(VERT_RHW_COLOR_TEX2, 4));
    if (!v) return;
    const float px[4] = {qx0, qx1, qx0, qx1}, py[4] = {qy0, qy0, qy1, qy1};
    const float tu[4] = {u0, u1, u0, u1}, tv[4] = {v0, v0, v1, v1};
    for (int i = 0; i < 4; ++i)
        v[i] = {px[i] - 0.5f, py[i] - 0.5f, 1.0f,  1.0f, alfa(px[i], py[i]) << 24 | 0xFFFFFF,
                tu[i],        tv[i],        tu[i], tv[i]};
    d.UnlockVertices(VERT_RHW_COLOR_TEX2);
    if (efecto) {
        pool->SetTextura(s.texturaMascara, 0);
        pool->SetTextura(s.texturaColor, 1);
    } else {
        pool->SetTextura(s.texturaColor, 0);
    }
    d.DrawPrimitiva(VERT_RHW_COLOR_TEX2, d3d::D3DPT_TRIANGLESTRIP, 2);
    if (copiaMascara && s.texturaMascara >= 0 && GetTexturaMascara() >= 0) {
        // The visible part of the tile's mask, at its place on the screen.
        const int32_t sx = int32_t(qx0), sy = int32_t(qy0);
        const int32_t tx = std::clamp(int32_t(u0 * LADO), 0, LADO - 1),
                      ty = std::clamp(int32_t(v0 * LADO), 0, LADO - 1);
        const int32_t w = std::min({int32_t(qx1) - sx, LADO - tx, LADO_MASCARA_PANTALLA - sx});
        const int32_t h = std::min({int32_t(qy1) - sy, LADO - ty, LADO_MASCARA_PANTALLA - sy});
        if (sx >= 0 && sy >= 0 && w > 0 && h > 0)
            d.CopyRectTextura(s.texturaMascara, CRectD3D{tx, ty, w, h}, GetTexturaMascara(), sx, sy);
    }
}

void CMosaicoFondo::Draw(CSuperficieDibujo* superficie, int32_t x, int32_t y, uint32_t) {
    if (!m_valido || !m_rejilla || !superficie || !g_pDispositivoD3D || !g_pDispositivoD3D->IsCreado())
        return;
    CDispositivoD3D& d = *g_pDispositivoD3D;
    const CRectangulo& clip = superficie->GetClip();
    if (clip.ancho <= 0 || clip.alto <= 0) return;
    d.SetViewport(CRectD3D{clip.x, clip.y, clip.ancho, clip.alto}, 0.0f, 1.0f);
    if (!IsCompleto()) d.Clear(true, false, 0xFF000000u, 1.0f);
    if (x != m_ultimoX || y != m_ultimoY || m_forzarRedibujo) m_cambiado = true;
    m_ultimoX = x;
    m_ultimoY = y;
    m_forzarRedibujo = false;
    if (!m_parametros) m_parametros = std::make_unique<CNieblaFondo>();
    const bool efecto = IsEfecto();
    d.ApplyEstado(efecto ? 28 : 27);
    d.SetTextureFactor(0xFF000000u | uint32_t(m_parametros->m_rojo) << 16 |
                       uint32_t(m_parametros->m_verde) << 8 | m_parametros->m_azul);
    const float cx0 = float(clip.x), cy0 = float(clip.y);
    const float cx1 = float(clip.x + clip.ancho), cy1 = float(clip.y + clip.alto);
    if (m_factor == 1.0f && m_zoomEfectivo == 1.0f) {
        d.SetFiltroTexturas(false, false);
        const int32_t c0 = std::max(0, FloorDiv(-int64_t(x), LADO));
        const int32_t c1 = std::min(m_teselasAncho - 1, FloorDiv(int64_t(clip.ancho) - 1 - x, LADO));
        const int32_t f0 = std::max(0, FloorDiv(-int64_t(y), LADO));
        const int32_t f1 = std::min(m_teselasAlto - 1, FloorDiv(int64_t(clip.alto) - 1 - y, LADO));
        for (int32_t f = f0; f <= f1; ++f)
            for (int32_t c = c0; c <= c1; ++c)
                DrawTesela(c, f, float(clip.x + x + LADO * c), float(clip.y + y + LADO * f), float(LADO), cx0,
                           cy0, cx1, cy1, clip.x, clip.y, m_cambiado);
    } else {
        d.SetFiltroTexturas(true, true);
        const int64_t X = int64_t(x) * 65536, Y = int64_t(y) * 65536;
        const int64_t I = int64_t(65536.0f / m_zoom);
        const int64_t W = int64_t(double(m_anchoImagen) * m_zoomEfectivo * 65536.0);
        const int64_t H = int64_t(double(m_altoImagen) * m_zoomEfectivo * 65536.0);
        const int64_t rx = X >> 16, ry = Y >> 16;
        const int64_t rw = ((X + W) >> 16) - rx, rh = ((Y + H) >> 16) - ry;
        CRectangulo visible;
        int32_t desplazamiento[2];
        if (rx < INT32_MIN || rx > INT32_MAX || rw > INT32_MAX || rh > INT32_MAX ||
            !superficie->ClipRect(visible, desplazamiento,
                                  CRectangulo{int32_t(rx), int32_t(ry), int32_t(rw), int32_t(rh)})) {
            m_cambiado = false;
            return;
        }
        const int64_t px = (int64_t(desplazamiento[0]) * I + ((I * (65535 - (X & 0xFFFF))) >> 16)) / 65536;
        const int64_t py = (int64_t(desplazamiento[1]) * I + ((I * (65535 - (Y & 0xFFFF))) >> 16)) / 65536;
        const float lx = float(px) * m_factor, ly = float(py) * m_factor;
        const float lado = float(LADO) * m_zoomEfectivo;
        const int32_t ultimaX = std::min<int32_t>(int32_t(lx) + int32_t(std::ceil(visible.ancho / m_zoom)),
                                                  int32_t(m_anchoImagen) - 1);
        const int32_t ultimaY = std::min<int32_t>(int32_t(ly) + int32_t(std::ceil(visible.alto / m_zoom)),
                                                  int32_t(m_altoImagen) - 1);
        const float vx0 = float(visible.x), vy0 = float(visible.y);
        const float vx1 = vx0 + float(visible.ancho), vy1 = vy0 + float(visible.alto);
        for (int32_t f = int32_t(ly) / LADO; f <= ultimaY / LADO; ++f)
            for (int32_t c = int32_t(lx) / LADO; c <= ultimaX / LADO; ++c)
                DrawTesela(c, f, vx0 + (float(LADO * c) - lx) * m_zoomEfectivo,
                           vy0 + (float(LADO * f) - ly) * m_zoomEfectivo, lado, vx0, vy0, vx1, vy1, clip.x,
                           clip.y, m_cambiado);
    }
    m_cambiado = false;
    if (d.IsEnEscena()) {
        d.EndScene();
        d.BeginScene();
    }
}
