// Drawing the tile view: one textured quad per ready tile, at scale 1 straight through the surface's
// clip rectangle, otherwise scaled in 16.16 fixed point; the tiles' depth masks go to the screen mask.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "EngineGrafico/Fondo/CMosaicoFondo.h"
#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "EngineGrafico/Libreria/D3D/CDispositivoD3D.h"
#include "EngineGrafico/Libreria/D3D/CGestorTexturas.h"
#include "EngineGrafico/Libreria/D3D/CTexturaD3D.h"
#include "EngineGrafico/Libreria/Dibujo2D/VerticesPantalla.h"
#include "Plataforma/D3D/Recursos.h"

namespace {

// Draws the visible tiles of a picture view into a surface's clip rectangle. Draw lists the tiles
// in view in m_visibles with their screen corners, then either restores the last kept picture from
// m_cache or runs DrawTesela over the list to draw it. ClaveTesela supplies each tile's part of
// the key that decides between the two. DrawTesela can also run without drawing, so a restored
// picture still gets its masks copied to the screen mask. m_cambiado, raised on a move or forced
// redraw, asks for that copy and is lowered at the end of a pass.
constexpr int32_t LADO = int32_t(LADO_TESELA);
constexpr int32_t LADO_MASCARA_PANTALLA = 1024;
// What DrawTesela did with a tile.
constexpr int32_t TESELA_FALTA = -1, TESELA_FUERA = 0, TESELA_DIBUJADA = 1;

// Rounds towards minus infinity for a positive d, where plain division would round towards zero:
// -65 by 64 gives -2, not -1.
int32_t FloorDiv(int64_t v, int64_t d) {
    return int32_t(v >= 0 ? v / d : -((-v + d - 1) / d));
}

} // namespace

// Appends the words that identify what the tile contributes, and answers false when they cannot
// name its content. A tile that is not ready still adds its place and slot state, so its later
// arrival changes the key.
bool CMosaicoFondo::ClaveTesela(int32_t c, int32_t f, std::vector<uint64_t>& clave) const {
    const int32_t r = Ranura(c, f);
    const bool lista = r >= 0 && IsTeselaLista(c, f);
    clave.push_back(uint64_t(uint32_t(c)) << 32 | uint32_t(f));
    clave.push_back(uint64_t(uint32_t(r)) << 1 | uint64_t(lista));
    if (!lista) return true;
    const RanuraTesela& s = m_ranuras[size_t(r)];
    clave.push_back(uint64_t(uint32_t(s.texturaColor)) << 8 | s.hasDatos);
    if (!s.hasDatos || s.texturaColor < 0) return true;
    const CTexturaD3D* t = g_pDispositivoD3D->GetGestorTexturas()->GetTextura(s.texturaColor);
    const d3d::CSuperficie* sup = t ? t->GetSuperficie() : nullptr;
    // A palettised tile reads the device's palette, which its stamp does not name.
    if (sup && sup->GetFormato() == d3d::D3DFMT_P8) return false;
    // The address tells surfaces apart and the stamp tells apart states of one surface, so both
    // enter the key.
    clave.push_back(uint64_t(reinterpret_cast<uintptr_t>(sup)));
    clave.push_back(sup ? sup->GetSello() : 0);
    return true;
}

int32_t CMosaicoFondo::DrawTesela(int32_t c, int32_t f, float x, float y, float lado, const float* recorte,
                                  int32_t destX, int32_t destY, bool dibuja, bool copiaMascara,
                                  float* extension) {
    const int32_t r = Ranura(c, f);
    if (r < 0 || !IsTeselaLista(c, f)) return TESELA_FALTA;
    const RanuraTesela& s = m_ranuras[size_t(r)];
    if (!s.hasDatos || s.texturaColor < 0) return TESELA_FALTA;
    const float qx0 = std::max(x, recorte[0]), qy0 = std::max(y, recorte[1]);
    const float qx1 = std::min(x + lado, recorte[2]), qy1 = std::min(y + lado, recorte[3]);
    // Written negated so that NaN edges count as outside too.
    if (!(qx0 < qx1) || !(qy0 < qy1)) return TESELA_FUERA;
    extension[0] = std::min(extension[0], qx0);
    extension[1] = std::min(extension[1], qy0);
    extension[2] = std::max(extension[2], qx1);
    extension[3] = std::max(extension[3], qy1);
    const float inv = 1.0f / lado;
    // The cut moves the texture coordinates with it: a tile at x -16 with side 64, cut at 0,
    // starts at u 0.25.
    const float u0 = (qx0 - x) * inv, v0 = (qy0 - y) * inv, u1 = (qx1 - x) * inv, v1 = (qy1 - y) * inv;
    CDispositivoD3D& d = *g_pDispositivoD3D;
    CGestorTexturas* pool = d.GetGestorTexturas();
    const bool efecto = IsEfecto() && s.texturaMascara >= 0 && m_parametros;
    // Fog is evaluated at the quad's four corners and interpolated between them; levels lie in
    // 0..255, so the alpha fits its byte.
    auto alfa = [&](float px, float py) -> uint32_t {
        if (!efecto) return 255;
        return uint32_t(255 - m_parametros->GetNivelAnimado(px - float(destX), py - float(destY),
                                                            int32_t(m_posX), int32_t(m_posY), 1.0f));
    };
    if (dibuja) {
        auto* v = static_cast<CVerticeTextura2*>(d.LockVertices(VERT_RHW_COLOR_TEX2, 4));
        if (!v) return TESELA_FALTA;
        const float px[4] = {qx0, qx1, qx0, qx1}, py[4] = {qy0, qy0, qy1, qy1};
        const float tu[4] = {u0, u1, u0, u1}, tv[4] = {v0, v0, v1, v1};
        // The half pixel follows the Direct3D 9 convention of pixel centres on whole coordinates;
        // without it texels would be sampled off centre.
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
    }
    if (copiaMascara && s.texturaMascara >= 0 && GetTexturaMascara() >= 0) {
        // The visible part of the tile's mask, at its place on the screen.
        const int32_t sx = int32_t(qx0), sy = int32_t(qy0);
        const int32_t tx = std::clamp(int32_t(u0 * LADO), 0, LADO - 1),
                      ty = std::clamp(int32_t(v0 * LADO), 0, LADO - 1);
        // Three limits hold the copy inside the quad, the 64-texel tile and the 1024 screen mask:
        // at sx 1000 with 64 visible pixels, 24 are copied.
        const int32_t w = std::min({int32_t(qx1) - sx, LADO - tx, LADO_MASCARA_PANTALLA - sx});
        const int32_t h = std::min({int32_t(qy1) - sy, LADO - ty, LADO_MASCARA_PANTALLA - sy});
        if (sx >= 0 && sy >= 0 && w > 0 && h > 0)
            d.CopyRectTextura(s.texturaMascara, CRectD3D{tx, ty, w, h}, GetTexturaMascara(), sx, sy);
    }
    return TESELA_DIBUJADA;
}

void CMosaicoFondo::Draw(CSuperficieDibujo* superficie, int32_t x, int32_t y, uint32_t) {
    if (!m_valido || !m_rejilla || !superficie || !g_pDispositivoD3D || !g_pDispositivoD3D->IsCreado())
        return;
    CDispositivoD3D& d = *g_pDispositivoD3D;
    const CRectangulo& clip = superficie->GetClip();
    if (clip.ancho <= 0 || clip.alto <= 0) return;
    const CRectD3D rectClip{clip.x, clip.y, clip.ancho, clip.alto};
    d.SetViewport(rectClip, 0.0f, 1.0f);
    const bool completo = IsCompleto();
    if (x != m_ultimoX || y != m_ultimoY || m_forzarRedibujo) m_cambiado = true;
    m_ultimoX = x;
    m_ultimoY = y;
    m_forzarRedibujo = false;
    // Created on first use, so the colour fields can be read below even if no fog record was set
    // up; its colour is then black.
    if (!m_parametros) m_parametros = std::make_unique<CNieblaFondo>();
    const bool efecto = IsEfecto();
    const uint32_t factorTextura = 0xFF000000u | uint32_t(m_parametros->m_rojo) << 16 |
                                   uint32_t(m_parametros->m_verde) << 8 | m_parametros->m_azul;
    const float cx0 = float(clip.x), cy0 = float(clip.y);
    const float cx1 = float(clip.x + clip.ancho), cy1 = float(clip.y + clip.alto);
    // The tiles in view and the rectangle their quads are cut to.
    m_visibles.clear();
    float recorte[4] = {cx0, cy0, cx1, cy1};
    float lado = float(LADO);
    const bool escala1 = m_factor == 1.0f && m_zoomEfectivo == 1.0f;
    if (escala1) {
        // The floor makes a picture that starts right of the clip edge give -1, which max turns
        // into 0. With x -100 and a clip 200 wide, columns run from 1 to 4.
        const int32_t c0 = std::max(0, FloorDiv(-int64_t(x), LADO));
        const int32_t c1 = std::min(m_teselasAncho - 1, FloorDiv(int64_t(clip.ancho) - 1 - x, LADO));
        const int32_t f0 = std::max(0, FloorDiv(-int64_t(y), LADO));
        const int32_t f1 = std::min(m_teselasAlto - 1, FloorDiv(int64_t(clip.alto) - 1 - y, LADO));
        for (int32_t f = f0; f <= f1; ++f)
            for (int32_t c = c0; c <= c1; ++c)
                m_visibles.push_back({c, f, float(clip.x + x + LADO * c), float(clip.y + y + LADO * f)});
    } else {
        const int64_t X = int64_t(x) * 65536, Y = int64_t(y) * 65536;
        // Picture step per screen pixel in 16.16: a zoom of 0.5 gives 131072, two pixels.
        const int64_t I = int64_t(65536.0f / m_zoom);
        const int64_t W = int64_t(double(m_anchoImagen) * m_zoomEfectivo * 65536.0);
        const int64_t H = int64_t(double(m_altoImagen) * m_zoomEfectivo * 65536.0);
        const int64_t rx = X >> 16, ry = Y >> 16;
        const int64_t rw = ((X + W) >> 16) - rx, rh = ((Y + H) >> 16) - ry;
        CRectangulo visible;
        int32_t desplazamiento[2];
        // The range is tested before the narrowing casts, as the 64-bit values may not fit a
        // CRectangulo.
        if (rx < INT32_MIN || rx > INT32_MAX || rw > INT32_MAX || rh > INT32_MAX ||
            !superficie->ClipRect(visible, desplazamiento,
                                  CRectangulo{int32_t(rx), int32_t(ry), int32_t(rw), int32_t(rh)})) {
            if (!completo) d.Clear(true, false, 0xFF000000u, 1.0f);
            d.ApplyEstado(efecto ? 28 : 27);
            d.SetTextureFactor(factorTextura);
            d.SetFiltroTexturas(true, true);
            // No part of the picture shows, so the kept one is dropped; the states above are still
            // set as a drawn pass would set them.
            m_cache.Olvida();
            m_cambiado = false;
            return;
        }
        // Clipped screen pixels become picture pixels, taken near the far end of a step: at zoom
        // 0.5, 10 clipped pixels give (10 * 131072 + 131070) / 65536 = 21.
        const int64_t px = (int64_t(desplazamiento[0]) * I + ((I * (65535 - (X & 0xFFFF))) >> 16)) / 65536;
        const int64_t py = (int64_t(desplazamiento[1]) * I + ((I * (65535 - (Y & 0xFFFF))) >> 16)) / 65536;
        const float lx = float(px) * m_factor, ly = float(py) * m_factor;
        lado = float(LADO) * m_zoomEfectivo;
        // Rounding up may take in a tile too many, which the cut rectangle then rejects; too few
        // would leave a gap. With lx 100, 300 visible pixels and zoom 0.7 the last pixel is 529,
        // in column 8.
        const int32_t ultimaX = std::min<int32_t>(int32_t(lx) + int32_t(std::ceil(visible.ancho / m_zoom)),
                                                  int32_t(m_anchoImagen) - 1);
        const int32_t ultimaY = std::min<int32_t>(int32_t(ly) + int32_t(std::ceil(visible.alto / m_zoom)),
                                                  int32_t(m_altoImagen) - 1);
        const float vx0 = float(visible.x), vy0 = float(visible.y);
        recorte[0] = vx0;
        recorte[1] = vy0;
        recorte[2] = vx0 + float(visible.ancho);
        recorte[3] = vy0 + float(visible.alto);
        for (int32_t f = int32_t(ly) / LADO; f <= ultimaY / LADO; ++f)
            for (int32_t c = int32_t(lx) / LADO; c <= ultimaX / LADO; ++c)
                m_visibles.push_back({c, f, vx0 + (float(LADO * c) - lx) * m_zoomEfectivo,
                                      vy0 + (float(LADO * f) - ly) * m_zoomEfectivo});
    }
    // Without the fog's animated alpha, the picture is a function of the view, the tiles' textures and
    // the target: the same words again put the last picture back.
    bool guardable = !efecto && CCacheFondo::IsUsable(d);
    if (guardable) {
        std::vector<uint64_t>& clave = m_cache.Empieza(d);
        auto bits = [](float v) {
            uint32_t b;
            memcpy(&b, &v, sizeof b);
            return b;
        };
        // The tile count is part of the key because ClaveTesela adds two, three or five words per
        // tile.
        clave.insert(clave.end(), {uint64_t(uint32_t(x)) << 32 | uint32_t(y),
                                   uint64_t(bits(m_zoom)) << 32 | bits(m_factor),
                                   uint64_t(bits(m_zoomEfectivo)) << 32 | bits(lado),
                                   uint64_t(uint32_t(clip.x)) << 32 | uint32_t(clip.y),
                                   uint64_t(uint32_t(clip.ancho)) << 32 | uint32_t(clip.alto),
                                   uint64_t(factorTextura) << 1 | uint64_t(completo), m_visibles.size()});
        // Once a tile refuses, the rest are not asked, and neither restoring nor keeping is tried.
        for (const CTeselaVisible& t : m_visibles)
            guardable = guardable && ClaveTesela(t.c, t.f, clave);
    }
    if (guardable && m_cache.Restaura(d)) {
        // The device is left as drawing would leave it.
        d.ApplyEstado(27);
        d.SetTextureFactor(factorTextura);
        d.SetFiltroTexturas(!escala1, !escala1);
        // Starts inside out, as DrawTesela widens it; in this branch the result is not read.
        float extension[4] = {cx1, cy1, cx0, cy0};
        int32_t ultima = -1;
        for (const CTeselaVisible& t : m_visibles)
            if (DrawTesela(t.c, t.f, t.x, t.y, lado, recorte, clip.x, clip.y, false, m_cambiado, extension) ==
                TESELA_DIBUJADA)
                ultima = m_ranuras[size_t(Ranura(t.c, t.f))].texturaColor;
        // Drawing would have left the last drawn tile's colour at stage 0, so the same binding is
        // made here.
        if (ultima >= 0) d.GetGestorTexturas()->SetTextura(ultima, 0);
    } else {
        if (!completo) d.Clear(true, false, 0xFF000000u, 1.0f);
        d.ApplyEstado(efecto ? 28 : 27);
        d.SetTextureFactor(factorTextura);
        d.SetFiltroTexturas(!escala1, !escala1);
        float extension[4] = {cx1, cy1, cx0, cy0};
        bool todas = true;
        // DrawTesela stands left of the && so that tiles after a missing one are still drawn.
        for (const CTeselaVisible& t : m_visibles)
            todas = DrawTesela(t.c, t.f, t.x, t.y, lado, recorte, clip.x, clip.y, true, m_cambiado, extension) !=
                        TESELA_FALTA &&
                    todas;
        // Kept only where every pixel was drawn here: those the tiles leave are whatever the target held
        // before, which the words do not name. Quads with whole-pixel edges draw exactly the pixels inside
        // them; a fractional edge's pixels depend on where their centres fall, so those are not kept.
        const auto entero = [](float v) { return v == std::floor(v) && std::fabs(v) < 1e7f; };
        // With no quad drawn the extent is still inside out, and the two comparisons refuse it.
        const bool enteros = std::all_of(extension, extension + 4, entero) && extension[0] < extension[2] &&
                             extension[1] < extension[3];
        // After a clear the whole clip is known, so it can be kept even with tiles missing; the
        // key records which were not ready.
        if (guardable && !completo)
            m_cache.Guarda(d, rectClip);
        else if (guardable && todas && enteros)
            m_cache.Guarda(d, CRectD3D{int32_t(extension[0]), int32_t(extension[1]),
                                       int32_t(extension[2] - extension[0]), int32_t(extension[3] - extension[1])});
        else
            m_cache.Olvida();
    }
    m_cambiado = false;
    if (d.IsEnEscena()) {
        d.EndScene();
        d.BeginScene();
    }
}
