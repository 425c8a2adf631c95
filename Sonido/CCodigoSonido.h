// The world sound manager's record of one registered code: its repeat rule and whether it plays.
#pragma once

#include <cstdint>

struct CCodigoSonido {
    uint32_t codigo = 0;
    uint8_t multiple = 0;
    uint32_t tiempo = 0;       // TIEMPO of the sound list, milliseconds
    uint8_t sonado = 0;        // started, and the static sound manager may still play it
    uint32_t tiempoInicio = 0; // the world's milliseconds at the last accepted start; 0 when reset
    uint8_t cargado = 0;

    static constexpr uint32_t TAM_GUARDADO = 24;
};
