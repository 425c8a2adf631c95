// Sight obstacles indexed per scenario in cells (see the header).
#include "Juego/UtilesCompor/Unidad/COclusoresVision.h"

#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CForma.h"
#include "Juego/Geometria/ContactoFormas.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The starting cell side in world units; Build doubles it for large scenarios.
constexpr float TAM_CELDA = 64.0f;
// Past this many cells a scenario's index takes bigger cells.
constexpr int64_t MAX_CELDAS = int64_t(1) << 18;

// An object in no sector belongs to no scenario.
bool EnEscenario(const CSector* s, const CEscenario* e) {
    return s && s->escenario == e;
}

// The list is circular and its head carries no item, so the walk ends on coming back to the head.
// The next link is read after f returns, so f must not unlink the node it is given.
template <class F> void RecorreLista(const CLista<CBicho*>* lista, F f) {
    if (!lista) return;
    for (const CNodoListaBase* n = lista->GetCabeza()->m_sig; n != lista->GetCabeza(); n = n->m_sig)
        f(static_cast<const CNodoLista<CBicho*>*>(n)->m_item);
}

// With n at 0 the array is not read, so it may be null.
bool Saltado(const CBicho* b, CBicho* const* saltados, int n) {
    for (int i = 0; i < n; ++i)
        if (saltados[i] == b) return true;
    return false;
}

} // namespace

bool BichoOcultaSegmento(CBicho* bicho, const CEscenario* e, const CPunto3D& a, const CPunto3D& b) {
    // Sector, position and angle are read at the moment of the test, not taken from the index; the
    // cells only choose the candidates.
    if (!bicho || !EnEscenario(bicho->GetSector(), e) || !bicho->GetVolumenColision()) return false;
    return IntersectaSegmentoForma3D(a, b, bicho->GetVolumenColision(), bicho->GetPunto(),
                                     bicho->GetAngulo());
}

bool VolumenOcultaSegmento(const CObjetoVolumen* v, const CEscenario* e, const CPunto3D& a,
                           const CPunto3D& b) {
    if (!v || !(v->flags & COclusoresVision::FLAG_OCULTA_VISTA) || !v->forma) return false;
    // A volume with a second sector hides sight in the scenarios of both.
    if (!EnEscenario(v->sector, e) && !EnEscenario(v->sectorAlternativo, e)) return false;
    return IntersectaSegmentoForma3D(a, b, v->forma, v->posicion, v->angulo);
}

// One scenario's obstacles in a grid held in flat arrays. Cell k = row * columnas + column owns
// celdas[inicio[k]] up to but not including celdas[inicio[k + 1]], and those numbers point into
// entradas.
struct COclusoresVision::CIndice {
    // Either the unit or the volume is set. The unit is a weak reference so that its death shows
    // as null during a walk; the volume is a plain pointer.
    struct CEntrada {
        CRefTipo<CBicho> bicho;
        CObjetoVolumen* volumen = nullptr;
        // The number of the last query that met this entry, so that one lying in several cells is
        // tested once.
        uint32_t marca = 0;
    };
    const CEscenario* escenario = nullptr;
    float x0 = 0, y0 = 0, tam = TAM_CELDA;
    int32_t columnas = 1, filas = 1;
    std::vector<uint32_t> inicio; // per cell, where its run of entry numbers starts
    std::vector<uint32_t> celdas;
    std::vector<CEntrada> entradas;

    int32_t Columna(double x) const { return Limita(std::floor((x - x0) / tam), columnas); }
    int32_t Fila(double y) const { return Limita(std::floor((y - y0) / tam), filas); }
    // Clamping happens on the double, before the cast, because converting a value out of int32_t's
    // range is undefined. With 10 columns of 64 from x0 = 0, x = 700 falls in column 10 and is
    // folded onto 9.
    static int32_t Limita(double v, int32_t n) {
        if (!(v > 0)) return 0; // also a NaN
        return v >= n - 1 ? n - 1 : int32_t(v);
    }

    // Each entry goes into every cell its box (grown by the margin) touches.
    void Build(const std::vector<CPunto3D>& centros, const std::vector<float>& radios) {
        const float minX = escenario->minX, minY = escenario->minY;
        const float maxX = escenario->maxX, maxY = escenario->maxY;
        x0 = minX, y0 = minY;
        // An empty or inverted extent counts as 0, and cuenta still gives it one cell.
        const double ancho = maxX > minX ? double(maxX) - minX : 0,
                     alto = maxY > minY ? double(maxY) - minY : 0;
        tam = TAM_CELDA;
        auto cuenta = [&](double lado) { return std::max<int64_t>(1, int64_t(std::ceil(lado / tam))); };
        // A scenario of 64000 by 64000 would need 1000 * 1000 cells of 64, over the limit of
        // 262144; one doubling to 128 gives 500 * 500 = 250000, which fits.
        while (cuenta(ancho) * cuenta(alto) > MAX_CELDAS)
            tam *= 2;
        columnas = int32_t(cuenta(ancho));
        filas = int32_t(cuenta(alto));
        const size_t n = size_t(columnas) * size_t(filas);
        inicio.assign(n + 1, 0);
        // The range of cells covered by entry i, ends included. An obstacle beyond the scenario's
        // edge lands in the border cells.
        auto caja = [&](size_t i, int32_t* c0, int32_t* r0, int32_t* c1, int32_t* r1) {
            const double r = double(radios[i]) + MARGEN;
            *c0 = Columna(centros[i].x - r), *c1 = Columna(centros[i].x + r);
            *r0 = Fila(centros[i].y - r), *r1 = Fila(centros[i].y + r);
        };
        // First pass: each cell's count goes one slot ahead, so that the running sum below turns
        // counts into starts.
        for (size_t i = 0; i < entradas.size(); ++i) {
            int32_t c0, r0, c1, r1;
            caja(i, &c0, &r0, &c1, &r1);
            for (int32_t r = r0; r <= r1; ++r)
                for (int32_t c = c0; c <= c1; ++c)
                    inicio[size_t(r) * columnas + c + 1]++;
        }
        // Counts of 2, 0 and 3 become the starts 0, 2, 2 and 5; the last is the total size of
        // celdas.
        for (size_t k = 0; k < n; ++k)
            inicio[k + 1] += inicio[k];
        celdas.assign(inicio[n], 0);
        // The next free slot of each cell, kept apart so that inicio stays intact for the walks.
        std::vector<uint32_t> lleno(inicio.begin(), inicio.end() - 1);
        // Second pass: it must visit the same cells as the first, or a run would spill into its
        // neighbour.
        for (size_t i = 0; i < entradas.size(); ++i) {
            int32_t c0, r0, c1, r1;
            caja(i, &c0, &r0, &c1, &r1);
            for (int32_t r = r0; r <= r1; ++r)
                for (int32_t c = c0; c <= c1; ++c)
                    celdas[lleno[size_t(r) * columnas + c]++] = uint32_t(i);
        }
    }

    // Calls f(entry) for the entries of every cell the segment's ground plan crosses; f answers
    // true to stop. Cells outside the grid fold onto its border, as the entries' boxes do.
    template <class F> bool Recorre(const CPunto3D& a, const CPunto3D& b, F f) {
        // The segment is a + t * (b - a) with t from 0 to 1. For each column the stretch of t
        // inside it is found, and from that the rows it passes.
        const double ax = a.x, ay = a.y, dx = double(b.x) - a.x, dy = double(b.y) - a.y;
        const int32_t cMin = Columna(std::min(ax, ax + dx)), cMax = Columna(std::max(ax, ax + dx));
        const double inf = std::numeric_limits<double>::infinity();
        for (int32_t c = cMin; c <= cMax; ++c) {
            double t0 = 0, t1 = 1;
            // A segment that does not move in x stays in one column and keeps its whole stretch,
            // which also avoids dividing by zero.
            if (dx != 0) {
                // The border columns reach out to infinity, so the part of a segment outside the
                // grid is still walked. Inside, with cells of 64 from 0, a segment from (32, 0) to
                // (160, 128) crosses column 1 for t from 0.25 to 0.75, y from 32 to 96, hence rows
                // 0 and 1.
                const double sx0 = c == 0 ? -inf : x0 + double(c) * tam;
                const double sx1 = c == columnas - 1 ? inf : x0 + double(c + 1) * tam;
                double ta = (sx0 - ax) / dx, tb = (sx1 - ax) / dx;
                // A segment running toward smaller x meets the column's far edge first.
                if (ta > tb) std::swap(ta, tb);
                t0 = std::max(t0, ta);
                t1 = std::min(t1, tb);
                // Rounding at a column's edge can leave the end before the start; the stretch then
                // shrinks to a point and its cell is still visited.
                if (t1 < t0) t1 = t0;
            }
            const double ya = ay + t0 * dy, yb = ay + t1 * dy;
            const int32_t r0 = Fila(std::min(ya, yb)), r1 = Fila(std::max(ya, yb));
            for (int32_t r = r0; r <= r1; ++r) {
                const size_t k = size_t(r) * columnas + c;
                // An entry is handed over once per cell it shares with the segment, so f must
                // recognise repeats.
                for (uint32_t j = inicio[k]; j < inicio[k + 1]; ++j)
                    if (f(entradas[celdas[j]])) return true;
            }
        }
        return false;
    }
};

// Constructor and destructor are defined here because destroying the unique_ptrs needs CIndice
// complete, and the header only declares it.
COclusoresVision::COclusoresVision() = default;
COclusoresVision::~COclusoresVision() = default;

void COclusoresVision::SetFuentes(const CLista<CBicho*>* bichos,
                                  const CArrayPunteros<CObjetoVolumen>* volumenes) {
    m_bichos = bichos;
    m_volumenes = volumenes;
    // Tells a null list given on purpose, meaning no units, from no list given, which falls back
    // to the world's. Neither list is owned, so both must outlive their use here.
    m_fuentesPropias = true;
    Invalida();
}

void COclusoresVision::ClearFuentes() {
    m_bichos = nullptr;
    m_volumenes = nullptr;
    m_fuentesPropias = false;
    Invalida();
}

void COclusoresVision::Invalida() {
    // Any CIndice pointer got from GetIndice dangles after this.
    m_indices.clear();
}

const CLista<CBicho*>* COclusoresVision::GetBichos() const {
    if (m_fuentesPropias) return m_bichos;
    CMundo* mundo = GetMundo();
    // Without a running world there is no list, and the walks treat null as empty.
    return mundo ? &mundo->GetLista(CMundo::CAT_OCLU).GetElementos() : nullptr;
}

// Compares the present state with the one the indexes were built for. A true answer also records
// the new state, so the caller must drop the indexes at once: a second call would answer false.
bool COclusoresVision::Caducado() {
    const CLista<CBicho*>* bichos = GetBichos();
    const int32_t tick = GetServiciosMundo()->GetTick();
    const uint32_t nb = bichos ? bichos->GetNumElementos() : 0;
    const uint32_t nv = m_volumenes ? m_volumenes->GetNum() : 0;
    // The ends of the list tell a list refilled to the same size (a new mission at tick 0).
    const void* extremos[2] = {};
    // In an empty list the head's neighbour is the head itself, which has no item to read.
    if (bichos && nb) {
        extremos[0] = static_cast<const CNodoLista<CBicho*>*>(bichos->GetCabeza()->m_sig)->m_item;
        extremos[1] = static_cast<const CNodoLista<CBicho*>*>(bichos->GetCabeza()->m_ant)->m_item;
    }
    if (tick == m_tick && nb == m_numBichos && nv == m_numVolumenes && bichos == m_listaBichos &&
        extremos[0] == m_extremos[0] && extremos[1] == m_extremos[1])
        return false;
    m_tick = tick, m_numBichos = nb, m_numVolumenes = nv, m_listaBichos = bichos;
    m_extremos[0] = extremos[0], m_extremos[1] = extremos[1];
    return true;
}

// Indexes are built on demand, one per scenario asked about, and reused until Caducado reports a
// change or Invalida is called.
COclusoresVision::CIndice* COclusoresVision::GetIndice(const CEscenario* e) {
    if (Caducado()) Invalida();
    for (const std::unique_ptr<CIndice>& i : m_indices)
        if (i->escenario == e) return i.get();
    auto indice = std::make_unique<CIndice>();
    indice->escenario = e;
    std::vector<CPunto3D> centros;
    std::vector<float> radios;
    // Entries are built in place: a weak reference must not move once set.
    size_t n = 0;
    // Units are counted with the same conditions as the filling pass below. Volumes are all
    // counted, which can only reserve too much.
    RecorreLista(GetBichos(), [&](CBicho* b) {
        if (b && EnEscenario(b->GetSector(), e) && b->GetVolumenColision()) ++n;
    });
    if (m_volumenes)
        for (uint32_t i = 0; i < m_volumenes->GetNum(); ++i)
            ++n;
    // Enough room from the start keeps emplace_back from reallocating and moving references
    // already set.
    indice->entradas.reserve(n);
    RecorreLista(GetBichos(), [&](CBicho* b) {
        if (!b || !EnEscenario(b->GetSector(), e) || !b->GetVolumenColision()) return;
        indice->entradas.emplace_back();
        indice->entradas.back().bicho.Set(b);
        // centros and radios grow in step with entradas, because Build reads all three with the
        // same index.
        centros.push_back(b->GetPunto());
        radios.push_back(b->GetVolumenColision()->GetRadio());
    });
    if (m_volumenes)
        for (uint32_t i = 0; i < m_volumenes->GetNum(); ++i) {
            CObjetoVolumen* v = (*m_volumenes)[i];
            // The same conditions as VolumenOcultaSegmento, so what could not hide anything stays
            // out of the cells.
            if (!v || !(v->flags & FLAG_OCULTA_VISTA) || !v->forma) continue;
            if (!EnEscenario(v->sector, e) && !EnEscenario(v->sectorAlternativo, e)) continue;
            indice->entradas.emplace_back();
            indice->entradas.back().volumen = v;
            centros.push_back(v->posicion);
            radios.push_back(v->forma->GetRadio());
        }
    indice->Build(centros, radios);
    // Only the owning pointer moves; the entries stay where they were built.
    m_indices.push_back(std::move(indice));
    return m_indices.back().get();
}

bool COclusoresVision::HayObstaculo(const CEscenario* e, const CPunto3D& a, const CPunto3D& b,
                                    CBicho* const* saltados, int numSaltados, int tipos) {
    m_probados = 0;
    if (!e) return false;
    CIndice* indice = GetIndice(e);
    // Each query takes a new number, which spares clearing the marks between queries. On wrapping
    // to 0 they are all cleared and counting resumes at 1, since 0 is the mark of an entry never
    // tested.
    if (++m_marca == 0) {
        for (const std::unique_ptr<CIndice>& i : m_indices)
            for (CIndice::CEntrada& en : i->entradas)
                en.marca = 0;
        m_marca = 1;
    }
    bool muerto = false;
    // Answering true ends the walk at the first obstacle that hides the segment.
    const bool oculto = indice->Recorre(a, b, [&](CIndice::CEntrada& en) {
        if (en.marca == m_marca) return false;
        en.marca = m_marca;
        ++m_probados;
        if (en.volumen) return (tipos & TIPO_VOLUMENES) && VolumenOcultaSegmento(en.volumen, e, a, b);
        if (!(tipos & TIPO_BICHOS)) return false;
        CBicho* bicho = en.bicho.Get();
        // A dead unit does not stop the walk; it is only noted, and the index is renewed
        // afterwards if nothing was hit.
        if (!bicho) muerto = true;
        return bicho && !Saltado(bicho, saltados, numSaltados) && BichoOcultaSegmento(bicho, e, a, b);
    });
    // An obstacle that was hit is a valid answer even if a dead unit was met on the way.
    if (!muerto || oculto) return oculto;
    // A unit of the index died since it was built: the index is older than the lists.
    Invalida();
    // The indexes were just dropped, so this call builds a new one from the present lists.
    return HayObstaculo(e, a, b, saltados, numSaltados, tipos);
}

bool COclusoresVision::HayObstaculoCompleto(const CEscenario* e, const CPunto3D& a, const CPunto3D& b,
                                            CBicho* const* saltados, int numSaltados, int tipos) {
    if (!e) return false;
    bool oculto = false;
    if (tipos & TIPO_BICHOS)
        RecorreLista(GetBichos(), [&](CBicho* u) {
            // Once something hides the segment the remaining units are passed over, so a later
            // miss cannot overwrite the answer.
            if (!oculto && !Saltado(u, saltados, numSaltados)) oculto = BichoOcultaSegmento(u, e, a, b);
        });
    if (m_volumenes && (tipos & TIPO_VOLUMENES))
        for (uint32_t i = 0; i < m_volumenes->GetNum() && !oculto; ++i)
            oculto = VolumenOcultaSegmento((*m_volumenes)[i], e, a, b);
    return oculto;
}

COclusoresVision& GetOclusoresVision() {
    // Built on the first call and shared by all callers, so the sources set through one reference
    // hold for everyone.
    static COclusoresVision oclusores;
    return oclusores;
}
