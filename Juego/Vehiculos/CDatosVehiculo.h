// The record a driven vehicle publishes as its entity's kind data: its damage-table code, its moving
// flag, the firing arc the shot tests ask about, the owner and its passengers; and its saved form.
#pragma once

#include <cstdint>

class CBicho;
class CFlujoGrabacion;
class COcupacionVehiculo;
class CPasajerosVehiculo;
class CControlGiro;

struct CDatosVehiculo {
    int32_t tipo = 0;
    uint8_t flag = 0;
    uint8_t moviendose = 0;
    CControlGiro* pTorreta = nullptr;
    CControlGiro* pCanion = nullptr;
    float puntoReferencia[3] = {};
    uint8_t apuntando = 0;
    uint8_t conArco = 0;
    int32_t arco[2] = {};
    int32_t palabras[3] = {};
    uint8_t hayRegistroArco = 0;
    // The arc's two edge directions (x, y each) and 16 bytes the arc keeps beside them.
    float bordes[4] = {};
    uint8_t restoArco[16] = {};
    uint8_t arcoInvertido = 0;
    uint8_t byteLibre = 0;
    uint8_t tropas2 = 0;
    CBicho* pDueno = nullptr;
    uint8_t tropas = 0;
    CBicho* pEnte = nullptr;
    // Where other subsystems reach the riders and those climbing in or out; not saved, linked again by
    // the behaviour.
    COcupacionVehiculo* pPasajeros = nullptr;
    const CPasajerosVehiculo* pManejo = nullptr;

    void Clear() { *this = CDatosVehiculo{}; }
    // Whether a point (world x, y) or a binary angle lies in the firing arc.
    bool IsEnArco(const float* punto) const;
    bool IsEnArcoAngulo(uint32_t angulo) const;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);

private:
    bool Clase(float dx, float dy) const;
};
