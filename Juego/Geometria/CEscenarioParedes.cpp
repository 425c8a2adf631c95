// Wall borders: the marking of borders where the floor across rises too high (and, when the
// scenario asks, its outer edges), and their numbering into groups of roughly straight runs.
#include "Juego/Geometria/CEscenario.h"

#include <cmath>

// Marks the borders that act as walls, then numbers them in groups. Marking looks at walkable
// sectors out of water and only adds flags, so flags from an earlier pass stay. Grouping depends
// on those flags and must run after the marking: it takes the first groupable wall not yet stamped
// and follows the outline both ways from it. The stamp in selloBordes keeps a border from being
// numbered twice.
void CEscenario::MarcaBordesParedSectores(CSector* sectores, uint32_t n, bool finalMundo, bool golpeables) {
    for (uint32_t i = 0; sectores && i < n; ++i) {
        CSector& s = sectores[i];
        if (!s.HasFlags(FlagSector::TRANSITABLE) || IsMedioAgua(s.medio)) continue;
        for (int32_t k = 0; k < s.numBordes; ++k) {
            CBordeSector& b = s.bordes[k];
            if (b.HasFlag(FlagBorde::SIN_PARED)) continue;
            CSector* v = b.GetVecino();
            if (v) {
                if (IsMedioAgua(v->medio)) continue;
                const float r0 = v->GetAltura(b.v0->x, b.v0->y) - s.GetAltura(b.v0->x, b.v0->y);
                const float r1 = v->GetAltura(b.v1->x, b.v1->y) - s.GetAltura(b.v1->x, b.v1->y);
                // The floor across must rise more than 50 at both ends, because the smaller rise
                // decides: rises of 80 and 40 make no wall, 80 and 51 do.
                if (!(std::fmin(r0, r1) > 50)) continue;
                b.flags |= FlagBorde::PARED;
                if (golpeables) b.flags |= FlagBorde::PARED_GOLPEABLE;
                if (!s.HasFlags(FlagSector::SOLOAGACHADO | FlagSector::AUTOTRANSFER_PEATONES))
                    b.flags |= FlagBorde::PARED_AGRUPABLE;
            } else if (finalMundo) {
                b.flags |= FlagBorde::PARED;
                if (golpeables) b.flags |= FlagBorde::PARED_GOLPEABLE;
                if (!s.HasFlags(FlagSector::SOLOAGACHADO)) b.flags |= FlagBorde::PARED_AGRUPABLE;
            }
        }
    }
}

void CEscenario::MarcaBordesPared(bool finalMundo, bool golpeables) {
    MarcaBordesParedSectores(principal, numPrincipal, finalMundo, golpeables);
    MarcaBordesParedSectores(dobles, numDobles, finalMundo, golpeables);
}

void CEscenario::AgrupaBordesPared() {
    StartMarcaBordes(this);
    int16_t g = 0;
    for (uint32_t i = 0; i < numBordes; ++i) {
        CBordeSector& b = bordes[i];
        if (!b.sector || !b.HasFlag(FlagBorde::PARED) || !b.HasFlag(FlagBorde::PARED_AGRUPABLE) ||
            b.marca == selloBordes)
            continue;
        MarcaGrupoBordes(&b, g);
        // The number stops at INT16_MAX instead of overflowing, so later groups would share that
        // last number.
        if (g < INT16_MAX) g++;
    }
}

void CEscenario::MarcaGrupoBordes(CBordeSector* w, int16_t g) {
    const uint32_t sello = selloBordes;
    w->grupoPared = g;
    w->marca = sello;
    const float cos30 = std::cos(3.14159265358979f / 6);
    for (int sentido = 0; sentido < 2; ++sentido) {
        CBordeSector* r = w;
        // r is the last wall reached, used to compare directions; p is the border the walk now
        // stands on, which may belong to another sector.
        CBordeSector* p = w;
        // Every step either marks a border or crosses a twin; the bound keeps a bad outline finite.
        for (uint32_t pasos = 0; pasos < 4 * numBordes + 8; ++pasos) {
            CSector* s = p->sector;
            const int32_t k = int32_t(p - s->bordes);
            const int32_t n = s->numBordes;
            // Adding n before the modulo keeps the index positive: with k = 0 and n = 4 the
            // previous border is 3.
            CBordeSector* c = sentido == 0 ? &s->bordes[(k + n - 1) % n] : &s->bordes[(k + 1) % n];
            if (!c->HasFlag(FlagBorde::PARED)) {
                CBordeSector* t = c->gemelo;
                if (!t || t == r || !t->sector || !t->sector->HasFlags(FlagSector::TRANSITABLE) ||
                    t->alturaEscalon > 15)
                    break;
                // Crossing to the twin turns the walk round the shared corner, so a wall that
                // continues in the next walkable sector joins the same group.
                p = t;
                continue;
            }
            if (c->marca == sello) break;
            if (c->HasFlag(FlagBorde::PARED_AGRUPABLE)) {
                const float cx = c->v1->x - c->v0->x, cy = c->v1->y - c->v0->y;
                const float rx = r->v1->x - r->v0->x, ry = r->v1->y - r->v0->y;
                const float lc = std::sqrt(cx * cx + cy * cy), lr = std::sqrt(rx * rx + ry * ry);
                // Each wall is compared with the one before it, not with the first, so a curve
                // turning 25 degrees per border stays one group. A border without length has no
                // direction and ends the run.
                if (lc * lr == 0 || (cx * rx + cy * ry) / (lc * lr) < cos30) break;
                c->grupoPared = g;
                c->marca = sello;
            }
            // A wall that is not groupable gets no number, yet it becomes the new reference and
            // the walk goes on past it.
            r = p = c;
        }
    }
}
