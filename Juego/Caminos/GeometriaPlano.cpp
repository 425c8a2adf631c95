// The plan geometry helpers.
#include "Juego/Caminos/GeometriaPlano.h"

#include "Juego/Objetos/Fachadas/CInfoFachada.h"

#include <cmath>

namespace plano {

namespace {

constexpr double PI = 3.14159265358979323846;

// A null x is skipped, so callers can pass null for a point they do not want. The coordinates
// arrive by value, so x may be the same array they were computed from.
void Escribe(float* x, float vx, float vy) {
    if (!x) return;
    x[0] = vx;
    x[1] = vy;
}

// The parameter of x along the direction d from p, read on d's larger component.
float ParametroEn(const float* x, const float* p, const float* d) {
    // Dividing by the larger component keeps the error small and avoids a zero divisor as long as
    // d is not the zero vector. With p (0, 0), d (4, 1) and x (8, 2) it reads 8 / 4 = 2.
    return std::fabs(d[1]) >= std::fabs(d[0]) ? (x[1] - p[1]) / d[1] : (x[0] - p[0]) / d[0];
}

// A full turn is 2^32 units. The signed cast maps the upper half to negative angles: 0x40000000
// gives PI/2 and 0xC0000000 gives -PI/2.
float Radianes(uint32_t angulo) {
    return float(double(int32_t(angulo)) * PI / 2147483648.0);
}

} // namespace

// Solves for the fraction s along a-b by cross products, then checks that the point is not behind
// p. With a (0, 0), b (4, 0), p (1, -2), d (0, 1): den = 4, s = 0.25, the point is (1, 0) and lies
// 2 along d. On false x is left untouched.
bool IntersectSegmentoRayo(const float* a, const float* b, const float* p, const float* d, float* x) {
    const float den = (b[0] - a[0]) * d[1] - (b[1] - a[1]) * d[0];
    // Zero means parallel, a segment without length or a null direction. Overlapping collinear
    // input therefore counts as no hit, and past this test d is nonzero, as ParametroEn needs.
    if (den == 0.0f) return false;
    const float s = (d[1] * (p[0] - a[0]) + d[0] * (a[1] - p[1])) / den;
    if (s < 0.0f || s > 1.0f) return false;
    const float c[2] = {a[0] + s * (b[0] - a[0]), a[1] + s * (b[1] - a[1])};
    if (ParametroEn(c, p, d) < 0.0f) return false;
    Escribe(x, c[0], c[1]);
    return true;
}

bool IntersectSegmentoRecta(const float* a, const float* b, const float* p, const float* d, float* x, float* s,
                            float* r) {
    const float den = (b[0] - a[0]) * d[1] - (b[1] - a[1]) * d[0];
    if (den == 0.0f) return false;
    const float k = (d[1] * (p[0] - a[0]) + d[0] * (a[1] - p[1])) / den;
    // Written before the range test, so a caller can read on which side the line misses the
    // segment even when the result is false; r and x are written only on a hit.
    if (s) *s = k;
    if (k < 0.0f || k > 1.0f) return false;
    const float c[2] = {a[0] + k * (b[0] - a[0]), a[1] + k * (b[1] - a[1])};
    if (r) *r = ParametroEn(c, p, d);
    Escribe(x, c[0], c[1]);
    return true;
}

// Both lines are unbounded, so s and r may fall outside 0..1. With a (0, 0), b (2, 0), c (3, -1),
// d (3, 1) the point is (3, 0), s is 1.5 and r is 0.5.
bool IntersectRectas(const float* a, const float* b, const float* c, const float* d, float* x, float* s, float* r) {
    const float e[2] = {d[0] - c[0], d[1] - c[1]};
    const float den = (b[0] - a[0]) * e[1] - (b[1] - a[1]) * e[0];
    if (den == 0.0f) return false;
    const float k = (e[1] * (c[0] - a[0]) + e[0] * (a[1] - c[1])) / den;
    const float p[2] = {a[0] + k * (b[0] - a[0]), a[1] + k * (b[1] - a[1])};
    if (s) *s = k;
    if (r) *r = ParametroEn(p, c, e);
    Escribe(x, p[0], p[1]);
    return true;
}

bool IntersectRayoRecta(const float* p, const float* d, const float* q, const float* e, float* x, float* s,
                        float* r) {
    const float den = d[0] * e[1] - d[1] * e[0];
    if (den == 0.0f) return false;
    const float w[2] = {q[0] - p[0], q[1] - p[1]};
    const float k = (w[0] * e[1] - w[1] * e[0]) / den;
    const float m = (w[0] * d[1] - w[1] * d[0]) / den;
    if (s) *s = k;
    if (r) *r = m;
    // Only the ray is bounded: a crossing behind p fails, but s and r have already been given; x
    // has not.
    if (k < 0.0f) return false;
    Escribe(x, p[0] + k * d[0], p[1] + k * d[1]);
    return true;
}

bool IntersectSegmentos(const float* a, const float* b, const float* c, const float* d, float* x, float* s,
                        float* r) {
    const float e[2] = {d[0] - c[0], d[1] - c[1]};
    const float den = (b[0] - a[0]) * e[1] - (b[1] - a[1]) * e[0];
    if (den == 0.0f) return false;
    const float k = (e[1] * (c[0] - a[0]) + e[0] * (a[1] - c[1])) / den;
    if (s) *s = k;
    // Passing r asks for the crossing of the full lines: x, s and r are then filled even when the
    // result is false. Without r, x can still be written when the crossing lies outside c-d, so it
    // counts only on true.
    if ((k < 0.0f || k > 1.0f) && !r) return false;
    const float p[2] = {a[0] + k * (b[0] - a[0]), a[1] + k * (b[1] - a[1])};
    const float m = ParametroEn(p, c, e);
    if (r) *r = m;
    Escribe(x, p[0], p[1]);
    return k >= 0.0f && k <= 1.0f && m >= 0.0f && m <= 1.0f;
}

float GetDistancia2PuntoSegmento(const float* a, const float* b, const float* p, float* cercano, bool* extremo) {
    if (a[0] == b[0] && a[1] == b[1]) return 0.0f;
    // p plus a-b turned a quarter left, so the line p-n meets a-b at the foot of the
    // perpendicular. For a (0, 0), b (10, 0), p (12, 3) s is 1.2, past b, and the result is the
    // squared distance to b, 4 + 9 = 13.
    const float n[2] = {p[0] - (b[1] - a[1]), p[1] + (b[0] - a[0])};
    float pie[2], s = 0.0f;
    if (!IntersectRectas(a, b, p, n, pie, &s, nullptr)) return 0.0f;
    if (s >= 0.0f && s <= 1.0f) {
        // extremo is written only together with cercano; passing it alone leaves it unset.
        if (cercano) {
            Escribe(cercano, pie[0], pie[1]);
            if (extremo) *extremo = false;
        }
        return GetDistancia2D2(p, pie);
    }
    const float da = GetDistancia2D2(p, a), db = GetDistancia2D2(p, b);
    if (cercano) {
        const float* e = s < 0.0f ? a : b;
        Escribe(cercano, e[0], e[1]);
        if (extremo) *extremo = true;
    }
    return da < db ? da : db;
}

float GetDistanciaPuntoSegmento(const float* a, const float* b, const float* p, float* cercano, bool* extremo) {
    return std::sqrt(GetDistancia2PuntoSegmento(a, b, p, cercano, extremo));
}

// Unlike the segment version the foot is not held between a and b, so pie may lie beyond either
// end.
float GetDistancia2PuntoRecta(const float* a, const float* b, const float* p, float* pie) {
    if (a[0] == b[0] && a[1] == b[1]) return 0.0f;
    const float n[2] = {p[0] - (b[1] - a[1]), p[1] + (b[0] - a[0])};
    float f[2];
    if (!IntersectRectas(a, b, p, n, f, nullptr, nullptr)) return 0.0f;
    Escribe(pie, f[0], f[1]);
    return GetDistancia2D2(p, f);
}

float GetDistanciaPuntoRecta(const float* a, const float* b, const float* p, float* pie) {
    return std::sqrt(GetDistancia2PuntoRecta(a, b, p, pie));
}

bool IsPuntoCercaSegmento(const float* a, const float* b, const float* p, float limite, float* distancia) {
    if (a[0] == b[0] && a[1] == b[1]) {
        if (distancia) *distancia = 0.0f;
        return true;
    }
    const float d = GetDistanciaPuntoSegmento(a, b, p, nullptr, nullptr);
    if (distancia) *distancia = d;
    // The limit itself is excluded.
    return d < limite;
}

void GetPuntoMasCercanoSegmento(const float* p, const float* a, const float* b, float* q, float desplaz, float* t) {
    const float ex = b[0] - a[0], ey = b[1] - a[1], l2 = ex * ex + ey * ey;
    if (l2 == 0.0f) {
        Escribe(q, p[0], p[1]);
        if (t) *t = 0.0f;
        return;
    }
    float k = ((p[0] - a[0]) * ex + (p[1] - a[1]) * ey) / l2;
    k = k < 0.0f ? 0.0f : k > 1.0f ? 1.0f : k;
    if (t) *t = k;
    float x = a[0] + k * ex, y = a[1] + k * ey;
    // The shift goes to the left of a towards b, and only for a positive desplaz; t keeps the
    // unshifted position. With a (0, 0), b (10, 0), p (4, 7) and desplaz 2, t is 0.4 and q is (4,
    // 2).
    if (desplaz > 0.0f) {
        const float l = std::sqrt(l2);
        x += desplaz * -ey / l;
        y += desplaz * ex / l;
    }
    Escribe(q, x, y);
}

float GetDistancia2D2(const float* p, const float* q) {
    if (!p || !q) return 0.0f;
    return (p[0] - q[0]) * (p[0] - q[0]) + (p[1] - q[1]) * (p[1] - q[1]);
}

float GetDistancia2D(const float* p, const float* q) {
    return std::sqrt(GetDistancia2D2(p, q));
}

void GetPuntoEnDireccion(const float* p, float largo, uint32_t angulo, float* q, float extra) {
    const float a = Radianes(angulo);
    Escribe(q, p[0] + (largo + extra) * std::cos(a), p[1] + (largo + extra) * std::sin(a));
}

bool GetPlanoTriangulo(const float* p1, const float* p2, const float* p3, float* a, float* b, float* c) {
    // (x, y) -> z through the two edge vectors from p1, by Cramer's rule.
    const double ux = p2[0] - p1[0], uy = p2[1] - p1[1], uz = p2[2] - p1[2];
    const double vx = p3[0] - p1[0], vy = p3[1] - p1[1], vz = p3[2] - p1[2];
    const double det = ux * vy - uy * vx;
    // The three points are in line seen from above, so no single height exists per (x, y); the
    // outputs stay untouched.
    if (det == 0.0) return false;
    const double ka = (uz * vy - uy * vz) / det, kb = (ux * vz - uz * vx) / det;
    if (a) *a = float(ka);
    if (b) *b = float(kb);
    if (c) *c = float(double(p1[2]) - ka * p1[0] - kb * p1[1]);
    return true;
}

void GetInclinacionesPlano(float a, float b, float* anguloX, float* anguloY) {
    // Length of the plane's normal (a, b, -1). It is at least 1, so the divisions hold and acos
    // gets a value within -1..1. PI/2 - acos is the arcsine: a = 1, b = 0 gives PI/4 and 0, in
    // radians.
    const double e = std::sqrt(double(a) * a + double(b) * b + 1.0);
    if (anguloX) *anguloX = float(PI / 2 - std::acos(a / e));
    if (anguloY) *anguloY = float(PI / 2 - std::acos(b / e));
}

// The outline leaves p at 60 degrees either side of rumbo for 20 units, to q1 (left) and q2
// (right), then runs on without end at 20 degrees either side. For rumbo 0 at the origin q1 is
// about (10, 17.3) and q2 (10, -17.3).
void GetZonaFrontal(const float* p, uint32_t rumbo, CZonaFrontal* z) {
    const double h = Radianes(rumbo), g20 = 20.0 * PI / 180.0, g60 = 60.0 * PI / 180.0;
    auto normal = [](double a, float* n) {
        n[0] = float(-std::sin(a));
        n[1] = float(std::cos(a));
    };
    normal(h + g20, z->n1);
    normal(h - g20, z->n2);
    normal(h + g60, z->n3);
    normal(h - g60, z->n4);
    z->q1[0] = float(p[0] + 20.0 * std::cos(h + g60));
    z->q1[1] = float(p[1] + 20.0 * std::sin(h + g60));
    z->q2[0] = float(p[0] + 20.0 * std::cos(h - g60));
    z->q2[1] = float(p[1] + 20.0 * std::sin(h - g60));
    z->rumbo = rumbo;
}

bool IsEnZonaFrontal(const float* p, const float* x, const CZonaFrontal& z) {
    auto prod = [](const float* a, const float* o, const float* n) { return (a[0] - o[0]) * n[0] + (a[1] - o[1]) * n[1]; };
    // Each normal points left of its side, so a point inside is on or right of the two left sides
    // and on or left of the two right ones. The zone has no far limit here; p must be the point it
    // was built from.
    return prod(x, z.q1, z.n1) <= 0.0f && prod(x, z.q2, z.n2) >= 0.0f && prod(x, p, z.n3) <= 0.0f &&
           prod(x, p, z.n4) >= 0.0f;
}

bool IsSegmentoEnZonaFrontal(const float* p, const float* a, const float* b, float alcance, const CZonaFrontal& z) {
    // The rays' directions: the normals turned back a quarter.
    const float d1[2] = {z.n1[1], -z.n1[0]}, d2[2] = {z.n2[1], -z.n2[0]};
    // u holds the smallest squared distance from p to a crossing, with -1 for none. x is shared by
    // the four calls, and mejor reads it only after a hit.
    float u = -1.0f, x[2];
    auto mejor = [&](bool hay) {
        if (!hay) return;
        const float d = GetDistancia2D2(p, x);
        if (u < 0.0f || d < u) u = d;
    };
    mejor(IntersectSegmentos(a, b, p, z.q1, x, nullptr, nullptr));
    mejor(IntersectSegmentos(a, b, p, z.q2, x, nullptr, nullptr));
    mejor(IntersectSegmentoRayo(a, b, z.q1, d1, x));
    mejor(IntersectSegmentoRayo(a, b, z.q2, d2, x));
    const float a2 = alcance * alcance;
    // With the outline crossed, the nearest crossing decides first, then an end that is inside and
    // closer than alcance.
    if (u >= 0.0f) {
        if (u <= a2) return true;
        if (IsEnZonaFrontal(p, a, z) && GetDistancia2D2(p, a) < a2) return true;
        return IsEnZonaFrontal(p, b, z) && GetDistancia2D2(p, b) < a2;
    }
    // With no side crossed, an end inside means the whole segment is inside, since the zone is
    // convex, so its nearest point to p can be measured directly.
    return (IsEnZonaFrontal(p, a, z) || IsEnZonaFrontal(p, b, z)) &&
           GetDistanciaPuntoSegmento(a, b, p, nullptr, nullptr) < alcance;
}

bool IsFachadaEnZonaFrontal(const float* p, const CInfoFachada* f, float alcance, const CZonaFrontal& z) {
    // Only the first two vertices are used, as a plan segment; a null facade or one with fewer is
    // never in the zone.
    if (!f || f->vertices.size() < 2) return false;
    const float a[2] = {f->vertices[0].x, f->vertices[0].y}, b[2] = {f->vertices[1].x, f->vertices[1].y};
    return IsSegmentoEnZonaFrontal(p, a, b, alcance, z);
}

} // namespace plano
