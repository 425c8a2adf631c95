// The graphic piece base: defaults and the rectangle queries.
#include "EngineGrafico/Engine/CObjetoGrafico.h"

#include <algorithm>

// Gives a graphic piece its starting state and answers which screen rectangle it covers for a
// camera. Each camera has its own slot, and the checked queries copy a rectangle out only if it
// passes their test.
const float g_vectorCeroGrafico[3] = {0.0f, 0.0f, 0.0f};

CRectPantalla UneRect(const CRectPantalla& a, const CRectPantalla& b) {
    // Only x marks an empty rectangle; the union of two empty ones is again empty.
    if (a.x == INT32_MAX) return b;
    if (b.x == INT32_MAX) return a;
    // Far edges are summed in 64 bits so that x + ancho cannot overflow: x 10 width 20 with x 25
    // width 10 gives edge 35, width 25.
    const int64_t derecha = std::max<int64_t>(int64_t(a.x) + a.ancho, int64_t(b.x) + b.ancho);
    const int64_t abajo = std::max<int64_t>(int64_t(a.y) + a.alto, int64_t(b.y) + b.alto);
    const int32_t x = std::min(a.x, b.x), y = std::min(a.y, b.y);
    return {x, y, static_cast<int32_t>(derecha - x), static_cast<int32_t>(abajo - y)};
}

void CObjetoGrafico::Init() {
    m_flags = 1;
    m_alfa = 255;
    m_escenario = 0;
    m_modoDibujo = 0;
    m_tipo = 0;
    for (int i = 0; i < 3; i++)
        m_vectorRender[i] = m_tinte[i] = g_vectorCeroGrafico[i];
    m_pSector = nullptr;
    m_bOculto = m_reservado = m_bColorForzado = 0;
    for (int i = 0; i < NUM_CAMARAS_DIBUJO; i++)
        m_rect[i] = m_rectDibujo[i] = {0, 0, 0, 0};
    m_pResalte = nullptr;
    m_byteTipos = 2;
}

bool CObjetoGrafico::GetRect(CRectPantalla* rect, int32_t camara) const {
    const CRectPantalla& r = m_rect[camara];
    // On false the caller's rectangle stays untouched.
    if (r.ancho < 1 || r.ancho > 512 || r.alto < 1) return false;
    *rect = r;
    return true;
}

bool CObjetoGrafico::GetRectDibujo(CRectPantalla* rect, int32_t camara) const {
    if (!(m_flags & 1) || m_rectDibujo[camara].ancho <= 0) return false;
    *rect = m_rectDibujo[camara];
    return true;
}
