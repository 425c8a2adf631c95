// The search element (a sector or a passage between sectors) and the path record that the path
// search fills: a straight walk, or the ordered elements to traverse.
#pragma once

#include <cstdint>

class CSector;
class CBicho;
class CFlujoGrabacion;

enum EElementoCamino : int32_t {
    ELEM_SECTOR = 0,
    ELEM_TRANSFER = 1,
    ELEM_ESCALA = 2,
    ELEM_ACCESO_ESCALA = 3,
    ELEM_PUERTA_TRANSFER = 4,
    ELEM_SECTOR_OBJETO = 5,
    ELEM_VALLA = 7,
    ELEM_ENCARAMARSE = 8,
    ELEM_ACANTILADO = 9,
    ELEM_SECTOR_SALTO = 10,
    ELEM_SALTO = 11,
};
inline bool IsElementoSector(int32_t tipo) {
    return tipo == ELEM_SECTOR || tipo == ELEM_TRANSFER || tipo == ELEM_SECTOR_OBJETO;
}

// Medium codes of a route point: what the creature turns into there.
enum : int32_t {
    MEDIO_CAMINO_NADAR = 0,
    MEDIO_CAMINO_BUCEAR = 1,
    MEDIO_CAMINO_A_PIE = 2,
    MEDIO_CAMINO_REPTAR = 3
};

struct CElementoCamino {
    int32_t tipo = ELEM_SECTOR;
    CSector* sector = nullptr;
    int32_t reservado = -1;
    int32_t indice = -1;
    int32_t bordeSalida = -1;
    int32_t tramoSalida = -1;
    int32_t posicion = 0;
    uint8_t cambioMedio = 0;
    int32_t medio = MEDIO_CAMINO_A_PIE;
    float puntoMedio[3] = {};

    // The saved form: kind, sector reference, index, exit border, medium change, medium code and
    // point. A loaded kind outside the table or an index below -1 fails the load.
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);
};

// Largest element count a loaded path or route may announce: far above any real search (the node
// pool is twice the largest sector count), and it keeps a corrupt count from asking for gigabytes.
constexpr int32_t MAX_ELEMENTOS_CAMINO = 1 << 17;

class CCamino {
public:
    CCamino() = default;
    ~CCamino() { Release(); }
    CCamino(const CCamino&) = delete;
    CCamino& operator=(const CCamino&) = delete;

    // Releases the elements; cost -1, everything else 0, initialised set.
    void Reset();
    // Releases the elements and clears the initialised flag.
    void Release();
    // n blank elements; 1 when the allocation fails.
    int32_t Alloc(int32_t n);
    // The saved form; a failed load leaves the record reset.
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);

    uint8_t iniciado = 0;
    int32_t num = 0;
    CSector* sectorInicio = nullptr;
    CSector* sectorFinal = nullptr;
    CBicho* bicho = nullptr;
    float coste = -1.0f;
    CElementoCamino* elementos = nullptr;
    float puntoInicio[3] = {};
    float puntoFinal[3] = {};
    uint8_t directo = 0;
    uint8_t segundo = 0;
};
