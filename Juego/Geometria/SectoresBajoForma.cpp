// Overlap of footprints with sectors, the floods under a footprint and floor-plane crossings.
#include "Juego/Geometria/SectoresBajoForma.h"

#include "Juego/Geometria/CArrayEscenarios.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CForma.h"
#include "Juego/Geometria/CRefColisionable.h"

#include <cmath>

namespace {

// Finds the sectors that a circle or polygon footprint lies on, by flooding from a start sector
// through its borders and testing each neighbour for overlap. A flood opens a marking pass, takes
// the stamp, marks the start and then walks a queue that grows as neighbours are accepted. Two
// floods share the queue g_cola, which stays readable through GetSectorCola until the next one
// resets it; the collecting functions use the caller's list as their queue instead. The overlap
// tests rest on ClaseSegmentoCirculo and CruzanSegmentos. Separate helpers meet lines with sector
// floors, with -1e4 for a miss, and look up the object at a point.
CArrayPunteros<CSector> g_cola;

// A start of the queue: entry 0 is the start sector.
void IniciaCola(CSector* s) {
    g_cola.Clear();
    g_cola.Add(s);
}

// Starts a flood from a sector: a new marking pass with the sector marked and queued; the stamp.
uint32_t EmpiezaFlood(CSector* inicio) {
    // The pass must be started before the stamp is read, since sectors count as visited when their
    // mark equals the stamp of the current pass. The caller closes the pass with
    // ResetMarcaSectores.
    StartMarcaSectores(inicio->escenario);
    const uint32_t sello = inicio->escenario->selloSectores;
    inicio->marca = sello;
    IniciaCola(inicio);
    return sello;
}

CPunto2D V(const CAristaPoligono& a) {
    return {a.x, a.y};
}

// The blocking rule of a contacted border.
void AplicaBloqueo(const CBordeSector* b, float limite, bool* bloqueo, bool paredes) {
    // bloqueo is true while nothing blocks and is only ever cleared here, so one flag can be
    // carried through many borders. A step blocks only when it is strictly above limite, and it is
    // read from the twin, the border as seen from the other side.
    if (b->gemelo && b->gemelo->alturaEscalon > limite) {
        *bloqueo = false;
        return;
    }
    // With paredes set, a border that leads nowhere is let through; without it, a missing twin or
    // a twin with no sector clears the flag.
    if (paredes) return;
    if (!b->gemelo || !b->gemelo->sector) *bloqueo = false;
}

// The extra distance test on v0 catches contacts the strict class test drops. With radius 2 at the
// origin, an edge from (2,0) to (2,5) is tangent and gets class 0, yet v0 is at squared distance 4
// <= 4 and counts as touching.
bool TocaCirculoBorde(const CBordeSector& b, const CPunto2D& c, float r) {
    if (ClaseSegmentoCirculo(*b.v0, *b.v1, c, r) != 0) return true;
    const float dx = b.v0->x - c.x, dy = b.v0->y - c.y;
    return dx * dx + dy * dy <= r * r;
}

// Catches an outline lying wholly inside the sector, where no edges cross.
bool AlgunVerticeEnSector(const CSector* s, const CPoligonoAristas& o) {
    for (int32_t i = 0; i < o.GetNum(); ++i)
        if (s->ContainsPunto(o[i].x, o[i].y)) return true;
    return false;
}

// The opposite case: a sector swallowed whole by the outline, which again has no crossing edges.
bool AlgunVerticeEnContorno(const CSector* s, const CPoligonoAristas& o) {
    for (int32_t i = 0; i < s->numBordes; ++i)
        if (o.IsPuntoDentro(s->bordes[i].v0->x, s->bordes[i].v0->y)) return true;
    return false;
}

} // namespace

// Solves |a + t(b - a) - c| = r for t, with 0 to 1 spanning the segment. The result is 0 for no
// contact; otherwise bit 4 is set, bit 1 says that a is inside the circle and bit 2 that b is. For
// a segment from (0,0) to (10,0) and a centre at (5,0), radius 2 gives t 0.3 and 0.7, class 4;
// radius 6 gives -0.1 and 1.1, class 7.
int ClaseSegmentoCirculo(const CPunto2D& a, const CPunto2D& b, const CPunto2D& c, float r, double* t1o,
                         double* t2o) {
    const double dx = double(b.x) - a.x, dy = double(b.y) - a.y;
    const double wx = double(a.x) - c.x, wy = double(a.y) - c.y;
    const double d2 = dx * dx + dy * dy, w2 = wx * wx + wy * wy;
    const double rr = double(r) * r;
    // A segment of no or almost no length would make the divisions by d2 overflow, so it is
    // treated as a point: fully inside or fully outside. t1o and t2o are not written on this path.
    if (double(r) >= d2 * 3.4028235e38) return rr > w2 ? 7 : 0;
    const double dw = dx * wx + dy * wy;
    const double disc = dw * dw / d2 + rr - w2;
    // A tangent line has disc 0 and counts as no contact. Written as a negation so that NaN is
    // rejected too.
    if (!(disc > 0)) return 0;
    const double raiz = std::sqrt(disc / d2);
    const double t1 = -dw / d2 - raiz, t2 = -dw / d2 + raiz;
    // These are roots of the infinite line, written before the range check, so they can be filled
    // even when the result is 0.
    if (t1o) *t1o = t1;
    if (t2o) *t2o = t2;
    if (!(t2 >= 0 && t1 < 1)) return 0;
    int clase = t1 >= 0 ? 4 : 5;
    if (t2 > 1) clase |= 2;
    return clase;
}

// Gives the crossing as a fraction of each segment. For (0,0)-(4,0) against (1,-1)-(1,1), den is
// 8, t is 2/8 = 0.25 and u is 4/8 = 0.5. tp and tq are written only on a crossing.
bool CruzanSegmentos(const CPunto2D& p0, const CPunto2D& p1, const CPunto2D& q0, const CPunto2D& q1,
                     float* tp, float* tq) {
    const float rx = p1.x - p0.x, ry = p1.y - p0.y, sx = q1.x - q0.x, sy = q1.y - q0.y;
    const float den = rx * sy - ry * sx;
    // Parallel segments never cross here, even when they overlap on the same line; a zero-length
    // segment ends here as well.
    if (den == 0) return false;
    const float qx = q0.x - p0.x, qy = q0.y - p0.y;
    const float t = (qx * sy - qy * sx) / den;
    const float u = (qx * ry - qy * rx) / den;
    // Both ranges leave out the far end, so a crossing at a vertex shared by two consecutive edges
    // belongs to the edge that starts there and is not counted twice.
    if (!(t >= 0 && t < 1 && u >= 0 && u < 1)) return false;
    if (tp) *tp = t;
    if (tq) *tq = u;
    return true;
}

// Reads the queue left by the last flood on g_cola, with null past its end. A call that returns
// before its flood starts, as for a point shape, leaves the earlier contents in place.
CSector* GetSectorCola(uint32_t i) {
    return i < g_cola.GetNum() ? g_cola[i] : nullptr;
}
uint32_t GetNumSectoresCola() {
    return g_cola.GetNum();
}

bool IntersectaCirculoSector(const CSector* s, const CPunto2D& c, float r) {
    for (int32_t i = 0; i < s->numBordes; ++i)
        if (TocaCirculoBorde(s->bordes[i], c, r)) return true;
    // Once no border touches the circle, it lies wholly inside or wholly outside the sector, so
    // any one of its points settles the matter; its rightmost point is used.
    return s->ContainsPunto(c.x + r, c.y);
}

// Returns whether a border is touched and reports blocking apart, through bloqueo. The walk stops
// at the first blocking border, still returning true, so callers must read both results.
bool TestCirculoBordes(const CSector* s, const CPunto2D& c, float r, float limite, bool* bloqueo,
                       bool paredes) {
    bool toca = false;
    for (int32_t i = 0; i < s->numBordes; ++i) {
        if (!TocaCirculoBorde(s->bordes[i], c, r)) continue;
        toca = true;
        AplicaBloqueo(&s->bordes[i], limite, bloqueo, paredes);
        if (!*bloqueo) break;
    }
    return toca;
}

bool TestCirculoSector(const CSector* s, const CPunto2D& c, float r, float limite, bool* bloqueo,
                       bool paredes) {
    return TestCirculoBordes(s, c, r, limite, bloqueo, paredes) || s->ContainsPunto(c.x + r, c.y);
}

// The containment tests come first because they find the overlaps that have no crossing edges; the
// edge pairs are tried only after both fail. The index (i + n - 1) % n pairs each vertex with the
// one before it, so with n = 4, i = 0 takes vertex 3 and closes the outline.
bool IntersectaPoligonoSector(const CSector* s, const CPoligonoAristas& o) {
    if (AlgunVerticeEnSector(s, o) || AlgunVerticeEnContorno(s, o)) return true;
    const int32_t n = o.GetNum();
    for (int32_t i = 0; i < n; ++i)
        for (int32_t k = 0; k < s->numBordes; ++k)
            if (CruzanSegmentos(V(o[(i + n - 1) % n]), V(o[i]), *s->bordes[k].v0, *s->bordes[k].v1))
                return true;
    return false;
}

// Both loops also watch bloqueo, so a flag that arrives already cleared gives false without
// testing a single edge.
bool TestPoligonoBordes(const CSector* s, const CPoligonoAristas& o, float limite, bool* bloqueo,
                        bool paredes) {
    bool cruza = false;
    const int32_t n = o.GetNum();
    for (int32_t i = 0; i < n && *bloqueo; ++i)
        for (int32_t k = 0; k < s->numBordes && *bloqueo; ++k)
            if (CruzanSegmentos(V(o[(i + n - 1) % n]), V(o[i]), *s->bordes[k].v0, *s->bordes[k].v1)) {
                cruza = true;
                AplicaBloqueo(&s->bordes[k], limite, bloqueo, paredes);
            }
    return cruza;
}

bool TestPoligonoSector(const CSector* s, const CPoligonoAristas& o, float limite, bool* bloqueo,
                        bool paredes) {
    if (TestPoligonoBordes(s, o, limite, bloqueo, paredes)) return true;
    // Containment is tried only when no edge crossed, and it cannot clear bloqueo: an outline
    // wholly inside a sector meets none of its borders.
    return *bloqueo && (AlgunVerticeEnSector(s, o) || AlgunVerticeEnContorno(s, o));
}

bool IntersectaBordePoligono(const CBordeSector* b, const CPoligonoAristas& o) {
    const int32_t n = o.GetNum();
    for (int32_t i = 0; i < n; ++i)
        if (CruzanSegmentos(V(o[(i + n - 1) % n]), V(o[i]), *b->v0, *b->v1)) return true;
    // With no crossing the border is wholly inside or wholly outside, so one endpoint decides.
    return o.IsPuntoDentro(b->v1->x, b->v1->y);
}

bool GetTramoBordePoligono(const CBordeSector* b, const CPoligonoAristas& o, float* u, float* v) {
    float cortes[2];
    int k = 0;
    const int32_t n = o.GetNum();
    // Cuts are measured along the border, 0 at v0 and 1 at v1. The search ends at the second,
    // which is as many as a convex outline can give.
    for (int32_t i = 0; i < n && k < 2; ++i) {
        float t;
        if (CruzanSegmentos(*b->v0, *b->v1, V(o[(i + n - 1) % n]), V(o[i]), &t)) cortes[k++] = t;
    }
    if (k == 2) {
        *u = std::fmax(cortes[0], cortes[1]);
        *v = std::fmin(cortes[0], cortes[1]);
        return true;
    }
    // One cut means that one end is inside. With a cut at 0.3, the stretch is 0 to 0.3 when v0 is
    // inside and 0.3 to 1 when it is not.
    if (k == 1) {
        if (o.IsPuntoDentro(b->v0->x, b->v0->y)) {
            *u = 0;
            *v = cortes[0];
        } else {
            *u = cortes[0];
            *v = 1;
        }
        return true;
    }
    *u = 0;
    *v = 1;
    // With no cut the whole border is the stretch and the result tells whether it is inside; u and
    // v are written even when that is false.
    return o.IsPuntoDentro(b->v1->x, b->v1->y);
}

// Passes the sectors under the footprint to filtro and returns true only if the flood runs to its
// end. A point shape asks only about the start sector, and shapes other than point, cylinder and
// polygon give false. filtro is called while g_cola is being walked, so it must not start another
// flood on that queue.
bool GetSectoresBajoForma(CForma* f, const CPunto3D& p, CSector* inicio, uint32_t angulo, FiltroFlood filtro,
                          void* usuario, float limite, bool paredes) {
    if (!inicio || !f) return false;
    if (f->tipo == CForma::TIPO_PUNTO) return filtro(inicio, usuario);
    if (f->tipo != CForma::TIPO_CILINDRO && f->tipo != CForma::TIPO_POLIGONO) return false;
    if (!filtro(inicio, usuario)) return false;
    const uint32_t sello = EmpiezaFlood(inicio);
    bool bloqueo = true;
    const CPunto2D c{p.x, p.y};
    const bool circulo = f->tipo == CForma::TIPO_CILINDRO;
    const CPoligonoAristas* contorno = circulo ? nullptr : &f->GetPoligonoMundo(p, angulo);
    if (circulo)
        TestCirculoBordes(inicio, c, f->radio, limite, &bloqueo, paredes);
    else
        TestPoligonoBordes(inicio, *contorno, limite, &bloqueo, paredes);
    for (uint32_t q = 0; bloqueo && q < g_cola.GetNum(); ++q) {
        CSector* s = g_cola[q];
        for (int32_t i = 0; i < s->numBordes && bloqueo; ++i) {
            CSector* n = s->bordes[i].GetVecino();
            if (!n || n->marca == sello) continue;
            // Marked before the test, so a neighbour that fails it is not tested again from
            // another border.
            n->marca = sello;
            bool cuenta;
            if (circulo)
                cuenta = TestCirculoBordes(n, c, f->radio, limite, &bloqueo, paredes) ||
                         n->ContainsPunto(c.x + f->radio, c.y);
            else
                cuenta = TestPoligonoSector(n, *contorno, limite, &bloqueo, paredes) && bloqueo;
            if (!cuenta) continue;
            bloqueo = filtro(n, usuario);
            if (bloqueo) g_cola.Add(n);
        }
    }
    // Reached on an early stop as well, so that the pass opened by EmpiezaFlood gets closed either
    // way.
    ResetMarcaSectores();
    return bloqueo;
}

namespace {

// Shared body of both polygon collectors. The second pass has its own marks and stamp, so it
// leaves the marks of a first-kind flood alone. lista serves as result and queue at once: entries
// already in it would be expanded too, without being marked.
void RecogePoligono(const CPoligonoAristas& o, CSector* inicio, CArrayPunteros<CSector>& lista,
                    bool* tocaPared, bool pase2) {
    if (tocaPared) *tocaPared = false;
    if (!inicio) return;
    CEscenario* e = inicio->escenario;
    uint32_t sello;
    if (pase2) {
        StartMarcaSectores2(e);
        sello = e->selloSectores2;
        inicio->marca2 = sello;
    } else {
        StartMarcaSectores(e);
        sello = e->selloSectores;
        inicio->marca = sello;
    }
    auto marcado = [&](CSector* s) { return (pase2 ? s->marca2 : s->marca) == sello; };
    auto marca = [&](CSector* s) { (pase2 ? s->marca2 : s->marca) = sello; };
    // The start goes in without an overlap test; the caller vouches that it belongs under the
    // outline.
    lista.Add(inicio);
    for (uint32_t q = 0; q < lista.GetNum(); ++q) {
        CSector* s = lista[q];
        for (int32_t i = 0; i < s->numBordes; ++i) {
            CBordeSector& b = s->bordes[i];
            CSector* n = b.GetVecino();
            if (!n) {
                // Only borders without a neighbour count as walls, and the test is dropped once
                // one has been touched.
                if (tocaPared && !*tocaPared && IntersectaBordePoligono(&b, o)) *tocaPared = true;
                continue;
            }
            if (marcado(n)) continue;
            marca(n);
            if (IntersectaPoligonoSector(n, o)) lista.Add(n);
        }
    }
    if (!pase2) ResetMarcaSectores();
}

} // namespace

void RecogeSectoresBajoPoligono(const CPoligonoAristas& o, CSector* inicio, CArrayPunteros<CSector>& lista,
                                bool* tocaPared) {
    RecogePoligono(o, inicio, lista, tocaPared, false);
}

void RecogeSectoresBajoPoligonoPase2(const CPoligonoAristas& o, CSector* inicio,
                                     CArrayPunteros<CSector>& lista, bool* tocaPared) {
    RecogePoligono(o, inicio, lista, tocaPared, true);
}

// On the cylinder path tocaPared is only ever raised, so the caller sets it to false beforehand.
void RecogeSectoresBajoForma(CForma* f, const CPunto3D& p, CSector* inicio, uint32_t angulo,
                             CArrayPunteros<CSector>& lista, bool* tocaPared) {
    if (!inicio || !f) return;
    if (f->tipo == CForma::TIPO_POLIGONO) {
        RecogePoligono(f->GetPoligonoMundo(p, angulo), inicio, lista, nullptr, false);
        return;
    }
    if (f->tipo != CForma::TIPO_CILINDRO) return;
    const CPunto2D c{p.x, p.y};
    CEscenario* e = inicio->escenario;
    lista.Add(inicio);
    StartMarcaSectores(e);
    const uint32_t sello = e->selloSectores;
    inicio->marca = sello;
    for (uint32_t q = 0; q < lista.GetNum(); ++q) {
        CSector* s = lista[q];
        for (int32_t i = 0; i < s->numBordes; ++i) {
            CBordeSector& b = s->bordes[i];
            CSector* n = b.GetVecino();
            if (!n) {
                if (tocaPared && !*tocaPared && TocaCirculoBorde(b, c, f->radio)) *tocaPared = true;
                continue;
            }
            if (n->marca == sello) continue;
            n->marca = sello;
            if (IntersectaCirculoSector(n, c, f->radio)) lista.Add(n);
        }
    }
    ResetMarcaSectores();
}

// Collects sectors as long as no touched border is a wall or a step above 0.2. Any block empties
// lista and returns false. A null argument or a shape of another type returns true with lista left
// as it was, so true does not promise any entries.
bool RecogeSectoresSinBloqueo(CForma* f, const CPunto3D& p, CSector* inicio, uint32_t angulo,
                              CArrayPunteros<CSector>& lista) {
    if (!inicio || !f || (f->tipo != CForma::TIPO_CILINDRO && f->tipo != CForma::TIPO_POLIGONO)) return true;
    const float limite = 0.2f;
    bool bloqueo = true, bloqueado = false;
    const CPunto2D c{p.x, p.y};
    const CPoligonoAristas* o = f->tipo == CForma::TIPO_POLIGONO ? &f->GetPoligonoMundo(p, angulo) : nullptr;
    // Gives overlap as its result and blocking through the captured bloqueo, so bloqueo has to be
    // read after each call.
    auto cuenta = [&](CSector* s) {
        return o ? TestPoligonoSector(s, *o, limite, &bloqueo, false)
                 : (TestCirculoBordes(s, c, f->radio, limite, &bloqueo, false) ||
                    s->ContainsPunto(c.x + f->radio, c.y));
    };
    // If the start does not overlap the footprint it is not queued, and with an empty lista the
    // flood ends at once with true.
    if (cuenta(inicio)) {
        if (bloqueo) lista.Add(inicio);
        bloqueado = !bloqueo;
    }
    CEscenario* e = inicio->escenario;
    StartMarcaSectores(e);
    const uint32_t sello = e->selloSectores;
    inicio->marca = sello;
    for (uint32_t q = 0; q < lista.GetNum() && !bloqueado; ++q) {
        CSector* s = lista[q];
        for (int32_t i = 0; i < s->numBordes && !bloqueado; ++i) {
            CSector* n = s->bordes[i].GetVecino();
            if (!n || n->marca == sello) continue;
            n->marca = sello;
            if (cuenta(n)) {
                if (bloqueo) lista.Add(n);
                bloqueado = !bloqueo;
            }
        }
    }
    ResetMarcaSectores();
    if (bloqueado) lista.Clear();
    return !bloqueado;
}

// Looks among the sectors under the circle for the closest border where filtro changes its answer,
// or where the floor drops by a large enough step. Returns false with borde null when there is
// none.
bool FindBordeCercanoCirculo(CForma* f, const CPunto3D& p, CSector* inicio, FiltroFlood filtro, void* usuario,
                             CBordeSector** borde, float limite) {
    *borde = nullptr;
    if (!f || !inicio) return false;
    float mejor = 1e8f;
    CArrayPunteros<CSector> lista(10);
    RecogeSectoresBajoForma(f, p, inicio, 0, lista, nullptr);
    const CPunto2D c{p.x, p.y};
    for (uint32_t k = 0; k < lista.GetNum(); ++k) {
        CSector* s = lista[k];
        const bool a = filtro(s, usuario);
        const uint32_t sello = s->escenario->selloBordes;
        for (int32_t i = 0; i < s->numBordes; ++i) {
            CBordeSector& b = s->bordes[i];
            CSector* n = b.GetVecino();
            // A missing neighbour counts as refused, so the outer wall of an accepted sector is a
            // candidate whatever its step.
            const bool bb = n && filtro(n, usuario);
            if (b.marca == sello) continue;
            if (a == bb && !(b.alturaEscalon >= limite)) continue;
            b.marca = sello;
            if (ClaseSegmentoCirculo(*b.v0, *b.v1, c, f->radio) == 0) continue;
            // Same answer on both sides: only a step down to a lower neighbour counts.
            if (a == bb && !(n && p.z - n->cz > p.z - s->cz)) continue;
            const float vx = b.v1->x - b.v0->x, vy = b.v1->y - b.v0->y;
            const float wx = c.x - b.v0->x, wy = c.y - b.v0->y;
            // punto places the centre along the border: below 0 it is before v0 and above l2 past
            // v1, where the distance to that end is used. In between it is |cruz| / length. For
            // (0,0)-(4,0) and a centre at (1,3), punto is 4, l2 is 16 and cruz is 12, so d = 12 /
            // 4 = 3. The guard on the division sends a zero-length border to the distance from v0.
            const float punto = vx * wx + vy * wy, cruz = vx * wy - vy * wx;
            const float l2 = vx * vx + vy * vy;
            float d;
            if (punto < 0)
                d = std::sqrt(wx * wx + wy * wy);
            else if (punto > l2)
                d = std::hypot(c.x - b.v1->x, c.y - b.v1->y);
            else
                d = std::sqrt(l2) * 3.4028235e38f > std::fabs(cruz) ? std::fabs(cruz) / std::sqrt(l2)
                                                                    : std::sqrt(wx * wx + wy * wy);
            // Strictly closer, so on a tie the border found first stays.
            if (d < mejor) {
                mejor = d;
                *borde = &b;
            }
        }
    }
    return *borde != nullptr;
}

namespace {

struct CFlagsRequeridos {
    uint64_t requeridos, excluidos;
};

} // namespace

// True when each sector the footprint reaches passes IsSectorConFlags with req and exc, and no
// step above 0.2 is met on the borders that lead to them. The first failure ends the flood. A
// point shape checks the start sector alone.
bool IsFormaSobreFlags(CForma* f, const CPunto3D& p, CSector* inicio, uint32_t angulo, uint64_t req,
                       uint64_t exc) {
    if (!f || !inicio) return false;
    if (f->tipo == CForma::TIPO_PUNTO) return IsSectorConFlags(inicio, req, exc);
    if (f->tipo != CForma::TIPO_CILINDRO && f->tipo != CForma::TIPO_POLIGONO) return false;
    if (!IsSectorConFlags(inicio, req, exc)) return false;
    const CPunto2D c{p.x, p.y};
    const CPoligonoAristas* o = f->tipo == CForma::TIPO_POLIGONO ? &f->GetPoligonoMundo(p, angulo) : nullptr;
    const uint32_t sello = EmpiezaFlood(inicio);
    bool ok = true;
    for (uint32_t q = 0; ok && q < g_cola.GetNum(); ++q) {
        CSector* s = g_cola[q];
        for (int32_t i = 0; ok && i < s->numBordes; ++i) {
            CBordeSector& b = s->bordes[i];
            CSector* n = b.GetVecino();
            if (!n || n->marca == sello) continue;
            n->marca = sello;
            // Neighbours outside the footprint are skipped before the flag test, so their flags
            // cannot spoil the result.
            if (!(o ? IntersectaPoligonoSector(n, *o) : IntersectaCirculoSector(n, c, f->radio))) continue;
            if (!IsSectorConFlags(n, req, exc) || b.gemelo->alturaEscalon > 0.2f)
                ok = false;
            else
                g_cola.Add(n);
        }
    }
    ResetMarcaSectores();
    return ok;
}

// Puts the line o + t d into the floor plane z = a x + b y + c and solves for t; flat sectors take
// a and b as 0. From z 10 with d.z = -5 over a flat floor at 0, t = -10 / -5 = 2. t can be
// negative, behind the origin, so callers that want a ray must check its sign.
float IntersectaRectaSuelo(const CPunto3D& o, const CPunto3D& d, const CSector* s, CPunto2D* punto) {
    if (!s) return -1e4f;
    const float a = s->HasFlags(FlagSector::PLANO) ? 0 : s->a, b = s->HasFlags(FlagSector::PLANO) ? 0 : s->b;
    const float den = d.z - a * d.x - b * d.y;
    // A line almost parallel to the floor counts as a miss, and punto is left untouched.
    if (!(std::fabs(den) > 0.000001f)) return -1e4f;
    const float t = (a * o.x + b * o.y + s->c - o.z) / den;
    *punto = {o.x + t * d.x, o.y + t * d.y};
    // punto is already written here, so it holds the plane crossing even when that lies outside
    // the sector and the result is a miss.
    return s->ContainsPunto(*punto) ? t : -1e4f;
}

float IntersectaRectaSuelo3D(const CPunto3D& o, const CPunto3D& d, const CSector* s, CPunto3D* punto) {
    // Without a crossing the point stays under the line's origin rather than undefined.
    CPunto2D p{o.x, o.y};
    const float t = IntersectaRectaSuelo(o, d, s, &p);
    if (s) *punto = {p.x, p.y, s->GetAltura(p.x, p.y)};
    return t;
}

// Keeps the t given by GetSalidaSector only if the floor there is no higher than the line. With
// o.z = 5, d.z = -4 and floor 2, t = 0.5 puts the line at 3 and is returned, while t = 1 puts it
// at 1 and gives -1e4.
float GetCorteRayoSuelo(const CPunto3D& o, const CPunto3D& d, const CSector* s) {
    if (!s) return -1e4f;
    const float t = GetSalidaSector(s, {o.x, o.y}, {d.x, d.y}, nullptr);
    if (t < 0) return -1e4f;
    const float x = o.x + t * d.x, y = o.y + t * d.y;
    return s->GetAltura(x, y) <= o.z + t * d.z ? t : -1e4f;
}

// Returns the first object in list order whose shape contains the point, not the nearest. The
// sector flag is checked first, so without it the list is not looked at.
CRefColisionable* FindObjetoEnPuntoSector(CSector* s, const CPunto2D& p) {
    if (!s || !s->HasFlags(FlagSector::HAY_BICHOS_ESQUIV) || !s->obstaculos) return nullptr;
    const int32_t indice =
        s->escenario && s->escenario->array ? s->escenario->array->GetIndice(s->escenario) : -1;
    for (uint32_t i = 0; i < s->obstaculos->GetNum(); ++i) {
        CRefColisionable* r = (*s->obstaculos)[i];
        // Objects carrying another scenario's index are passed over; a sector with no scenario or
        // array compares against -1.
        if (!r || r->GetIndiceEscenario() != indice) continue;
        CForma* f = r->GetForma();
        if (f && CForma::ContainsPunto(p, f, r->GetPosicion(), r->GetAngulo())) return r;
    }
    return nullptr;
}
