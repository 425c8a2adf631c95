// Snow: set-up from its library, the picture loop and the layer drawn over the view.
#include "EngineGrafico/Clima/CEfectoNieve.h"

#include "EngineGrafico/Cache/CFactoriaGRL.h"
#include "EngineGrafico/Libreria/CLibreriaGrafica.h"
#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "EngineGrafico/Libreria/D3D/CDispositivoD3D.h"
#include "EngineGrafico/Libreria/D3D/CGestorTexturas.h"
#include "Plataforma/Traza.h"

// Draws snow as one textured quad over a surface's clip, using a looping picture library and a
// texture shared by all snow effects. Init loads the library and counts a hold on the texture,
// Tick advances the loop and the scroll, Draw uploads the current picture and issues the quad, and
// Free gives both back. A successful Init needs one matching Free, or the shared texture outlives
// its effects.
CTexturaClima CEfectoNieve::s_textura;

namespace {

struct VerticeNieve { // format 5
    float x, y, z, rhw, u, v;
};

} // namespace

int CEfectoNieve::Init() {
    if (m_inicializado) Free();
    m_camaraX = m_camaraY = 0;
    m_numImagenes = m_fotograma = 0;
    m_ticks = 0;
    m_libreria = LoadLibreriaClima("DATA\\ATM\\ATMNieveHard.GRL");
    if (!m_libreria) return 1;
    m_numImagenes = int32_t(m_libreria->GetNumImagenes());
    ++s_textura.usos;
    PrepareTextura();
    m_inicializado = 1;
    return 0;
}

void CEfectoNieve::Free() {
    // Init raises usos only when it succeeds, so this flag keeps the destructor or a second Free
    // from dropping another effect's hold.
    if (!m_inicializado) return;
    SueltaClima(s_textura, m_libreria);
    m_inicializado = 0;
}

void CEfectoNieve::PrepareTextura() {
    PrepareTexturaClima(s_textura, m_libreria, false);
}

void CEfectoNieve::Tick() {
    ++m_ticks;
    if (++m_fotograma >= m_numImagenes) m_fotograma = 0;
}

void CEfectoNieve::Draw(CSuperficieDibujo* superficie, int32_t, float) {
    if (!m_inicializado || !superficie || !IsDispositivoClima()) return;
    // Runs every frame: converted pictures are kept, but a texture the pool no longer has is made
    // again.
    PrepareTexturaClima(s_textura, m_libreria, true);
    if (s_textura.slot < 0) return;
    const int32_t textura = SubeFotogramaClima(s_textura, m_libreria, m_fotograma);
    CDispositivoD3D* dev = g_pDispositivoD3D;
    dev->ApplyEstado(31);
    dev->SetFiltroTexturas(true, true);
    dev->SetTextureFactor(0xFF000000u);
    dev->GetGestorTexturas()->SetTextura(textura, 0);
    const CRectangulo& r = superficie->GetClip();
    if (r.ancho <= 0 || r.alto <= 0) return;
    const float x = float(r.x), y = float(r.y), w = float(r.ancho), h = float(r.alto);
    // The span in u follows the clip's shape so flakes keep their proportions: 800 x 600 gives
    // 0.75 * 800 / 600 = 1 texture across, 1200 x 600 gives 1.5.
    const float u0 = GetU0Clima(m_ticks, m_camaraX, 0.0f), u1 = u0 + 0.75f * w / h;
    auto* v = static_cast<VerticeNieve*>(dev->LockVertices(VERT_RHW_TEX1, 4));
    if (!v) return;
    v[0] = {x, y, 1.0f, 1.0f, u0, 0.0f};
    v[1] = {x + w, y, 1.0f, 1.0f, u1, 0.0f};
    v[2] = {x, y + h, 1.0f, 1.0f, u0, 1.0f};
    v[3] = {x + w, y + h, 1.0f, 1.0f, u1, 1.0f};
    dev->UnlockVertices(VERT_RHW_TEX1);
    dev->DrawPrimitiva(VERT_RHW_TEX1, d3d::D3DPT_TRIANGLESTRIP, 2);
}
