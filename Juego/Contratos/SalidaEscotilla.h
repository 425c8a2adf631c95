// What a unit and a hatch say to each other: the unit asks to be let out (the hatch writes its answer
// in the request), and the hatch tells the unit when it is out.
#pragma once

#include <cstdint>

class CBicho;

constexpr int32_t MSG_PIDE_SALIDA_ESCOTILLA = 106, MSG_SALIDA_ESCOTILLA_HECHA = 107;

struct CPeticionSalidaEscotilla {
    CBicho* unidad = nullptr;
    // 0: the hatch lets the unit out; anything else refuses. A hatch that does not answer refuses.
    int32_t respuesta = 1;
};
