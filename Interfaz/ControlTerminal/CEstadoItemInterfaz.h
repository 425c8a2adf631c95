// The state of one interface item that the command interface and its controllers report to the
// terminal every frame: a common part and the fields each element kind reads.
#pragma once

#include <cstdint>

class CBicho;

struct CEstadoItemInterfaz {
    static constexpr int32_t LARGO_TEXTO = 256;

    int32_t item = 0;
    uint8_t presente = 0;

    // "BOTON": the picture record to show (ignored outside the set's records), the number drawn on it
    // (-1 none), whether in red, lit and disabled.
    int32_t estadoImagen = -1;
    int32_t numero = -1;
    uint8_t rojo = 0, iluminado = 0, deshabilitado = 0;
    // "STATIC": the text, zero-terminated.
    char16_t texto[LARGO_TEXTO] = {};
    // "CONTADOR": ticks, and whether the minutes show.
    int32_t ticks = 0;
    uint8_t minutos = 0;
    // "BARRA" and the life of "CARA": 0..100, the widgets clamp.
    int32_t nivel = 0;
    // "TRIBARRA": the glass, then oxygen, effort and resistance (level, drawing position, shown).
    uint8_t cristal = 0;
    int32_t niveles[3] = {};
    int32_t posiciones[3] = {};
    uint8_t mostrados[3] = {};
    // "CARA": small-face switch, normal situation, health aspect 0..4 and the unit.
    uint8_t caraPequena = 0, situacionNormal = 1;
    // "CARA": the unit's record reads it fallen (dead or out cold), and wearing its gas mask.
    uint8_t caido = 0;
    uint8_t mascara = 0;
    int32_t aspecto = 0;
    CBicho* bicho = nullptr;
};
