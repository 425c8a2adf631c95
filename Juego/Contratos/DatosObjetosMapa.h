// The kind data that the map objects' behaviours keep for doors, sector doors and boxes: the fields
// the player units' interface tests read, each published by its behaviour as the entity's kind
// data. A door entity of kind TPB_PUERTA points to a CDatosPuertaMapa, a
// sector door (TPB_PUERTASECTOR) to a CDatosPuertaSectorMapa, a box (TPB_CAJA, TPB_CAJA_GRANADAS) to
// a CDatosCajaMapa, a window (TPB_VENTANA) to a CDatosVentanaMapa, a mine (TPB_MINA,
// TPB_MINACONTRACARRO) to a CDatosMinaMapa and a sea mine (TPB_MINA_SUBMARINA) to a
// CDatosMinaSubmarinaMapa and a ladder access (TPB_ACCESOESCALA) to a CDatosAccesoEscalaMapa.
#pragma once

#include "Juego/Contratos/Lugar.h"

#include <cstddef>
#include <cstdint>

class CBicho;
class CInfoFachada;

// Entry modes and door kinds as their descriptions name them.
enum : int32_t {
    MODO_PUERTA_ANDAR = 1,
    MODO_PUERTA_BUCEAR = 2,
    MODO_PUERTA_AGACHARSE = 3,
    MODO_PUERTA_NADAR = 4
};
enum : int32_t { TIPO_PUERTA_NORMAL = 0, TIPO_PUERTA_ACUATICA = 6 };

struct CDatosPuertaMapa {
    int32_t modoAlEntrar = MODO_PUERTA_ANDAR;
    int32_t tipoPuerta = TIPO_PUERTA_NORMAL;
    uint32_t estadoGuardado = 0; // bit 0 locked, bit 1 barred
    uint8_t forzable = 0;
    uint8_t derribada = 0;
    uint8_t noDerribable = 0;
    uint8_t soloCanijos = 0;
    uint8_t ocupada = 0;
    uint8_t abribleConSoplete = 0;
    int32_t tipoSectorDestino = 0; // the kind byte of the sector beyond
    int32_t escenarioDestino = -1;
};

struct CDatosPuertaSectorMapa {
    int32_t modoAlEntrar = MODO_PUERTA_ANDAR;
    uint8_t bloqueada = 0;
    uint8_t forzable = 0;
    uint8_t atrancada = 0;
    uint8_t cerrada = 0;
};

// The first part of a fence's record (barbed wire, TPB_ALAMBRADA, and the electrifiable fence,
// TPB_VALLA_ELECTRIFICABLE): its access points, one on each side.
struct CAccesosValla {
    CLugar ladoA, ladoB;
};

// A box keeps its lock in its record's first byte (0: open).
struct CDatosCajaMapa {
    uint8_t cerrada = 0;
    uint8_t relleno = 0;
};

// A window's flag byte.
enum : uint8_t {
    VENTANA_MIRA = 0x1,
    VENTANA_SALTA = 0x2,
    VENTANA_PASA = 0x4,
    VENTANA_ATERRIZAJE = 0x8, // the window found a landing beyond it this tick
    VENTANA_TIENE_SUELO = 0x20,
    VENTANA_NO_DIBUJA_DUMMYS = 0x40
};

struct CDatosVentanaMapa {
    uint8_t flags = 0;
    uint8_t colarse = 0;     // "COLARSE"
    uint8_t soloCanijos = 0; // "SOLO_CANIJOS"
    uint8_t ocupada = 0, ocupada2 = 0;
    const CInfoFachada* fachada = nullptr; // none: it stands on no facade
    CBicho* clon = nullptr;                // the window that stands for it in the neighbouring scenario
    CBicho* gancho = nullptr;              // the hook hung at it
    char cable[32] = {};                   // "CABLE"
    char canalon[32] = {};                 // "CANALON"
    CBicho* escalaColgada = nullptr;
    // Where a unit stands to use it, the angle it looks along, and whether the view keeps that angle.
    CLugar lugarPie;
    uint32_t angulo = 0;
    uint8_t anguloFijo = 0;
    CBicho* marco = nullptr; // the frame entity
    int32_t escenarioRegistrado = -1;
    int32_t escenarioDestino = -1; // the scenario beyond
};

// A land or anti-tank mine: bit 0 gone off, bit 2 armed; one byte per side that knows it. Word 2 is
// the stack count the stacking rules read.
// Laid out as the mine's own explosive record, so that the sides that know of it are read where the
// mine keeps them.
struct CDatosMinaMapa {
    uint32_t flags = 0;
    int32_t palabra1 = 0;
    int32_t cantidad = 1;
    float radio = 0.0f;
    float reservadoF = -1.0f;
    int32_t bandoDueno = -1;
    uint8_t conocida[5] = {};
};
static_assert(offsetof(CDatosMinaMapa, cantidad) == 8 && offsetof(CDatosMinaMapa, conocida) == 24);

// A suit (TPB_TRAJEGENERICO), laid out as the suit behaviour publishes it. Words 0, 1, 4 and 6 are what
// the stacking rules read: its kind (3 an enemy uniform), the rank the rags match, the cloth left (in
// rag pieces; -1 never wears) and the count.
struct CDatosTrajeMapa {
    static constexpr int32_t NIEVE = 0, BUZO = 1, PRESO = 2, UNIFORME = 3, NIEVE_ALIADA = 4, NINGUNO = 5;
    static constexpr int32_t MAX_VARIANTES = 10, VARIANTE_VACIA = 41;
    int32_t tipoTraje = NINGUNO;
    int32_t rango = 0;
    // The snow byte: a snow suit is what keeps the cold out.
    uint8_t protegeFrio = 0;
    uint8_t japones = 0;
    uint8_t relleno[2] = {};
    int32_t zonaPrision = -1;
    int32_t trapos = -1;
    int32_t traposPorUnidad = -1;
    int32_t cantidad = 1;
    int32_t aspecto = 0;
    int32_t bando = 2;
    // One uniform kind per unit of the stack, VARIANTE_VACIA for an empty slot.
    int32_t variantes[MAX_VARIANTES] = {41, 41, 41, 41, 41, 41, 41, 41, 41, 41};
    // Not saved with the suit: the wearer's record says who wears it.
    uint8_t enUso = 0;
};
static_assert(offsetof(CDatosTrajeMapa, rango) == 4 && offsetof(CDatosTrajeMapa, zonaPrision) == 12 &&
              offsetof(CDatosTrajeMapa, trapos) == 16 && offsetof(CDatosTrajeMapa, cantidad) == 24 &&
              offsetof(CDatosTrajeMapa, bando) == 32 && offsetof(CDatosTrajeMapa, variantes) == 36 &&
              offsetof(CDatosTrajeMapa, enUso) == 76);
struct CDatosMinaSubmarinaMapa {
    uint8_t desactivada = 0;
    uint8_t explotada = 0;
};

// A ladder access's record, the kind data of an entity of kind TPB_ACCESOESCALA.
struct CDatosAccesoEscalaMapa {
    uint8_t subida = 0;    // at the ladder's upper destination
    CLugar lugarPie;       // the destination point and sector
    uint32_t angulo = 0;   // the destination angle
    uint8_t enUso = 0;     // a unit's action holds it
    uint8_t alcantarilla = 0;
    uint8_t abierta = 0;   // its manhole cover is open
    CBicho* escala = nullptr; // the ladder that made the access; none: it cannot be used
    int32_t escenarioDestino = -1; // the destination sector's scenario, kept with the sector
};
// The record of an entity of kind TPB_ACCESOESCALA, null for any other entity.
const CDatosAccesoEscalaMapa* GetDatosAccesoEscalaMapa(const CBicho* bicho);
