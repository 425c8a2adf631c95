// Part records: projecting a base outline for one camera and sorting parts into drawing order.
#include "EngineGrafico/Escenario/CParteDibujable.h"

#include "EngineGrafico/Engine/CDibujable.h"
#include "EngineGrafico/Engine/CProyeccion.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>

namespace {

constexpr double PI = 3.14159265358979323846;

// The plane value at a point of the ground frame.
float Plano(const float* p, float x, float y, float z) {
    return p[0] * x + p[1] * y + p[2] * z + p[3];
}

// A null recorte lets everything through. The far edges are summed in 64 bits so a rectangle near
// the int32 limits cannot wrap, and the strict comparisons mean that rectangles which merely touch
// do not overlap: x 0 with ancho 10 misses a clip that starts at 10.
bool Solapa(const CRectPantalla& r, const CRectPantalla* recorte) {
    if (!recorte) return true;
    const int64_t rx1 = int64_t(r.x) + r.ancho, ry1 = int64_t(r.y) + r.alto;
    const int64_t cx1 = int64_t(recorte->x) + recorte->ancho, cy1 = int64_t(recorte->y) + recorte->alto;
    return r.x < cx1 && recorte->x < rx1 && r.y < cy1 && recorte->y < ry1;
}

// Floors and ceilings of screen coordinates, kept inside int32 for points far off screen.
int32_t Suelo(float v) {
    // Converting an out-of-range double to int32 is undefined, so the clamp comes first. With both
    // ends held within 1e9, a width taken in RectDe is at most 2e9 and still fits.
    return int32_t(std::clamp<double>(std::floor(double(v)), -1e9, 1e9));
}
int32_t Techo(float v) {
    return int32_t(std::clamp<double>(std::ceil(double(v)), -1e9, 1e9));
}

// False for a non-finite bound or a zero width; a zero height is let through.
bool RectDe(CRectPantalla& r, float izq, float arriba, float der, float abajo, const CRectPantalla* fijo,
            const float* s) {
    if (!(std::isfinite(izq) && std::isfinite(arriba) && std::isfinite(der) && std::isfinite(abajo)))
        return false;
    if (fijo) {
        // fijo is an offset from the projected position and brings its own size, so the computed
        // bounds serve only the finite test above. With fijo x -16 and s[0] 100.7 the rectangle
        // starts at 84.
        r = {fijo->x + Suelo(s[0]), fijo->y + Suelo(s[1]), fijo->ancho, fijo->alto};
        return r.ancho != 0;
    }
    // Rounding outwards keeps partly covered pixels: izq 10.2 and der 20.1 give x 10 and ancho 11.
    r.x = Suelo(izq);
    r.y = Suelo(arriba);
    r.ancho = Techo(der) - r.x;
    r.alto = Techo(abajo) - r.y;
    return r.ancho != 0;
}

// The first edge a point lies outside of; -1 when none.
int32_t PrimeraAristaPositiva(const CParteDibujable& p, float x, float y) {
    // The lowest index wins when the point is outside several edges, and a point exactly on an
    // edge counts as inside.
    for (int32_t i = 0; i < p.numAristas; i++) {
        const CLineaArista& l = p.aristas[i];
        if (l.a * x + l.b * y + l.c > 0.0f) return i;
    }
    return -1;
}

// The two order flags count only while the circles overlap on the ground. Otherwise the cylinder
// with the larger ground y is drawn first: y 10 against y 4 gives -1.
int32_t ReglaCilindros(const CParteDibujable& a, const CParteDibujable& b) {
    constexpr uint32_t ORDEN = CParteDibujable::SIEMPRE_DELANTE | CParteDibujable::SIEMPRE_DETRAS;
    if ((a.flags | b.flags) & ORDEN) {
        const float dx = a.pos[0] - b.pos[0], dy = a.pos[1] - b.pos[1], r = a.radio + b.radio;
        if (dx * dx + dy * dy < r * r) {
            if (a.flags & CParteDibujable::SIEMPRE_DELANTE) return 1;
            if ((a.flags & CParteDibujable::SIEMPRE_DETRAS) || (b.flags & CParteDibujable::SIEMPRE_DELANTE))
                return -1;
            if (b.flags & CParteDibujable::SIEMPRE_DETRAS) return 1;
        }
    }
    return a.pos[1] >= b.pos[1] ? -1 : 1;
}

// A cylinder against a polygon.
int32_t ReglaCilindroPoligono(const CParteDibujable& a, const CParteDibujable& b) {
    // Beside the footprint's x span no edge is needed: depth is compared with the extreme vertex
    // on that side.
    if (a.pos[0] <= b.izq[0]) return a.pos[1] >= b.izq[1] ? -1 : 1;
    if (a.pos[0] >= b.der[0]) return a.pos[1] >= b.der[1] ? -1 : 1;
    // Within the span, the y coefficient of the edge crossed tells the side: b >= 0 means outside
    // lies towards larger y, so the cylinder goes first. A centre inside the footprint has no such
    // edge, and the higher top is drawn later.
    const int32_t i = PrimeraAristaPositiva(b, a.pos[0], a.pos[1]);
    if (i >= 0) return b.aristas[i].b >= 0.0f ? -1 : 1;
    return a.GetAlturaTope() >= b.GetAlturaTope() ? 1 : -1;
}

int32_t ReglaPoligonos(const CParteDibujable& a, const CParteDibujable& b) {
    if (a.der[0] <= b.izq[0]) return a.der[1] >= b.izq[1] ? -1 : 1;
    if (a.izq[0] >= b.der[0]) return a.izq[1] >= b.der[1] ? -1 : 1;
    // a reaches past b on both sides, so neither end of a lies within b's span. b's left vertex is
    // tested against a's edges instead, which swaps the roles and so the signs of the result.
    if (a.izq[0] < b.izq[0] && a.der[0] > b.der[0]) {
        const int32_t i = PrimeraAristaPositiva(a, b.izq[0], b.izq[1]);
        if (i < 0) return 0;
        return a.aristas[i].b >= 0.0f ? 1 : -1;
    }
    // Here exactly one end of a falls within b's x span, and that end is tested. If it is inside
    // b's footprint the order stays undecided.
    const float* p = a.izq[0] > b.izq[0] ? a.izq : a.der;
    const int32_t i = PrimeraAristaPositiva(b, p[0], p[1]);
    if (i < 0) return 0;
    return b.aristas[i].b >= 0.0f ? -1 : 1;
}

// Whether b lies above a's top: 0 when not, else the order that answers it.
int32_t EncimaDe(const CParteDibujable& a, const CParteDibujable& b) {
    const int32_t sentido = (a.flags & CParteDibujable::SENTIDO) ? -1 : 1;
    if (a.flags & CParteDibujable::INCLINADO) {
        // A base above the highest point of the slope is above it everywhere, so the plane need
        // not be evaluated.
        if (b.pos[2] > a.alturaTope) return -1;
        // A cylinder is judged by its centre alone, while a polygon must have both its extreme
        // vertices above the plane at base height.
        if (b.GetTipo() == CParteDibujable::TIPO_CILINDRO) {
            if (Plano(a.plano, b.pos[0], b.pos[1], b.pos[2]) > 0.0f) return sentido;
        } else if (Plano(a.plano, b.izq[0], b.izq[1], b.pos[2]) > 0.0f &&
                   Plano(a.plano, b.der[0], b.der[1], b.pos[2]) > 0.0f) {
            return sentido;
        }
        return 0;
    }
    // A level top has its z coefficient scaled to 1, so its height is -plano[3]. With plano[3] at
    // -30 a base at 31 is above, but one at exactly 30 is not.
    return b.pos[2] > -a.plano[3] ? sentido : 0;
}

} // namespace

// The top is stored both as a plane and as a height: base 10 with altura 20 gives plano[3] -30 and
// alturaTope 30. The flags are rewritten whole, which drops an earlier SetOrden.
void CParteDibujable::SetCilindro(const float* p, float r, float altura) {
    if (GetTipo() == TIPO_POLIGONO) Free();
    flags = TIPO_CILINDRO | SENTIDO;
    pos[0] = p[0];
    pos[1] = p[1];
    pos[2] = p[2];
    plano[0] = plano[1] = 0.0f;
    plano[2] = 1.0f;
    plano[3] = -(p[2] + altura);
    alturaTope = p[2] + altura;
    radio = r;
    izq[0] = p[0] - r;
    izq[1] = der[1] = p[1];
    der[0] = p[0] + r;
}

// Sets type, base position and top plane only. The edge lines, izq, der and alturaTope are left
// for the caller to fill before the part is compared.
int32_t CParteDibujable::SetPoligono(const float* p, int32_t n, const float* pl) {
    // The edge array is reused when the count is unchanged. Otherwise pointer and count are
    // cleared before allocating, so a failure leaves an untyped part that Compara ignores and Free
    // can still handle.
    if (n != numAristas || GetTipo() != TIPO_POLIGONO) {
        delete[] aristas;
        aristas = nullptr;
        numAristas = 0;
        if (n > 0) {
            aristas = new (std::nothrow) CLineaArista[size_t(n)];
            if (!aristas) {
                flags = TIPO_NINGUNO;
                return 1;
            }
        }
        numAristas = n;
    }
    flags = TIPO_POLIGONO;
    pos[0] = p[0];
    pos[1] = p[1];
    pos[2] = p[2];
    for (int i = 0; i < 4; i++)
        plano[i] = pl[i];
    if (plano[0] != 0.0f || plano[1] != 0.0f) {
        flags |= INCLINADO;
    } else if (plano[2] != 0.0f) {
        // Scaling the z coefficient to 1 lets the level comparisons read the height straight from
        // plano[3]: 0, 0, 2, -60 becomes 0, 0, 1, -30. The division must come before plano[2] is
        // overwritten.
        plano[3] /= plano[2];
        plano[2] = 1.0f;
    } else {
        // A plane without normal stands for no top: level at the base.
        plano[2] = 1.0f;
        plano[3] = -p[2];
    }
    return 0;
}

// A k other than 1 or -1 leaves the part with no forced order.
void CParteDibujable::SetOrden(int32_t k) {
    flags &= ~(SIEMPRE_DELANTE | SIEMPRE_DETRAS);
    if (k == 1) flags |= SIEMPRE_DELANTE;
    if (k == -1) flags |= SIEMPRE_DETRAS;
}

void CParteDibujable::Free() {
    delete[] aristas;
    aristas = nullptr;
    numAristas = 0;
    silueta.Resize(0);
    flags = TIPO_NINGUNO;
}

// Follows the sign convention of EncimaDe with this part as a: above the top gives -1 when SENTIDO
// is set, below the base gives 1. Between the two, a point with larger ground y than the part's
// position gives 1.
int32_t CParteDibujable::ComparaPunto(const float* p) const {
    if (GetTipo() == TIPO_NINGUNO) return 0;
    const bool encima = (flags & INCLINADO) ? Plano(plano, p[0], p[1], p[2]) > 0.0f : p[2] > -plano[3];
    if (encima) return (flags & SENTIDO) ? -1 : 1;
    if (p[2] < pos[2]) return 1;
    return p[1] > pos[1] ? 1 : -1;
}

int32_t CParteDibujable::Compara(const CParteDibujable& a, const CParteDibujable& b) {
    if (a.GetTipo() == TIPO_NINGUNO || b.GetTipo() == TIPO_NINGUNO) return 0;
    // Height is settled before depth, and in both directions. The second call has the parts
    // swapped, so its answer is negated; the same holds for the cylinder rule below, which expects
    // the cylinder first.
    if (int32_t r = EncimaDe(a, b)) return r;
    if (int32_t r = EncimaDe(b, a)) return -r;
    const bool cilA = a.GetTipo() == TIPO_CILINDRO, cilB = b.GetTipo() == TIPO_CILINDRO;
    if (cilA && cilB) return ReglaCilindros(a, b);
    if (cilA) return ReglaCilindroPoligono(a, b);
    if (cilB) return -ReglaCilindroPoligono(b, a);
    return ReglaPoligonos(a, b);
}

// Returns 0 with parte filled, or 1 when there is nothing to draw. The culling tests run before
// parte is written, so a culled part keeps its earlier contents; a failed edge allocation leaves
// it without a type.
int32_t CContornoBase::Proyecta(CParteDibujable* parte, const float* pos, int32_t angulo,
                                const CContextoCamara& camara, const CRectPantalla* recorte,
                                const CRectPantalla* fijo) const {
    const CProyeccion* proy = camara.proyeccion;
    if (!parte || !proy) return 1;
    float s[2], suelo[3];
    proy->TransformPunto2D(s, pos);
    proy->Rota2D(suelo, pos);
    suelo[2] = pos[2];

    if (GetTipo() == TIPO_CILINDRO) {
        const float r = m_radio, h = m_altura;
        // The base circle appears as an ellipse of half-height ry, and t is the height of the body
        // on screen. With s at (100, 200), r 10, ry 5 and t 30 the bounds are 90 to 110 across and
        // 165 to 205 down.
        const float ry = r * proy->GetSinPitch(), t = proy->GetAltoVertical(h, pos);
        float izq = s[0] - r, der = s[0] + r, arriba = s[1] - ry - t, abajo = s[1] + ry;
        if (camara.perspectiva) {
            // Points on the circle along and across the view, on the floor and raised, and the raised centre.
            const double y = AnguloARadianes(camara.yaw);
            const float cx = float(std::cos(y)) * r, cy = float(std::sin(y)) * r;
            const float pts[5][3] = {{pos[0] + cx, pos[1] + cy, pos[2]},
                                     {pos[0] - cy, pos[1] + cx, pos[2]},
                                     {pos[0] - cx, pos[1] - cy, pos[2] + h},
                                     {pos[0] + cy, pos[1] - cx, pos[2] + h},
                                     {pos[0], pos[1], pos[2] + h}};
            // Starting from the projected position keeps it within the bounds whatever the sampled
            // points give.
            izq = der = s[0];
            arriba = abajo = s[1];
            for (const auto& q : pts) {
                float w[2];
                proy->TransformPunto2D(w, q);
                izq = std::min(izq, w[0]);
                der = std::max(der, w[0]);
                arriba = std::min(arriba, w[1]);
                abajo = std::max(abajo, w[1]);
            }
            // Mirrored about the projected position where one side came out shorter.
            const float mx = std::max(s[0] - izq, der - s[0]);
            // With s[0] 100, izq 88 and der 109 the larger reach is 12, so the span becomes 88 to
            // 112.
            izq = s[0] - mx;
            der = s[0] + mx;
        }
        CRectPantalla rect;
        if (!RectDe(rect, izq, arriba, der, abajo, fijo, s)) return 1;
        if (!Solapa(rect, recorte)) return 1;
        parte->SetCilindro(suelo, r, h);
        parte->rect = rect;
        // These must follow SetCilindro, which resets the flags. With both set the second call
        // wins, since SetOrden clears the earlier choice.
        if (m_tipo & SIEMPRE_DELANTE) parte->SetOrden(1);
        if (m_tipo & SIEMPRE_DETRAS) parte->SetOrden(-1);
        const double c125 = std::cos(125.0 * PI / 180.0), s125 = std::sin(125.0 * PI / 180.0);
        const double c55 = std::cos(55.0 * PI / 180.0), s55 = std::sin(55.0 * PI / 180.0);
        const float v[8][2] = {{s[0] - r, s[1] - t},
                               {s[0] - r, s[1]},
                               {float(s[0] + r * c125), float(s[1] + ry * s125)},
                               {float(s[0] + r * c55), float(s[1] + ry * s55)},
                               {s[0] + r, s[1]},
                               {s[0] + r, s[1] - t},
                               {float(s[0] + r * c55), float(s[1] - t - ry * s55)},
                               {float(s[0] + r * c125), float(s[1] - t - ry * s125)}};
        // A silhouette that cannot be sized does not fail the projection: the part is still
        // returned for drawing.
        if (parte->silueta.Resize(8) == 0) {
            for (int i = 0; i < 8; i++) {
                parte->silueta[i].x = v[i][0];
                parte->silueta[i].y = v[i][1];
            }
            parte->silueta.Prepare();
        }
        return 0;
    }

    if (GetTipo() != TIPO_POLIGONO || m_numPuntos == 0 || !m_pPuntos) return 1;
    // A level outline has height -m_plano[3], so a positive term would put the top below the base;
    // up to 0.0001 is tolerated.
    if (m_plano[3] > 0.0001f) return 1;
    const uint32_t n = m_numPuntos;
    const bool inclinado = (m_tipo & INCLINADO) != 0;
    const double ang = AnguloARadianes(angulo);
    const float ca = float(std::cos(ang)), sa = float(std::sin(ang));
    // Height of the top over the base at a local point, from solving the plane for z. For the
    // sloped plane 1, 0, 2, -20 the height at x 4 is 8; a vertical plane gives 0.
    auto alturaEn = [&](float x, float y) {
        if (!inclinado) return -m_plano[3];
        return m_plano[2] != 0.0f ? -(m_plano[3] + m_plano[0] * x + m_plano[1] * y) / m_plano[2] : 0.0f;
    };
    // Four floats a vertex on screen, the base point and then the raised one, and two on the
    // ground.
    std::unique_ptr<float[]> pantalla(new (std::nothrow) float[size_t(n) * 4]);
    std::unique_ptr<float[]> tierra(new (std::nothrow) float[size_t(n) * 2]);
    if (!pantalla || !tierra) return 1;
    float izq = INFINITY, der = -INFINITY, arriba = INFINITY, abajo = -INFINITY;
    uint32_t iIzq = 0, iDer = 0;
    float alturaMax = -INFINITY;
    for (uint32_t i = 0; i < n; i++) {
        const float lx = m_pPuntos[2 * i], ly = m_pPuntos[2 * i + 1];
        const float w[3] = {pos[0] + ca * lx - sa * ly, pos[1] + sa * lx + ca * ly, pos[2]};
        const float hp = alturaEn(lx, ly);
        const float wt[3] = {w[0], w[1], pos[2] + hp};
        float* ps = &pantalla[4 * i];
        proy->TransformPunto2D(ps, w);
        proy->TransformPunto2D(ps + 2, wt);
        proy->Rota2D(&tierra[2 * i], w);
        // The sides and bottom come from base vertices and the top from raised ones. On a tie the
        // first vertex is kept.
        if (ps[0] < izq) izq = ps[0], iIzq = i;
        if (ps[0] > der) der = ps[0], iDer = i;
        abajo = std::max(abajo, ps[1]);
        arriba = std::min(arriba, ps[3]);
        alturaMax = std::max(alturaMax, hp);
    }
    CRectPantalla rect;
    if (!RectDe(rect, izq, arriba, der, abajo, fijo, s)) return 1;
    if (!Solapa(rect, recorte)) return 1;

    float plano[4];
    if (inclinado) {
        // The unsigned subtraction wraps where a signed one could overflow. The outline's normal
        // has to be turned by its own angle less the camera's yaw to reach the ground frame used
        // by the comparisons.
        const double rel = AnguloARadianes(int32_t(uint32_t(angulo) - uint32_t(camara.yaw)));
        const float cr = float(std::cos(rel)), sr = float(std::sin(rel));
        plano[0] = m_plano[0] * cr - m_plano[1] * sr;
        plano[1] = m_plano[0] * sr + m_plano[1] * cr;
        plano[2] = m_plano[2];
        // Moves the plane from the outline's origin to the part's position: evaluated at suelo,
        // the added terms cancel and m_plano[3] remains.
        plano[3] = m_plano[3] - m_plano[2] * pos[2] - plano[0] * suelo[0] - plano[1] * suelo[1];
    } else {
        plano[0] = plano[1] = 0.0f;
        plano[2] = 1.0f;
        plano[3] = m_plano[3] - pos[2];
    }
    if (parte->SetPoligono(suelo, int32_t(n), plano) != 0) return 1;
    // SetPoligono has just rewritten the flags, so SENTIDO and the forced order can only be added
    // now.
    parte->flags |= CParteDibujable::SENTIDO;
    parte->rect = rect;
    if (m_tipo & SIEMPRE_DELANTE) parte->SetOrden(1);
    if (m_tipo & SIEMPRE_DETRAS) parte->SetOrden(-1);
    // The leftmost and rightmost vertices appear in both runs, raised and at base level, hence two
    // extra points: with n 4, iIzq 0 and iDer 2 the runs visit 0, 1, 2 and then 2, 3, 0.
    if (parte->silueta.Resize(int32_t(n) + 2) == 0) {
        int32_t k = 0;
        for (uint32_t i = iIzq;; i = (i + 1) % n) {
            parte->silueta[k].x = pantalla[4 * i + 2];
            parte->silueta[k++].y = pantalla[4 * i + 3];
            if (i == iDer) break;
        }
        for (uint32_t i = iDer;; i = (i + 1) % n) {
            parte->silueta[k].x = pantalla[4 * i];
            parte->silueta[k++].y = pantalla[4 * i + 1];
            if (i == iIzq) break;
        }
        parte->silueta.Prepare();
    }
    // The extremes are searched again because ground x need not order the vertices as screen x
    // did.
    uint32_t jIzq = 0, jDer = 0;
    for (uint32_t i = 0; i < n; i++) {
        const float* p0 = &tierra[2 * i];
        const float* p1 = &tierra[2 * ((i + 1) % n)];
        CLineaArista& l = parte->aristas[i];
        // The line through both ends, unscaled, so only its sign is meaningful. From (0, 0) to (4,
        // 0) it is a 0, b -4, c 0: the point (2, -1) gives 4, outside, and (2, 1) gives -4,
        // inside.
        l.a = p1[1] - p0[1];
        l.b = p0[0] - p1[0];
        l.c = -(l.a * p0[0] + l.b * p0[1]);
        if (p0[0] < tierra[2 * jIzq]) jIzq = i;
        if (p0[0] > tierra[2 * jDer]) jDer = i;
    }
    parte->izq[0] = tierra[2 * jIzq];
    parte->izq[1] = tierra[2 * jIzq + 1];
    parte->der[0] = tierra[2 * jDer];
    parte->der[1] = tierra[2 * jDer + 1];
    parte->alturaTope = inclinado ? alturaMax + pos[2] : pos[2] - m_plano[3];
    return 0;
}
