// Access by movement kind: whether a creature that moves a given way may enter a sector, pass the
// height step of a border, or take a path-search transition from one sector to the next.
#pragma once

#include <cstdint>

class CSector;
class CBordeSector;
class CRequisitosSector;
struct CTransicion;

enum : int32_t {
    TMOV_MANEJABLE = 0,
    TMOV_MANEJABLE_BUCEANDO = 1,
    TMOV_MANEJABLE_NADANDO = 2,
    TMOV_MANEJABLE_AGACHADO = 3,
    TMOV_MANEJABLE_ANFIBIO = 4,
    TMOV_CADAVER = 5,
    TMOV_AUTOMATICO = 6,
    TMOV_AUTOMATICO_BUCEANDO = 7,
    TMOV_AUTOMATICO_NADANDO = 8,
    TMOV_AUTOMATICO_ANFIBIO = 9,
    TMOV_MANEJADO_SIGUIENTE_OBJETIVO = 10,
    NUM_TIPOS_MOVIMIENTO = 11
};

// Row flags of a movement kind: amphibious; passes the follower's option 0x10; the path tool leaves
// the creature's own sector requirements out.
enum : uint32_t {
    TMOV_FLAG_ANFIBIO = 1u << 0,
    TMOV_FLAG_OPCION_10 = 1u << 1,
    TMOV_FLAG_SIN_REQUISITOS_BICHO = 1u << 2
};

// A row of the movement kind table: climb and drop limits, row flags and name.
struct CTipoMovimiento {
    float subida;
    float bajada;
    uint32_t flags;
    const char* nombre;
};
const CTipoMovimiento* GetTipoMovimiento(int32_t tipo);

bool CumpleRequisitosSector(const CSector* s, const CRequisitosSector* r, bool intransitables,
                            bool fueraMapa);
void CompletaRequisitosMovimiento(int32_t tipo, CRequisitosSector* r);
bool IsSectorAccesible(int32_t tipo, const CSector* s, const CRequisitosSector* r, bool intransitables,
                       bool fueraMapa);
bool IsBordeAccesible(int32_t tipo, const CSector* desde, const CSector* hasta, const CBordeSector* borde);
bool IsTransicionAccesible(int32_t tipo, const CTransicion& t, const CRequisitosSector* r,
                           bool intransitables, bool fueraMapa, bool soloBajada);
bool IsTransicionAnfibia(int32_t tipo, const CTransicion& t, const CRequisitosSector* r, bool intransitables,
                         bool fueraMapa, bool soloBajada);
bool IsTransicionOrillaAgua(const CTransicion& t);
