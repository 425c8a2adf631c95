// The per-unit record of a player unit that the terminal and the command interface read: cleared and
// filled anew every tick by the unit's behaviour, with the parts its actions add.
//
// The words that the interface tests read go by these names: the ability words A, B and C are
// `flagsDesplazamiento` (the actions that move the unit through doors, passages and up walls publish
// there), `flagsCoger` and `flagsConducir`; the first, second and third status words are
// `flagsEstado`, `flagsEstado2` and `flagsUnidad`. A saved game writes the record in a fixed order of
// references, points, lists and the plain block `bloque` (the 200 bytes between them).
#pragma once

#include <cstdint>
#include <vector>

class CBicho;
class CCable;
class CSector;

struct InfoManejable {
    // The first status word's start bits.
    static constexpr uint32_t ESTADO_INICIAL = 0x100000u | 0x400000u;
    // The first status word's bit of an impact on the running action.
    static constexpr uint32_t ESTADO_IMPACTADA = 0x40u;

    // The plain block: 50 words, every one 4 bytes, so that its saved form is its bytes as held.
    struct CBloque {
        uint32_t flagsUso = 0;
        uint32_t flagsObjetos = 0;
        uint32_t flagsDesplazamiento = 0; // ability word A
        uint32_t flagsCoger = 0;    // ability word B
        uint32_t flagsConducir = 0; // ability word C
        int32_t retrato[2] = {};
        uint32_t flagsUnidad = 0;              // third status word
        uint32_t flagsEstado = ESTADO_INICIAL; // first status word
        uint32_t flagsEstado2 = 0;             // second status word
        uint32_t equipo[2] = {};               // carried equipment, low and high word
        uint32_t tiposInterruptor = 0;         // switch kinds the unit can work
        float puntoMirado[3] = {};             // the point whose sector the record keeps apart
        uint32_t reservadoSector = 0;          // where that sector's word stands in the saved block
        float distanciaObjetivo = -1.0f;
        int32_t indiceA = -1;
        int32_t indiceB = -1;
        int32_t nivelRuido = 5;
        // Full until the unit's first tick measures them: a fresh unit is neither drowning nor frozen.
        int32_t porcentajeOxigeno = 100;
        int32_t porcentajeEsfuerzo = 100;
        int32_t porcentajeFrio = 100;
        int32_t numBotellas = 0;
        int32_t numBotellasNarcotizadas = 0;
        int32_t tipoTrajePuesto = 0;
        int32_t varianteTrajePuesto = 0;
        uint32_t itemsInterfaz[2] = {};
        int32_t tipoObjetivoAgresivo = 0;
        uint32_t reservado[12] = {};
        // The explosives the unit carries and the remote-controlled bombs it has placed.
        int32_t numBombasTiempo = 0;
        int32_t numBombasRemotas = 0;
        int32_t numMinas = 0;
        int32_t numMinasContracarro = 0;
        int32_t numBombasColocadas = 0;
        int32_t codigoAccion = 0;
        int32_t resultadoAccion = 0;
    };
    static_assert(sizeof(CBloque) == 200, "the record's plain block is 200 bytes");

    // References (saved by name).
    CBicho* bichoSeguido = nullptr;
    CBicho* objetoMirado = nullptr;
    uintptr_t datoAccion = 0;
    CBicho* bichoLlevado = nullptr; // the body carried on the back
    CBicho* objetoEscondite = nullptr;
    CBicho* elementoDueno = nullptr; // the owner of a 40-byte element, and the element's index
    int32_t elementoIndice = -1;
    CBicho* bichoEnlazado = nullptr; // the entity of the unit's linked state
    CBicho* objetivoApuntado = nullptr;
    CBicho* objetoNombrado = nullptr; // saved by its name behind a presence word
    CBicho* objetoSecundario = nullptr;
    CBloque bloque;
    CSector* sectorMirado = nullptr;
    float puntoB[3] = {};
    CSector* sectorB = nullptr;
    float puntoC[3] = {};
    CSector* sectorC = nullptr;
    // Targets the unit's actions have registered, and the remote-controlled bombs placed and numbered
    // (kept across the per-tick rebuild, so that each bomb is listed, and renumbered, once).
    std::vector<CBicho*> objetivosRegistrados;
    std::vector<CBicho*> bichosLista2;
    std::vector<CBicho*>& bombasColocadas = bichosLista2;
    uint32_t palabrasFinales[4] = {};
    CBicho* bichoFinal = nullptr;
    uint32_t palabrasCierre[2] = {};

    // What the looking, climbing, cable and aiming actions and the weapon in hand publish beside the
    // saved fields. It is rebuilt every tick, so a saved game does not carry it. The transfer object
    // is `objetoMirado`, the transfer place `bloque.puntoMirado` with `sectorMirado`, and the primary
    // and secondary aim-through objects are `objetivoApuntado` and `objetoSecundario`.
    struct CPublicado {
        enum : int {
            MUN_PISTOLA,
            MUN_RIFLECORTO,
            MUN_BAZOOKA,
            MUN_METRALLETA,
            MUN_ARPON,
            MUN_SUBFUSIL,
            MUN_RIFLE_FRANCO,
            NUM_MUNICIONES
        };
        uintptr_t terceraTransfer = 0;
        CCable* cableActual = nullptr;
        int32_t idFachada = -1; // the facade the unit climbs, -1 for none
        int32_t municion[NUM_MUNICIONES] = {};
        // The flamethrower's flame is burning (the look of the firing unit follows it).
        uint8_t lanzallamasDisparando = 0;
    };
    CPublicado publicado;

    // The names the actions and the tests use.
    uint32_t& flagsUso = bloque.flagsUso;
    uint32_t& flagsObjetos = bloque.flagsObjetos;
    uint32_t& flagsDesplazamiento = bloque.flagsDesplazamiento;
    uint32_t& flagsCoger = bloque.flagsCoger;
    uint32_t& flagsConducir = bloque.flagsConducir;
    uint32_t& flagsUnidad = bloque.flagsUnidad;
    uint32_t& flagsEstado = bloque.flagsEstado;
    uint32_t& flagsEstado2 = bloque.flagsEstado2;
    int32_t& codigoAccion = bloque.codigoAccion;
    int32_t& resultadoAccion = bloque.resultadoAccion;

    InfoManejable() = default;
    InfoManejable(const InfoManejable& o) { Copia(o); }
    InfoManejable& operator=(const InfoManejable& o) {
        Copia(o);
        return *this;
    }

    void Clear() { *this = InfoManejable(); }
    uint64_t GetEquipo() const { return uint64_t(bloque.equipo[1]) << 32 | bloque.equipo[0]; }
    uint64_t GetItemsInterfaz() const {
        return uint64_t(bloque.itemsInterfaz[1]) << 32 | bloque.itemsInterfaz[0];
    }
    // Marks an interface item kind as available; false for a kind outside the table.
    bool SetItemInterfaz(int32_t tipo);
    // Whether the kind's bit is on; false for a kind outside the table.
    bool GetBitItemInterfaz(int32_t tipo, bool* activo) const;
    // The bit of an item kind in the available set, -1 for a kind outside the table.
    static int32_t GetBitTipo(int32_t tipo);

private:
    void Copia(const InfoManejable& o);
};
