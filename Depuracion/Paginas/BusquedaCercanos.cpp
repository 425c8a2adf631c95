/*
 * Finds the fences and facades whose base touches the area in front of a unit. CRegionCercanos
 * turns position, heading and radius into an eight-cornered outline, the unit being one corner;
 * both searches test each base against it with Toca and let Lados compute a point on either side.
 * The geometry tests use x and y only, so height never rules an object out. Results come in the
 * order of the world's lists, not by distance.
 */
#include "Depuracion/Paginas/BusquedaCercanos.h"

#include "Juego/Mundo/CMapaMundo.h"
#include "Juego/Objetos/Fachadas/CInfoFachada.h"
#include "Juego/Objetos/Fachadas/FachadasMundo.h"
#include "Juego/Volumenes/CInfoValla.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kGrado = M_PI / 180.0;

void Punto(const float e[3], double a, float r, float salida[3]) {
    salida[0] = e[0] + r * float(std::cos(a)), salida[1] = e[1] + r * float(std::sin(a)), salida[2] = e[2];
}

// From p along direction a, the point radio units from e.
void HastaRadio(const float e[3], const float p[3], double a, float radio, float salida[3]) {
    // Solves |w + t·d| = radio for t, with w the offset of p from e and d the unit direction. The
    // larger root is the way out of the circle when p is inside it. With p 20 units out at 60
    // degrees, direction 20 degrees and radius 200, b is about 15.3 and t about 184.3.
    const double dx = std::cos(a), dy = std::sin(a), wx = p[0] - e[0], wy = p[1] - e[1];
    const double b = wx * dx + wy * dy, cc = wx * wx + wy * wy - double(radio) * radio;
    const double t = -b + std::sqrt(std::max(0.0, b * b - cc));
    salida[0] = p[0] + float(t * dx), salida[1] = p[1] + float(t * dy), salida[2] = e[2];
}

// Each segment must have its ends on different sides of the other's line. A zero counts with the
// negative side, so collinear segments never cross, even when they overlap.
bool Cruzan(const float a[3], const float b[3], const float c[3], const float d[3]) {
    const auto lado = [](const float p[3], const float q[3], const float r[3]) {
        return (q[0] - p[0]) * (r[1] - p[1]) - (q[1] - p[1]) * (r[0] - p[0]);
    };
    const float d1 = lado(c, d, a), d2 = lado(c, d, b), d3 = lado(a, b, c), d4 = lado(a, b, d);
    return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0));
}

// The points 12 units either side of the base a-b, off its point nearest e; side 1 on the left.
void Lados(const float e[3], const float a[3], const float b[3], CCercano* r) {
    const float dx = b[0] - a[0], dy = b[1] - a[1], l2 = dx * dx + dy * dy;
    // Clamping keeps the nearest point on the base when the unit stands beyond one of its ends.
    // For a base from (0, 0) to (100, 0) and a unit at (30, 50), t is 0.3 and the points are (30,
    // 12) and (30, -12). A base of no length gives t 0 and no normal, so both points fall on it.
    const float t = l2 > 0 ? std::clamp(((e[0] - a[0]) * dx + (e[1] - a[1]) * dy) / l2, 0.0f, 1.0f) : 0.0f;
    const float l = std::sqrt(l2);
    const float nx = l > 0 ? -dy / l : 0, ny = l > 0 ? dx / l : 0;
    const float px = a[0] + t * dx, py = a[1] + t * dy, pz = a[2] + t * (b[2] - a[2]);
    r->punto1[0] = px + 12 * nx, r->punto1[1] = py + 12 * ny, r->punto1[2] = pz;
    r->punto2[0] = px - 12 * nx, r->punto2[1] = py - 12 * ny, r->punto2[2] = pz;
}

} // namespace

CRegionCercanos::CRegionCercanos(const float posicion[3], uint32_t angulo, float radio) {
    std::copy(posicion, posicion + 3, e);
    // The full 32-bit range is one turn: 0x40000000 is 90 degrees.
    const double th = double(angulo) * M_PI / 2147483648.0;
    Punto(e, th + 60 * kGrado, 20.0f, p[0]);
    HastaRadio(e, p[0], th + 20 * kGrado, radio, p[1]);
    Punto(e, th + 10 * kGrado, radio, p[2]);
    Punto(e, th, radio, p[3]);
    Punto(e, th - 10 * kGrado, radio, p[4]);
    // p[6] is set before p[5] because the right-hand line starts from it. The indexes must still
    // follow the outline, as Contiene and Toca join neighbours.
    Punto(e, th - 60 * kGrado, 20.0f, p[6]);
    HastaRadio(e, p[6], th - 20 * kGrado, radio, p[5]);
}

bool CRegionCercanos::Contiene(float x, float y) const {
    // The outline e, p[0] .. p[NUM-1]: the crossings of a ray to the right.
    float q[NUM + 1][2];
    q[0][0] = e[0], q[0][1] = e[1];
    for (int32_t i = 0; i < NUM; ++i)
        q[i + 1][0] = p[i][0], q[i + 1][1] = p[i][1];
    bool dentro = false;
    // Starting with j at the last point closes the outline. An edge counts only when its ends lie
    // on different sides of y, which also keeps the division away from zero on level edges.
    for (int32_t i = 0, j = NUM; i <= NUM; j = i++)
        if ((q[i][1] > y) != (q[j][1] > y) &&
            x < (q[j][0] - q[i][0]) * (y - q[i][1]) / (q[j][1] - q[i][1]) + q[i][0])
            dentro = !dentro;
    return dentro;
}

bool CRegionCercanos::Toca(const float a[3], const float b[3]) const {
    if (Contiene(a[0], a[1]) || Contiene(b[0], b[1])) return true;
    // Catches a base that passes right through with both ends outside. The two edges meeting at e
    // are tested apart because e is not in p.
    if (Cruzan(a, b, e, p[0]) || Cruzan(a, b, p[NUM - 1], e)) return true;
    for (int32_t i = 0; i + 1 < NUM; ++i)
        if (Cruzan(a, b, p[i], p[i + 1])) return true;
    return false;
}

std::vector<CCercano> FindVallasCercanas(int32_t escenario, const float posicion[3], uint32_t angulo, float radio) {
    std::vector<CCercano> lista;
    const CRegionCercanos region(posicion, angulo, radio);
    for (const auto& v : GetMapaMundo().vallas) {
        if (!v || !v->valido || v->escenario != escenario || !region.Toca(v->posIni, v->posFin)) continue;
        CCercano r;
        r.objeto = v.get();
        Lados(posicion, v->posIni, v->posFin, &r);
        // Side 1 is the left, so jumping from there means crossing to the right.
        r.lado1 = v->haciaDerecha, r.lado2 = v->haciaIzquierda;
        lista.push_back(r);
    }
    return lista;
}

std::vector<CCercano> FindFachadasCercanas(int32_t escenario, const float posicion[3], uint32_t angulo,
                                           float radio) {
    std::vector<CCercano> lista;
    const CRegionCercanos region(posicion, angulo, radio);
    for (int32_t i = 0; i < GetNumFachadasMundo(); ++i) {
        const CInfoFachada* f = GetFachadaMundo(i);
        if (!f || f->escenario != escenario || f->vertices.size() < 2) continue;
        // The first two vertices are taken as the base; the others play no part.
        const float a[3] = {f->vertices[0].x, f->vertices[0].y, f->vertices[0].z};
        const float b[3] = {f->vertices[1].x, f->vertices[1].y, f->vertices[1].z};
        if (!region.Toca(a, b)) continue;
        CCercano r;
        r.objeto = f;
        Lados(posicion, a, b, &r);
        // The outer face is the one the outward normal points to.
        const float* n = f->GetNormalFuera();
        const float dx = b[0] - a[0], dy = b[1] - a[1];
        // The sign of the outward normal along the base's left normal. With a base along +x and a
        // normal of (0, 1) it is positive, so the left side gets the access value and the right
        // gets 0.
        const bool fueraIzquierda = -dy * n[0] + dx * n[1] > 0;
        const uint8_t accesible = (f->flags & CInfoFachada::BASE_INACCESIBLE) ? 0 : 1;
        r.lado1 = fueraIzquierda ? accesible : 0;
        r.lado2 = fueraIzquierda ? 0 : accesible;
        lista.push_back(r);
    }
    return lista;
}
