// The sight area's clipping: sector outlines cut to the cone, the shadows subtracted, and the distance
// bands split along arcs around the apex. Polygons are convex; a cut keeps one side of a line, or of
// a plane, and inserts the crossing points.
#include "Juego/Geometria/CAreaVista.h"

#include "Juego/Geometria/CSector.h"

#include <cmath>

namespace {

// Keeps the part where the value is not positive; values change linearly along the edges.
void CortaValores(const CPoligonoVista& in, const float* v, CPoligonoVista* out) {
    // The copy lets a caller pass one polygon as both in and out, as RecortaCono and CortaBanda
    // do. Without it, writes to out would overwrite corners still to be read.
    const CPoligonoVista copia = in;
    out->clave = copia.clave;
    out->sector = copia.sector;
    out->n = 0;
    auto add = [out](const float* p) {
        // Points past the array's 64 are dropped, so an outline that is too long loses corners
        // instead of writing out of bounds.
        if (out->n >= CPoligonoVista::MAX_PUNTOS) return;
        for (int i = 0; i < 3; ++i)
            out->p[out->n][i] = p[i];
        ++out->n;
    };
    for (int32_t i = 0; i < copia.n; ++i) {
        const int32_t j = (i + 1) % copia.n;
        if (v[i] <= 0.0f) add(copia.p[i]);
        // A crossing needs strictly opposite signs, because a corner with value 0 has already been
        // kept and would otherwise appear twice. Values -2 and 6 give t = -2 / -8 = 0.25, a
        // quarter of the way from i to j; the height is interpolated along with x and y.
        if ((v[i] < 0.0f && v[j] > 0.0f) || (v[i] > 0.0f && v[j] < 0.0f)) {
            const float t = v[i] / (v[i] - v[j]);
            float q[3];
            for (int k = 0; k < 3; ++k)
                q[k] = copia.p[i][k] + t * (copia.p[j][k] - copia.p[i][k]);
            add(q);
        }
    }
    if (out->n < 3) out->n = 0;
}

// Values of a line's side test; otroLado turns them so that the other side is kept.
void ValoresLinea(const CPoligonoVista& p, const CLineaCorte& l, bool otroLado, float* v) {
    // Corners on the line get 0 for either side, so the two halves of a cut share that edge and
    // leave no gap.
    for (int32_t i = 0; i < p.n; ++i) {
        const float s = l.Lado(p.p[i][0], p.p[i][1]);
        v[i] = otroLado ? -s : s;
    }
}

bool TodosPositivos(const CPoligonoVista& p, const CLineaCorte& l) {
    for (int32_t i = 0; i < p.n; ++i)
        if (!(l.Lado(p.p[i][0], p.p[i][1]) > 0.0f)) return false;
    return true;
}

bool TodosNoPositivos(const CPoligonoVista& p, const CLineaCorte& l) {
    for (int32_t i = 0; i < p.n; ++i)
        if (l.Lado(p.p[i][0], p.p[i][1]) > 0.0f) return false;
    return true;
}

// A piece counts when more than two of its edges are longer than 1.5 in x or y.
bool Cuenta(const CPoligonoVista& p) {
    if (p.n < 3) return false;
    int32_t largas = 0;
    for (int32_t i = 0; i < p.n; ++i) {
        const int32_t j = (i + 1) % p.n;
        // This drops slivers: an axis-aligned strip of 100 by 1 has just two long edges and does
        // not count, and a triangle needs all three long.
        if (std::fabs(p.p[i][0] - p.p[j][0]) > 1.5f || std::fabs(p.p[i][1] - p.p[j][1]) > 1.5f) ++largas;
    }
    return largas > 2;
}

} // namespace

void CAreaVista::Recorta(const CPoligonoVista& in, const CLineaCorte& l, bool otroLado, CPoligonoVista* out) {
    float v[CPoligonoVista::MAX_PUNTOS];
    ValoresLinea(in, l, otroLado, v);
    CortaValores(in, v, out);
}

void CAreaVista::RecortaCono(CPoligonoVista* p) const {
    for (int32_t i : {1, 2, 0}) {
        if (p->n < 3) break;
        Recorta(*p, m_lados[i], false, p);
    }
    if (p->n < 3) p->n = 0;
}

// The first piece that counts takes slot i and the others go to the end. With none, the polygon is
// emptied rather than erased, which keeps the indices of the callers' loops valid. push_back may
// move the storage, so callers must hold a copy of polygon i, not a reference.
void CAreaVista::Sustituye(size_t i, std::vector<CPoligonoVista>& piezas) {
    bool puesto = false;
    for (CPoligonoVista& pieza : piezas) {
        if (!Cuenta(pieza)) continue;
        if (!puesto) {
            m_poligonos[i] = pieza;
            puesto = true;
        } else {
            m_poligonos.push_back(pieza);
        }
    }
    if (!puesto) m_poligonos[i].n = 0;
}

void CAreaVista::RestaCunas() {
    std::vector<CPoligonoVista> piezas;
    for (const CCuna& w : m_cunas)
        for (size_t i = 0; i < m_poligonos.size(); ++i) {
            const CPoligonoVista p = m_poligonos[i];
            if (p.n < 3 || TodosPositivos(p, w.cerca)) continue;
            CPoligonoVista mas;
            Recorta(p, w.cerca, false, &mas);
            // The hidden part lies on the positive side of both rays. If nothing beyond the near
            // edge is positive for one of them, the wedge misses the polygon, which then stays
            // whole instead of being split for nothing.
            if (mas.n < 3 || TodosNoPositivos(mas, w.rayoL) || TodosNoPositivos(mas, w.rayoR)) continue;
            piezas.assign(3, CPoligonoVista{});
            // What survives is the part before the near edge plus the parts beyond it outside each
            // ray. A polygon wholly in shadow yields three empty pieces and is emptied.
            Recorta(p, w.cerca, true, &piezas[0]);
            Recorta(mas, w.rayoL, false, &piezas[1]);
            Recorta(mas, w.rayoR, false, &piezas[2]);
            Sustituye(i, piezas);
        }
}

void CAreaVista::RestaEscalones() {
    std::vector<CPoligonoVista> piezas;
    float v[CPoligonoVista::MAX_PUNTOS];
    for (const CSombraEscalon& e : m_escalones) {
        const CSector* propio = e.borde->sector;
        const float alturaBorde = propio->GetAltura(e.borde->v0->x, e.borde->v0->y);
        for (size_t i = 0; i < m_poligonos.size(); ++i) {
            const CPoligonoVista p = m_poligonos[i];
            if (p.n < 3 || !p.sector || p.sector == e.primero) continue;
            // Floors level with the ledge, measured at the sector's centre, are not shadowed by
            // it; the comparison is exact.
            if (p.sector->GetAltura(p.sector->cx, p.sector->cy) == alturaBorde) continue;
            if (TodosPositivos(p, e.linea)) continue;
            piezas.assign(2, CPoligonoVista{});
            Recorta(p, e.linea, true, &piezas[0]);
            CPoligonoVista mas;
            Recorta(p, e.linea, false, &mas);
            if (mas.n < 3) continue;
            // Height above the shadow plane: at or above it stays seen.
            bool todoEncima = true;
            for (int32_t k = 0; k < mas.n; ++k) {
                v[k] = mas.p[k][2] - (e.a * mas.p[k][0] + e.b * mas.p[k][1] + e.c);
                if (v[k] < 0.0f) todoEncima = false;
            }
            if (todoEncima) continue;
            CPoligonoVista oculto;
            // CortaValores keeps values up to 0, so this takes the part below the plane; after the
            // sign flip the same call takes the part above it.
            CortaValores(mas, v, &oculto);
            for (int32_t k = 0; k < mas.n; ++k)
                v[k] = -v[k];
            CortaValores(mas, v, &piezas[1]);
            bool intacto = false;
            const CLineaCorte* lados[2] = {e.hayR ? &e.ladoR : nullptr, e.hayL ? &e.ladoL : nullptr};
            for (const CLineaCorte* l : lados) {
                if (!l) continue;
                // The shadow reaches only up to its side lines. A hidden part entirely outside one
                // of them is not shadowed at all, so the pieces made so far are discarded and the
                // polygon stays as it was.
                if (oculto.n >= 3 && TodosPositivos(oculto, *l)) {
                    intacto = true;
                    break;
                }
                piezas.emplace_back();
                Recorta(oculto, *l, true, &piezas.back());
            }
            if (intacto) continue;
            // In the ledge's second sector the part before the ledge line is dropped too, but only
            // once the shadow really cuts the polygon.
            if (p.sector == e.segundo) piezas[0].n = 0;
            Sustituye(i, piezas);
        }
    }
}

void CAreaVista::CortaBanda(float radio, int32_t clave, int32_t dentro, int32_t fuera) {
    constexpr int32_t kPuntos = 10;
    float arco[kPuntos][2];
    for (int32_t k = 0; k < kPuntos; ++k) {
        // The arc runs clockwise, from heading plus half-opening to heading minus it, so the apex
        // lies on the kept right side of each chord. A half-opening of 45 degrees gives nine
        // chords of 10 degrees.
        const float ang = m_rumbo + m_medio - 2.0f * m_medio * float(k) / float(kPuntos - 1);
        arco[k][0] = m_apice[0] + radio * std::cos(ang);
        arco[k][1] = m_apice[1] + radio * std::sin(ang);
    }
    CLineaCorte segmentos[kPuntos - 1], rayos[kPuntos];
    for (int32_t k = 0; k < kPuntos - 1; ++k)
        segmentos[k].Set(arco[k][0], arco[k][1], arco[k + 1][0], arco[k + 1][1]);
    for (int32_t k = 0; k < kPuntos; ++k)
        rayos[k].Set(m_apice[0], m_apice[1], arco[k][0], arco[k][1]);
    // The count is fixed first, so the outer pieces appended below are not cut again.
    const size_t n = m_poligonos.size();
    for (size_t i = 0; i < n; ++i) {
        const CPoligonoVista p = m_poligonos[i];
        if (p.n < 3 || (p.clave != clave && p.clave != dentro)) continue;
        CPoligonoVista interior = p;
        for (const CLineaCorte& s : segmentos)
            if (interior.n >= 3) Recorta(interior, s, false, &interior);
        interior.clave = dentro;
        if (fuera >= 0) {
            // The area beyond the arc is not convex, so it is split into one convex piece per
            // chord, bounded by the rays through the chord's ends. The first and last chords skip
            // their outermost ray and keep whatever lies past it.
            for (int32_t k = 0; k < kPuntos - 1; ++k) {
                CPoligonoVista trozo;
                Recorta(p, segmentos[k], true, &trozo);
                if (k > 0 && trozo.n >= 3) Recorta(trozo, rayos[k], false, &trozo);
                if (k < kPuntos - 2 && trozo.n >= 3) Recorta(trozo, rayos[k + 1], true, &trozo);
                if (trozo.n < 3) continue;
                trozo.clave = fuera;
                m_poligonos.push_back(trozo);
            }
        }
        m_poligonos[i] = interior;
        if (interior.n < 3) m_poligonos[i].n = 0;
    }
}

// The order matters: the first cut turns key 2 into 0 and discards what is out of range, then the
// second turns 0 into 2 inside the near reach and 1 beyond it.
void CAreaVista::BuildBandas() {
    // The sight's far band runs to its range, its near band to the near reach.
    CortaBanda(m_ultimoAlcance, 2, 0, -1);
    CortaBanda(m_alcanceCercano, 0, 2, 1);
}

bool CAreaVista::Cubre(float x, float y, int32_t* clave) const {
    for (const CPoligonoVista& p : m_poligonos) {
        if (p.n < 3) continue;
        bool pos = false, neg = false;
        for (int32_t i = 0; i < p.n && !(pos && neg); ++i) {
            const int32_t j = (i + 1) % p.n;
            // A point is inside when no two edges see it on opposite sides, so either winding
            // works and points on an edge count. The first match in list order supplies the key.
            const float c = (p.p[j][0] - p.p[i][0]) * (y - p.p[i][1]) - (p.p[j][1] - p.p[i][1]) * (x - p.p[i][0]);
            if (c > 1e-4f) pos = true;
            if (c < -1e-4f) neg = true;
        }
        if (pos && neg) continue;
        if (clave) *clave = p.clave;
        return true;
    }
    return false;
}
