// Contact geometry of placed footprints.
#include "Juego/Geometria/ContactoFormas.h"

#include "Juego/Geometria/AccesoMovimiento.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CForma.h"
#include "Juego/Geometria/CRefColisionable.h"
#include "Juego/Geometria/SectoresBajoForma.h"

#include <cmath>

namespace {

// Answers contact questions about circular and polygonal footprints: the vector that takes a point
// out of one, the squared gap between two, where a segment or ray meets an outline, and which
// point to stand at or walk round by. Polygon work mostly takes the outline from GetPoligonoMundo
// for a position and angle, while the contour-point functions stay in the shape's own frame. The
// distance loops share one scheme: a cross product over the edge length is the signed distance to
// the edge's line, and a dot product over the squared length is the parameter along it.
constexpr float MAX_FLOAT = 3.4028235e38f;

inline float Cruz(float ax, float ay, float bx, float by) {
    return ax * by - ay * bx;
}

// num / den when representable (|den| x MAX above |num|), else 0.
inline float Divide(float num, float den) {
    // A zero divisor fails the comparison, so a zero-length edge gives 0 instead of infinity or
    // NaN. For a large divisor the product may overflow to infinity, which still compares greater
    // and lets the division through.
    return std::fabs(den) * MAX_FLOAT > std::fabs(num) && den != 0 ? num / den : 0.0f;
}

inline CPunto2D Unitario(float x, float y) {
    const float l = std::sqrt(x * x + y * y);
    return l > 0 ? CPunto2D{x / l, y / l} : CPunto2D{0, 0};
}

void CosSenAngulo(uint32_t a, float* c, float* s) {
    GetSenoCoseno(a, c, s);
}

} // namespace

void GetVectorHaciaCentro(CPunto3D* o, const CPunto3D& p, const CPunto3D& c, float r) {
    const float dx = c.x - p.x, dy = c.y - p.y;
    const float d2 = dx * dx + dy * dy;
    if (d2 > 0.000001f && d2 <= r) {
        // The result has length r whatever the distance: an offset of (0.6, 0.8) with r = 5 gives
        // (3, 4).
        const float l = std::sqrt(d2);
        *o = {dx / l * r, dy / l * r, 0};
    } else {
        *o = {0, 0, 0};
    }
}

// A null shape, or one that is neither cylinder nor polygon, leaves *o as it was, so the caller
// must initialise it. The mover's radius, the angle and margen matter just for polygons.
void GetVectorEmpujeForma(CPunto3D* o, const CPunto3D& p, float radioMovil, CForma* f, const CPunto3D& pos,
                          uint32_t ang, float margen) {
    if (!o || !f) return;
    if (f->tipo == CForma::TIPO_CILINDRO)
        GetVectorHaciaCentro(o, p, pos, f->radio);
    else if (f->tipo == CForma::TIPO_POLIGONO)
        GetVectorSalidaPoligono(o, p, radioMovil, f, pos, ang, margen);
}

// Takes the edge nearest to an inside point, finds the foot on it and goes radioMovil + margen
// further out. In a square from 0 to 10 with p = (1, 5), radioMovil 2 and margen 1, the foot is
// (0, 5), the target (-3, 5) and *o is (-4, 0). A point outside gets a zero vector.
void GetVectorSalidaPoligono(CPunto3D* o, const CPunto3D& p, float radioMovil, CForma* f, const CPunto3D& pos,
                             uint32_t ang, float margen) {
    *o = {0, 0, 0};
    const CPoligonoAristas& w = f->GetPoligonoMundo(pos, ang);
    const int32_t n = w.GetNum();
    if (n == 0 || !w.IsPuntoDentro(p.x, p.y)) return;
    float mejor = 1e8f;
    CPunto2D resultado{p.x, p.y};
    for (int32_t i = 0; i < n; ++i) {
        const CAristaPoligono& pv = w[(i + n - 1) % n];
        const CAristaPoligono& c = w[i];
        const float ex = pv.x - c.x, ey = pv.y - c.y;
        const float l = std::sqrt(ex * ex + ey * ey);
        float d = Divide(Cruz(ex, ey, p.x - c.x, p.y - c.y), l);
        if (d < 0) d = 0;
        const float u = Divide(ex * (p.x - c.x) + ey * (p.y - c.y), l * l);
        if (d < mejor) {
            mejor = d;
            // Outward: the inside of a clockwise outline lies left of c -> previous.
            const CPunto2D nn = Unitario(ey, -ex);
            resultado = {c.x + u * ex + nn.x * (radioMovil + margen),
                         c.y + u * ey + nn.y * (radioMovil + margen)};
        }
    }
    *o = {resultado.x - p.x, resultado.y - p.y, 0};
}

// Takes the largest signed distance to the edges' lines, which is negative inside a clockwise
// outline, so for an inside point it picks the shallowest way out. In a square from 0 to 10 with p
// = (1, 5) and margen 1 the distances are -1, -5, -9 and -5, and *o is (-2, 0). The mover's radius
// is not used.
void GetVectorSalidaPoligonoDirecto(CPunto3D* o, const CPunto3D& p, float, CForma* f, const CPunto3D& pos,
                                    uint32_t ang, float margen) {
    *o = {0, 0, 0};
    const CPoligonoAristas& w = f->GetPoligonoMundo(pos, ang);
    const int32_t n = w.GetNum();
    float mejor = -9999;
    CPunto2D pie{p.x, p.y};
    float distancia = 0;
    for (int32_t i = 0; i < n; ++i) {
        const CAristaPoligono& c = w[i];
        const CAristaPoligono& s = w[(i + 1) % n];
        const float ex = s.x - c.x, ey = s.y - c.y;
        const float l = std::sqrt(ex * ex + ey * ey);
        const float d = Divide(Cruz(ex, ey, p.x - c.x, p.y - c.y), l);
        if (d > mejor) {
            mejor = d;
            distancia = d;
            const float u = Divide(ex * (p.x - c.x) + ey * (p.y - c.y), l * l);
            pie = {c.x + u * ex, c.y + u * ey};
        }
    }
    if (n == 0) return;
    // A point exactly on the chosen line has no direction to its foot: Unitario gives zero, and
    // the result is zero without margen.
    const CPunto2D u = Unitario(pie.x - p.x, pie.y - p.y);
    *o = {u.x * (std::fabs(distancia) + margen), u.y * (std::fabs(distancia) + margen), 0};
}

// Tries the direct way out first, then turns that direction to both sides by growing angles and
// takes the outline crossing plus margen as the next candidate. On success *o is a displacement
// from p and *sector the sector reached; on failure *sector is null and *o is untouched.
bool BuscaPosicionLibreForma(CPunto3D* o, const CPunto3D& p, CSector* sp, float radioMovil, CForma* f,
                             const CPunto3D& pos, uint32_t ang, float margen, int32_t tipo,
                             const CRequisitosSector* req, CSector** sector) {
    CPunto3D v;
    GetVectorSalidaPoligono(&v, p, radioMovil, f, pos, ang, margen);
    CEscenario* e = sp ? sp->escenario : nullptr;
    if (!e) {
        *sector = nullptr;
        return false;
    }
    const CPunto3D q{p.x + v.x, p.y + v.y, p.z};
    *sector = e->GetSectorDestino(p, q, sp);
    if (IsSectorAccesible(tipo, *sector, req, false, false)) {
        *o = v;
        return true;
    }
    const CPoligonoAristas& w = f->GetPoligonoMundo(pos, ang);
    const int32_t n = w.GetNum();
    const uint32_t paso = 0x016C16C1u;
    uint32_t magnitud = 0;
    for (int k = 0; k <= 180; ++k) {
        // The angle grows on even k and the following odd k mirrors it: k = 0 and 1 try plus and
        // minus paso, k = 2 and 3 twice that. The subtraction relies on unsigned wraparound.
        if (k % 2 == 0) magnitud += paso;
        const uint32_t giro = k % 2 == 0 ? magnitud : 0u - magnitud;
        float c, s;
        CosSenAngulo(giro, &c, &s);
        const float dx = c * v.x - s * v.y, dy = s * v.x + c * v.y;
        bool hay = false;
        CPunto2D h{0, 0};
        for (int32_t i = 0; i < n && !hay; ++i) {
            const CAristaPoligono& a = w[i];
            const CAristaPoligono& b = w[(i + 1) % n];
            const float ex = b.x - a.x, ey = b.y - a.y;
            const float den = Cruz(dx, dy, ex, ey);
            if (den == 0) continue;
            // Solves p + t d = a + u e by cross products. t has no upper limit because v gives
            // just the direction, and u stops short of 1 so that a shared corner belongs to one
            // edge.
            const float t = Cruz(a.x - p.x, a.y - p.y, ex, ey) / den;
            const float u = Cruz(a.x - p.x, a.y - p.y, dx, dy) / den;
            if (t >= 0 && u >= 0 && u < 1) {
                hay = true;
                h = {p.x + t * dx, p.y + t * dy};
            }
        }
        if (!hay) continue;
        const CPunto2D un = Unitario(h.x - p.x, h.y - p.y);
        const CPunto3D cand{h.x + margen * un.x, h.y + margen * un.y, p.z};
        CSector* s2 = e->GetSectorDestino(p, cand, sp);
        // Turned candidates must also be clear of objects, a test the direct way out does not
        // make.
        if (!s2 || FindObjetoEnPuntoSector(s2, {cand.x, cand.y}) ||
            !IsSectorAccesible(tipo, s2, req, false, false))
            continue;
        *o = {cand.x - p.x, cand.y - p.y, 0};
        *sector = s2;
        return true;
    }
    *sector = nullptr;
    return false;
}

bool BuscaPosicionLibre(CPunto3D* o, const CPunto3D& p, CSector* sp, float radioMovil, CForma* f,
                        const CPunto3D& pos, uint32_t ang, float margen, int32_t tipo,
                        const CRequisitosSector* req, CSector** sector) {
    // A refusal here leaves *sector unwritten, whereas a failed search sets it to null.
    if (!o || !f || f->tipo != CForma::TIPO_POLIGONO) return false;
    return BuscaPosicionLibreForma(o, p, sp, radioMovil, f, pos, ang, margen, tipo, req, sector);
}

namespace {

// Gap between two height ranges, 0 when they touch or overlap. A base at 0 with height 2 under a
// base at 5 gives 3.
float Vertical(float z, float h, float zb, float hb) {
    if (z + h >= zb && zb + hb >= z) return 0;
    return z + h < zb ? zb - (z + h) : z - (zb + hb);
}

} // namespace

float GetDistancia2CirculoPunto(CForma* c, const CPunto3D& p, CForma* b, const CPunto3D& pb) {
    const float g = std::hypot(pb.x - p.x, pb.y - p.y) - c->radio;
    const float v = Vertical(p.z, c->altura, pb.z, b ? b->altura : 0);
    return g * g + v * v;
}

float GetDistancia2Circulos(CForma* a, const CPunto3D& pa, CForma* b, const CPunto3D& pb) {
    // Clamped so that overlapping circles leave just the height gap. Radii 2 and 3 with centres 9
    // apart give 4; with a height gap of 3 the result is 16 + 9 = 25.
    const float g = std::fmax(0.0f, std::hypot(pb.x - pa.x, pb.y - pa.y) - a->radio - b->radio);
    const float v = Vertical(pa.z, a->altura, pb.z, b->altura);
    return g * g + v * v;
}

float GetDistancia2CirculoPoligono(CForma* c, const CPunto3D& p, CForma* poli, const CPunto3D& pb,
                                   uint32_t ab) {
    const CPoligonoAristas& w = poli->GetPoligonoMundo(pb, ab);
    const int32_t n = w.GetNum();
    float mejor = 1e8f;
    if (n > 0 && w.IsPuntoDentro(p.x, p.y)) {
        mejor = 0;
    } else if (n > 0) {
        auto mide = [&](const CAristaPoligono& s, const CAristaPoligono& e, float* d, float* u) {
            const float ex = e.x - s.x, ey = e.y - s.y;
            const float l = std::sqrt(ex * ex + ey * ey);
            *d = Divide(Cruz(ex, ey, p.x - s.x, p.y - s.y), l);
            *u = Divide(ex * (p.x - s.x) + ey * (p.y - s.y), l * l);
        };
        float dAnt, uAnt;
        mide(w[n - 1], w[0], &dAnt, &uAnt);
        if (dAnt >= 0) mejor = dAnt;
        for (int32_t i = 0; i + 1 < n; ++i) {
            float d, u;
            mide(w[i], w[i + 1], &d, &u);
            if (d >= 0) {
                // Past the end of the previous edge and before the start of this one, the nearest
                // point is their shared corner. For a clockwise square from 0 to 10 starting at
                // (0, 0) and p = (-3, 14), the left edge gives u = 1.4 and the top edge u = -0.3,
                // so the distance is 5, measured to (0, 10).
                if (uAnt >= 1 && u <= 0) {
                    if (dAnt > 0) {
                        mejor = std::hypot(p.x - w[i].x, p.y - w[i].y);
                        break;
                    }
                } else if (u >= 0 && u <= 1 && d < mejor) {
                    mejor = d;
                }
            }
            dAnt = d;
            uAnt = u;
        }
    }
    const float g = std::fmax(0.0f, mejor - c->radio);
    const float v = Vertical(p.z, c->altura, pb.z, poli->altura);
    return g * g + v * v;
}

// Finds the crossings with the outline in plan first and then interpolates z at each, so it is the
// side wall that is tested, not the top or bottom face.
bool IntersectaSegmentoForma3D(const CPunto3D& p, const CPunto3D& q, CForma* f, const CPunto3D& pos,
                               uint32_t ang) {
    if (!f) return false;
    // A crossing counts only on the segment itself, within the shape's height.
    auto enRango = [&](double t) {
        const double z = p.z + t * (double(q.z) - p.z);
        return t >= 0 && t <= 1 && z >= pos.z && z <= double(pos.z) + f->altura;
    };
    if (f->tipo == CForma::TIPO_CILINDRO) {
        const double dx = double(q.x) - p.x, dy = double(q.y) - p.y;
        const double wx = double(p.x) - pos.x, wy = double(p.y) - pos.y;
        const double d2 = dx * dx + dy * dy;
        const double r = f->radio;
        // With next to no horizontal extent the divisions by d2 below would fail. Such a segment
        // counts when its start lies inside the circle and within the height range.
        if (r >= d2 * 3.4028235e38) return wx * wx + wy * wy < r * r && enRango(0);
        const double dw = dx * wx + dy * wy;
        // disc is the squared radius less the squared distance from the centre to the line; a
        // tangent does not count. From (-10, 3) to (10, 3) past a circle of radius 5 at the
        // origin, disc is 16 and the crossings are t = 0.3 and 0.7.
        const double disc = dw * dw / d2 + r * r - (wx * wx + wy * wy);
        if (!(disc > 0)) return false;
        const double raiz = std::sqrt(disc / d2);
        return enRango(-dw / d2 - raiz) || enRango(-dw / d2 + raiz);
    }
    if (f->tipo != CForma::TIPO_POLIGONO) return false;
    const CPoligonoAristas& w = f->GetPoligonoMundo(pos, ang);
    const int32_t n = w.GetNum();
    float entrada = -1, salida = -1;
    const float dx = q.x - p.x, dy = q.y - p.y;
    for (int32_t i = 0; i < n && (entrada < 0 || salida < 0); ++i) {
        const CAristaPoligono& a = w[i];
        const CAristaPoligono& b = w[(i + 1) % n];
        float t;
        if (!CruzanSegmentos({p.x, p.y}, {q.x, q.y}, {a.x, a.y}, {b.x, b.y}, &t)) continue;
        if (dx * a.a + dy * a.b > 0)
            entrada = t;
        else
            salida = t;
    }
    if (entrada >= 0 && enRango(entrada)) return true;
    return salida >= 0 && enRango(salida);
}

// Ignores height. A cylinder needs both crossing parameters on the segment, while a polygon needs
// one edge met, ends included; edges parallel to the segment are skipped.
bool IntersectaSegmentoForma2D(const CPunto3D& p, const CPunto3D& q, CForma* f, const CPunto3D& pos,
                               uint32_t ang) {
    if (!f) return false;
    if (f->tipo == CForma::TIPO_CILINDRO) {
        double t1, t2;
        const int clase = ClaseSegmentoCirculo({p.x, p.y}, {q.x, q.y}, {pos.x, pos.y}, f->radio, &t1, &t2);
        return clase != 0 && clase != 7 && t1 >= 0 && t1 < 1 && t2 >= 0 && t2 <= 1;
    }
    if (f->tipo != CForma::TIPO_POLIGONO) return false;
    const CPoligonoAristas& w = f->GetPoligonoMundo(pos, ang);
    for (int32_t i = 0; i < w.GetNum(); ++i) {
        const CAristaPoligono& a = w[i];
        const CAristaPoligono& b = w[(i + 1) % w.GetNum()];
        const float dx = q.x - p.x, dy = q.y - p.y, ex = b.x - a.x, ey = b.y - a.y;
        const float den = Cruz(dx, dy, ex, ey);
        if (den == 0) continue;
        const float t = Cruz(a.x - p.x, a.y - p.y, ex, ey) / den,
                    u = Cruz(a.x - p.x, a.y - p.y, dx, dy) / den;
        if (t >= 0 && t <= 1 && u >= 0 && u <= 1) return true;
    }
    return false;
}

// Treats the ray as the segment from o to o + d, so parameters are fractions of d. param needs
// room for two values and is written even when the result is 0. A result of 3 passes on class 7,
// which the 2D segment test counts as no hit.
int IntersectaRayoCirculo(const CPunto2D& c, float r, const CPunto3D& o, const CPunto3D& d, float* param) {
    double t1 = 0, t2 = 0;
    const int clase = ClaseSegmentoCirculo({o.x, o.y}, {o.x + d.x, o.y + d.y}, c, r, &t1, &t2);
    param[0] = float(t1);
    param[1] = float(t2);
    switch (clase) {
    case 4:
        return 2;
    case 5:
    case 6:
        return 1;
    case 7:
        return 3;
    default:
        return 0;
    }
}

// Stops at two crossings and stores them in edge order, not by distance, so a caller that wants
// the nearest must take the smaller, as RodeaEsquina does. Entries past the returned count are not
// written.
int IntersectaRayoPoligono(const CPoligonoAristas& w, const CPunto3D& o, const CPunto3D& d, float* param,
                           CCruceArista* cruces) {
    const int32_t n = w.GetNum();
    int k = 0;
    for (int32_t j = 0; j < n && k < 2; ++j) {
        const int32_t i = (j + n - 1) % n; // the closing edge first
        const CAristaPoligono& a = w[i];
        const CAristaPoligono& b = w[(i + 1) % n];
        float t, u;
        if (!CruzanSegmentos({o.x, o.y}, {o.x + d.x, o.y + d.y}, {a.x, a.y}, {b.x, b.y}, &t, &u)) continue;
        param[k] = t;
        if (cruces) cruces[k] = {i, u};
        ++k;
    }
    return k;
}

int IntersectaRayoForma(const CPunto3D& o, const CPunto3D& d, CForma* f, const CPunto3D& pos, uint32_t ang,
                        float* param, CCruceArista* cruces) {
    if (!f) return 0;
    if (f->tipo == CForma::TIPO_CILINDRO) return IntersectaRayoCirculo({pos.x, pos.y}, f->radio, o, d, param);
    if (f->tipo == CForma::TIPO_POLIGONO)
        return IntersectaRayoPoligono(f->GetPoligonoMundo(pos, ang), o, d, param, cruces);
    return 0;
}

// Works from the origin: finds t where t v meets the segment from a to b, or -10000 for none. With
// a = (2, 1), b = (2, -1) and v = (1, 0), e is -4 and h is 2, so u = 0.5 and t = 2.
float GetParametroRectaSegmento(const CPunto2D& a, const CPunto2D& b, const CPunto2D& v) {
    const float e = Cruz(a.x, a.y, b.x, b.y);
    const float h = Cruz(b.x - a.x, b.y - a.y, v.x, v.y);
    if (e < 0 && h != 0) {
        const float u = Cruz(v.x, v.y, a.x, a.y) / h;
        // The second test also accepts a crossing up to 0.01 of the segment before a, so that
        // rounding at that corner does not lose it.
        if ((u >= 0 && u <= 1) || std::fabs(u) < 0.01f) return -e / h;
        return -10000.0f;
    }
    // Here the origin lies on the segment's line or barely past it; it counts as contact at 0
    // unless h reaches 50 times e.
    if (e >= 0 && e < 0.001f && e - 0.02f * h > 0) return 0;
    return -10000.0f;
}

// Works in the shape's own frame, from its origin along dir, and adds margen along dir rather than
// along the edge's normal. A point shape gives zero for both results.
void GetPuntoContornoDireccion(CForma* f, const CPunto2D& dir, CPunto3D* punto, uint32_t* orientacion,
                               float margen) {
    if (!f) return;
    if (f->tipo == CForma::TIPO_PUNTO) {
        *punto = {0, 0, 0};
        if (orientacion) *orientacion = 0;
        return;
    }
    const CPunto2D u = Unitario(dir.x, dir.y);
    if (f->tipo == CForma::TIPO_CILINDRO) {
        *punto = {u.x * (f->radio + margen), u.y * (f->radio + margen), 0};
    } else if (f->tipo == CForma::TIPO_POLIGONO) {
        const int32_t n = f->puntos.GetNum();
        // An edge crosses the line of dir when its ends fall on different sides. The line also
        // crosses behind the origin, and the test of t below drops that crossing.
        auto lado = [&](const CPunto2D& v) { return Cruz(dir.x, dir.y, v.x, v.y) <= 0; };
        for (int32_t i = 0; i < n; ++i) {
            const CPunto2D& p = f->puntos[(i + n - 1) % n];
            const CPunto2D& c = f->puntos[i];
            if (lado(p) == lado(c)) continue;
            const float ex = c.x - p.x, ey = c.y - p.y;
            const float den = Cruz(dir.x, dir.y, ex, ey);
            if (den == 0) continue;
            const float t = Cruz(p.x, p.y, ex, ey) / den;
            if (t < 0) continue;
            const float s = Cruz(p.x, p.y, dir.x, dir.y) / den;
            const CPunto2D q = s < 0 ? p : (s > 1 ? c : CPunto2D{p.x + s * ex, p.y + s * ey});
            *punto = {q.x + margen * u.x, q.y + margen * u.y, 0};
            break;
        }
    }
    if (orientacion) *orientacion = AnguloDesdeDireccion(dir.x, dir.y) + ANGULO_MEDIO;
}

void GetPuntoContornoForma(CForma* f, uint32_t angulo, CPunto3D* punto, uint32_t* orientacion, float margen) {
    float c, s;
    GetSenoCoseno(angulo, &c, &s);
    GetPuntoContornoDireccion(f, {c, s}, punto, orientacion, margen);
}

// obj is in the shape's own frame. Clamping u to the edge makes the foot a corner when obj lies
// beyond an end, and a zero-length edge counts as a corner too. Without points nothing is written.
void GetPuntoMasCercanoPoligono(const CPunto3D& obj, CPunto3D* punto, CForma* f, uint32_t* orientacion,
                                float margen) {
    const int32_t n = f->puntos.GetNum();
    float mejor = MAX_FLOAT;
    CPunto2D cerca{0, 0};
    bool esVertice = false;
    int32_t arista = -1;
    for (int32_t i = 0; i < n; ++i) {
        const CPunto2D& a = f->puntos[i];
        const CPunto2D& b = f->puntos[(i + 1) % n];
        const float ex = b.x - a.x, ey = b.y - a.y;
        const float l2 = ex * ex + ey * ey;
        float u = l2 > 0 ? ((obj.x - a.x) * ex + (obj.y - a.y) * ey) / l2 : 0;
        bool vertice = false;
        if (u <= 0) {
            u = 0;
            vertice = true;
        } else if (u >= 1) {
            u = 1;
            vertice = true;
        }
        const CPunto2D q{a.x + u * ex, a.y + u * ey};
        const float d = std::hypot(obj.x - q.x, obj.y - q.y);
        if (d < mejor) {
            mejor = d;
            cerca = q;
            esVertice = vertice;
            arista = i;
        }
    }
    if (arista < 0) return;
    uint32_t theta;
    // At a corner the orientation looks from obj to the corner. On an edge it comes from the
    // edge's direction alone, so it still exists when obj lies on the edge. Backing off by margen
    // along it moves outward for a clockwise outline.
    if (esVertice) {
        theta = AnguloDesdeDireccion(cerca.x - obj.x, cerca.y - obj.y);
    } else {
        const CPunto2D& a = f->puntos[arista];
        const CPunto2D& b = f->puntos[(arista + 1) % n];
        theta = AnguloDesdeDireccion(b.x - a.x, b.y - a.y) - ANGULO_CUARTO;
    }
    float c, s;
    GetSenoCoseno(theta, &c, &s);
    *punto = {cerca.x - margen * c, cerca.y - margen * s, 0};
    if (orientacion) *orientacion = theta;
}

// For a cylinder, obj at the centre has no direction, and the point stays at the origin without
// radius or margen.
void GetPuntoContornoHacia(CForma* f, const CPunto3D& obj, CPunto3D* punto, uint32_t* orientacion,
                           float margen) {
    if (!f) return;
    if (f->tipo == CForma::TIPO_CILINDRO) {
        const CPunto2D u = Unitario(obj.x, obj.y);
        *punto = {u.x * (f->radio + margen), u.y * (f->radio + margen), 0};
        if (orientacion) *orientacion = AnguloDesdeDireccion(punto->x, punto->y) + ANGULO_MEDIO;
    } else if (f->tipo == CForma::TIPO_POLIGONO) {
        GetPuntoMasCercanoPoligono(obj, punto, f, orientacion, margen);
    } else {
        *punto = {0, 0, 0};
        if (orientacion) *orientacion = 0;
    }
}

// Gives the points ancho to either side of p, square to the segment, provided that p's foot falls
// strictly between its ends. For p = (5, 1), a = (0, 0), v = (10, 0) and ancho 2 they are (5, -1)
// and (5, 3). A point on the line uses the normal of v.
bool GetPuntosLateralesSegmento(const CPunto3D& p, float ancho, const CPunto2D& a, const CPunto2D& v,
                                CPunto3D* lados) {
    const float l2 = v.x * v.x + v.y * v.y;
    const float num = (p.x - a.x) * v.x + (p.y - a.y) * v.y;
    if (!(l2 * MAX_FLOAT > std::fabs(num)) || l2 == 0) return false;
    const float u = num / l2;
    if (!(u > 0 && u < 1)) return false;
    const float fx = a.x + u * v.x - p.x, fy = a.y + u * v.y - p.y;
    const CPunto2D n = (fx != 0 || fy != 0) ? Unitario(fx, fy) : Unitario(-v.y, v.x);
    lados[0] = {p.x + ancho * n.x, p.y + ancho * n.y, p.z};
    lados[1] = {p.x - ancho * n.x, p.y - ancho * n.y, p.z};
    return true;
}

// *punto is both input and output: its old value is the place to stay near when choosing a side.
// On false it is unchanged.
bool GetPuntoEsquiveSegmento(CSector* sector, const CPunto3D& p, float ancho, const CPunto2D& a,
                             const CPunto2D& v, CPunto3D* punto) {
    CPunto3D lados[2];
    if (!GetPuntosLateralesSegmento(p, ancho, a, v, lados)) return false;
    float mueve[2];
    for (int i = 0; i < 2; ++i) {
        const CPunto2D lado{lados[i].x - p.x, lados[i].y - p.y};
        // 0.08 is a fraction of the side vector, not a length: with ancho 50 it stops 4 short of
        // the border. No exit (-10000) clamps to 0 and leaves that side at p.
        float s = GetSalidaSector(sector, {p.x, p.y}, lado, nullptr) - 0.08f;
        if (s > 1) s = 1;
        if (s < 0) s = 0;
        lados[i] = {p.x + s * lado.x, p.y + s * lado.y, p.z};
        mueve[i] = s * ancho;
    }
    int elegido;
    // Near a, or with at least half of ancho free on both sides, closeness to the old point
    // decides; otherwise the side with more room wins.
    if (std::hypot(p.x - a.x, p.y - a.y) <= ancho / 2 || (mueve[0] >= ancho / 2 && mueve[1] >= ancho / 2)) {
        const float d0 = std::hypot(lados[0].x - punto->x, lados[0].y - punto->y);
        const float d1 = std::hypot(lados[1].x - punto->x, lados[1].y - punto->y);
        elegido = d1 < d0 ? 1 : 0;
    } else {
        elegido = mueve[1] > mueve[0] ? 1 : 0;
    }
    *punto = lados[elegido];
    return true;
}

// Moves by v at most, and otherwise stops 0.08 of v before the border: an exit at 0.5 gives 0.42.
void MueveHastaSalidaSector(CSector* sector, const CPunto3D& p, const CPunto2D& v, CPunto3D* o) {
    float s = GetSalidaSector(sector, {p.x, p.y}, v, nullptr) - 0.08f;
    if (s > 1) s = 1;
    *o = {p.x + s * v.x, p.y + s * v.y, p.z};
}

namespace {

// Averages the corners and divides by their number, so callers must rule out an empty outline
// first.
CPunto2D Centroide(const CPoligonoAristas& w) {
    float cx = 0, cy = 0;
    for (int32_t i = 0; i < w.GetNum(); ++i) {
        cx += w[i].x;
        cy += w[i].y;
    }
    return {cx / float(w.GetNum()), cy / float(w.GetNum())};
}

// Steps 3 to 6 of the way round: the corner pushed out of the obstacle, kept in the sector and
// clear of any other obstacle standing there.
bool RodeaEsquina(CSector* sector, const CPoligonoAristas& w, int32_t vertice, CPunto3D* punto) {
    const CPunto2D centro = Centroide(w);
    const float cx = centro.x, cy = centro.y;
    const CPunto2D esquina{w[vertice].x, w[vertice].y};
    const CPunto2D u = Unitario(esquina.x - cx, esquina.y - cy);
    CPunto2D q{esquina.x + u.x, esquina.y + u.y};
    // u has unit length, so s is a distance. If the point one unit out leaves the sector, half the
    // way to the border is used: 0.6 gives 0.3.
    if (!sector->ContainsPunto(q)) {
        const float s = GetSalidaSector(sector, esquina, u, nullptr);
        q = {esquina.x + u.x * s / 2, esquina.y + u.y * s / 2};
    }
    if (CRefColisionable* r = FindObjetoEnPuntoSector(sector, q)) {
        CForma* f = r->GetForma();
        if (f) {
            const CPunto3D origen{esquina.x, esquina.y, 0};
            const CPunto3D dir{q.x - esquina.x, q.y - esquina.y, 0};
            float par[2];
            float t = -1;
            if (f->tipo == CForma::TIPO_CILINDRO) {
                const int k = IntersectaRayoCirculo({r->GetPosicion().x, r->GetPosicion().y}, f->radio,
                                                    origen, dir, par);
                if (k == 2)
                    t = std::fmin(par[0], par[1]);
                else if (k == 1)
                    t = par[0];
            } else if (f->tipo == CForma::TIPO_POLIGONO) {
                const int k = IntersectaRayoPoligono(f->GetPoligonoMundo(r->GetPosicion(), r->GetAngulo()),
                                                     origen, dir, par, nullptr);
                if (k == 1)
                    t = par[0];
                else if (k == 2)
                    t = std::fmin(par[0], par[1]);
            }
            // Stopping half way to the first hit keeps clear of both obstacles. Without a usable
            // hit t stays at -1 and q is kept.
            if (t >= 0) q = {esquina.x + t / 2 * dir.x, esquina.y + t / 2 * dir.y};
        }
    }
    *punto = {q.x, q.y, punto->z};
    return true;
}

} // namespace

bool GetPuntoRodeoPoligono(CSector* sector, CForma* f, const CPunto3D& pos, uint32_t ang, const CPunto2D& a,
                           const CPunto2D& v, CPunto3D* punto, CIndicesRodeo* ind) {
    const CPoligonoAristas& w = f->GetPoligonoMundo(pos, ang);
    const int32_t n = w.GetNum();
    if (n == 0 || ind->i0 < 0 || ind->i1 < 0 || ind->i0 >= n || ind->i1 >= n) return false;
    bool adelante = true, atras = true;
    // Edge i runs from corner i to the next, so going forward passes corners i0 + 1 to i1 and
    // going back passes i0 down to i1 + 1. With four corners, i0 = 0 and i1 = 2, these are 1, 2
    // and 0, 3. A way is open when the sector contains its corners.
    for (int32_t i = SiguienteIndice(ind->i0, n), k = 0; k < n; i = SiguienteIndice(i, n), ++k) {
        if (!sector->ContainsPunto(w[i].x, w[i].y)) adelante = false;
        if (i == ind->i1) break;
    }
    for (int32_t i = ind->i0, k = 0; i != ind->i1 && k < n; i = AnteriorIndice(i, n), ++k)
        if (!sector->ContainsPunto(w[i].x, w[i].y)) atras = false;
    if (!adelante && !atras) return false;
    if (adelante && atras) {
        const CPunto2D c = Centroide(w);
        // With both ways open, the centre decides: left of v means going back, which for a
        // clockwise outline passes on the side away from the centre.
        adelante = !(Cruz(v.x, v.y, c.x - a.x, c.y - a.y) > 0);
    }
    ind->adelante = adelante;
    const int32_t esquina = adelante ? SiguienteIndice(ind->i0, n) : ind->i0;
    return RodeaEsquina(sector, w, esquina, punto);
}

// Reads vertice as an edge index, like i0 above: forward takes the edge's second corner, back its
// first. It does not test whether the sector contains that corner.
bool GetPuntoRodeoVertice(CSector* sector, CForma* f, const CPunto3D& pos, uint32_t ang, CPunto3D* punto,
                          int32_t vertice, bool adelante) {
    const CPoligonoAristas& w = f->GetPoligonoMundo(pos, ang);
    const int32_t n = w.GetNum();
    if (n == 0 || vertice < 0 || vertice >= n) return false;
    return RodeaEsquina(sector, w, adelante ? SiguienteIndice(vertice, n) : vertice, punto);
}
