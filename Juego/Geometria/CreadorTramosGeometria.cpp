// The wall-run builder's geometry: a circle or polygon footprint cut into the borders of the sectors
// it overlaps, the crossings of a border turned into its free runs, and a sector's runs numbered by
// free part and closed into sub-polygons across the obstacles.
#include "Juego/Geometria/CCreadorTramosPared.h"

#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CForma.h"
#include "Juego/Geometria/CRecorridoSectores.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Geometria/CSubPoligono.h"
#include "Juego/Geometria/SectoresBajoForma.h"
#include "Juego/Objetos/CBicho.h"

#include <algorithm>
#include <cmath>

namespace {

// Caps on what one border or one sector may hold: a pathological layout of obstacles stops there
// instead of growing without bound.
constexpr int32_t MAX_TRAMOS_BORDE = 100;
// BuildSubPoligonos applies this cap twice: to the distinct run numbers of a sector and to the
// closing segments of each sub-polygon.
constexpr size_t MAX_CIERRES = 10;

// Identity goes by the two pointers, not by position or shape. Two empty references also compare
// equal.
bool MismoObstaculo(const CRefColisionable& a, const CRefColisionable& b) {
    return a.bicho == b.bicho && a.objeto == b.objeto;
}
bool HayObstaculo(const CRefColisionable& a) {
    return a.bicho || a.objeto;
}

// A sector's runs in order, border by border, as one ring: the step after the last is the first.
struct CAnilloTramos {
    // These point into the run arrays of the borders, so a ring must not outlive a call that
    // replaces those arrays, such as BuildTramosBorde.
    std::vector<CTramoBorde*> tramos;
    // Borders with no list or an empty one add nothing, so the ring can be empty and its size must
    // be checked before indexing. The const is cast away because EtiquetaTramos writes grupo
    // through these pointers.
    explicit CAnilloTramos(CSector* s) {
        for (int32_t i = 0; i < s->numBordes; ++i) {
            CListaTramos* l = s->bordes[i].tramos;
            for (int32_t j = 0; l && l->tramos && j < l->num; ++j)
                tramos.push_back(const_cast<CTramoBorde*>(&l->tramos[j]));
        }
    }
    size_t Siguiente(size_t i) const { return i + 1 < tramos.size() ? i + 1 : 0; }
};

} // namespace

// There is one builder, created on the first call, so its member lists are shared by everyone who
// cuts obstacles.
CCreadorTramosPared& GetCreadorTramosPared() {
    static CCreadorTramosPared creador;
    return creador;
}

// Finds where a + t * ad meets b + u * bd, with t = m / l and u = o / l. For a = (0, 0), ad = (10,
// 0), b = (4, -5), bd = (0, 10): l = -100, m = -40, o = -50, so t = 0.4. On a miss *t is left
// untouched.
int32_t IntersectaSegmentos(float ax, float ay, float adx, float ady, float bx, float by, float bdx,
                            float bdy, float* t) {
    const float l = ady * bdx - adx * bdy;
    const float m = bdx * (by - ay) - bdy * (bx - ax);
    const float o = adx * (by - ay) - ady * (bx - ax);
    // Both parameters must lie in [0, 1): a start point counts and an end point does not, so a hit
    // on the joint of two consecutive segments is not counted for both. Parallel segments have l =
    // 0 and fail both halves, which also keeps the division below from dividing by zero.
    const bool cruzan =
        (l > 0 && m >= 0 && m < l && o >= 0 && o < l) || (l < 0 && l < m && m <= 0 && l < o && o <= 0);
    if (!cruzan) return 0;
    *t = m / l;
    return 1;
}

// Links sector and obstacle in both directions: a reference to m_actual goes into the sector, and
// the sector goes into the obstacle's covered list. m_actual must therefore be set before any cut.
void CCreadorTramosPared::RegistraObstaculo(CSector* s) {
    if (!s->HasFlags(FlagSector::HAY_BICHOS_ESQUIV)) {
        s->SetFlags(FlagSector::HAY_BICHOS_ESQUIV);
        m_tocados.push_back(s);
    } else if (std::find(m_tocados.begin(), m_tocados.end(), s) == m_tocados.end()) {
        // Flagged by a record of someone else's (a door leaf): this rebuild still completes it.
        m_tocados.push_back(s);
    }
    if (!s->obstaculos) s->obstaculos = new CArrayPunteros<CRefColisionable>(1);
    CRefColisionable* r = new CRefColisionable(m_actual);
    // A non-zero result means the array did not take the reference, so it is freed here and the
    // link back from the obstacle is not made.
    if (s->obstaculos->Add(r) != 0) {
        delete r;
        return;
    }
    // CompletaSector numbers runs only for references in this set and so passes over those put in
    // the sector by others.
    m_propias.insert(r);
    if (m_actual.bicho) {
        std::vector<CSector*>& c = Datos(m_actual.bicho).cubiertos;
        if (std::find(c.begin(), c.end(), s) == c.end()) c.push_back(s);
    } else if (m_actual.objeto) {
        m_actual.objeto->sectoresCubiertos.Add(s);
    }
}

void CCreadorTramosPared::AddCruceSimple(CBordeSector* b, float t, bool empieza, int32_t arista) {
    CEscenario* e = b->sector ? b->sector->escenario : nullptr;
    size_t i;
    auto it = m_indiceBordes.find(b);
    // The index is used only if the border carries the current stamp. Otherwise the border gets a
    // new entry, which replaces any older one in the index.
    if (e && b->marca == e->selloBordes && it != m_indiceBordes.end()) {
        i = it->second;
    } else {
        i = m_mapaBordes.size();
        m_mapaBordes.push_back({b, {}});
        m_indiceBordes[b] = i;
        if (e) b->marca = e->selloBordes;
    }
    CCruceBorde c;
    c.t = t;
    c.empieza = empieza ? 1 : 0;
    c.obstaculo = m_actual;
    c.arista = arista;
    m_mapaBordes[i].cruces.push_back(c);
}

// The twin runs the opposite way along the same line, so the parameter is mirrored and a start
// becomes an end: an end at 0.25 on b is a start at 0.75 on its twin.
void CCreadorTramosPared::AddCruce(CBordeSector* b, float t, bool empieza, int32_t arista) {
    AddCruceSimple(b, t, empieza, arista);
    if (b->gemelo) AddCruceSimple(b->gemelo, 1 - t, !empieza, arista);
}

// An empty list means wholly covered, which is different from null: CompletaSector turns a null
// list into one run along the full border. The twin's sector is kept in m_gemelos because the cut
// itself may never reach it, and Corta registers it at the end.
void CCreadorTramosPared::CubreBorde(CBordeSector* b) {
    if (!b->tramos) b->tramos = new CListaTramos;
    if (b->gemelo && b->gemelo->sector && !b->gemelo->tramos) {
        m_gemelos.push_back(b->gemelo->sector);
        b->gemelo->tramos = new CListaTramos;
    }
}

void CCreadorTramosPared::CubreBordesPoligono(CSector* s, const CPoligonoAristas& contorno) {
    for (int32_t i = 0; i < s->numBordes; ++i) {
        CBordeSector* b = &s->bordes[i];
        // Both ends must be inside. A border with just one end inside is left to the crossings
        // found along the outline.
        if (contorno.IsPuntoDentro(b->v0->x, b->v0->y) && contorno.IsPuntoDentro(b->v1->x, b->v1->y))
            CubreBorde(b);
    }
}

// The geometry comes from r but the records are made for m_actual, so both must name the same
// obstacle. Forms that are neither cylinder nor polygon cut nothing.
void CCreadorTramosPared::Corta(const CRefColisionable& r) {
    m_gemelos.clear();
    CForma* forma = r.GetForma();
    if (!forma) return;
    if (forma->tipo == CForma::TIPO_CILINDRO)
        CortaCilindro(r, forma->radio);
    else if (forma->tipo == CForma::TIPO_POLIGONO)
        CortaPoligono(r);
    // Marca holds back sectors the cut has already visited, so the obstacle is not registered in
    // them a second time.
    for (CSector* s : m_gemelos)
        if (Marca(s)) RegistraObstaculo(s);
    m_gemelos.clear();
}

void CCreadorTramosPared::CortaCilindro(const CRefColisionable& r, float radio) {
    CSector* inicio = r.GetSector();
    if (!inicio || !inicio->escenario) return;
    const CPunto3D p3 = r.GetPosicion();
    const CPunto2D p{p3.x, p3.y};
    const float r2 = radio * radio;
    auto cerca = [&](const CPunto2D* v) {
        const float dx = v->x - p.x, dy = v->y - p.y;
        return dx * dx + dy * dy <= r2;
    };
    std::vector<CSector*> cola{inicio};
    // The queue grows during the loop, so it is walked by index. A sector can be queued by more
    // than one neighbour, and Marca lets only the first arrival through.
    for (size_t k = 0; k < cola.size(); ++k) {
        CSector* s = cola[k];
        if (!Marca(s)) continue;
        RegistraObstaculo(s);
        for (int32_t i = 0; i < s->numBordes; ++i) {
            CBordeSector* b = &s->bordes[i];
            // A disc is convex, so a border with both ends inside it is covered along its whole
            // length.
            if (cerca(b->v0) && cerca(b->v1)) CubreBorde(b);
            double t1 = 0, t2 = 0;
            const int clase = ClaseSegmentoCirculo(*b->v0, *b->v1, p, radio, &t1, &t2);
            CSector* vecino = b->GetVecino();
            // A neighbour that already has the stamp was handled earlier, and AddCruce then wrote
            // the shared border's crossings on both twins. Going on would record them twice.
            if (!(clase & 4) || !vecino || vecino->marca == vecino->escenario->selloSectores) continue;
            // The circle covers the border from t1 to t2, so a free run ends at t1 and another
            // starts at t2: 0.3 and 0.7 leave 0 to 0.3 and 0.7 to 1 free. A limit at or beyond an
            // end of the border leaves no free part there and adds no crossing. The -1 says that a
            // circle has no edge to name.
            if (t1 > 0) AddCruce(b, float(t1), false, -1);
            if (t2 < 1) AddCruce(b, float(t2), true, -1);
            cola.push_back(vecino);
        }
    }
}

// Follows each outline edge from sector to sector, recording a crossing at every border passed.
// Sectors are registered and their covered borders marked as the walk reaches them.
void CCreadorTramosPared::CortaPoligono(const CRefColisionable& r) {
    CSector* propio = r.GetSectorEfectivo();
    CForma* forma = r.GetForma();
    if (!propio || !propio->escenario || !forma) return;
    const CPunto3D pos = r.GetPosicion();
    const CPoligonoAristas contorno = forma->GetPoligonoMundo(r.GetPos(), r.GetAngulo());
    const int32_t n = contorno.GetNum();
    if (n < 3) return;
    const CPunto2D ref{pos.x, pos.y};
    auto punto = [&](int32_t i) { return CPunto2D{contorno[i].x, contorno[i].y}; };
    // The early return makes the work happen once per sector, however many edges pass through it.
    auto entra = [&](CSector* s) {
        if (!Marca(s)) return;
        CubreBordesPoligono(s, contorno);
        RegistraObstaculo(s);
    };
    // The parameter along border b where the edge from a to c crosses it; the nearer end of the
    // border when the two are too near parallel to tell.
    auto corte = [](const CBordeSector* b, const CPunto2D& a, const CPunto2D& c, const CPunto2D& donde) {
        const float bx = b->v1->x - b->v0->x, by = b->v1->y - b->v0->y;
        float t = 0;
        if (IntersectaSegmentos(b->v0->x, b->v0->y, bx, by, a.x, a.y, c.x - a.x, c.y - a.y, &t)) return t;
        const float l2 = bx * bx + by * by;
        t = l2 > 0 ? ((donde.x - b->v0->x) * bx + (donde.y - b->v0->y) * by) / l2 : 0.0f;
        return t < 0.5f ? 0.0f : 1.0f;
    };
    // The walk of one edge from its end in `desde`: every border crossed, and a wall that stops it.
    auto recorre = [&](const CPunto2D& a, const CPunto2D& c, CSector* desde, bool empieza, int32_t arista) {
        CRecorridoSectores w;
        w.Init();
        if (w.Start2D(a, c, desde) != 0) return;
        while (w.Next()) {
            entra(w.actual);
            CPunto2D donde;
            w.GetPunto(&donde);
            AddCruce(w.borde, corte(w.borde, a, c, donde), empieza, arista);
        }
        // A border without a neighbour ends the walk, so Next does not report it and its crossing
        // is added here. The test on pasos leaves out walks that ended through their step count.
        if (w.parado && w.borde && !w.borde->GetVecino() && w.pasos <= CRecorridoSectores::MAX_PASOS) {
            CPunto2D donde;
            w.GetPunto(&donde);
            AddCruce(w.borde, corte(w.borde, a, c, donde), empieza, arista);
        }
    };
    // Starting from the last vertex makes the first edge the closing one: with n = 4, i = 0
    // handles edge 3 and i = 1 handles edge 0.
    CPunto2D prev = punto(n - 1);
    CSector* sectorPrev = GetSectorPunto(ref, prev, propio);
    for (int32_t i = 0; i < n; ++i) {
        const CPunto2D cur = punto(i);
        const int32_t arista = i == 0 ? n - 1 : i - 1;
        CSector* sectorCur = GetSectorPunto(ref, cur, propio);
        // The edge is walked from whichever end has a sector, the earlier end first. Walked
        // backwards it crosses each border from the other side, so the start flag is reversed.
        // With no sector at either end, the edge adds nothing.
        if (sectorPrev) {
            entra(sectorPrev);
            recorre(prev, cur, sectorPrev, true, arista);
        } else if (sectorCur) {
            entra(sectorCur);
            recorre(cur, prev, sectorCur, false, arista);
        }
        prev = cur;
        sectorPrev = sectorCur;
    }
    CSector* s = r.GetSector();
    // When the footprint surrounds the whole sector, no edge may pass through it, so the
    // obstacle's own sector is registered here if the walk did not reach it.
    if (s && s->marca != s->escenario->selloSectores) RegistraObstaculo(s);
}

// Sorts the border's crossings and sweeps them from v0 to v1, keeping the stretches that no
// obstacle covers. The result replaces the border's run list, and the crossings are used up.
void CCreadorTramosPared::BuildTramosBorde(CEntradaBorde& e) {
    std::vector<CCruceBorde>& c = e.cruces;
    // Selection sort: equal parameters keep the order they were found in.
    for (size_t i = 0; i < c.size(); ++i) {
        size_t menor = i;
        float t = 1e8f;
        for (size_t j = i; j < c.size(); ++j)
            if (c[j].t < t) {
                t = c[j].t;
                menor = j;
            }
        if (menor != i) std::swap(c[i], c[menor]);
    }
    CBordeSector* b = e.borde;
    const float ax = b->v0->x, ay = b->v0->y, dx = b->v1->x - ax, dy = b->v1->y - ay;
    std::vector<CTramoBorde> tramos;
    // Copies the two end points of the polygon edge that bounds a run. For circles, absent
    // obstacles and indices out of range it leaves puntos as it was.
    auto arista = [](const CRefColisionable& o, int32_t indice, float* puntos) {
        CForma* f = o.GetForma();
        if (!HayObstaculo(o) || indice < 0 || !f || f->tipo != CForma::TIPO_POLIGONO) return;
        const CPoligonoAristas& p = f->GetPoligonoMundo(o.GetPos(), o.GetAngulo());
        const int32_t n = p.GetNum();
        if (indice >= n) return;
        puntos[0] = p[indice].x;
        puntos[1] = p[indice].y;
        puntos[2] = p[(indice + 1) % n].x;
        puntos[3] = p[(indice + 1) % n].y;
    };
    auto tramo = [&](const CCruceBorde& a, const CCruceBorde* f) {
        if (int32_t(tramos.size()) >= MAX_TRAMOS_BORDE) return;
        CTramoBorde t;
        t.ax = ax + dx * a.t;
        t.ay = ay + dy * a.t;
        // The far end is copied from v1 rather than computed as ax + dx, which could round
        // differently. BuildSubPoligonos compares run ends exactly, and a tiny difference would
        // look like a gap.
        t.bx = f ? ax + dx * f->t : b->v1->x;
        t.by = f ? ay + dy * f->t : b->v1->y;
        t.grupo = 0;
        t.obstaculoA = a.obstaculo;
        // A run that starts at v0 itself comes from virtual0, which has no obstacle, so it gets
        // -1.
        t.indiceA = HayObstaculo(a.obstaculo) ? a.arista : -1;
        arista(t.obstaculoA, t.indiceA, t.aristaA);
        if (f) {
            t.obstaculoB = f->obstaculo;
            t.indiceB = f->arista;
            arista(t.obstaculoB, t.indiceB, t.aristaB);
        }
        tramos.push_back(t);
    };
    // Overlapping obstacles: a run is free only where no obstacle covers the border, so the sweep
    // counts how many cover it. An obstacle whose first crossing starts a run covers the border from A.
    int32_t cubren = 0;
    for (size_t i = 0; i < c.size(); ++i) {
        if (!c[i].empieza) continue;
        bool primero = true;
        for (size_t j = 0; j < i && primero; ++j)
            if (MismoObstaculo(c[j].obstaculo, c[i].obstaculo)) primero = false;
        cubren += primero ? 1 : 0;
    }
    CCruceBorde virtual0;
    virtual0.empieza = 1;
    // If something already covers v0, no run is open at the start. The first one opens when the
    // last covering obstacle ends.
    const CCruceBorde* abierto = cubren == 0 ? &virtual0 : nullptr;
    // With one obstacle over 0.2 to 0.6 and another over 0.4 to 0.8, the count goes 1, 2, 1, 0.
    // The run from v0 closes at 0.2, nothing opens at 0.6, and the next run opens at 0.8.
    for (size_t k = 0; k < c.size(); ++k) {
        if (c[k].empieza) {
            if (cubren > 0 && --cubren == 0) abierto = &c[k];
        } else if (cubren++ == 0 && abierto) {
            tramo(*abierto, &c[k]);
            abierto = nullptr;
        }
    }
    if (abierto) tramo(*abierto, nullptr);
    // The pointer abierto may refer to an element of c, so the crossings can be cleared only after
    // the last run is built.
    c.clear();
    if (b->tramos) {
        delete[] b->tramos->tramos;
        delete b->tramos;
    }
    CListaTramos* l = new CListaTramos;
    l->num = int32_t(tramos.size());
    // Without free runs the list stays empty but is still attached, which keeps CompletaSector
    // from treating the border as untouched.
    if (l->num > 0) {
        CTramoBorde* arr = new CTramoBorde[tramos.size()];
        std::copy(tramos.begin(), tramos.end(), arr);
        l->tramos = arr;
    }
    b->tramos = l;
}

// Call this after BuildTramosBorde has handled the sector's crossings: a border whose list is
// still null is taken as wholly free and gets one run from v0 to v1.
void CCreadorTramosPared::CompletaSector(CSector* s) {
    for (int32_t i = 0; i < s->numBordes; ++i) {
        CBordeSector* b = &s->bordes[i];
        if (b->tramos) continue;
        CTramoBorde* t = new CTramoBorde[1];
        t->ax = b->v0->x;
        t->ay = b->v0->y;
        t->bx = b->v1->x;
        t->by = b->v1->y;
        t->grupo = 0;
        b->tramos = new CListaTramos{1, t};
    }
    // The counter goes on from one obstacle to the next, so a number is not given out twice. 0 is
    // left to runs that no obstacle has separated.
    int32_t k = 1;
    for (uint32_t i = 0; s->obstaculos && i < s->obstaculos->GetNum(); ++i)
        if (m_propias.count((*s->obstaculos)[i])) EtiquetaTramos(s, *(*s->obstaculos)[i], &k);
}

// Splits the ring where obstacle l interrupts it: a chain begins at a run starting at l and ends
// at a run stopping at l. If l covers the gaps between runs 0 and 1 and between 2 and 3 of four,
// runs 1 and 2 get 1 and runs 3 and 0 get 2.
void CCreadorTramosPared::EtiquetaTramos(CSector* s, const CRefColisionable& l, int32_t* k) {
    CAnilloTramos anillo(s);
    const size_t n = anillo.tramos.size();
    if (n == 0) return;
    auto empiezaEn = [&](size_t i) { return MismoObstaculo(anillo.tramos[i]->obstaculoA, l); };
    size_t f = n;
    for (size_t i = 0; i < n && f == n; ++i)
        if (empiezaEn(i)) f = i;
    // An obstacle from which no run starts does not divide the ring, so the numbers stay as they
    // are.
    if (f == n) return;
    size_t x = f;
    // Every chain numbers at least its own start, and each start is met once round the ring: the
    // chains end within n of them.
    for (size_t cadenas = 0; cadenas <= n; ++cadenas) {
        const int32_t viejo = anillo.tramos[x]->grupo;
        anillo.tramos[x]->grupo = *k;
        size_t p = x, q = anillo.Siguiente(p);
        for (size_t pasos = 0; pasos <= n; ++pasos) {
            q = anillo.Siguiente(p);
            if (q == f || MismoObstaculo(anillo.tramos[p]->obstaculoB, l)) break;
            // Only runs that shared the chain's old number are changed, which preserves the
            // divisions made by obstacles handled before.
            if (anillo.tramos[q]->grupo == viejo) anillo.tramos[q]->grupo = *k;
            p = q;
        }
        // Advanced before the return, so the next obstacle starts with an unused number.
        ++*k;
        if (q == f) return;
        // The run after the chain may start at a different obstacle. Such runs are skipped until
        // one starts at l or the ring is back at f.
        if (!empiezaEn(q)) {
            size_t pasos = 0;
            do {
                q = anillo.Siguiente(q);
                if (q == f) return;
            } while (!empiezaEn(q) && ++pasos <= n);
            if (!empiezaEn(q)) return;
        }
        x = q;
    }
}

// Makes one sub-polygon for each distinct run number, so the runs must be numbered first. Where
// two successive runs of a number do not touch, a closing segment joins them across the obstacle.
void CCreadorTramosPared::BuildSubPoligonos(CSector* s) {
    CAnilloTramos anillo(s);
    std::vector<int32_t> numeros;
    for (const CTramoBorde* t : anillo.tramos)
        if (std::find(numeros.begin(), numeros.end(), t->grupo) == numeros.end() &&
            numeros.size() < MAX_CIERRES)
            numeros.push_back(t->grupo);
    if (s->subpoligonos) {
        for (uint32_t i = 0; i < s->subpoligonos->GetNum(); ++i) {
            // The closing segments are a separate array owned by each sub-polygon and must be
            // freed before it.
            delete[](*s->subpoligonos)[i]->cierres;
            delete (*s->subpoligonos)[i];
        }
        delete s->subpoligonos;
    }
    s->subpoligonos = new CArrayPunteros<CSubPoligono>(1);
    const size_t n = anillo.tramos.size();
    for (int32_t numero : numeros) {
        size_t f = 0;
        while (f < n && anillo.tramos[f]->grupo != numero)
            ++f;
        if (f == n) continue;
        std::vector<CSegmentoCierre> cierres;
        float ex = anillo.tramos[f]->bx, ey = anillo.tramos[f]->by;
        size_t q = f;
        // The loop goes once round and finishes on f itself, so the gap between the last run and
        // the first is closed too. A number with a single run is closed from its end to its own
        // start.
        do {
            q = anillo.Siguiente(q);
            const CTramoBorde* t = anillo.tramos[q];
            if (t->grupo != numero) continue;
            // If one run ends at (4, 0) and the next of the same number starts at (6, 0), the
            // segment between them is added. Runs that meet at a shared vertex have equal
            // coordinates and add none.
            if ((ex != t->ax || ey != t->ay) && cierres.size() < MAX_CIERRES)
                cierres.push_back({ex, ey, t->ax, t->ay});
            ex = t->bx;
            ey = t->by;
        } while (q != f);
        CSubPoligono* p = new CSubPoligono;
        p->numero = numero;
        p->numCierres = int32_t(cierres.size());
        if (!cierres.empty()) {
            p->cierres = new CSegmentoCierre[cierres.size()];
            std::copy(cierres.begin(), cierres.end(), p->cierres);
        }
        p->marca = s->escenario ? s->escenario->selloSectores : 0;
        // If the array does not take the sub-polygon, nothing else holds it, so it is freed here
        // with its segments.
        if (s->subpoligonos->Add(p) != 0) {
            delete[] p->cierres;
            delete p;
        }
    }
}
