// The facade map's moves along the wall: which rectangle a straight move crosses first, how to pass round
// the rectangles, where a horizontal or vertical move stops, and whether a point lies over the top edge.
#include "Juego/Objetos/Fachadas/FachadaMap.h"

#include <cmath>
#include <limits>

namespace {

// Moves along the unfolded wall are tested as segments in (u, v) against the edges of the
// rectangles and of the outline. Cruce gives the crossing parameters, FindRectanguloCruzado uses
// them to pick the rectangle met first, and both rays and RodeaRectangulos build on that pick. A
// ray that meets no rectangle goes on to the outline, while a blocked walk asks Desvio for corner
// points until its first leg is free. The code relies on the order of m_contorno: base first, then
// the right side, the top from right to left and the left side.
constexpr float LARGO_RAYO = 20000.0f, MARGEN_RAYO = 0.1f, LIMITE_BORDE = 100.0f;
constexpr int32_t MAX_DESVIOS = 100;

// The parameters of the crossing of segments p->q and a->b; false when they are parallel or miss.
bool Cruce(const float p[2], const float q[2], const float a[2], const float b[2], double* t, double* s) {
    const double rx = double(q[0]) - p[0], ry = double(q[1]) - p[1];
    const double ex = double(b[0]) - a[0], ey = double(b[1]) - a[1];
    // The cross product of the two directions divides both parameters. For p (0, 5), q (10, 5) and
    // an edge from (4, 10) to (4, 0), den is -100, t is 0.4 and s is 0.5, so the crossing lies at
    // u = 4.
    const double den = rx * ey - ry * ex;
    // Collinear segments end here too, even where they overlap; t and s stay unwritten, so they
    // may be read only after a true result.
    if (den == 0) return false;
    const double wx = double(a[0]) - p[0], wy = double(a[1]) - p[1];
    *t = (wx * ey - wy * ex) / den;
    *s = (wx * ry - wy * rx) / den;
    return *t >= 0 && *t <= 1 && *s >= 0 && *s <= 1;
}

// Positive when c lies to the left of direction d seen from o, negative to the right. The size is
// the distance from the line times the length of d, so results for the same d compare as distances
// without a division.
double Cruz(const float d[2], const float o[2], const float c[2]) {
    return double(d[0]) * (double(c[1]) - o[1]) - double(d[1]) * (double(c[0]) - o[0]);
}

} // namespace

const CFachadaMap::CRectangulo* CFachadaMap::FindRectanguloCruzado(const float desde[2], const float hasta[2],
                                                                   float salida[2], float margen) const {
    if (!desde || !hasta) return nullptr;
    if (FindRectangulo(desde[0], desde[1]) || FindRectangulo(hasta[0], hasta[1])) return nullptr;
    // The margin shifts the point by which rectangles are ranked below; with no output to move,
    // they are ranked by the bare crossing.
    if (!salida) margen = 0;
    const CRectangulo* mejor = nullptr;
    double mejorD2 = std::numeric_limits<double>::infinity();
    float mejorPunto[2] = {};
    for (const CRectangulo& r : m_rectangulos) {
        // Low and door rectangles are stretched down to FONDO_SUELO, so a move just under the
        // base, at v = -1 say, still meets their sides instead of slipping beneath them.
        const float abajo = r.tipo == RECT_NORMAL ? r.vAbajo : FONDO_SUELO;
        // The corners run counterclockwise with v upwards (top left, bottom left, bottom right,
        // top right). The outward normal used further down depends on this order.
        const float esquinas[4][2] = {
            {r.uIzq, r.vArriba}, {r.uIzq, abajo}, {r.uDer, abajo}, {r.uDer, r.vArriba}};
        double tMin = std::numeric_limits<double>::infinity();
        int32_t lado = -1;
        for (int32_t i = 0; i < 4; i++) {
            double t, s;
            // The smallest t is where the move enters the rectangle. At a corner two edges give
            // the same t, and the strict comparison keeps the earlier one.
            if (Cruce(desde, hasta, esquinas[i], esquinas[(i + 1) % 4], &t, &s) && t < tMin) {
                tMin = t;
                lado = i;
            }
        }
        if (lado < 0) continue;
        const float* a = esquinas[lado];
        const float* b = esquinas[(lado + 1) % 4];
        const double ex = double(b[0]) - a[0], ey = double(b[1]) - a[1], el = std::sqrt(ex * ex + ey * ey);
        double px = desde[0] + tMin * (double(hasta[0]) - desde[0]);
        double py = desde[1] + tMin * (double(hasta[1]) - desde[1]);
        // Out of the rectangle along the edge's outward normal.
        if (el > 0) {
            // With counterclockwise corners (ey, -ex) points outwards. The left edge runs down, so
            // ey / el is -1, and a crossing at u = 4 with margin 0.1 becomes 3.9, short of the
            // wall.
            px += margen * ey / el;
            py -= margen * ex / el;
        }
        const double d2 = (px - desde[0]) * (px - desde[0]) + (py - desde[1]) * (py - desde[1]);
        if (d2 < mejorD2) {
            mejorD2 = d2;
            mejor = &r;
            mejorPunto[0] = float(px);
            mejorPunto[1] = float(py);
        }
    }
    if (mejor && salida) {
        salida[0] = mejorPunto[0];
        salida[1] = mejorPunto[1];
    }
    // The pointer refers to an element of m_rectangulos and does not outlive a change that
    // reallocates that vector.
    return mejor;
}

bool CFachadaMap::Desvio(const CRectangulo& r, const float desde[2], const float hasta[2],
                         float salida[2]) const {
    const float d[2] = {hasta[0] - desde[0], hasta[1] - desde[1]};
    const double dl = std::sqrt(double(d[0]) * d[0] + double(d[1]) * d[1]);
    if (dl == 0) return false;
    const float esquinas[4][2] = {
        {r.uIzq, r.vArriba}, {r.uIzq, r.vAbajo}, {r.uDer, r.vAbajo}, {r.uDer, r.vArriba}};
    const float* elegida = nullptr;
    // A rectangle that reaches below the base leaves no way underneath, so only its top corners
    // can serve.
    if (r.tipo != RECT_NORMAL || r.vAbajo < 0) {
        // Over the top: of the two top corners, those across the line from the foot of the rectangle.
        const float pie[2] = {r.uDer, -1.0f};
        const bool piePositivo = Cruz(d, desde, pie) >= 0;
        double lejos = -1;
        for (const float* c : {esquinas[0], esquinas[3]}) {
            const double x = Cruz(d, desde, c);
            // A top corner on the same side as the foot would leave the rectangle across the way.
            // For a move along v = 5 from u = 0 to 20 and a low rectangle over u 8 to 12 with top
            // 10, the foot gives -120 and both top corners 100; the first is kept and the detour
            // is (8, 11).
            if ((x >= 0) == piePositivo) continue;
            if (std::fabs(x) > lejos) {
                lejos = std::fabs(x);
                elegida = c;
            }
        }
    } else {
        // Round any corner: the side whose farthest corner lies nearer to the line.
        const float* lejana[2] = {nullptr, nullptr}; // 0 negative, 1 positive
        // Starting at -1 lets a corner exactly on the line, with distance 0, still be recorded; it
        // counts as positive.
        double dist[2] = {-1, -1};
        for (const auto& c : esquinas) {
            const double x = Cruz(d, desde, c);
            const int lado = x >= 0 ? 1 : 0;
            if (std::fabs(x) > dist[lado]) {
                dist[lado] = std::fabs(x);
                lejana[lado] = c;
            }
        }
        // Passing on one side means clearing its farthest corner, so the smaller of the two maxima
        // is the shorter way round. With v from 2 to 10 and a move along v = 5, the bottom is 3
        // away and the top 5, so the bottom is taken.
        if (lejana[0] && lejana[1])
            elegida = dist[1] < dist[0] ? lejana[1] : lejana[0];
        else
            elegida = lejana[0] ? lejana[0] : lejana[1];
    }
    // No corner qualifies (the move only touches the rectangle): no detour, which the caller takes as a
    // failure rather than a point on the move's own line.
    if (!elegida) return false;
    const double x = Cruz(d, desde, elegida);
    // A corner on the line itself has no side to step out to, so sig would have no meaning.
    if (x == 0) return false;
    // One unit further from the line, along the perpendicular from the corner's foot.
    const double nx = -d[1] / dl, ny = d[0] / dl, sig = x > 0 ? 1.0 : -1.0;
    salida[0] = float(elegida[0] + sig * nx);
    salida[1] = float(elegida[1] + sig * ny);
    return true;
}

// Only the first leg is answered: salida is hasta itself or a detour point, and from there the way
// on has to be asked for again.
int32_t CFachadaMap::RodeaRectangulos(const float desde[2], const float hasta[2], float salida[2]) const {
    if (!desde || !hasta || !salida) return 1;
    salida[0] = hasta[0];
    salida[1] = hasta[1];
    const CRectangulo* r = FindRectanguloCruzado(desde, salida, nullptr, 0);
    for (int32_t desvios = 0; r; desvios++) {
        float punto[2];
        // Desvio works from desde and hasta, not from the last detour, so a rectangle met twice
        // gives the same point again. Two rectangles could thus send the search back and forth for
        // ever; the limit ends that.
        if (desvios >= MAX_DESVIOS || !Desvio(*r, desde, hasta, punto)) {
            salida[0] = hasta[0];
            salida[1] = hasta[1];
            return 1;
        }
        salida[0] = punto[0];
        salida[1] = punto[1];
        r = FindRectanguloCruzado(desde, salida, nullptr, 0);
    }
    return 0;
}

int32_t CFachadaMap::RayoHorizontal(const float uv[2], bool derecha, float salida[2], bool* alcanzado,
                                    bool* lado) const {
    if (!uv || !salida) return 1;
    if (alcanzado) *alcanzado = false;
    if (lado) *lado = false;
    const float fin[2] = {uv[0] + (derecha ? LARGO_RAYO : -LARGO_RAYO), uv[1]};
    float cruce[2];
    if (FindRectanguloCruzado(uv, fin, cruce, MARGEN_RAYO)) {
        salida[0] = cruce[0];
        salida[1] = cruce[1];
        return 0;
    }
    if (alcanzado) *alcanzado = true;
    const int32_t n = int32_t(m_contorno.size());
    // Edge 0, the base, is left out. Edge 1 and edge n - 1 join its two ends to the top, which is
    // why they count as sides.
    for (int32_t i = 1; i < n; i++) {
        const CPunto2D& a = m_contorno[size_t(i)];
        const CPunto2D& b = m_contorno[size_t((i + 1) % n)];
        const float pa[2] = {a.x, a.y}, pb[2] = {b.x, b.y};
        double t, s;
        if (!Cruce(uv, fin, pa, pb, &t, &s)) continue;
        salida[0] = float(uv[0] + t * (double(fin[0]) - uv[0]));
        salida[1] = uv[1];
        if (lado) *lado = i == 1 || i == n - 1;
        return 0;
    }
    return 0;
}

int32_t CFachadaMap::RayoVertical(const float uv[2], bool arriba, float salida[2], int32_t* arista,
                                  bool* alcanzado) const {
    if (!uv || !salida || (arriba && (!arista || alcanzado))) return 1;
    // Preset so that a stop at a rectangle reports no top edge.
    if (arriba) *arista = -1;
    if (alcanzado) *alcanzado = false;
    const float fin[2] = {uv[0], uv[1] + (arriba ? LARGO_RAYO : -LARGO_RAYO)};
    float cruce[2];
    if (FindRectanguloCruzado(uv, fin, cruce, MARGEN_RAYO)) {
        salida[0] = cruce[0];
        salida[1] = cruce[1];
        return 0;
    }
    const int32_t r = ProyectaVertical(uv, arriba, salida, arista);
    if (alcanzado) *alcanzado = true;
    return r;
}

bool CFachadaMap::IsPuntoSobreBorde(const float mundo[3]) const {
    // Four points are the least that give a base, two sides and one top edge.
    if (!m_valido || !mundo || m_contorno.size() < 4) return false;
    float uv[2];
    GetPuntoMasCercanoBase(mundo, uv);
    const CPunto2D& p0 = m_contorno[0];
    const CPunto2D& p1 = m_contorno[1];
    const double cruz =
        (double(p1.x) - p0.x) * (double(uv[1]) - p0.y) - (double(p1.y) - p0.y) * (double(uv[0]) - p0.x);
    // The cross product is positive only above the base line; written as a negation, the test also
    // turns away a NaN. A point still inside the outline is not over the edge.
    if (!(cruz > 0) || IsPuntoDentroUV(uv[0], uv[1])) return false;
    const int32_t n = int32_t(m_contorno.size());
    for (int32_t i = 2; i <= n - 2; i++) {
        const CPunto2D& a = m_contorno[size_t(i)];
        const CPunto2D& b = m_contorno[size_t(i + 1)];
        // Top edges run from right to left, so b is the left end. The first edge that spans u
        // decides the answer.
        if (!(b.x <= uv[0] && uv[0] <= a.x)) continue;
        // From a (100, 200) to b (0, 300), u = 25 gives v = 275: a point at 350 is 75 away and
        // counts, one at 380 is 105 away and does not. A vertical edge has no slope to follow, so
        // its higher end is used.
        const float v = a.x != b.x ? a.y + (uv[0] - a.x) * (b.y - a.y) / (b.x - a.x) : std::fmax(a.y, b.y);
        return std::fabs(uv[1] - v) < LIMITE_BORDE;
    }
    return false;
}
