// A boat lights up once it has rested a few ticks in a row, and goes dark as soon as it moves; the
// delay's flag, its count and the light are the boat's saved state.
#pragma once

#include <cstdint>

// Consecutive ticks at rest before the boat lights up: the first starts the delay at this count.
constexpr int32_t RETARDO_RESALTADO = 6;

// One tick of it; whether the boat is lit now.
inline bool PasoResaltadoReposo(bool quieta, uint8_t* retardo, int32_t* cuenta, uint8_t* resaltado) {
    bool luz = false;
    if (!quieta) {
        *retardo = 0;
    } else if (*resaltado) {
        luz = true;
    } else if (!*retardo) {
        *retardo = 1;
        *cuenta = RETARDO_RESALTADO;
    } else if (*cuenta > 0) {
        --*cuenta;
    } else {
        *retardo = 0;
        luz = true;
    }
    *resaltado = luz ? 1 : 0;
    return luz;
}
