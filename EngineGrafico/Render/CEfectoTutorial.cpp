// The old film's tint and grain.
#include "EngineGrafico/Render/CEfectoTutorial.h"

#include "EngineGrafico/Cache/CFactoriaGRL.h"
#include "EngineGrafico/Libreria/CLibreriaGrafica.h"
#include "EngineGrafico/Libreria/D3D/CDispositivoD3D.h"
#include "EngineGrafico/Libreria/D3D/CGestorTexturas.h"
#include "EngineGrafico/Libreria/D3D/SubidaImagenes.h"
#include "EngineGrafico/Libreria/Dibujo2D/VerticesPantalla.h"

namespace {

// Lays an old-film look over a screen rectangle: a flat translucent tint first, then a grain
// texture whose position and alpha follow a frame counter. Init copies the picture into a device
// texture and gives the library back, so later frames need only the texture handle. Draw advances
// the counter and feeds it to the two table lookups. If Init failed, the tint is still drawn and
// the grain is left out.
constexpr int32_t TEMBLOR[40] = {0,  1,  3,  4,  5,  4,  7,  1,  2,  7,  8,  9,  10, 12, 75, 64, 60, 58, 55, 62,
                                 67, 70, 40, 42, 50, 3,  5,  8,  9,  15, 17, 18, 20, 30, 25, 23, 19, 30, 27, 10};
// The 15 entries here and the 40 of TEMBLOR coincide again only after 120 frames, their least
// common multiple.
constexpr uint8_t ALFA[15] = {255, 240, 235, 242, 248, 252, 243, 232, 225, 229, 246, 251, 237, 244, 234};
constexpr uint32_t LADO = 256;

struct CVerticeTex1 { // format 5
    float x, y, z, rhw;
    float u, v;
};
// Draw writes these through a cast pointer into locked vertex memory, so an added field would
// shift the vertices after the first.
static_assert(sizeof(CVerticeTex1) == 24);

bool Disponible() {
    return g_pDispositivoD3D && g_pDispositivoD3D->IsCreado() && g_pDispositivoD3D->IsDisponible() &&
           g_pDispositivoD3D->GetGestorTexturas();
}

} // namespace

float CEfectoTutorial::GetTemblor(uint32_t n) {
    // The modulo accepts any frame number: 14 and 54 both read 75 and give 142.5, the largest
    // shift.
    return float(TEMBLOR[n % 40]) * 1.9f;
}

uint8_t CEfectoTutorial::GetAlfa(uint32_t n) {
    return ALFA[n % 15];
}

int32_t CEfectoTutorial::Init() {
    // A repeated Init must return the earlier texture before its handle is overwritten.
    Free();
    m_fotograma = 0;
    if (!Disponible() || !g_pFactoriaGRL) return 1;
    CLibreriaGrafica* libreria = g_pFactoriaGRL->Load(kLibreria);
    if (!libreria) return 1;
    CGestorTexturas* pool = g_pDispositivoD3D->GetGestorTexturas();
    uint32_t colores[256];
    CGestorTexturas::BuildPaletaD3D(libreria->GetPaleta(0u), colores, 255, PALETA_ALFA_FIJA);
    if (g_pDispositivoD3D->IsFormatoSoportado(d3d::D3DFMT_P8)) {
        m_formato = int32_t(d3d::D3DFMT_P8);
        m_textura = pool->CreateTexturaPaletizada(d3d::D3DFMT_P8, LADO, LADO, 0, colores);
    } else {
        m_formato = int32_t(d3d::D3DFMT_R5G6B5);
        m_textura = pool->CreateTextura(d3d::D3DFMT_R5G6B5, LADO, LADO, 0, -1);
    }
    const CImagen* imagen = libreria->GetNumImagenes() > 0 ? libreria->GetImagen(0u) : nullptr;
    // The picture comes from the library, so it is uploaded before the library is released.
    if (m_textura >= 0 && imagen) UploadImagenTextura(imagen, m_textura, 0, 0, colores);
    g_pFactoriaGRL->Release(libreria);
    if (m_textura < 0 || !imagen) {
        Free();
        return 1;
    }
    m_bListo = 1;
    return 0;
}

void CEfectoTutorial::Free() {
    if (m_textura >= 0 && g_pDispositivoD3D && g_pDispositivoD3D->GetGestorTexturas())
        g_pDispositivoD3D->GetGestorTexturas()->ReleaseTextura(m_textura);
    m_textura = -1;
    m_bListo = 0;
}

void CEfectoTutorial::Draw(float x, float y, float w, float h) {
    // The counter moves even when nothing can be drawn; after 2000 it returns to 0.
    if (++m_fotograma > kMaxFotograma) m_fotograma = 0;
    // The negated comparisons also reject NaN sizes.
    if (!Disponible() || !(w > 0.0f) || !(h > 0.0f)) return;
    CDispositivoD3D& d = *g_pDispositivoD3D;
    if (auto* v = static_cast<CVerticeColor*>(d.LockVertices(VERT_RHW_COLOR, 4))) {
        v[0] = {x, y, 1.0f, 1.0f, kColorTinte};
        v[1] = {x + w, y, 1.0f, 1.0f, kColorTinte};
        v[2] = {x, y + h, 1.0f, 1.0f, kColorTinte};
        v[3] = {x + w, y + h, 1.0f, 1.0f, kColorTinte};
        d.UnlockVertices(VERT_RHW_COLOR);
        d.ApplyEstado(46);
        d.DrawPrimitiva(VERT_RHW_COLOR, d3d::D3DPT_TRIANGLESTRIP, 2);
    }
    if (!m_bListo) return;
    CGestorTexturas* pool = d.GetGestorTexturas();
    const CTexturaD3D* t = pool->GetTextura(m_textura);
    if (!t) return;
    const uint32_t n = m_fotograma;
    const float j = GetTemblor(n), s = float(n) * 3.1f;
    const float ku = t->m_invAncho, kv = t->m_invAlto;
    // Subtracting s slides the grain right by 3.1 pixels a frame; at frame 100 that is 310.
    const float u0 = (x + j - s) * ku * 0.7f, u1 = (x + w + j - s) * ku * 0.7f;
    const float v0 = (y + j) * kv, v1 = (y + h + j) * kv;
    auto* v = static_cast<CVerticeTex1*>(d.LockVertices(VERT_RHW_TEX1, 4));
    if (!v) return;
    v[0] = {x, y, 1.0f, 1.0f, u0, v0};
    v[1] = {x + w, y, 1.0f, 1.0f, u1, v0};
    v[2] = {x, y + h, 1.0f, 1.0f, u0, v1};
    v[3] = {x + w, y + h, 1.0f, 1.0f, u1, v1};
    d.UnlockVertices(VERT_RHW_TEX1);
    pool->SetTextura(m_textura, 0);
    d.SetTextureFactor(uint32_t(GetAlfa(n)) << 24 | 0xFFFFFFu);
    d.ApplyEstado(41);
    d.ClearTextura(1);
    d.DrawPrimitiva(VERT_RHW_TEX1, d3d::D3DPT_TRIANGLESTRIP, 2);
}
