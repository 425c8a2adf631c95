// The correspondence between an interior scenario and the exterior one: where a point of the one lies in
// the other (a fixed point, a map from an interior segment onto an exterior one, or the same point).
#pragma once

#include <cstdint>

class CNodoEtiqueta;

class CCorrespondencia {
public:
    enum { NINGUNA = 0, PUNTUAL = 1, SEGMENTO = 2, SINCRONA = 3 };

    // The node of "CORRESPONDENCIA", or null for none.
    void Load(const CNodoEtiqueta* nodo);
    bool IsValida() const { return tipo != NINGUNA; }
    void MapPunto(float* salida, const float* p) const;
    // The point that stands for the whole scenario; posGiro is the rotation pivot of a synchronous one.
    void GetPunto(float* salida, const float* posGiro) const;

    int32_t tipo = NINGUNA;
    float punto[3] = {};     // "PUNTO" or "PUNTO_A_INT"
    float puntoBInt[3] = {}; // "PUNTO_B_INT"
    float puntoAExt[3] = {}; // "PUNTO_A_EXT"
    float puntoBExt[3] = {}; // "PUNTO_B_EXT"
};
