// The search's own copy of the sector adjacency: per scenario, one contiguous run of crossings per
// sector with what the costs read of the border and its twin, and the search marks of every sector
// in dense arrays cleared by a generation. A search then walks its neighbours without touching the
// border records or the twins' sectors of the borders it passes over.
// The copy holds the links, vertices and section lists of the geometry's build it was made from (its
// version): whatever relinks borders, gives them other sections or splits a sector into section groups
// afterwards moves the version on.
// What the crossings test of a sector (its flags, medium and floor plane) is copied too, and read
// again whenever the scenario's flag counter has moved since.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

class CBordeSector;
class CEscenario;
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
    // interior door, so no request crosses into it (a wall: the expansion passes it over unread).
    enum : uint8_t { TRAMOS = 1, TRAMOS_GEMELO = 2, OTRO_BLOQUE = 4, MURO = 8 };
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

// A sector as the crossing tests read it; one to a half line.
struct alignas(32) CSectorBusqueda {
    uint32_t flags = 0; // the low word, where every bit the search tests lies
    uint8_t medio = 0;
    uint8_t dividido = 0;
    uint16_t numBordes = 0;
    float a = 0, b = 0, c = 0;
    float cx = 0, cy = 0;
    // Set on the adjacency's copies only, with the walls: every crossing stays in the scenario's
    // block (a neighbour is found by its dense number alone) and there are at most 16 of them; then
    // bit i of `cruzables` is set when crossing i is long enough and leads into no wall.
    uint8_t enBloque = 0;
    uint16_t cruzables = 0;
};
static_assert(sizeof(CSectorBusqueda) == 32);

// A crossing of the plain expansion: one that is long enough, stays in the block and leads into no
// wall. A sector's ones lie together, in the order of its borders, so that an expansion reads one
// line or two for all of them; with the border's start and its run, a projection onto it needs
// neither its far end nor a subtraction. Rebuilt with the walls whenever the flag counter moves.
struct CCruceLlano {
    int32_t idVecino = -1;
    int16_t indiceGemelo = -1;
    uint8_t borde = 0; // its index among the sector's borders
    uint8_t bits = 0;  // CCruceBusqueda's
    float x0 = 0, y0 = 0;
    float dx = 0, dy = 0; // x1 - x0, y1 - y0
    float gemeloCentro = 0;
    float escalon = 0;
};
static_assert(sizeof(CCruceLlano) == 32);

// What the search reads of a sector while it stands beside the sector being expanded: its marks
// for this search, and the copies of the flags, medium and centre that decide and price a crossing
// into it; half a line, so that a neighbour costs one load. The marks hold for the search whose
// generation they carry.
struct alignas(32) CMarcaSector {
    uint32_t cerrado = 0, abierto = 0;
    int32_t nodo = -1;
    float f = 0.0f;
    uint32_t flags = 0;
    uint8_t medio = 0;
    uint8_t dividido = 0;
    // The sector's crossings all stay in the block and are at most 16 (CSectorBusqueda::enBloque),
    // and how many of them the plain expansion walks.
    uint8_t enBloque = 0;
    uint8_t numLlanos = 0;
    float cx = 0, cy = 0;
};
static_assert(sizeof(CMarcaSector) == 32);

// The step a crossing from floor f to floor t over the border (x0, y0)-(x1, y1) climbs: the larger of
// the two ends' differences, the far end's when they are equal; a level border a tiny descent.
float AlturaEscalon(const CSectorBusqueda& f, const CSectorBusqueda& t, float x0, float y0, float x1, float y1);

class CAdyacenciaBusqueda {
public:
    // A new search: every sector open and unindexed. Caches of scenarios gone are dropped here,
    // never during a search.
    void NuevaBusqueda();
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
    // The crossings the plain expansion walks, Marca(id).numLlanos of them.
    const CCruceLlano* Llanos(int32_t id) const { return &m_llanos[std::size_t(m_primeraLlana[std::size_t(id)])]; }
    const CMarcaSector& Marca(int32_t id) const { return m_marcas[std::size_t(id)]; }
    // A sector's copy made now, for a sector outside the adjacency.
    static CSectorBusqueda Lee(const CSector* s);
    const CSectorBusqueda& Sector(int32_t id) const { return m_sectores[std::size_t(id)]; }
    CSector* Puntero(int32_t id) const { return m_punteros[std::size_t(id)]; }
    // What an expansion of the sector reads first: its marks and its plain crossings.
    void PrefetchCruces(int32_t id) const {
        __builtin_prefetch(&m_llanos[std::size_t(m_primeraLlana[std::size_t(id)])]);
        __builtin_prefetch(&m_marcas[std::size_t(id)]);
    }

    bool Cerrado(int32_t id) const { return m_marcas[std::size_t(id)].cerrado == m_generacion; }
    void Cierra(int32_t id) { m_marcas[std::size_t(id)].cerrado = m_generacion; }
    // The open node standing for the whole sector; -1 when none.
    int32_t GetNodo(int32_t id) const {
        const CMarcaSector& m = m_marcas[std::size_t(id)];
        return m.abierto == m_generacion ? m.nodo : -1;
    }
    // f is the node's order when it is a sector or transfer element, NaN otherwise (an object's
    // sector, or no node): a proposal is weighed against it without reading the node.
    void SetNodo(int32_t id, int32_t nodo, float f) {
        CMarcaSector& m = m_marcas[std::size_t(id)];
        m.abierto = m_generacion;
        m.nodo = nodo;
        m.f = f;
    }
    float GetF(int32_t id) const {
        const CMarcaSector& m = m_marcas[std::size_t(id)];
        return m.abierto == m_generacion ? m.f : __builtin_nanf("");
    }
    // Closed, and without an open node standing for it whole (GetF NaN).
    bool Expandido(const CMarcaSector& m) const {
        return m.cerrado == m_generacion && (m.abierto != m_generacion || std::isnan(m.f));
    }
    void Prefetch(int32_t id) const { __builtin_prefetch(&m_marcas[std::size_t(id)]); }
    // The stamp of the search under way: a sector is closed in it when its `cerrado` is this.
    uint32_t Generacion() const { return m_generacion; }

private:
    struct CEntrada {
        uint32_t version = 0;
        uint32_t versionFlags = 0;
        const CSector* base = nullptr;
        int32_t num = 0, primero = 0;
    };
    int32_t Registra(const CEscenario* e);
    void CopiaSectores(const CEntrada& x);

    std::vector<CEntrada> m_escenarios;
    std::vector<int32_t> m_primera; // per dense sector, its first crossing
    std::vector<int32_t> m_primeraLlana; // and its first plain crossing
    std::vector<CAristaBusqueda> m_aristas;
    std::vector<CCruceBusqueda> m_cruces;
    std::vector<CCruceLlano> m_llanos;
    std::vector<CSectorBusqueda> m_sectores;
    std::vector<CSector*> m_punteros;
    std::vector<CMarcaSector> m_marcas;
    uint32_t m_generacion = 1;
    int32_t m_ultima = -1;
};
