// The search's own copy of the sector adjacency: per scenario, one contiguous run of crossings per
// sector with what the costs read of the border and its twin, and the search marks of every sector
// cleared by a generation, each beside its sector's plain crossings. A search then walks its
// neighbours without touching the border records or the twins' sectors of the borders it passes over.
// The copy holds the links, vertices and section lists of the geometry's build it was made from (its
// version): whatever relinks borders, gives them other sections or splits a sector into section groups
// afterwards moves the version on.
// What the crossings test of a sector (its flags, medium and floor plane) is copied too, and read
// again whenever the scenario's flag counter has moved since.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

class CBordeSector;
class CEscenario;
class CPasosCamino;
struct CListaTramos;
class CSector;

struct CAristaBusqueda {
    CSector* vecino = nullptr; // null: a border without twin
    const CBordeSector* gemelo = nullptr;
    // The sections of the border and of its twin, as the obstacle builder left them.
    const CListaTramos* tramos = nullptr;
    const CListaTramos* tramosGemelo = nullptr;
    int32_t idVecino = -1;
    int16_t indiceGemelo = -1; // the twin's index among the neighbour's borders
    uint8_t util = 0;          // long enough to be crossed (squared length over 4)
    // The border's vertices and the twin's, as the records hold them.
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float gx0 = 0, gy0 = 0, gx1 = 0, gy1 = 0;
};

// The part of a crossing that every expansion reads, packed so that a sector's crossings share a
// cache line or two. Index i matches the sector's i-th CAristaBusqueda.
struct CCruceBusqueda {
    // The border's or its twin's section list is set; the twin lies outside the scenario's block (a
    // border without one reads nothing more); the neighbour in the block is neither passable nor an
    // interior door, so no request crosses into it (a wall: the expansion passes it over unread); the
    // twin's vertices are this border's, bit for bit, the other way round (its opening is read from here).
    enum : uint8_t { TRAMOS = 1, TRAMOS_GEMELO = 2, OTRO_BLOQUE = 4, MURO = 8, ESPEJO = 16 };
    int32_t idVecino = -1;
    int16_t indiceGemelo = -1;
    uint8_t util = 0;
    uint8_t bits = 0;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float gmx = 0, gmy = 0; // the twin's midpoint, as the estimate takes it
    // What the costs of a crossing over the whole border read and no search changes: the border's
    // length, and the way from the twin's midpoint to the neighbour's centre.
    float largo = 0;
    float gemeloCentro = 0;
    // The step from the sector's floor up to the neighbour's over the border (AlturaEscalon), for a
    // neighbour in the block; worked out again with the floors whenever the flag counter moves.
    float escalon = 0;
};

// What the plain expansion's costs read of a crossing by its border's index, worked out once: the
// border from its start along its run (where a far goal is projected on the border a node came in by),
// its midpoint and length (a near goal's step is priced from and into them), and the twin's whole
// opening from its start along its run, where a near goal's estimate projects the goal (an opening of
// no length as its 5% point and no run). Index i matches the sector's i-th CCruceBusqueda.
struct alignas(16) CCruceCerca {
    float x0 = 0, y0 = 0, dx = 0, dy = 0;
    float mx = 0, my = 0;
    float largo = 0;
    float hx = 0, hy = 0, hdx = 0, hdy = 0;
    // Where the steps of a near goal from this border to each of the sector's plain crossings start
    // (CAdyacenciaBusqueda::PasosCerca), in the plain crossings' order; -1 when the border has a
    // section list (its opening is not the whole border) or its sector takes no plain expansion.
    int32_t fila = -1;
};
static_assert(sizeof(CCruceCerca) == 48);

// A near goal's step between two whole borders of one sector: midpoint to midpoint, scaled down on
// wide openings. The one expression both the table made with the adjacency and the search use, so
// that a step read from the table has the bits of one worked out during the search.
[[gnu::always_inline]] inline float PasoCerca(float ax, float ay, float largoA, float bx, float by, float largoB) {
    const float w = (largoA + largoB) * 0.5f;
    const float dx = bx - ax, dy = by - ay;
    return std::sqrt(dx * dx + dy * dy) * (w > 125.0f ? 125.0f / w : 1.0f);
}

// A sector as the crossing tests read it; one to a half line. Without member initialisers, so that
// an expansion may hold one it fills only when a crossing needs it: value-initialise (`{}`) for zeros.
struct alignas(32) CSectorBusqueda {
    uint32_t flags; // the low word, where every bit the search tests lies
    uint8_t medio;
    uint8_t dividido;
    uint16_t numBordes;
    float a, b, c;
    float cx, cy;
    // Set on the adjacency's copies only, with the walls: every crossing stays in the scenario's
    // block (a neighbour is found by its dense number alone) and there are at most 16 of them; then
    // bit i of `cruzables` is set when crossing i is long enough and leads into no wall.
    uint8_t enBloque;
    uint16_t cruzables;
};
static_assert(sizeof(CSectorBusqueda) == 32);

// A crossing of the plain expansion: one that is long enough, stays in the block and leads into no
// wall. With the border's start and its run, a projection onto it needs neither its far end nor a
// subtraction.
struct CCruceLlano {
    int32_t celdaVecino; // the neighbour's marks among the cells
    int16_t indiceGemelo;
    uint8_t borde; // its index among the sector's borders
    // CCruceBusqueda's, and COSTE: a crossing priced more than its distance for some posture (from
    // or into a crouch-only sector, from a shore into water). Unset, its step is its distance.
    // ACCESIBLE: the adjacency's kind of request (CAdyacenciaBusqueda::UsaClase) passes the access
    // test into a passable neighbour here.
    enum : uint8_t { COSTE = 32, ACCESIBLE = 64 };
    uint8_t bits;
    float x0, y0;
    float dx, dy; // x1 - x0, y1 - y0
    float gemeloCentro;
    float escalon;
};

// A sector's marks for the search whose generation they carry (closed; the open node standing for it
// whole and that node's order, NaN without one), and the copies of its flags, medium and centre that
// decide and price a crossing into it.
struct CMarcaSector {
    uint32_t sello; // closed in the search of this generation
    int32_t nodo;
    float f;
    int32_t id;
    uint32_t flags;
    uint8_t medio;
    uint8_t dividido;
    // EN_BLOQUE: the sector's crossings all stay in the block and are at most 16
    // (CSectorBusqueda::enBloque); PASOS: the passages registry may hold an entry for it (unset, it
    // holds none for certain); LLANO: in the block, whole and no auto-transfer, so that a plain
    // request expands it by its plain crossings. And how many crossings the plain expansion walks: the
    // cells right after this one.
    enum : uint8_t { EN_BLOQUE = 1, PASOS = 2, LLANO = 4 };
    uint8_t bits;
    uint8_t numLlanos;
    float cx, cy;
};
static_assert(offsetof(CMarcaSector, sello) == 0 && offsetof(CMarcaSector, nodo) == 4);

// Half a line: a sector's marks followed by its plain crossings, so that an expansion reads one run
// of cells and a neighbour costs one load. The sectors that may be entered come first, walls after,
// so that a search's cells lie close together.
union alignas(32) CCeldaBusqueda {
    CMarcaSector marca;
    CCruceLlano cruce;
};
static_assert(sizeof(CCeldaBusqueda) == 32);

// The step a crossing from floor f to floor t over the border (x0, y0)-(x1, y1) climbs: the larger of
// the two ends' differences, the far end's when they are equal; a level border a tiny descent.
float AlturaEscalon(const CSectorBusqueda& f, const CSectorBusqueda& t, float x0, float y0, float x1, float y1);

// What the plain access test of a crossing into a passable neighbour weighs besides the neighbour's
// flags and medium and the crossing's step: the flags that refuse it, those it needs, the medium rule,
// and the climb and drop.
struct CClaseAcceso {
    uint32_t rechazo = 0, debe = 0;
    int32_t reglaMedio = 0;
    float subida = 0, bajada = 0;
    bool operator==(const CClaseAcceso&) const = default;
};
using FVeredictoAcceso = bool (*)(const CClaseAcceso& clase, uint32_t flags, uint8_t medio, float escalon);

class CAdyacenciaBusqueda {
public:
    // The plain crossings carry CCruceLlano::ACCESIBLE for one kind of request (the first asked for
    // since the copies were last dropped, or one asked for twice running since), marked again whenever
    // the cells are laid out. True when they are marked for this one (a request of another kind tests
    // each crossing itself).
    bool UsaClase(const CClaseAcceso& clase, FVeredictoAcceso veredicto);
    // A new search: every sector open and unindexed. Caches of scenarios gone are dropped here,
    // never during a search. The sectors' PASOS bits follow the registry's answers; no search changes
    // the registry.
    void NuevaBusqueda(const CPasosCamino* pasos);
    // The dense number of a sector; its scenario's crossings are built the first time it is seen
    // (and again after the scenario's geometry was rebuilt).
    int32_t Id(const CSector* s);
    // The sector's crossings, one per border in the sector's order.
    const CAristaBusqueda* Aristas(int32_t id) const {
        return &m_aristas[std::size_t(m_primera[std::size_t(id)])];
    }

    const CCruceBusqueda* Cruces(int32_t id) const {
        return &m_cruces[std::size_t(m_primera[std::size_t(id)])];
    }
    // The first of a sector's crossings among every scenario's, where Cercas(0) starts.
    int32_t Primera(int32_t id) const { return m_primera[std::size_t(id)]; }
    const CCruceCerca* Cercas(int32_t primera) const { return &m_cercas[std::size_t(primera)]; }
    // A row of near steps (CCruceCerca::fila): entry k is the step into the sector's k-th plain crossing.
    const float* PasosCerca(int32_t fila) const { return &m_pasosCerca[std::size_t(fila)]; }
    // The cell of a sector's marks; its plain crossings follow it.
    int32_t Celda(int32_t id) const { return m_celda[std::size_t(id)]; }
    const CMarcaSector& Marca(int32_t celda) const { return m_celdas[std::size_t(celda)].marca; }
    const CCruceLlano* Llanos(int32_t celda) const { return &m_celdas[std::size_t(celda) + 1].cruce; }
    // A sector's copy made now, for a sector outside the adjacency.
    static CSectorBusqueda Lee(const CSector* s);
    const CSectorBusqueda& Sector(int32_t id) const { return m_sectores[std::size_t(id)]; }
    CSector* Puntero(int32_t id) const { return m_punteros[std::size_t(id)]; }
    // What an expansion of the sector reads first: its marks and its plain crossings.
    // A sector of the open grid has four crossings: its run spans three lines.
    void PrefetchCelda(int32_t celda) const {
        // As an address only: the last lines may lie past the array's end.
        const uintptr_t p = reinterpret_cast<uintptr_t>(m_celdas.data() + celda);
        __builtin_prefetch(reinterpret_cast<const void*>(p));
        __builtin_prefetch(reinterpret_cast<const void*>(p + 64));
        __builtin_prefetch(reinterpret_cast<const void*>(p + 128));
    }
    void PrefetchCruces(int32_t id) const { PrefetchCelda(Celda(id)); }
    void PrefetchMarca(int32_t celda) const { __builtin_prefetch(&m_celdas[std::size_t(celda)]); }

    // A sector is closed once pushed or expanded. An open node only ever stands for a closed sector
    // (a push closes its target), so the stamp that closes it also dates its node.
    bool Cerrado(int32_t id) const { return Cerrada(Marca(Celda(id))); }
    bool Cerrada(const CMarcaSector& m) const { return m.sello == m_generacion; }
    void Cierra(int32_t id) { CierraCelda(Celda(id)); }
    void CierraCelda(int32_t celda) {
        CMarcaSector& m = m_celdas[std::size_t(celda)].marca;
        if (m.sello == m_generacion) return;
        m.sello = m_generacion;
        m.nodo = -1;
        m.f = __builtin_nanf("");
    }
    // The sector of node `nodo`, expanded now, closed: CierraCelda, and no open node left standing for
    // it when that one was the node.
    void CierraExpandido(int32_t celda, int32_t nodo) {
        CMarcaSector& m = m_celdas[std::size_t(celda)].marca;
        if (m.sello == m_generacion && m.nodo != nodo) return;
        m.sello = m_generacion;
        m.nodo = -1;
        m.f = __builtin_nanf("");
    }
    // The open node standing for the whole sector; -1 when none.
    int32_t GetNodo(int32_t id) const {
        const CMarcaSector& m = Marca(Celda(id));
        return Cerrada(m) ? m.nodo : -1;
    }
    // f is the node's order when it is a sector or transfer element, NaN otherwise (an object's
    // sector, or no node): a proposal is weighed against it without reading the node. Closes the
    // sector.
    void SetNodo(int32_t id, int32_t nodo, float f) { SetNodoCelda(Celda(id), nodo, f); }
    void SetNodoCelda(int32_t celda, int32_t nodo, float f) {
        CMarcaSector& m = m_celdas[std::size_t(celda)].marca;
        m.sello = m_generacion;
        m.nodo = nodo;
        m.f = f;
    }
    float GetF(int32_t id) const { return GetF(Marca(Celda(id))); }
    float GetF(const CMarcaSector& m) const { return Cerrada(m) ? m.f : __builtin_nanf(""); }
    // Closed, and no node of it left open (expanded, or never given one): its stamp and node index
    // weighed as one word. A sector without a node also has a NaN f, so nothing proposed into it is
    // ever taken.
    bool SinNodo(const CMarcaSector& m) const {
        uint64_t w;
        std::memcpy(&w, &m, sizeof(w));
        return w == m_sinNodo;
    }
    void Prefetch(int32_t id) const { PrefetchMarca(Celda(id)); }

    // True when a search that crosses only borders, starting in sector a, can never reach sector b and
    // would close at most `maxNodos` sectors finding so: b lies outside the islands a reaches, and
    // none of those has a way out besides its borders. Both must be numbered already.
    bool Separados(int32_t a, int32_t b, int32_t maxNodos);

private:
    struct CEntrada {
        uint32_t version = 0;
        uint32_t versionFlags = 0;
        const CSector* base = nullptr;
        int32_t num = 0, primero = 0;
    };
    int32_t Registra(const CEscenario* e);
    void CopiaSectores(const CEntrada& x);
    // The cells laid out again from the copies, every sector's marks kept.
    void Reordena();
    bool PuedeTenerPasos(int32_t id) const;
    // The islands worked out again from the copies and the registry's marks.
    void HazIslas();
    bool SaleDeIsla(int32_t id) const;
    void MarcaAccesos();

    std::vector<CEntrada> m_escenarios;
    std::vector<int32_t> m_primera; // per dense sector, its first crossing
    std::vector<int32_t> m_celda;   // and its marks' cell
    std::vector<CAristaBusqueda> m_aristas;
    std::vector<CCruceBusqueda> m_cruces;
    std::vector<CCruceCerca> m_cercas;
    std::vector<float> m_pasosCerca;
    std::vector<CSectorBusqueda> m_sectores;
    std::vector<CSector*> m_punteros;
    std::vector<CCeldaBusqueda> m_celdas;
    uint32_t m_generacion = 1;
    // A closed sector's stamp and node index as SinNodo reads them: node -1 in this generation.
    uint64_t m_sinNodo = uint64_t(0xFFFFFFFFu) << 32 | 1u;
    int32_t m_ultima = -1;
    const CPasosCamino* m_pasos = nullptr;
    uint32_t m_versionPasos = 0;
    uint32_t m_versionEntradas = 0;
    // Islands: the sectors a search may enter (passable, or an interior door), joined by the borders
    // long enough to cross. Per sector its island's first sector (-1 for one no search enters); per
    // island, at its first sector, its size and whether one of its sectors may lead elsewhere than
    // over its borders. Made on the first question after the copies, the registry's marks or the set of
    // sectors it has entries for moved.
    std::vector<int32_t> m_isla;
    std::vector<int32_t> m_tamIsla;
    std::vector<uint8_t> m_islaAbierta;
    bool m_islasHechas = false;
    bool m_hayClase = false;
    CClaseAcceso m_clase;
    bool m_hayOtra = false; // the last kind asked for, when not the marked one
    CClaseAcceso m_otra;
    FVeredictoAcceso m_veredicto = nullptr;
};
