// Detours of a walker round circles and polygons.
#include "Juego/Geometria/Desvios.h"

#include "Juego/Geometria/CForma.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Geometria/ContactoFormas.h"

#include <cmath>

namespace {

// Z component of the cross product: positive when b points to the left of a, negative to the
// right, 0 when they are parallel. (1,0) with (0,1) gives 1.
float Cruz(const CPunto2D& a, const CPunto2D& b) {
    return a.x * b.y - a.y * b.x;
}

} // namespace

// Each touch point is the centre plus a share of the vector v to p, plus or minus a share of v
// turned by a quarter. With centre (0,0), r 3 and p (5,0): a = 9/25 = 0.36 and h = 3*4/25 = 0.48,
// so the points are (1.8, 2.4) and (1.8, -2.4).
bool GetTangentesCirculo(const CPunto2D& c, float r, const CPunto2D& p, const CPunto2D& dir, CPunto2D* t) {
    const double vx = double(p.x) - c.x, vy = double(p.y) - c.y;
    const double d2 = vx * vx + vy * vy, r2 = double(r) * r;
    // Keeps the root's argument positive and d2 above zero; written as a negation so that a NaN is
    // refused too.
    if (!(d2 > r2)) return false;
    const double a = r2 / d2, h = double(r) * std::sqrt(d2 - r2) / d2;
    t[0] = {float(c.x + a * vx - h * vy), float(c.y + a * vy + h * vx)};
    t[1] = {float(c.x + a * vx + h * vy), float(c.y + a * vy - h * vx)};
    const CPunto2D a0{t[0].x - p.x, t[0].y - p.y};
    // For dir (-1,0) in that example the cross product is -2.4, so the two points change places
    // and [0] becomes (1.8, -2.4).
    if (Cruz(dir, a0) < 0) {
        const CPunto2D x = t[0];
        t[0] = t[1];
        t[1] = x;
    }
    return true;
}

bool CalcDesvioCirculo(CSector* sector, const CPunto2D& c, float radio, const CPunto3D& inicio,
                       const CPunto2D& via, CPunto3D* punto) {
    if (!sector) return false;
    const float r = radio + MARGEN_DESVIO_CIRCULO;
    const CPunto2D s{inicio.x, inicio.y};
    CPunto2D t[2];
    if (!GetTangentesCirculo(c, r, s, via, t)) return false;
    // The centre on the left of the way: the short way round is on the right.
    const int primero = Cruz(via, {c.x - s.x, c.y - s.y}) > 0 ? 1 : 0;
    for (int k = 0; k < 2; ++k) {
        // The second pass takes the tangent on the other side.
        const CPunto2D& q = t[k == 0 ? primero : 1 - primero];
        const float ux = q.x - s.x, uy = q.y - s.y;
        const float l = std::sqrt(ux * ux + uy * uy);
        // A tangent point that coincides with the start in float gives no direction to divide by.
        if (!(l > 0)) continue;
        // Carried on along the tangent, which never enters the circle, so that the next detour from
        // there still has tangents to take.
        const CPunto2D d{q.x + ux / l * r, q.y + uy / l * r};
        if (!sector->ContainsPunto(q) || !sector->ContainsPunto(d)) continue;
        *punto = {d.x, d.y, inicio.z};
        return true;
    }
    return false;
}

bool CalcDesvioPoligono(CSector* sector, CForma* f, uint32_t angulo, const CPunto3D& posicion,
                        const CPunto3D& inicio, const CPunto2D& via, CPunto3D* punto, int32_t entrada,
                        int32_t salida, CDesvioPoligono* desvio) {
    if (!sector || !f || f->tipo != CForma::TIPO_POLIGONO) return false;
    CIndicesRodeo ind{entrada, salida, true};
    CPunto3D q = inicio;
    if (!GetPuntoRodeoPoligono(sector, f, posicion, angulo, {inicio.x, inicio.y}, via, &q, &ind))
        return false;
    const int32_t n = f->GetPoligonoMundo(posicion, angulo).GetNum();
    // With n = 4, entrada 0 and salida 2, going forward visits 1 and 2 and has fin 3; going
    // backward visits 0 and 3 and has fin 2.
    desvio->actual = ind.adelante ? SiguienteIndice(entrada, n) : entrada;
    desvio->fin = ind.adelante ? SiguienteIndice(salida, n) : salida;
    desvio->lado = ind.adelante ? 0 : 1;
    *punto = {q.x, q.y, inicio.z};
    return true;
}

bool ContinuaDesvioPoligono(CSector* sector, CForma* f, uint32_t angulo, const CPunto3D& posicion,
                            const CPunto3D& inicio, const CPunto2D&, CPunto3D* punto,
                            CDesvioPoligono* desvio) {
    if (!sector || !f || f->tipo != CForma::TIPO_POLIGONO) return false;
    const CPoligonoAristas& w = f->GetPoligonoMundo(posicion, angulo);
    const int32_t n = w.GetNum();
    // Refuses the -1 of a fresh CDesvioPoligono and an index past the polygon's present vertex
    // count.
    if (desvio->actual < 0 || desvio->actual >= n) return false;
    const int32_t siguiente =
        desvio->lado == 0 ? SiguienteIndice(desvio->actual, n) : AnteriorIndice(desvio->actual, n);
    if (siguiente == desvio->fin || !sector->ContainsPunto(w[siguiente].x, w[siguiente].y)) return false;
    CPunto3D q = inicio;
    if (!GetPuntoRodeoVertice(sector, f, posicion, angulo, &q, siguiente, false)) return false;
    // Stored after the last test that can fail, so a false return leaves the walk at its former
    // vertex.
    desvio->actual = siguiente;
    *punto = {q.x, q.y, inicio.z};
    return true;
}
