// Nearest point on the river lines.
#include "Juego/Geometria/CLineasRio.h"

#include "utils/Etiquetas/CNodoEtiqueta.h"

#include <cfloat>
#include <cmath>

namespace {
// The division runs in double and the result is checked before it is narrowed, because converting
// a double beyond float's range is undefined. A zero numerator returns first, so 0/0 never forms a
// NaN.
float Cociente(double a, double b) {
    if (a == 0.0) return 0.0f;
    const double q = a / b;
    return std::isfinite(q) && std::fabs(q) <= 3.4e38 ? float(q) : 0.0f;
}
float Distancia3(const float* p, const CPunto3D& a) {
    const double dx = double(p[0]) - a.x, dy = double(p[1]) - a.y, dz = double(p[2]) - a.z;
    return float(std::sqrt(dx * dx + dy * dy + dz * dz));
}
} // namespace

void CLineasRio::Load(const CNodoEtiqueta* nodo) {
    m_lineas.clear();
    if (!nodo) return;
    for (int i = 0; i < nodo->GetNumItems(); ++i) {
        const CNodoEtiqueta* puntos = nodo->GetItem(i) ? nodo->GetItem(i)->GetHijo("POINTS") : nullptr;
        std::vector<CPunto3D> linea;
        for (int k = 0; puntos && k < puntos->GetNumItems(); ++k) {
            float v[3] = {0.0f, 0.0f, 0.0f};
            puntos->GetItem(k)->ToVector3(v);
            linea.push_back({v[0], v[1], v[2]});
        }
        // Pushed even when the entry is null or has no "POINTS", so line i always matches entry i
        // of the node.
        m_lineas.push_back(std::move(linea));
    }
}

float CLineasRio::GetPuntoCercano(const float* p, float* cercano) const {
    float mejor = FLT_MAX;
    // A line with fewer than two points gives no segment. Testing i + 1 < size() also avoids
    // size() - 1, which would wrap round on an empty line.
    for (const std::vector<CPunto3D>& linea : m_lineas)
        for (size_t i = 0; i + 1 < linea.size(); ++i) {
            const CPunto3D &a = linea[i], &b = linea[i + 1];
            const float dx = b.x - a.x, dy = b.y - a.y, vx = p[0] - a.x, vy = p[1] - a.y;
            const double largo2 = double(dx) * dx + double(dy) * dy;
            // Cross product over length: positive when the point lies left of the direction a to
            // b. With a (0,0), b (10,0) and p (4,-3) it is -30 / 10 = -3, while t is 40 / 100 =
            // 0.4.
            const float perpendicular = Cociente(double(vy) * dx - double(vx) * dy, std::sqrt(largo2));
            const float t = Cociente(double(vx) * dx + double(vy) * dy, largo2);
            float d;
            CPunto3D c;
            if (t < 0.0f) {
                c = a;
                d = Distancia3(p, a);
            } else if (t > 1.0f) {
                c = b;
                d = Distancia3(p, b);
            } else {
                c = {a.x + t * dx, a.y + t * dy, a.z + t * (b.z - a.z)};
                d = perpendicular;
            }
            // Strictly less, so the earlier segment keeps a tie. Without segments cercano is left
            // untouched.
            if (std::fabs(d) < mejor) {
                mejor = std::fabs(d);
                if (cercano) {
                    cercano[0] = c.x;
                    cercano[1] = c.y;
                    cercano[2] = c.z;
                }
            }
        }
    return mejor;
}
