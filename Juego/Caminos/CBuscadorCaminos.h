// The path search: from a start point in a sector to a goal point in a sector of the same world,
// for a movement type and capability flags. A straight walk first, then a best-first search over
// sectors and the passages between them. One module, one search at a time, on the main thread.
#pragma once

#include "Juego/Caminos/CCamino.h"
#include "Juego/Caminos/CRequisitosSector.h"

#include <cstdint>

class CBicho;
class CSector;

// What a node keeps of its path element; the rest is filled when the path is built.
struct CElementoNodo {
    CSector* sector = nullptr;
    int32_t tipo = ELEM_SECTOR;
    int32_t indice = -1;
};

// One cache line: an expansion, a relaxation and the path's walk back each read one line a node.
struct alignas(64) CNodoBusqueda {
    float g = 0.0f;
    float h = 0.0f;
    // The order of the open list: f ascending, then the newest first.
    float f = 0.0f;
    uint32_t secuencia = 0;
    CNodoBusqueda* padre = nullptr;
    CElementoNodo elemento;
    int32_t profundidad = 1;
    int32_t bordeEntrada = 0;
    int32_t tramoEntrada = -1;
    int32_t grupo = -1;
    int32_t id = -1; // the dense number of a sector element's sector, once known
    // Its own border it came in by, when its parent crossed into it over the twin; -1 otherwise.
    int32_t bordeLlegada = -1;
};
static_assert(sizeof(CNodoBusqueda) == 64);

struct CDatosBusqueda {
    float puntoInicio[3] = {};
    CSector* sectorInicio = nullptr;
    int32_t grupoInicio = -1;
    int32_t modo = 0;
    float puntoFinal[3] = {};
    CSector* sectorFinal = nullptr;
    int32_t grupoFinal = -1;
    CCamino* camino = nullptr;
    int32_t tipoMovimiento = 0;
    uint32_t flags = 0;
    CRequisitosSector requisitos;
    uint8_t jugador = 0;
    uint8_t segundo = 0;
    uint8_t fueraMapa = 0;
    float limiteCoste = -1.0f;
    uint8_t cerca = 0;
    CBicho* bicho = nullptr;
};

// A failed request as the failure cache keeps it.
struct CBusquedaFallida {
    CSector* sectorInicio = nullptr;
    int32_t grupoInicio = -1;
    CSector* sectorFinal = nullptr;
    int32_t grupoFinal = -1;
    int32_t tipoMovimiento = 0;
    uint32_t flags = 0;
    CRequisitosSector requisitos;
};

// What one search did, for the tests and the benchmarks.
struct CEstadisticasBusqueda {
    int32_t expandidos = 0;
    int32_t creados = 0;
    // Times the open heap's array filled up and was compacted.
    int32_t compactaciones = 0;
    uint8_t poolAgotado = 0;
};

class CBuscadorCaminos {
public:
    static constexpr int32_t TAM_CACHE_FALLOS = 50;

    // The node pool; 0, or 1 when it cannot be allocated. The open heap holds `entradasMonticulo`
    // entries before it must be compacted, twice the pool when 0: enough that a compaction always
    // makes room. A smaller heap that stays full after a compaction runs out as the pool does.
    static int32_t Init(int32_t capacidad, int32_t entradasMonticulo = 0);
    static void Free();
    static bool IsDisponible();

    // 0 when a path was found (the path is filled), 1 otherwise.
    static int32_t FindCamino(CBicho* bicho, CSector* sectorInicio, const float* puntoInicio,
                              CSector* sectorFinal, const float* puntoFinal, CCamino* camino,
                              int32_t tipoMovimiento, uint32_t flags, const CRequisitosSector* requisitos,
                              uint8_t jugador, uint8_t compruebaSituacion, float limiteCoste);
    // The straight walk alone; 0 with a direct path.
    static int32_t FindCaminoDirecto(CBicho* bicho, CSector* sectorInicio, const float* puntoInicio,
                                     CSector* sectorFinal, const float* puntoFinal, CCamino* camino,
                                     int32_t tipoMovimiento, uint32_t flags,
                                     const CRequisitosSector* requisitos, uint8_t jugador);

    static int32_t GetNumBusquedasFallidas();
    static const CBusquedaFallida* GetBusquedaFallida(int32_t n);

    // The open list as a literal sorted list walked on every insertion (true) or as a heap with a
    // node index per sector (false, the default). Both give the same paths; the literal one stays as
    // the reference the fast one is checked against.
    static void SetListaLiteral(bool literal);
    // A request whose goal lies beyond the islands its start reaches (floor joined by borders, with no
    // other way out) fails at once (true, the default) or floods them first (false). Both give the same
    // answers; the flood stays as the reference the early answer is checked against.
    static void SetIslas(bool islas);
    static const CEstadisticasBusqueda& GetEstadisticas();
};

void ClearCacheBusquedas();

class CBordeSector;
// The sector under the exit point just beyond border b (where a jump down over it lands), and in
// *borde the index of that sector's border nearest the point; null when none.
CSector* GetSectorBajoBorde(const CBordeSector* b, int32_t* borde);

// The player-unit test of the failure cache: units owned by a player of a network game.
bool IsManejableDeJugadorRed(const CBicho* bicho);
