// The kind data that the map objects' behaviours keep for doors, sector doors and boxes: the fields
// the player units' interface tests read. Until those behaviours exist, the door stand-in in
// Juego/Provisionales/ fills them. A door entity of kind TPB_PUERTA points to a CDatosPuertaMapa, a
// sector door (TPB_PUERTASECTOR) to a CDatosPuertaSectorMapa, a box (TPB_CAJA, TPB_CAJA_GRANADAS) to
// a CDatosCajaMapa.
#pragma once

#include <cstdint>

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

struct CDatosCajaMapa {
    uint8_t primerByte = 0;
    uint8_t cerrada = 0;
};
