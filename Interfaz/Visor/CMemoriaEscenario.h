// How a view last looked at a scenario it left: coming back shows it as the player left it, not at the
// scenario's default place. Kept by the view and in its saved block.
#pragma once

#include <cstdint>

struct CMemoriaEscenario {
    int32_t escenario = -1;
    float centro[3] = {};
    int32_t camara = -1; // -1: the scenario's default camera
    uint32_t giro = 0, inclinacion = 0;
    bool valido = false;
    float zoom = -1.0f; // -1: the scenario's base zoom
};
