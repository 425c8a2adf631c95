// The per-unit record of a player unit that the terminal and the command interface read: cleared and
// filled anew every tick by the unit's behaviour, with the parts its actions add.
#pragma once

#include <cstdint>

class CBicho;

struct InfoManejable {
    // The first status word's start bits.
    static constexpr uint32_t ESTADO_INICIAL = 0x100000u | 0x400000u;
    // The status word bit of an impact on the running action.
    static constexpr uint32_t ESTADO_IMPACTADA = 0x40u;

    uint32_t flagsEstadoInicial = ESTADO_INICIAL;
    CBicho* bichoSeguido = nullptr;
    CBicho* objetoMirado = nullptr;
    uintptr_t datoAccion = 0;
    CBicho* bichoLlevado = nullptr;
    CBicho* objetoEscondite = nullptr;
    uint32_t flagsUso = 0;
    uint32_t flagsObjetos = 0;
    uint32_t flagsDesplazamiento = 0;
    uint32_t flagsCoger = 0;
    uint32_t flagsConducir = 0;
    int32_t retrato[2] = {};
    uint32_t flagsUnidad = 0;
    uint32_t flagsEstado = 0;
    uint32_t flagsEstado2 = 0;
    float distanciaObjetivo = -1.0f;
    int32_t indiceA = -1;
    int32_t indiceB = -1;
    int32_t nivelRuido = 5;
    int32_t numBotellas = 0;
    int32_t numBotellasNarcotizadas = 0;
    int32_t tipoTrajePuesto = 0;
    int32_t varianteTrajePuesto = 0;
    uint64_t itemsInterfaz = 0;
    int32_t codigoAccion = 0;
    int32_t resultadoAccion = 0;

    void Clear() { *this = InfoManejable(); }
    // Marks an interface item kind as available; false for a kind outside the table.
    bool SetItemInterfaz(int32_t tipo);
    // Whether the kind's bit is on; false for a kind outside the table.
    bool GetBitItemInterfaz(int32_t tipo, bool* activo) const;
    // The bit of an item kind in the available set, -1 for a kind outside the table.
    static int32_t GetBitTipo(int32_t tipo);
};
