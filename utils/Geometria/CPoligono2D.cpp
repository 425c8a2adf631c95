// 2D polygon storage and tests.
#include "utils/Geometria/CPoligono2D.h"

#include "utils/Memoria/Memoria.h"

#include <cfloat>
#include <cmath>
#include <cstring>
#include <utility>

namespace {

// Stores 2D outlines as arrays of points or edges and answers questions about them: point inside,
// overlap, cuts by a segment, turning direction, and where a segment meets a circle. Outlines are
// closed, the last point joining the first, which is why indices wrap with a modulo. The
// point-based and fixed polygons share the ray test and the transform helper. CPoligonoAristas
// keeps line coefficients beside each point, so Prepare must run after its points change and
// before its inside test or IntersectPoligonos is used.
constexpr double PI = 3.14159265358979323846;

float Cruz(float ax, float ay, float bx, float by) {
    return ax * by - ay * bx;
}

// Crossing-number test over a point array, walking the closing edge first.
bool CruzaRayo(const CPunto2D* p, int32_t n, float px, float py) {
    // Casts a ray from the point towards +x and counts the edges it meets strictly to the right;
    // an odd count means inside. For (0.5, 0.5) in the unit square only the edge at x = 1 counts,
    // giving 1.
    if (n <= 0 || !p) return false;
    int cruces = 0;
    bool saltar = false;
    for (int32_t i = 0; i < n; ++i) {
        const CPunto2D& s = p[(i + n - 1) % n];
        const CPunto2D& e = p[i];
        const float dy = e.y - s.y;
        if (dy == 0.0f) {
            saltar = false;
            continue;
        }
        if (!saltar) {
            const bool entre = dy > 0 ? (py >= s.y && py <= e.y) : (py <= s.y && py >= e.y);
            if (entre && s.x + (e.x - s.x) * (py - s.y) / dy > px) ++cruces;
        }
        // A vertex the ray passes straight through is counted once, by the edge that reaches it.
        const CPunto2D& siguiente = p[(i + 1) % n];
        const float dySig = siguiente.y - e.y;
        // For the edges (2,0)->(2,1)->(2,2) and py = 1, the first edge counts and sets saltar, so
        // the second is skipped and the outline is crossed once, not twice.
        saltar = e.y == py && ((dy < 0 && dySig < 0) || (dy >= 0 && dySig >= 0));
    }
    const CPunto2D& ultimo = p[n - 1];
    // The closing edge was walked first, before it was known whether the edge reaching its start
    // point had already counted that vertex. If the last step says it should have been skipped,
    // its crossing is taken back. A level closing edge never counted, hence the y comparison.
    if (saltar && p[0].y != ultimo.y && ultimo.y == py && ultimo.x > px) --cruces;
    return (cruces & 1) != 0;
}

// Proper crossing of the edges p0->p1 and q0->q1; parallel edges never cross.
bool CruzanAristas(const CPunto2D& p0, const CPunto2D& p1, const CPunto2D& q0, const CPunto2D& q1) {
    // Solves for the meeting point without dividing: b/u is the fraction along p and a/u the
    // fraction along q, and both must lie in [0, 1). An edge's start thus counts and its end does
    // not. For (0,0)->(2,0) against (1,-1)->(1,1), u is -4 and a and b are -2, so they meet
    // halfway along both.
    const float pdx = p1.x - p0.x, pdy = p1.y - p0.y;
    const float qdx = q1.x - q0.x, qdy = q1.y - q0.y;
    const float rx = q0.x - p0.x, ry = q0.y - p0.y;
    const float u = Cruz(qdx, qdy, pdx, pdy);
    const float a = Cruz(pdx, pdy, rx, ry);
    const float b = Cruz(qdx, qdy, rx, ry);
    if (u > 0) return a >= 0 && b >= 0 && a < u && b < u;
    if (u < 0) return a <= 0 && b <= 0 && a > u && b > u;
    return false;
}

void InviertePuntos(CPunto2D* p, int32_t n) {
    for (int32_t i = 0, j = n - 1; i < j; ++i, --j)
        std::swap(p[i], p[j]);
}

void TransformaPuntos(const CPunto2D* origen, CPunto2D* destino, int32_t n, float ox, float oy,
                      uint32_t angulo) {
    const double rad = double(angulo) * (2.0 * PI / 4294967296.0);
    const float s = float(std::sin(rad));
    const float c = float(std::cos(rad));
    for (int32_t i = 0; i < n; ++i) {
        const CPunto2D q = origen[i]; // origin and destination may be the same polygon
        // This is a rotation combined with a mirror: angle 0 maps (x, y) to (x, -y), and a quarter
        // turn, 0x40000000, maps it to (y, x). The outline's turning direction is therefore
        // reversed.
        destino[i].x = ox + c * q.x + s * q.y;
        destino[i].y = oy + s * q.x - c * q.y;
    }
}

// Heap room for n records, contents not kept when n changes; 0 when there are records after.
template <class T> int RedimensionaHeap(T*& datos, int32_t& num, int32_t n) {
    // A negative n counts as 0. The old block is freed before the new one is requested, so a
    // failed allocation leaves an empty array, not the old contents. Asking for 0 also returns 1,
    // which callers use to stop early.
    if (n < 0) n = 0;
    if (n != num) {
        FreeMemoria(datos);
        datos = nullptr;
        num = 0;
        if (n > 0) datos = static_cast<T*>(AllocMemoria(size_t(n) * sizeof(T)));
        if (datos) num = n;
    }
    return num > 0 ? 0 : 1;
}

template <class T> void CopiaHeap(T*& datos, int32_t& num, const T* origen, int32_t numOrigen) {
    // An empty source empties the destination and skips the copy. The bytes are copied raw, so T
    // must be trivially copyable.
    if (RedimensionaHeap(datos, num, numOrigen) == 0) std::memcpy(datos, origen, size_t(num) * sizeof(T));
}

} // namespace

// ---- CPoligono2D ----

int CPoligono2D::Resize(int32_t n) {
    return RedimensionaHeap(m_puntos, m_num, n);
}

CPoligono2D& CPoligono2D::operator=(const CPoligono2D& otro) {
    if (this != &otro) CopiaHeap(m_puntos, m_num, otro.m_puntos, otro.m_num);
    return *this;
}

bool CPoligono2D::IsPuntoDentro(float x, float y) const {
    return CruzaRayo(m_puntos, m_num, x, y);
}

// Cuts the segment's infinite line with the outline, then checks the two cuts against the
// segment's range 0 to 1. It keeps the first edge crossing the line in each direction, which is
// the full set of cuts for a convex outline. The output pointers may be null and are left
// untouched on CORTE_FALLA.
int CPoligono2D::CortaSegmento(float ox, float oy, float dx, float dy, float* tEntrada, float* tSalida,
                               int32_t* aristaEntrada, int32_t* aristaSalida) const {
    if (m_num < 3) return CORTE_FALLA;
    const float longitud = std::sqrt(dx * dx + dy * dy);
    if (!(longitud > 0.0f)) return CORTE_FALLA;
    auto distancia = [&](const CPunto2D& p) { return (dx * (p.y - oy) - dy * (p.x - ox)) / longitud; };

    bool hay[2] = {false, false};
    float t[2] = {0.0f, 1.0f};
    int32_t arista[2] = {-1, -1};
    for (int32_t i = 0; i < m_num; ++i) {
        const int32_t indice = (i + m_num - 1) % m_num; // an edge is named by its start point
        const CPunto2D& s = m_puntos[indice];
        const CPunto2D& e = m_puntos[i];
        const float ds = distancia(s), de = distancia(e);
        int cual;
        // An edge that starts on the line and leaves it counts, while one that merely ends on it
        // does not, so a vertex on the line is not taken twice in the same direction. Edges lying
        // along the line are passed over.
        if (ds <= 0 && de > 0)
            cual = 0;
        else if (ds >= 0 && de < 0)
            cual = 1;
        else
            continue;
        if (hay[cual]) continue;
        hay[cual] = true;
        arista[cual] = indice;
        const float ex = e.x - s.x, ey = e.y - s.y;
        const float num = Cruz(s.x - ox, s.y - oy, ex, ey);
        const float den = Cruz(dx, dy, ex, ey);
        // The comparison refuses a zero or too small denominator before dividing; t then keeps its
        // starting value of 0 or 1.
        if (std::fabs(num) < std::fabs(den) * FLT_MAX) t[cual] = num / den;
    }
    if (!hay[0] || !hay[1]) return CORTE_FALLA;
    int entrada = 0, salida = 1;
    // Which direction of crossing comes first depends on how the outline winds, so the cuts are
    // ordered by t.
    if (t[0] > t[1]) std::swap(entrada, salida);
    // Touching the outline only at an end of the segment is a miss. With a square from 0 to 4 and
    // a segment from (-2,2) along (4,0), the cuts are 0.5 and 1.5, so it enters and ends inside.
    if (t[entrada] >= 1.0f || t[salida] <= 0.0f) return CORTE_FALLA;
    // The values are not clamped: an entry below 0 or an exit above 1 lies beyond the segment's
    // ends.
    if (tEntrada) *tEntrada = t[entrada];
    if (tSalida) *tSalida = t[salida];
    if (aristaEntrada) *aristaEntrada = arista[entrada];
    if (aristaSalida) *aristaSalida = arista[salida];
    int flags = CORTE_CORTA;
    if (t[entrada] <= 0.0f) flags |= CORTE_EMPIEZA_DENTRO;
    if (t[salida] >= 1.0f) flags |= CORTE_ACABA_DENTRO;
    return flags;
}

void CPoligono2D::Transforma(CPoligono2D* destino, float ox, float oy, uint32_t angulo) const {
    if (!destino) return;
    // Resizing is skipped when transforming in place, since there is nothing to make room for. An
    // empty source makes Resize return 1, leaving the destination empty.
    if (destino != this && destino->Resize(m_num) != 0) return;
    TransformaPuntos(m_puntos, destino->m_puntos, m_num, ox, oy, angulo);
}

// ---- CPoligono2DFijo ----

bool CPoligono2DFijo::IsPuntoDentro(float x, float y) const {
    return CruzaRayo(GetPuntos(), GetNum(), x, y);
}

// Tries edge crossings first, then containment either way, because a shape wholly inside the other
// crosses no edge.
bool CPoligono2DFijo::IntersectRect(int32_t x, int32_t y, int32_t ancho, int32_t alto) const {
    const int32_t n = GetNum();
    if (n <= 0) return false;
    const CPunto2D* p = GetPuntos();
    // The width and height are added as floats, so a large rectangle cannot overflow an integer
    // sum.
    const CPunto2D esquinas[4] = {{float(x), float(y)},
                                  {float(x) + float(ancho), float(y)},
                                  {float(x) + float(ancho), float(y) + float(alto)},
                                  {float(x), float(y) + float(alto)}};
    for (int32_t i = 0; i < n; ++i) {
        const CPunto2D& a = p[i];
        const CPunto2D& b = p[(i + 1) % n];
        for (int k = 0; k < 4; ++k)
            if (CruzanAristas(a, b, esquinas[k], esquinas[(k + 1) % 4])) return true;
    }
    // Catches a rectangle lying wholly inside the polygon.
    for (const CPunto2D& e : esquinas)
        if (CruzaRayo(p, n, e.x, e.y)) return true;
    // Catches a polygon lying wholly inside the rectangle.
    for (int32_t i = 0; i < n; ++i)
        if (CruzaRayo(esquinas, 4, p[i].x, p[i].y)) return true;
    return false;
}

void CPoligono2DFijo::Transforma(CPoligono2DFijo* destino, float ox, float oy, uint32_t angulo) const {
    if (!destino) return;
    if (destino != this && destino->Resize(GetNum()) != 0) return;
    TransformaPuntos(GetPuntos(), destino->GetPuntos(), GetNum(), ox, oy, angulo);
}

// ---- CPoligonoAristas ----

int CPoligonoAristas::Resize(int32_t n) {
    return RedimensionaHeap(m_aristas, m_num, n);
}

CPoligonoAristas& CPoligonoAristas::operator=(const CPoligonoAristas& otro) {
    if (this != &otro) CopiaHeap(m_aristas, m_num, otro.m_aristas, otro.m_num);
    return *this;
}

// Drops points equal to the one kept before them, then computes each edge's line. Fewer than three
// remaining points leave the polygon empty.
void CPoligonoAristas::Prepare() {
    int32_t quedan = 0;
    for (int32_t i = 0; i < m_num; ++i) {
        if (quedan > 0 && m_aristas[i].x == m_aristas[quedan - 1].x &&
            m_aristas[i].y == m_aristas[quedan - 1].y)
            continue;
        m_aristas[quedan++] = m_aristas[i];
    }
    if (quedan < 3) {
        Resize(0);
        return;
    }
    m_num = quedan; // the room keeps its size; only the count shrinks
    for (int32_t i = 0; i < m_num; ++i) {
        CAristaPoligono& e = m_aristas[i];
        const CAristaPoligono& sig = m_aristas[(i + 1) % m_num];
        // Every point of the edge satisfies a*x + b*y + c = 0, and a is also the edge's change in
        // y. From (3,0) to (3,2) this gives a = 2, b = 0, c = -6. It must follow the compaction,
        // since it reads the next kept point.
        e.a = sig.y - e.y;
        e.b = e.x - sig.x;
        e.c = -(e.a * e.x + e.b * e.y);
    }
}

// The same ray count as CruzaRayo, with the stored coefficients giving the crossing's x as -(b*py
// + c)/a. An edge's coefficients live in its start point, so s.a belongs to the edge being walked
// and e.a to the next one.
bool CPoligonoAristas::IsPuntoDentro(float px, float py) const {
    if (m_num <= 0) return false;
    int cruces = 0;
    bool saltar = false;
    for (int32_t i = 0; i < m_num; ++i) {
        const CAristaPoligono& s = m_aristas[(i + m_num - 1) % m_num];
        const CAristaPoligono& e = m_aristas[i];
        if (s.a == 0.0f) {
            saltar = false;
            continue;
        }
        if (!saltar) {
            const bool entre = s.a > 0 ? (py >= s.y && py <= e.y) : (py <= s.y && py >= e.y);
            if (entre && -(s.b * py + s.c) / s.a > px) ++cruces;
        }
        // Skip the next edge only where the outline runs on through the vertex: at a turning
        // vertex both edges count (or neither), else a point level with it reads inside.
        const float aSig = e.a;
        saltar = e.y == py && ((s.a < 0 && aSig < 0) || (s.a >= 0 && aSig >= 0));
    }
    const CAristaPoligono& ultimo = m_aristas[m_num - 1];
    // Takes back the closing edge's crossing when the last edge had already counted their shared
    // vertex.
    if (saltar && ultimo.a != 0.0f && ultimo.y == py && ultimo.x > px) --cruces;
    return (cruces & 1) != 0;
}

// ---- free functions ----

bool IsPuntoEnPoligono(const CPunto2D* puntos, int32_t num, float x, float y) {
    // Adds up the quarter turns the outline makes around the point. Quadrants are numbered by
    // sign, so a counter-clockwise trip goes 0, 1, 3, 2, and tabla gives +1 or -1 for neighbouring
    // quadrants and 2 for opposite ones. A point on a vertex or an edge counts as inside.
    if (!puntos || num <= 0) return false;
    static const int tabla[4][4] = {{0, 1, -1, 2}, {-1, 0, 2, 1}, {1, 2, 0, -1}, {2, -1, 1, 0}};
    auto cuadrante = [](float dx, float dy) { return (dy < 0 ? 2 : 0) + (dx < 0 ? 1 : 0); };
    float antX = puntos[num - 1].x - x, antY = puntos[num - 1].y - y;
    if (antX == 0 && antY == 0) return true;
    int antQ = cuadrante(antX, antY);
    int vueltas = 0;
    for (int32_t i = 0; i < num; ++i) {
        const float dx = puntos[i].x - x, dy = puntos[i].y - y;
        if (dx == 0 && dy == 0) return true;
        const int q = cuadrante(dx, dy);
        if (q != antQ) {
            // Both ends lie on one axis through the point but in different quadrants, so the edge
            // passes through the point.
            if ((antY == 0 && dy == 0) || (antX == 0 && dx == 0)) return true;
            int paso = tabla[antQ][q];
            if (paso == 2) {
                // A jump to the opposite quadrant may go round either side; the cross product's
                // sign tells which, and zero means through the point. From (1,1) to (-2,-1), k is
                // 1, so the step is +2.
                const float k = antX * dy - antY * dx;
                if (k == 0) return true;
                paso = k > 0 ? 2 : -2;
            }
            vueltas += paso;
        }
        antX = dx;
        antY = dy;
        antQ = q;
    }
    // Four quarters make one turn, in either direction. An area wound round twice also counts as
    // inside, whereas the ray test's even count puts it outside.
    return vueltas != 0 && vueltas % 4 == 0;
}

// The vertex tests find containment and most overlaps; the edge pairs are still needed for shapes
// such as two crossed bars, where neither has a vertex inside the other.
bool IntersectPoligonos(const CPoligonoAristas& a, const CPoligonoAristas& b) {
    const int32_t na = a.GetNum(), nb = b.GetNum();
    if (na <= 0 || nb <= 0) return false;
    for (int32_t i = 0; i < na; ++i)
        if (b.IsPuntoDentro(a[i].x, a[i].y)) return true;
    for (int32_t i = 0; i < nb; ++i)
        if (a.IsPuntoDentro(b[i].x, b[i].y)) return true;
    for (int32_t i = 0; i < na; ++i) {
        const CPunto2D p0{a[i].x, a[i].y}, p1{a[(i + 1) % na].x, a[(i + 1) % na].y};
        for (int32_t j = 0; j < nb; ++j) {
            const CPunto2D q0{b[j].x, b[j].y}, q1{b[(j + 1) % nb].x, b[(j + 1) % nb].y};
            if (CruzanAristas(p0, p1, q0, q1)) return true;
        }
    }
    return false;
}

// Returns a value whose sign is the turning direction, or 0 when the outline is not convex or has
// no area. The size is just one corner's cross product, so only the sign is meaningful. The unit
// square (0,0), (1,0), (1,1), (0,1) gives 1.
float GetOrientacionConvexo(const CPunto2D* p, int32_t n) {
    if (!p || n < 3) return 0.0f;
    auto giro = [&](int32_t i) {
        const CPunto2D& a = p[(i + n - 1) % n];
        const CPunto2D& b = p[i];
        const CPunto2D& c = p[(i + 1) % n];
        return Cruz(b.x - a.x, b.y - a.y, c.x - b.x, c.y - b.y);
    };
    float orientacion = giro(n - 1);
    for (int32_t i = 0; i < n - 1; ++i) {
        const float g = giro(i);
        if (g == 0.0f) continue;
        if (orientacion == 0.0f)
            orientacion = g;
        else if ((g > 0) != (orientacion > 0))
            return 0.0f;
    }
    if (orientacion == 0.0f) return 0.0f;
    // Equal turns alone are not enough: a five-pointed star drawn in one stroke turns the same way
    // at every point. Checking that later points stay on the same side of each edge rejects it.
    for (int32_t i = 0; i < n; ++i) {
        const CPunto2D& a = p[i];
        const CPunto2D& b = p[(i + 1) % n];
        for (int32_t j = i + 2; j < n; ++j) {
            const float lado = Cruz(b.x - a.x, b.y - a.y, p[j].x - a.x, p[j].y - a.y);
            if (lado != 0.0f && (lado > 0) != (orientacion > 0)) return 0.0f;
        }
    }
    return orientacion;
}

// Leaves a convex outline with positive orientation, reversing the points if needed. False means
// it was not convex or was degenerate, and the points are unchanged.
bool FixOrientacionPoligono(CPunto2D* puntos, int32_t num) {
    const float o = GetOrientacionConvexo(puntos, num);
    if (o == 0.0f) return false;
    if (o < 0) InviertePuntos(puntos, num);
    return true;
}

// The same for negative orientation.
bool FixOrientacionPoligonoNegativa(CPunto2D* puntos, int32_t num) {
    const float o = GetOrientacionConvexo(puntos, num);
    if (o == 0.0f) return false;
    if (o > 0) InviertePuntos(puntos, num);
    return true;
}

// Returns the number of distinct roots, in rising order; a single root goes to both outputs, and
// with no roots they are left unwritten. The comparisons against FLT_MAX refuse divisions by zero
// or that would overflow, which also lets a = 0 work: 2x - 4 gives the one root 2 through c/q.
int CalculaRaicesCuadratica(float a, float b, float c, float* r1, float* r2) {
    float raiz1 = 0, raiz2 = 0;
    int n = 0;
    const float d = b * b - 4 * a * c;
    if (d == 0) {
        if (std::fabs(b / 2) < std::fabs(a * FLT_MAX)) {
            raiz1 = raiz2 = -b / (2 * a);
            n = 1;
        } else if (std::fabs(2 * c) < std::fabs(b * FLT_MAX)) {
            raiz1 = raiz2 = -2 * c / b;
            n = 1;
        }
    } else if (d > 0) {
        const float s = std::sqrt(d);
        // The sign is chosen so that s and b add up in size instead of cancelling, which keeps
        // precision when b is large. For x^2 - 3x + 2, q is 2 and the roots are q/a = 2 and c/q =
        // 1.
        const float q = b < 0 ? (s - b) / 2 : -(b + s) / 2;
        const bool usa1 = std::fabs(q) < std::fabs(a * FLT_MAX);
        const bool usa2 = std::fabs(c) < std::fabs(q * FLT_MAX);
        const float v1 = usa1 ? q / a : 0, v2 = usa2 ? c / q : 0;
        if (usa1 && usa2) {
            raiz1 = v1 < v2 ? v1 : v2;
            raiz2 = v1 < v2 ? v2 : v1;
            n = 2;
        } else if (usa1 || usa2) {
            raiz1 = raiz2 = usa1 ? v1 : v2;
            n = 1;
        }
    }
    if (n > 0) {
        if (r1) *r1 = raiz1;
        if (r2) *r2 = raiz2;
    }
    return n;
}

// radio2 is the squared radius. t1 and t2 are written whenever the infinite line meets the circle,
// even if the result is 0, since the result counts only hits within the segment. From (-2,0) along
// (4,0) with a unit circle at the origin, they are 0.25 and 0.75 and it returns 2.
int IntersectSegmentoCirculo(float x, float y, float dx, float dy, float cx, float cy, float radio2,
                             float* t1, float* t2) {
    const float fx = x - cx, fy = y - cy;
    const float a = dx * dx + dy * dy;
    const float b = 2 * (dx * fx + dy * fy);
    const float c = fx * fx + fy * fy - radio2;
    float r1, r2;
    const int n = CalculaRaicesCuadratica(a, b, c, &r1, &r2);
    if (n == 0) return 0;
    if (t1) *t1 = r1;
    if (t2) *t2 = r2;
    int dentro = 0;
    if (r1 >= 0 && r1 <= 1) ++dentro;
    // A tangent line gives the same value in r1 and r2, so the second is counted only when there
    // are two roots.
    if (n == 2 && r2 >= 0 && r2 <= 1) ++dentro;
    return dentro;
}
