// Walks the face's edges against the outline's: corners inside, crossings, and the outline's own
// corners between an exit and the next entry, lifted onto the face's plane.
#include "EngineGrafico/Mallas/RecortePoligono.h"

#include <cmath>

namespace {

// Sorts a face against an outline by the side of each outline edge its corners lie on, and stops
// early when that alone gives the answer. Otherwise it goes round the face once, gathering the
// overlap's boundary in order: corners inside, crossings, and the outline corners between an exit
// and the next entry. The gathered points are then cut into a fan of triangles written to the
// caller's pool. Only x and y decide what is inside; z follows along the face.
constexpr uint32_t kMaxSalida = 256;

// etiqueta is the face corner where the edge begins, or ETIQUETA_POSICION for an outline corner; t
// is how far along that edge the point lies, 0 at the corner itself.
struct Punto {
    float pos[3];
    uint8_t etiqueta;
    float t;
};

// The face's plane, worked out on the first call to Levanta and kept for the rest. If the first
// three corners lie on one line the normal stays (0,0,1), a level plane at the first corner's
// height.
struct Plano {
    bool hecho = false;
    float n[3] = {0, 0, 1};
    float d = 0;
    float z0 = 0;
};

void Levanta(const PoligonoRecorte& p, Plano& pl, float x, float y, float* out) {
    if (!pl.hecho) {
        const float* a = p.p[0];
        const float* b = p.p[1];
        const float* c = p.p[2];
        const float e1[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]},
                    e2[3] = {c[0] - b[0], c[1] - b[1], c[2] - b[2]};
        float n[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2],
                      e1[0] * e2[1] - e1[1] * e2[0]};
        const float l = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        if (l > 0) {
            for (float& v : n)
                v /= l;
            pl.n[0] = n[0], pl.n[1] = n[1], pl.n[2] = n[2];
        }
        pl.d = -(pl.n[0] * a[0] + pl.n[1] * a[1] + pl.n[2] * a[2]);
        pl.z0 = a[2];
        pl.hecho = true;
    }
    out[0] = x;
    out[1] = y;
    // A face standing upright has no height over a point: it keeps its first corner's.
    out[2] = pl.n[2] != 0.0f ? -(pl.n[0] * x + pl.n[1] * y + pl.d) / pl.n[2] : pl.z0;
}

} // namespace

// p is the face and q the convex outline, whose points must run so that its interior gives s >= 0
// below. With completo false the call only classifies and returns at the first proof of overlap.
// Triangles are added from pool->indice onwards.
int32_t RecortaPoligonoConvexo(const PoligonoRecorte& p, const PoligonoRecorte& q, bool completo,
                               bool escribeTriangulos, uint16_t fuente, PoolRecorte* pool) {
    const uint32_t np = p.n, nq = q.n;
    if (np > MAX_PUNTOS_RECORTE || nq > MAX_PUNTOS_RECORTE || np < 3 || nq < 3) return RECORTE_FUERA;
    // Before a full cut, a face with an edge almost without length in x and y is refused: 0.04
    // gives 0.0016 and fails, 0.05 gives 0.0025 and passes. An upright edge fails too, as its ends
    // coincide seen from above.
    if (completo)
        for (uint32_t j = 0; j < np; ++j) {
            const float* a = p.p[j];
            const float* b = p.p[(j + 1) % np];
            const float dx = b[0] - a[0], dy = b[1] - a[1];
            if (dx * dx + dy * dy < 0.002f) return RECORTE_FUERA;
        }
    float lado[MAX_PUNTOS_RECORTE][MAX_PUNTOS_RECORTE];
    uint32_t dentroDe[MAX_PUNTOS_RECORTE] = {};
    for (uint32_t k = 0; k < nq; ++k) {
        const float* a = q.p[k];
        const float* b = q.p[(k + 1) % nq];
        bool alguno = false;
        for (uint32_t j = 0; j < np; ++j) {
            const float s = (b[0] - a[0]) * (p.p[j][1] - a[1]) - (b[1] - a[1]) * (p.p[j][0] - a[0]);
            // Kept for the second pass, where a change of sign between neighbouring corners means
            // the edge crosses this line. A corner exactly on the line counts as inside.
            lado[k][j] = s;
            if (s >= 0) {
                alguno = true;
                ++dentroDe[j];
            }
        }
        // All corners lie beyond one outline edge, so the two shapes cannot overlap.
        if (!alguno) return RECORTE_FUERA;
    }
    uint32_t dentro = 0;
    for (uint32_t j = 0; j < np; ++j)
        dentro += dentroDe[j] == nq;
    if (dentro == np) return RECORTE_DENTRO;
    // With no corner inside this is provisional: the first crossing found below changes it to
    // RECORTE_PARCIAL.
    int32_t resultado = dentro ? RECORTE_PARCIAL : RECORTE_CONTIENE;
    if (!completo && resultado == RECORTE_PARCIAL) return resultado;

    Punto salida[kMaxSalida];
    uint32_t ns = 0;
    Plano plano;
    auto pon = [&](const float* pos, uint8_t etiqueta, float t) {
        if (ns >= kMaxSalida) return;
        salida[ns++] = Punto{{pos[0], pos[1], pos[2]}, etiqueta, t};
    };
    auto ponContorno = [&](uint32_t desde, uint32_t hasta) {
        // Outline points desde + 1 .. hasta, wrapping; none when the boundary leaves and comes back
        // through the same outline edge.
        if (desde == hasta) return;
        // Point k is the start of outline edge k. With four points, leaving through edge 3 and
        // entering through edge 1 adds points 0 and 1. The guard ends the loop after one full
        // turn.
        for (uint32_t k = (desde + 1) % nq, guarda = 0; guarda < nq; k = (k + 1) % nq, ++guarda) {
            float pos[3];
            Levanta(p, plano, q.p[k][0], q.p[k][1], pos);
            pon(pos, ETIQUETA_POSICION, 0.0f);
            if (k == hasta) break;
        }
    };
    // Outline edges, with -1 for none. If the walk starts outside, its first entry has no exit
    // before it, so that edge is remembered and joined to the last exit at the end.
    int32_t ultimaSalida = -1, primeraEntrada = -1;
    for (uint32_t j = 0; j < np; ++j) {
        const uint32_t j1 = (j + 1) % np;
        if (dentroDe[j] == nq) pon(p.p[j], uint8_t(j), 0.0f);
        struct Cruce {
            float t;
            uint32_t k;
            bool sale;
        } cruces[2];
        uint32_t nc = 0;
        // A straight edge can cross a convex outline at most twice.
        for (uint32_t k = 0; k < nq && nc < 2; ++k) {
            const float s0 = lado[k][j], s1 = lado[k][j1];
            if ((s0 >= 0) == (s1 >= 0)) continue;
            // The signed distances give the crossing point: 6 and -2 give 6 / 8 = 0.75. The sign
            // test above ensures that the divisor is not zero.
            const float t = -s0 / (s1 - s0);
            if (!(t >= 0.0f && t < 1.0f)) continue;
            const float x = p.p[j][0] + t * (p.p[j1][0] - p.p[j][0]),
                        y = p.p[j][1] + t * (p.p[j1][1] - p.p[j][1]);
            const float* a = q.p[k];
            const float* b = q.p[(k + 1) % nq];
            const float ex = b[0] - a[0], ey = b[1] - a[1], l2 = ex * ex + ey * ey;
            const float u = l2 > 0 ? ((x - a[0]) * ex + (y - a[1]) * ey) / l2 : -1.0f;
            // The crossing must fall on the outline edge itself and not on its extension. Leaving
            // out 1 gives a shared corner to one edge only, and an edge without length is refused
            // through -1.
            if (!(u >= 0.0f && u < 1.0f)) continue;
            cruces[nc++] = Cruce{t, k, s0 >= 0};
        }
        if (nc == 2) {
            const bool invierte =
                std::fabs(cruces[0].t - cruces[1].t) < 0.001f
                    ? (dentroDe[j] == nq) != cruces[0].sale // leaving first when starting inside
                    : cruces[1].t < cruces[0].t;
            if (invierte) {
                const Cruce c = cruces[0];
                cruces[0] = cruces[1];
                cruces[1] = c;
            }
        }
        for (uint32_t c = 0; c < nc; ++c) {
            resultado = RECORTE_PARCIAL;
            if (!completo) return resultado;
            const Cruce& x = cruces[c];
            if (!x.sale) {
                // The outline corners must go in before the entry point, or the boundary would be
                // out of order.
                if (ultimaSalida >= 0)
                    ponContorno(uint32_t(ultimaSalida), x.k);
                else if (primeraEntrada < 0)
                    primeraEntrada = int32_t(x.k);
                ultimaSalida = -1;
            }
            float pos[3];
            for (int i = 0; i < 3; ++i)
                pos[i] = p.p[j][i] + x.t * (p.p[j1][i] - p.p[j][i]);
            pon(pos, uint8_t(j), x.t);
            if (x.sale) ultimaSalida = int32_t(x.k);
        }
    }
    // Closes the boundary from the last exit round to the entry that came before any exit.
    if (ultimaSalida >= 0 && primeraEntrada >= 0)
        ponContorno(uint32_t(ultimaSalida), uint32_t(primeraEntrada));
    if (resultado != RECORTE_PARCIAL || ns <= 2 || !escribeTriangulos || !pool || !pool->triangulos)
        return resultado;
    // Fan from the first point: five points give three triangles. Writing stops quietly when the
    // pool is full, and a null record still uses up its index.
    for (uint32_t i = 0; i + 2 < ns && pool->indice < pool->capacidad; ++i) {
        CTrianguloRecorte* tri = pool->triangulos[pool->indice++];
        if (!tri) continue;
        // Set comes first because it marks all three corners as ETIQUETA_POSICION; called later it
        // would wipe the tags written below.
        tri->Set(fuente);
        const Punto* v[3] = {&salida[0], &salida[i + 1], &salida[i + 2]};
        for (int e = 0; e < 3; ++e) {
            for (int c = 0; c < 3; ++c)
                tri->pos[e][c] = v[e]->pos[c];
            tri->t[e] = v[e]->t;
            // Corner 2 itself is tagged 2, while a point 0.75 along the edge that starts there is
            // tagged 0x12.
            tri->etiqueta[e] = v[e]->etiqueta == ETIQUETA_POSICION
                                   ? ETIQUETA_POSICION
                                   : uint8_t(v[e]->etiqueta + (v[e]->t != 0.0f ? 0x10 : 0));
        }
    }
    return resultado;
}
