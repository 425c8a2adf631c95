// What a graphic object's device drawing gets to fit a unit into the scenery of a picture frame: the
// unit's screen box and the scenery masks in front of it, clipped to that box.
#pragma once

#include <cstdint>

#include "EngineGrafico/Engine/CObjetoGrafico.h"

class CColeccionMascaras;

struct CRegistroOclusion {
    static constexpr int32_t COMPLETO = 0, SIMPLE = 1, SIN_PREPARAR = 2;
    int32_t estado = SIN_PREPARAR;
    int32_t fallido = 0;
    CRectPantalla caja{0, 0, 0, 0};
    int32_t camara = 0;
    CColeccionMascaras* mascaras = nullptr; // valid during the object's DrawHardware only
};
