// The path benchmark's reference: a plain A* over a compact adjacency (one array of sectors, one of
// crossings) with the search's own cost model, so that what the search costs per expansion beyond the
// model itself shows. A far goal (1200 units or more) prices a crossing from the goal projected on the
// opening the sector was entered by to the goal projected on the exit, and estimates from the twin's
// midpoint over the neighbour's centre; a near one goes midpoint to midpoint, scaled down on wide
// openings, and estimates from the goal projected on the twin. A door is one more crossing, from the
// sector's centre to the door and from the far point to the far sector's centre. A sector is closed
// when first pushed, relaxed while open and never reopened once expanded; ties go to the newest node.
// The open list is a binary heap whose stale entries are skipped when they reach the top. A path found is
// written out as the search's is: each sector from the start to the goal with the crossing it leaves by.
#pragma once

#include "Juego/Caminos/CPasosCamino.h"
#include "Juego/Geometria/CArrayEscenarios.h"
#include "Juego/Geometria/CEscenario.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <vector>

namespace referencia {

struct CCruce {
    int32_t vecino;
    int32_t gemelo; // the twin's crossing among the neighbour's; -1 for a door
    float x0, y0, x1, y1;
    float gmx, gmy;       // the twin's midpoint
    float gemeloCentro;   // from there to the neighbour's centre
    float largo;          // the border's length
    float coste;          // a door's whole price
    float px, py;         // a door's far point
};

struct CSectorRef {
    int32_t primero = 0, num = 0;
    float cx = 0, cy = 0, cz = 0;
    const CEscenario* escenario = nullptr;
};

class CAEstrella {
public:
    // The passable sectors of every scenario, each with its crossings into passable neighbours over
    // borders long enough to be crossed, and its door when it has one.
    void Construye(const CArrayEscenarios& escenarios, const CPasosCamino& pasos) {
        std::map<const CSector*, int32_t> indice;
        std::vector<const CSector*> sectores;
        for (uint32_t e = 0; e < escenarios.GetNum(); ++e)
            for (uint32_t i = 0; i < escenarios.Get(e)->numPrincipal; ++i) {
                const CSector* s = const_cast<CArrayEscenarios&>(escenarios).Get(e)->GetSectorPorIndice(i);
                indice[s] = int32_t(sectores.size());
                sectores.push_back(s);
            }
        auto pasa = [](const CSector* t) { return t && t->HasFlags(FlagSector::TRANSITABLE); };
        m_sectores.assign(sectores.size(), {});
        // Crossings first, twins resolved after: a twin's place is known once its sector's run is laid.
        std::vector<std::vector<int32_t>> borde(sectores.size());
        for (size_t i = 0; i < sectores.size(); ++i) {
            const CSector* s = sectores[i];
            CSectorRef& r = m_sectores[i];
            r.cx = s->cx, r.cy = s->cy, r.cz = s->cz;
            r.escenario = s->escenario;
            r.primero = int32_t(m_cruces.size());
            borde[i].assign(size_t(s->numBordes), -1);
            if (!pasa(s)) continue;
            for (int k = 0; k < s->numBordes; ++k) {
                const CBordeSector& b = s->bordes[k];
                const CSector* t = b.GetVecino();
                const float dx = b.v1->x - b.v0->x, dy = b.v1->y - b.v0->y;
                if (!pasa(t) || !(dx * dx + dy * dy > 4.0f)) continue;
                CCruce c{};
                c.vecino = indice[t];
                c.gemelo = int32_t(b.gemelo - t->bordes); // the twin's border, made a crossing below
                c.x0 = b.v0->x, c.y0 = b.v0->y, c.x1 = b.v1->x, c.y1 = b.v1->y;
                c.gmx = (b.gemelo->v0->x + b.gemelo->v1->x) * 0.5f;
                c.gmy = (b.gemelo->v0->y + b.gemelo->v1->y) * 0.5f;
                c.gemeloCentro = std::hypot(t->cx - c.gmx, t->cy - c.gmy);
                c.largo = std::sqrt(dx * dx + dy * dy);
                borde[i][size_t(k)] = int32_t(m_cruces.size());
                m_cruces.push_back(c);
            }
            if (const CPuertaCamino* p = pasos.GetPuerta(s); p && pasa(p->destino)) {
                CCruce c{};
                c.vecino = indice[p->destino];
                c.gemelo = -1;
                c.coste = std::hypot(s->cx - p->posicion[0], s->cy - p->posicion[1]) +
                          std::hypot(p->destino->cx - p->punto[0], p->destino->cy - p->punto[1]);
                c.px = p->punto[0], c.py = p->punto[1];
                m_cruces.push_back(c);
            }
            r.num = int32_t(m_cruces.size()) - r.primero;
        }
        for (CCruce& c : m_cruces)
            if (c.gemelo >= 0) c.gemelo = borde[size_t(c.vecino)][size_t(c.gemelo)];
        m_indice = std::move(indice);
        const size_t n = m_sectores.size();
        m_g.assign(n, 0.0f);
        m_f.assign(n, 0.0f);
        m_entrada.assign(n, -1);
        m_padre.assign(n, -1);
        m_salida.assign(n, -1);
        m_camino.reserve(n);
        m_sello.assign(n, 0);
        m_expandido.assign(n, 0);
        m_secuencia.assign(n, 0);
        m_monticulo.reserve(4 * n);
    }

    int32_t Indice(const CSector* s) const {
        const auto it = m_indice.find(s);
        return it == m_indice.end() ? -1 : it->second;
    }

    // True when b is reached from a; the expansions made in *expandidos and the path's cost in *coste.
    [[gnu::noinline]] bool Busca(int32_t a, const float* pa, int32_t b, const float* pb, int32_t* expandidos,
                                 float* coste) {
        const float dx = pb[0] - pa[0], dy = pb[1] - pa[1], dz = pb[2] - pa[2];
        const bool cerca = m_sectores[size_t(a)].escenario == m_sectores[size_t(b)].escenario &&
                           dx * dx + dy * dy + dz * dz < 1440000.0f;
        if (++m_generacion == 0) {
            std::fill(m_sello.begin(), m_sello.end(), 0u);
            std::fill(m_expandido.begin(), m_expandido.end(), 0u);
            m_generacion = 1;
        }
        const uint32_t gen = m_generacion;
        m_monticulo.clear();
        uint32_t secuencia = 0;
        auto empuja = [&](int32_t v) {
            m_secuencia[size_t(v)] = ++secuencia;
            m_monticulo.push_back({Clave(m_f[size_t(v)], secuencia), v});
            std::push_heap(m_monticulo.begin(), m_monticulo.end(), std::greater<>());
        };
        m_g[size_t(a)] = 0.0f;
        m_f[size_t(a)] = 0.0f;
        m_entrada[size_t(a)] = -1;
        m_padre[size_t(a)] = -1;
        m_sello[size_t(a)] = gen;
        empuja(a);
        int32_t n = 0;
        const float gx = pb[0], gy = pb[1];
        while (!m_monticulo.empty()) {
            std::pop_heap(m_monticulo.begin(), m_monticulo.end(), std::greater<>());
            const auto [clave, u] = m_monticulo.back();
            m_monticulo.pop_back();
            if (m_expandido[size_t(u)] == gen || m_secuencia[size_t(u)] != ~uint32_t(clave)) continue;
            if (u == b) {
                *expandidos = n;
                *coste = m_g[size_t(u)];
                EscribeCamino(a, b);
                return true;
            }
            ++n;
            m_expandido[size_t(u)] = gen;
            // The point the node's steps are priced from.
            float ex, ey, largoEntrada = 0.0f;
            const int32_t e = m_entrada[size_t(u)];
            if (e >= 0 && m_cruces[size_t(e)].gemelo >= 0) {
                const CCruce& c = m_cruces[size_t(e)];
                if (cerca) {
                    ex = (c.x0 + c.x1) * 0.5f, ey = (c.y0 + c.y1) * 0.5f;
                    largoEntrada = c.largo;
                } else {
                    Proyecta(c, gx, gy, &ex, &ey);
                }
            } else if (e >= 0) {
                ex = m_cruces[size_t(e)].px, ey = m_cruces[size_t(e)].py;
            } else {
                ex = pa[0], ey = pa[1];
            }
            const CSectorRef& su = m_sectores[size_t(u)];
            const float gu = m_g[size_t(u)];
            for (int32_t k = su.primero; k < su.primero + su.num; ++k) {
                const CCruce& c = m_cruces[size_t(k)];
                const int32_t v = c.vecino;
                if (m_expandido[size_t(v)] == gen) continue;
                const CSectorRef& sv = m_sectores[size_t(v)];
                float paso, h;
                if (c.gemelo < 0) {
                    paso = c.coste;
                    h = std::sqrt((sv.cx - gx) * (sv.cx - gx) + (sv.cy - gy) * (sv.cy - gy) +
                                  (sv.cz - pb[2]) * (sv.cz - pb[2]));
                } else if (cerca) {
                    const float qx = (c.x0 + c.x1) * 0.5f, qy = (c.y0 + c.y1) * 0.5f;
                    const float w = (largoEntrada + c.largo) * 0.5f;
                    paso = Dist(ex, ey, qx, qy) * (w > 125.0f ? 125.0f / w : 1.0f);
                    float hx, hy;
                    Proyecta(m_cruces[size_t(c.gemelo)], gx, gy, &hx, &hy);
                    h = Dist(hx, hy, gx, gy);
                } else {
                    float qx, qy;
                    Proyecta(c, gx, gy, &qx, &qy);
                    paso = Dist(ex, ey, qx, qy);
                    h = v == b ? Dist(c.gmx, c.gmy, gx, gy) : c.gemeloCentro + Dist(sv.cx, sv.cy, gx, gy);
                }
                const float g = gu + paso, f = g + h;
                const int32_t entrada = c.gemelo >= 0 ? c.gemelo : k;
                if (m_sello[size_t(v)] == gen) {
                    if (!(f < m_f[size_t(v)])) continue;
                } else {
                    m_sello[size_t(v)] = gen;
                }
                m_g[size_t(v)] = g;
                m_f[size_t(v)] = f;
                m_entrada[size_t(v)] = entrada;
                m_padre[size_t(v)] = u;
                m_salida[size_t(v)] = k;
                empuja(v);
            }
        }
        *expandidos = n;
        *coste = -1.0f;
        return false;
    }

    // The last path found: sector and the crossing it leaves by (-1 at the goal), start first.
    const std::vector<std::pair<int32_t, int32_t>>& Camino() const { return m_camino; }

private:
    void EscribeCamino(int32_t a, int32_t b) {
        int32_t num = 1;
        for (int32_t v = b; v != a; v = m_padre[size_t(v)])
            ++num;
        m_camino.resize(size_t(num));
        int32_t salida = -1;
        for (int32_t v = b, i = num - 1; i >= 0; v = m_padre[size_t(v)], --i) {
            m_camino[size_t(i)] = {v, salida};
            salida = m_salida[size_t(v)];
        }
    }
    static uint64_t Clave(float f, uint32_t secuencia) {
        uint32_t bits;
        std::memcpy(&bits, &f, sizeof(bits));
        bits = (bits & 0x80000000u) ? ~bits : (bits | 0x80000000u);
        return uint64_t(bits) << 32 | ~secuencia;
    }
    static float Dist(float ax, float ay, float bx, float by) {
        return std::sqrt((bx - ax) * (bx - ax) + (by - ay) * (by - ay));
    }
    static void Proyecta(const CCruce& c, float gx, float gy, float* x, float* y) {
        const float dx = c.x1 - c.x0, dy = c.y1 - c.y0, l2 = dx * dx + dy * dy;
        float t = ((gx - c.x0) * dx + (gy - c.y0) * dy) / l2;
        t = !(t >= 0.05f) ? 0.05f : t > 0.95f ? 0.95f : t;
        *x = c.x0 + t * dx;
        *y = c.y0 + t * dy;
    }

    std::vector<CSectorRef> m_sectores;
    std::vector<CCruce> m_cruces;
    std::map<const CSector*, int32_t> m_indice;
    std::vector<float> m_g, m_f;
    std::vector<int32_t> m_entrada;
    std::vector<int32_t> m_padre, m_salida;
    std::vector<std::pair<int32_t, int32_t>> m_camino;
    std::vector<uint32_t> m_sello, m_expandido, m_secuencia;
    std::vector<std::pair<uint64_t, int32_t>> m_monticulo;
    uint32_t m_generacion = 0;
};

} // namespace referencia
