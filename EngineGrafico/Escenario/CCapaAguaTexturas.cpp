// The water overlay's device side: the tile palettes, the tile textures made from them, and the drawing
// of a view's rippling water meshes over the tile view's texture.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#include "EngineGrafico/Escenario/CCapaAgua.h"
#include "EngineGrafico/Fondo3D/CMallaOndulada.h"
#include "EngineGrafico/Libreria/CPaleta.h"
#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "EngineGrafico/Libreria/D3D/CCurvasColor.h"
#include "EngineGrafico/Libreria/D3D/CDispositivoD3D.h"
#include "EngineGrafico/Libreria/D3D/CGestorTexturas.h"
#include "EngineGrafico/Libreria/Dibujo2D/VerticesPantalla.h"
#include "Plataforma/Traza.h"

namespace {

// Turns the stored RGB565 palettes into two-row CPaleta objects, and those into the colours of one
// device texture per tile. ColoresDispositivo is the single source of those colours, so creating
// and refilling textures agree on whether the background curves apply. CreaTexturas picks the
// format and makes the slots, then RellenaTexturas copies the pixels in. Draw checks its input and
// the device once for the view, and DrawItem then builds, animates and submits one mesh at a time.
constexpr uint32_t LADO = CCapaAgua::TAM_TESELA;
constexpr double GRADOS = 3.14159265358979323846 / 180.0;

// Null means there is no usable device path; the callers take that as nothing to do, not as an
// error.
CGestorTexturas* PoolDispositivo() {
    CDispositivoD3D* d = g_pDispositivoD3D;
    if (!CSuperficieDibujo::IsAceleracion2D() || !d || !d->IsCreado() || !d->IsDisponible()) return nullptr;
    CGestorTexturas* pool = d->GetGestorTexturas();
    return pool && pool->IsInicializado() ? pool : nullptr;
}

} // namespace

bool CCapaAgua::BuildPaletas() {
    m_paletasTesela.reset(new (std::nothrow) CPaleta[m_numTeselas]);
    // With zero tiles a null array is not a failure.
    if (!m_paletasTesela && m_numTeselas) return false;
    for (uint32_t t = 0; t < m_numTeselas; ++t) {
        CPaleta& p = m_paletasTesela[t];
        if (p.Create(256, 2)) return false;
        const uint16_t* c = GetPaleta(t);
        uint8_t* rgb = p.GetColores();
        for (uint32_t i = 0; i < 256; ++i) {
            // Widens 5, 6 and 5 bits to bytes with the low bits left at zero, so 0xFFFF becomes
            // 248, 252, 248.
            rgb[i * 3] = uint8_t((c[i] >> 11) << 3);
            rgb[i * 3 + 1] = uint8_t(((c[i] >> 5) & 63) << 2);
            rgb[i * 3 + 2] = uint8_t((c[i] & 31) << 3);
        }
        // Both rows start with the plain colours; SetFondo later rebuilds the second one alone.
        p.BuildRampa(g_FormatoRGB565, 1, 1, 1, 0, 0, -1);
        p.BuildRampa(g_FormatoRGB565, 1, 1, 1, 1, 0, -1);
    }
    return true;
}

const CPaleta* CCapaAgua::GetPaletaTesela(uint32_t t) const {
    return m_paletasTesela && t < m_numTeselas ? &m_paletasTesela[t] : nullptr;
}

// The curves are applied here and their result is stored, so textures made again later need no
// access to the curves object. An empty m_coloresCurva stands for the plain colours.
void CCapaAgua::SetFondo(const CCurvasColor* curvas) {
    m_coloresCurva.clear();
    if (curvas && m_paletasTesela) m_coloresCurva.resize(size_t(m_numTeselas) * 768);
    for (uint32_t t = 0; m_paletasTesela && t < m_numTeselas; ++t) {
        if (!curvas) {
            m_paletasTesela[t].BuildRampa(g_FormatoRGB565, 1, 1, 1, 1, 0, -1);
            continue;
        }
        m_paletasTesela[t].BuildRampaTransformada(g_FormatoRGB565, 1.0f, *curvas, 1, 0, -1);
        uint8_t* d = m_coloresCurva.data() + size_t(t) * 768;
        // Starts from the palette's own colours on each call, so curves set one after another do
        // not pile up.
        std::memcpy(d, m_paletasTesela[t].GetColores(), 768);
        curvas->ApplyRGB(d, 256);
    }
    // Existing textures are refilled in place and keep their slots.
    if (!m_texturas.empty()) RellenaTexturas();
}

void CCapaAgua::ColoresDispositivo(uint32_t t, uint32_t colores[256]) const {
    // The size doubles as the flag: it matches 768 bytes a tile once SetFondo has stored curve
    // colours.
    if (m_coloresCurva.size() != size_t(m_numTeselas) * 768) {
        CGestorTexturas::BuildPaletaD3D(&m_paletasTesela[t], colores, 255, PALETA_ALFA_FIJA);
        return;
    }
    const uint8_t* c = m_coloresCurva.data() + size_t(t) * 768;
    // Packs alpha, red, green and blue from the top byte down: 248, 252, 0 gives 0xFFF8FC00.
    for (uint32_t i = 0; i < 256; ++i)
        colores[i] = 0xFF000000u | uint32_t(c[i * 3]) << 16 | uint32_t(c[i * 3 + 1]) << 8 | c[i * 3 + 2];
}

void CCapaAgua::LiberaTexturas() {
    // Asks the device directly instead of PoolDispositivo, so slots are still released while the
    // device is unavailable. Without a device they are simply forgotten.
    CGestorTexturas* pool = g_pDispositivoD3D ? g_pDispositivoD3D->GetGestorTexturas() : nullptr;
    for (int32_t slot : m_texturas)
        if (pool && slot >= 0) pool->ReleaseTextura(slot);
    m_texturas.clear();
    m_formato = FORMATO_NINGUNO;
}

int32_t CCapaAgua::CreaTexturas() {
    // Releasing first lets this be called again, as ActualizaTexturas does, without leaking slots.
    LiberaTexturas();
    CGestorTexturas* pool = PoolDispositivo();
    if (!pool || !m_paletasTesela || m_numTeselas == 0) return 0;
    m_formato = g_pDispositivoD3D->IsFormatoSoportado(FORMATO_PALETA) ? FORMATO_PALETA : FORMATO_RGB565;
    for (uint32_t t = 0; t < m_numTeselas; ++t) {
        uint32_t colores[256];
        ColoresDispositivo(t, colores);
        const int32_t slot = m_formato == FORMATO_PALETA
                                 ? pool->CreateTexturaPaletizada(uint32_t(m_formato), LADO, LADO, 0, colores)
                                 : pool->CreateTextura(uint32_t(m_formato), LADO, LADO, 0, -1);
        if (slot < 0) {
            plat::Traza("Water overlay %s: no texture for tile %u", m_nombre.c_str(), t);
            // All or none: the slots made so far go too, and the format returns to
            // FORMATO_NINGUNO, which makes the next LoadItems try again.
            LiberaTexturas();
            return 1;
        }
        m_texturas.push_back(slot);
    }
    return RellenaTexturas();
}

int32_t CCapaAgua::RellenaTexturas() {
    CGestorTexturas* pool = PoolDispositivo();
    if (!pool || m_formato == FORMATO_NINGUNO) return 0;
    int32_t res = 0;
    for (uint32_t t = 0; t < m_texturas.size() && t < m_numTeselas; ++t) {
        CTexturaD3D* tex = pool->GetTextura(m_texturas[t]);
        int32_t pitch = 0;
        uint8_t* d = tex ? tex->Lock(nullptr, &pitch) : nullptr;
        // A tile that cannot be locked is skipped and reported in the result, while the others are
        // still filled.
        if (!d) {
            res = 1;
            continue;
        }
        const uint8_t* indices = GetTesela(t);
        uint32_t colores[256];
        ColoresDispositivo(t, colores);
        uint16_t rgb565[256];
        for (uint32_t i = 0; i < 256; ++i) {
            const uint32_t c = colores[i];
            // Takes the colour back to 16 bits: 0xFFF8FC00 has red 31, green 63 and blue 0, which
            // gives 0xFFE0.
            rgb565[i] = uint16_t((c >> 8 & 255) >> 2 << 5 | (c & 255) >> 3 | (c >> 16 & 255) >> 3 << 11);
        }
        // Rows advance by the device's pitch, which may be larger than the bytes written for one
        // row.
        for (uint32_t y = 0; y < LADO; ++y, d += pitch) {
            const uint8_t* fila = indices + size_t(y) * LADO;
            if (m_formato == FORMATO_PALETA) {
                memcpy(d, fila, LADO);
                continue;
            }
            for (uint32_t x = 0; x < LADO; ++x)
                memcpy(d + x * 2, &rgb565[fila[x]], 2);
        }
        tex->Unlock();
        if (m_formato == FORMATO_PALETA && tex->SetPaleta(colores) > 0) res = 1;
    }
    return res;
}

void CCapaAgua::Draw(CSuperficieDibujo* superficie, uint32_t vista, const float* origen,
                     const CVistaTeselasOndulada& teselas, float escala) {
    CDispositivoD3D* dev = g_pDispositivoD3D;
    if (!superficie || !origen || vista >= m_vistas.size() || !PoolDispositivo()) return;
    // A NaN or infinity here would spread to the position of every vertex.
    if (!std::isfinite(origen[0]) || !std::isfinite(origen[1]) || !std::isfinite(escala)) return;
    // The answer is kept until Free resets it, so the device is not asked each frame.
    if (m_estado43 < 0) m_estado43 = dev->ValidateEstado(43) ? 1 : 0;
    // Rounds towards minus infinity, so 10.7 becomes 10 and -0.3 becomes -1.
    const float ox = std::floor(origen[0]), oy = std::floor(origen[1]);
    for (CItemAgua& it : m_vistas[vista].items)
        DrawItem(it, *superficie, ox, oy, teselas, escala);
}

// Drawing also advances the ripple, so an item drawn twice in a frame moves twice as fast. An item
// without vertices or triangles, or whose vertex lock fails, keeps its phases.
void CCapaAgua::DrawItem(CItemAgua& it, const CSuperficieDibujo& superficie, float ox, float oy,
                         const CVistaTeselasOndulada& teselas, float escala) {
    CDispositivoD3D* dev = g_pDispositivoD3D;
    const uint32_t nv = uint32_t(it.vertices.size()), nt = uint32_t(it.triangulos.size() / 3);
    if (nv == 0 || nt == 0) return;
    dev->EndScene();
    dev->BeginScene();
    CGestorTexturas* pool = dev->GetGestorTexturas();
    // Stage 0 takes the tile view's texture and stage 1 the water tile; a missing one is cleared
    // so that no earlier texture stays bound.
    if (teselas.textura >= 0)
        pool->SetTextura(teselas.textura, 0);
    else
        dev->ClearTextura(0);
    const int32_t agua = GetTextura(it.tesela);
    if (agua >= 0)
        pool->SetTextura(agua, 1);
    else
        dev->ClearTextura(1);
    auto* v = static_cast<CVerticeTextura2*>(dev->LockVertices(VERT_RHW_COLOR_TEX2, nv));
    if (!v) return;
    const CRectangulo& r = superficie.GetClip();
    const float cx = float(r.x), cy = float(r.y);
    for (uint32_t i = 0; i < nv; ++i) {
        CVerticeAgua& m = it.vertices[i];
        // The swing is measured from the rest position, so it does not drift: rest 100 and offset
        // 3 give 110 at phase 0 and 96 at 180 degrees.
        m.u = float(double(m.uReposo) + 7.0 * std::cos(double(m.fase[0]) * GRADOS) + it.desplazamiento[0]);
        m.v = float(double(m.vReposo) + 5.0 * std::cos(double(m.fase[1]) * GRADOS) + it.desplazamiento[1]);
        m.fase[0] += m.velocidad[0];
        m.fase[1] += m.velocidad[1];
        const float x = cx + escala * m.x + ox, y = cy + escala * m.y + oy;
        // Capped because the sum is shifted into the top byte: 200 + 100 would otherwise wrap to
        // 44.
        const uint32_t alfa = std::min<uint32_t>(uint32_t(it.sesgoAlfa) + m.alfa, 255);
        // The first texture pair maps the screen position back into the tile view, undoing its
        // scale around the clip corner: with the corner at 0 and scale 2, x = 512 gives 0.25 plus
        // offsetU. The second pair turns tile pixels into fractions of 256.
        v[i] = {x,
                y,
                1.0f,
                1.0f,
                alfa << 24 | 0xFFFFFFu,
                (x - cx) / (teselas.escala * 1024.0f) + cx / 1024.0f + teselas.offsetU,
                (y - cy) / (teselas.escala * 1024.0f) + cy / 1024.0f + teselas.offsetV,
                m.u / 256.0f,
                m.v / 256.0f};
    }
    uint16_t* indices = dev->LockIndices(uint32_t(it.triangulos.size()));
    if (!indices) {
        // The vertices are still locked at this point and must be released before leaving.
        dev->UnlockVertices(VERT_RHW_COLOR_TEX2);
        return;
    }
    std::copy(it.triangulos.begin(), it.triangulos.end(), indices);
    dev->UnlockIndices();
    // Without block 43 refAlfa acts as a mere switch: 0 selects 255 and anything else 198. The
    // reference is set after the block so that the item's value is the one left in force.
    if (m_estado43 > 0) {
        dev->ApplyEstado(43);
        dev->GetDispositivo()->SetRenderState(d3d::D3DRS_ALPHAREF, it.refAlfa);
    } else {
        dev->ApplyEstado(44);
        dev->GetDispositivo()->SetRenderState(d3d::D3DRS_ALPHAREF, it.refAlfa ? 198 : 255);
    }
    // The factor is inverted: 0 gives alpha 255 and 55 gives 200.
    dev->SetTextureFactor(uint32_t(255 - it.factorAlfa) << 24 | 0xFFFFFFu);
    dev->SetFiltroTexturas(true, true);
    // The buffer has to be unlocked before the draw call can use it.
    dev->UnlockVertices(VERT_RHW_COLOR_TEX2);
    dev->DrawPrimitivaIndexada(VERT_RHW_COLOR_TEX2, d3d::D3DPT_TRIANGLELIST, nt);
}
