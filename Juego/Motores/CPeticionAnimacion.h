// The animation wishes an engine notes during a tick (idle mode, movement, turning, a one-shot to start
// or stop), handed to the unit's animator once, in a fixed order, each only when it changes something.
#pragma once

#include <cstdint>

class CBicho;
class CFlujoGrabacion;

class CPeticionAnimacion {
public:
    // Binds the unit; 0 when a unit is bound (now or from before), 1 otherwise. The applied values stay.
    int32_t Init(CBicho* bicho);
    int32_t SetQuieto(int32_t modo) {
        quieto = modo;
        quitarQuieto = modo == 0;
        return modo;
    }
    void SetAvance(int32_t anim) {
        avance = anim;
        quitarAvance = anim == 0;
    }
    void SetGiro(int32_t anim, uint32_t p1, uint32_t p2) {
        giroParam1 = p1;
        giroParam2 = p2;
        nuevoParamGiro = false;
        giro = anim;
        quitarGiro = anim == 0;
    }
    void SetParamGiro(uint32_t p) {
        nuevoParamGiro = true;
        giroParam1 = p;
    }
    void PlayAnimacion(int32_t anim) {
        pedirStop = false;
        animacion = anim;
        pedirAnimacion = true;
    }
    void StopAnimacion() {
        pedirStop = true;
        pedirAnimacion = false;
    }
    // Applies the block to the animator (and to the unit's mirrored figure).
    void Flush();
    // Drops the notes of the tick; the start request and the applied values stay.
    void Clear();
    // Bound byte, the requests, applied values and flags, then the unit; 0 on success.
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);

    bool enlazado = false;
    int32_t quieto = 0;
    int32_t avance = 0;
    int32_t giro = 0;
    uint32_t giroParam1 = 0, giroParam2 = 0;
    bool nuevoParamGiro = false;
    int32_t animacion = -1;
    int32_t quietoAplicado = 0, avanceAplicado = 0, giroAplicado = 0;
    int32_t animacionAplicada = -1;
    bool pedirAnimacion = false;
    bool pedirStop = false;
    bool quitarGiro = false, quitarAvance = false, quitarQuieto = false;
    CBicho* bicho = nullptr;
};
