// What a graphic object's device drawing gets to fit a unit into the scenery of a picture frame: the
// unit's screen box, the atlas region holding its occlusion mask, and the scenery masks in front of it.
#pragma once

#include <cstdint>

#include "EngineGrafico/Engine/CObjetoGrafico.h"

class CColeccionMascaras;
class IVistaMosaico;

struct CRegistroOclusion {
    static constexpr int32_t COMPLETO = 0, SIMPLE = 1, SIN_PREPARAR = 2;
    int32_t estado = SIN_PREPARAR;
    int32_t fallido = 0;
    CRectPantalla caja{0, 0, 0, 0};
    // The mask's texels inside the atlas texture (a 1-pixel border around them is the region's too).
    CRectPantalla region{0, 0, 0, 0};
    int32_t textura = -1;
    const float* posicion = nullptr;
    IVistaMosaico* mosaico = nullptr;
    float valoresCamara[3] = {};
    int32_t camara = 0;
    // Read back from the occlusion cache this frame: a mask region it names was folded with the scenery
    // masks in the frame that made it, and the long-lived atlas kept it.
    bool deCache = false;
    CColeccionMascaras* mascaras = nullptr; // valid during the object's DrawHardware only
};
