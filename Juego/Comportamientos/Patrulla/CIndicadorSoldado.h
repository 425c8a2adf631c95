// The picture a patrol soldier shows over his head for a while when something happens to him (he
// notices something, is suspicious, is alarmed): seven rows of an indicator kind and how long it stays,
// a countdown, and the removal when the time is over or the soldier can no longer act.
#pragma once

#include <cstdint>

class CBicho;

struct CIndicadorSoldado {
    static constexpr int32_t NUM_FILAS = 7;
    // The longest a row stays up (a saved count beyond it is not this timer's).
    static constexpr int32_t MAX_TICKS = 20000;

    int32_t ticks = 0;
    uint8_t mostrado = 0;
    CBicho* bicho = nullptr;

    void Init() {
        ticks = 0;
        mostrado = 0;
        bicho = nullptr;
    }
    int32_t SetBicho(CBicho* b) {
        bicho = b;
        return 0;
    }
    void ClearBicho() { bicho = nullptr; }
    // Shows the row's indicator (a row outside 0..6 shows nothing); a creature without behaviour is
    // left as it was. The creature's answer, or 0.
    int32_t Muestra(int32_t fila);
    // One tick: a dead or inactive soldier loses it at once; otherwise it goes when the count passes 0.
    void Update();
    int32_t Oculta();
};
