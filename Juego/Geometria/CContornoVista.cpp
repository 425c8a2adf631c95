// Outlines of a scenario description.
#include "Juego/Geometria/CContornoVista.h"

#include "utils/Etiquetas/CNodoEtiqueta.h"

#include <algorithm>

namespace {

// A convex outline whose every non-zero turn is negative.
bool IsConvexoNegativo(const std::vector<CPunto2D>& p) {
    const size_t n = p.size();
    if (n < 3) return false;
    int signo = 0;
    for (size_t i = 0; i < n; ++i) {
        const CPunto2D &a = p[i], &b = p[(i + 1) % n], &c = p[(i + 2) % n];
        // Sign of the turn at b. Straight-through points give zero and are skipped; a mix of signs
        // means the outline is not convex.
        const float giro = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
        if (giro == 0.0f) continue;
        const int s = giro > 0.0f ? 1 : -1;
        if (signo && s != signo) return false;
        signo = s;
    }
    // Rejects positive outlines and those with no turn at all, where signo stays 0.
    if (signo >= 0) return false;
    // Every point on the same side of every edge.
    for (size_t i = 0; i < n; ++i) {
        const CPunto2D &a = p[i], &b = p[(i + 1) % n];
        for (size_t k = 0; k < n; ++k) {
            // Turns alone would accept a star that winds round twice; this test rejects it because
            // some points fall on the positive side of an edge.
            const float lado = (b.x - a.x) * (p[k].y - a.y) - (b.y - a.y) * (p[k].x - a.x);
            if (lado > 0.0f) return false;
        }
    }
    return true;
}

} // namespace

// Replaces the previous outlines. An entry without VISTA makes the result 1 but is still kept; one
// without a usable point list is skipped and does not affect the result.
int32_t CContornosVista::Load(const CNodoEtiqueta* nodo) {
    m_contornos.clear();
    if (!nodo) return 0;
    int32_t error = 0;
    for (int i = 0; i < nodo->GetNumItems(); ++i) {
        const CNodoEtiqueta* e = nodo->GetItem(i);
        if (!e) continue;
        // POLY wins when both are present; RECT is then not looked up.
        const CNodoEtiqueta* poly = e->GetHijo("POLY");
        const CNodoEtiqueta* rect = poly ? nullptr : e->GetHijo("RECT");
        const CNodoEtiqueta* lista = poly ? poly : rect;
        if (!lista || lista->GetNumItems() > CContornoVista::MAX_PUNTOS) continue;
        CContornoVista c;
        if (const CNodoEtiqueta* v = e->GetHijo("VISTA"))
            c.vista = v->ToInt();
        else
            error = 1;
        c.bRect = rect ? 1 : 0;
        for (int k = 0; k < lista->GetNumItems(); ++k) {
            float xy[2] = {0.0f, 0.0f};
            lista->GetItem(k)->ToPunto(xy);
            c.puntos.push_back({xy[0], xy[1]});
        }
        // Reversing gives such polygons positive turns. Concave ones and rectangles keep their
        // order.
        if (poly && IsConvexoNegativo(c.puntos)) std::reverse(c.puntos.begin(), c.puntos.end());
        m_contornos.push_back(std::move(c));
    }
    return error;
}

const CContornoVista* CContornosVista::GetContorno(int32_t vista, bool* bRect) const {
    // Searched from the back, so the last entry loaded for a view wins over earlier ones.
    for (auto it = m_contornos.rbegin(); it != m_contornos.rend(); ++it)
        if (it->vista == vista) {
            if (bRect) *bRect = it->bRect != 0;
            return &*it;
        }
    return nullptr;
}
