// Overlap tests between outlines, rectangles, lines and circles.
#include "utils/Geometria/Solapes.h"

#include <algorithm>
#include <cmath>

namespace {

// Decides whether outlines, rectangles, lines and circles meet, mostly from the sign of one cross
// product that tells on which side of a line a point lies. Float coordinates are widened to double
// before they are subtracted there, so close points keep their sign. The polygon and rectangle
// tests try the cheap answer first, a vertex within the bounds, then edges against the four sides,
// and last a single corner that speaks for a rectangle no edge has met. Nothing is kept between
// calls, and only the orientation fix changes the points it is given.
double Cruz(double ax, double ay, double bx, double by) {
    return ax * by - ay * bx;
}

bool EnRectangulo(const CPunto2D& min, const CPunto2D& max, float x, float y) {
    return x >= min.x && x <= max.x && y >= min.y && y <= max.y;
}

// The line through p0-p1 against a segment a-b: true when it crosses it strictly between its ends.
bool RectaCortaLadoEstricto(const CPunto2D& p0, const CPunto2D& p1, const CPunto2D& a, const CPunto2D& b) {
    // Only the segment is bounded: the line runs on past p0 and p1. With p0 (0,0), p1 (1,0), a
    // (5,-1) and b (5,2) the products are -1 and 2, so it counts as a crossing although x = 5 lies
    // beyond p1. Equal p0 and p1 make both products 0 and answer false.
    const double ex = double(p1.x) - p0.x, ey = double(p1.y) - p0.y;
    const double sa = Cruz(ex, ey, double(a.x) - p0.x, double(a.y) - p0.y);
    const double sb = Cruz(ex, ey, double(b.x) - p0.x, double(b.y) - p0.y);
    return (sa < 0 && sb > 0) || (sa > 0 && sb < 0);
}

// The corners go around the outline, so e[k] and e[(k + 1) % 4] are always the ends of one side;
// the callers' loops depend on this order.
void Esquinas(const CPunto2D& min, const CPunto2D& max, CPunto2D* e) {
    e[0] = {min.x, min.y};
    e[1] = {max.x, min.y};
    e[2] = {max.x, max.y};
    e[3] = {min.x, max.y};
}

int Signo(double v) {
    return v > 0 ? 1 : (v < 0 ? -1 : 0);
}

// Only a bounding box check: it means "on the segment" just for a point already known to be
// collinear with a and b.
bool EnSegmento(const CPunto2D& a, const CPunto2D& b, const CPunto2D& p) {
    return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
           p.y <= std::max(a.y, b.y);
}

// Closed segments: any common point, collinear overlaps included.
bool SegmentosTocan(const CPunto2D& a, const CPunto2D& b, const CPunto2D& c, const CPunto2D& d) {
    const int d1 = Signo(Cruz(double(b.x) - a.x, double(b.y) - a.y, double(c.x) - a.x, double(c.y) - a.y));
    const int d2 = Signo(Cruz(double(b.x) - a.x, double(b.y) - a.y, double(d.x) - a.x, double(d.y) - a.y));
    const int d3 = Signo(Cruz(double(d.x) - c.x, double(d.y) - c.y, double(a.x) - c.x, double(a.y) - c.y));
    const int d4 = Signo(Cruz(double(d.x) - c.x, double(d.y) - c.y, double(b.x) - c.x, double(b.y) - c.y));
    // Each segment has its ends strictly on both sides of the other: a proper crossing. Touching
    // and collinear cases have a zero among the signs and fall to the checks below.
    if (d1 * d2 < 0 && d3 * d4 < 0) return true;
    if (d1 == 0 && EnSegmento(a, b, c)) return true;
    if (d2 == 0 && EnSegmento(a, b, d)) return true;
    if (d3 == 0 && EnSegmento(c, d, a)) return true;
    if (d4 == 0 && EnSegmento(c, d, b)) return true;
    return false;
}

} // namespace

bool FixOrientacionHoraria(CPunto2D* p, int32_t n) {
    if (!p || n < 3) return false;
    int signo = 0;
    for (int32_t i = 0; i < n; ++i) {
        const CPunto2D& a = p[i];
        const CPunto2D& b = p[(i + 1) % n];
        const CPunto2D& c = p[(i + 2) % n];
        const int s = Signo(Cruz(double(b.x) - a.x, double(b.y) - a.y, double(c.x) - b.x, double(c.y) - b.y));
        // Collinear or repeated points give no turn and say nothing about the orientation.
        if (s == 0) continue;
        if (signo == 0)
            signo = s;
        else if (s != signo)
            return false;
    }
    if (signo == 0) return false;
    // Equal turns still allow a star that winds twice: every vertex must lie on the inner side of every edge.
    for (int32_t i = 0; i < n; ++i) {
        const CPunto2D& a = p[i];
        const CPunto2D& b = p[(i + 1) % n];
        for (int32_t j = 0; j < n; ++j) {
            const double s =
                Cruz(double(b.x) - a.x, double(b.y) - a.y, double(p[j].x) - a.x, double(p[j].y) - a.y);
            // A point on the edge's line gives 0 and is accepted. In a five-pointed star all turns
            // agree, yet some vertices fall on the outer side of an edge, which is caught here.
            if (Signo(s) == -signo) return false;
        }
    }
    // A positive turn is counter-clockwise with y upwards: (0,0), (1,0), (1,1) gives 1 * 1 - 0 * 0
    // = 1. Reversing in place also moves the first point to the end, so indices held by a caller
    // no longer match. A refused outline is left untouched.
    if (signo > 0) std::reverse(p, p + n);
    return true;
}

bool SolapaPoligonoRectangulo(const CPunto2D& min, const CPunto2D& max, const CPunto2D* p, int32_t n) {
    if (!p || n <= 0) return false;
    for (int32_t i = 0; i < n; ++i)
        if (EnRectangulo(min, max, p[i].x, p[i].y)) return true;
    CPunto2D e[4];
    Esquinas(min, max, e);
    for (int32_t i = 0; i < n; ++i) {
        const CPunto2D& a = p[i];
        const CPunto2D& b = p[(i + 1) % n];
        for (int k = 0; k < 4; ++k)
            if (RectaCortaLadoEstricto(a, b, e[k], e[(k + 1) % 4])) return true;
    }
    for (int32_t i = 0; i < n; ++i) {
        const CPunto2D& a = p[i];
        const CPunto2D& b = p[(i + 1) % n];
        // One edge with the corner on its line or to its right settles the answer as false.
        if (!(Cruz(double(b.x) - a.x, double(b.y) - a.y, double(min.x) - a.x, double(min.y) - a.y) > 0))
            return false;
    }
    return true;
}

bool SolapaLineaRectangulo(const CPunto2D& min, const CPunto2D& max, float x0, float y0, float x1, float y1) {
    if (EnRectangulo(min, max, x1, y1)) return true;
    CPunto2D e[4];
    Esquinas(min, max, e);
    const CPunto2D p0{x0, y0}, p1{x1, y1};
    for (int k = 0; k < 4; ++k)
        if (RectaCortaLadoEstricto(p0, p1, e[k], e[(k + 1) % 4])) return true;
    // The sign depends on the direction of the line: swapping its two ends can change the answer.
    return Cruz(double(x1) - x0, double(y1) - y0, double(min.x) - x0, double(min.y) - y0) > 0;
}

bool SolapaRectanguloPoligono(const int32_t* r, const CPoligono2DFijo& p) {
    return p.IntersectRect(r[0], r[1], r[2], r[3]);
}

bool SolapaRectanguloPoligono(const int32_t* r, const CPoligono2D& p) {
    CPoligono2DFijo copia;
    // Resize answers non-zero for an empty polygon as well as for a failed allocation; both count
    // as no overlap. Up to 20 points the copy needs no heap.
    if (copia.Resize(p.GetNum()) != 0) return false;
    for (int32_t i = 0; i < p.GetNum(); ++i)
        copia[i] = p[i];
    return copia.IntersectRect(r[0], r[1], r[2], r[3]);
}

bool TocaPoligonoRectangulo(const CPunto2D& min, const CPunto2D& max, const CPunto2D* p, int32_t n) {
    if (!p || n <= 0) return false;
    for (int32_t i = 0; i < n; ++i)
        if (EnRectangulo(min, max, p[i].x, p[i].y)) return true;
    // One or two points enclose no area: they touch only through a vertex within the bounds,
    // tested above.
    if (n < 3) return false;
    CPunto2D e[4];
    Esquinas(min, max, e);
    for (int32_t i = 0; i < n; ++i)
        for (int k = 0; k < 4; ++k)
            if (SegmentosTocan(p[i], p[(i + 1) % n], e[k], e[(k + 1) % 4])) return true;
    // No boundary contact: the rectangle lies wholly inside or wholly outside.
    return IsPuntoEnPoligono(p, n, e[0].x, e[0].y);
}

bool CirculoIntersectaPoligono(const CPunto2D& c, float radio, const CPoligonoAristas& contorno) {
    const int32_t n = contorno.GetNum();
    if (n <= 0) return false;
    const double r2 = double(radio) * radio;
    for (int32_t i = 0; i < n; ++i) {
        const CAristaPoligono& a = contorno[i];
        const CAristaPoligono& b = contorno[(i + 1) % n];
        const double ex = double(b.x) - a.x, ey = double(b.y) - a.y;
        const double wx = double(c.x) - a.x, wy = double(c.y) - a.y;
        // Testing the start of each edge covers every vertex once around the outline, so a
        // projection beyond either end can be skipped below.
        if (wx * wx + wy * wy <= r2) return true;
        const double l2 = ex * ex + ey * ey;
        // A zero-length edge would divide by 0; its point has just been tested.
        if (l2 <= 0) continue;
        const double u = (wx * ex + wy * ey) / l2;
        if (u < 0 || u > 1) continue;
        // What remains of w after removing its part along the edge is the perpendicular. Edge
        // (0,0)-(10,0), centre (5,3), radius 4: u = 0.5, remainder (0,3), 9 <= 16, so they meet.
        const double px = wx - u * ex, py = wy - u * ey;
        if (px * px + py * py <= r2) return true;
    }
    // With no edge within the radius, the whole disc is inside or outside, so one of its points
    // decides.
    return contorno.IsPuntoDentro(c.x + radio, c.y);
}

int GetLadoSalidaCelda(const CPunto2D& min, const CPunto2D& max, const CPunto2D& o, const CPunto2D& d) {
    // An axis without movement stays at infinity and loses to the other.
    double tx = INFINITY, ty = INFINITY;
    int ladoX = 4, ladoY = 4;
    if (d.x > 0) {
        tx = (double(max.x) - o.x) / d.x;
        ladoX = 2;
    } else if (d.x < 0) {
        tx = (double(min.x) - o.x) / d.x;
        ladoX = 3;
    }
    if (d.y > 0) {
        ty = (double(max.y) - o.y) / d.y;
        ladoY = 1;
    } else if (d.y < 0) {
        ty = (double(min.y) - o.y) / d.y;
        ladoY = 0;
    }
    if (ladoX == 4 && ladoY == 4) return 4;
    // The side reached first wins. Cell (0,0)-(10,10), origin (4,5), direction (1,2): tx = 6, ty =
    // 2.5, so the answer is 1. A tie at a corner goes to ladoY.
    return tx < ty ? ladoX : ladoY;
}
