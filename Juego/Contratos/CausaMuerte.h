// The death-cause record of the behaviour framework: the engines only fill it with a code
// and the table's default value and send it with the impact message.
// Their stand-in implementation lives in Juego/Provisionales/ until the subsystem is built.
#pragma once

#include <cstdint>

class CBicho;

constexpr int32_t CAUSA_IMPACTO_SALVAJE = 12;

struct CCausaMuerte {
    int32_t codigo = 0;
    int32_t valor = 0;
    CBicho* fuente = nullptr;

    // A value of -1 takes the table's default (500 for a wild impact, 0 for the others).
    void Set(int32_t c, int32_t v, CBicho* f) {
        codigo = c;
        valor = v != -1 ? v : (c == CAUSA_IMPACTO_SALVAJE ? 500 : 0);
        fuente = f;
    }
};
