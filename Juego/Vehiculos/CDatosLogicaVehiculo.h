// The description block that shapes how a car, truck, boat or towed gun poses its model: its kind and
// driving mode, wheel sizes and steering, body lean, door, smoke, explosion sequence, skid and sway.
#pragma once

#include <cstdint>

class CFlujoGrabacion;
class CNodoEtiqueta;

// Kinds of vehicle the logic poses; their numbers are the logic's own.
enum ETipoLogicaVehiculo : int32_t {
    LV_WILLIS = 0,
    LV_KUBEL = 1,
    LV_SCOUT = 2,
    LV_CAMION = 3,
    LV_CAMION_JAPO = 4,
    LV_CAMION_ROTO = 5,
    LV_ZODIAC = 7,
    LV_LANCHA_MOTORA = 14,
    LV_CANON_ARRASTRABLE = 16,
    LV_SIDECAR = 17,
    LV_SDK_DESCUBIERTO = 18,
    LV_QUITAMINAS = 20,
};

// Driving modes: along a route, or driven freely.
constexpr int32_t MODO_LV_RAILES = 0;
constexpr int32_t MODO_LV_LIBRE = 1;

struct CDatosLogicaVehiculo {
    // Unknown until a description names them; a description that names neither fails.
    int32_t tipo = -1;
    int32_t modo = -1;
    uint8_t cambiarAni = 0;
    char nombreAni[100] = {};
    int32_t secExplotando = -1;
    int32_t retardoCambioAni = 0;
    float ruedasRadio = 0, ruedasMaxVelMin = 0, ruedasMaxVelMax = 0, ruedasTraserasRadio = 0;
    float avanceLineal = 0, avanceAngular = 0;
    float volanteVelMin = 0, volanteVelMax = 0, volanteAceleracion = 0, velAngRefVolante = 0;
    float maxLongitudinal = 0, acelLongitudinal = 0, factorLongitudinal = 0;
    float maxTransversal = 0, acelTransversal = 0, factorTransversal = 0;
    float anguloLongitudinal = 0, anguloTransversal = 0;
    int32_t numBrazosExplosion = 0;
    float maxPuerta = 0;
    int32_t ticksPuerta = 0;
    float posHumillo[3] = {};
    float alturaExplosion = 0;
    uint8_t derrape = 0;
    float ejeIzquierda[3] = {}, ejeDerecha[3] = {};
    int32_t umbralPrederrape = 0;
    float maxDerrape = 0, velDerrape = 0;
    int32_t ticksParoDerrape = 0;
    float factorNormal = 1.0f, factorRapida = 1.0f;
    // Sway of the boats: lengths and heights in world units, speeds in binary angles per tick.
    float longAlfa = 0, longBeta = 0, alturaAlfa = 0, alturaBeta = 0, alturaPlataforma = 0;
    uint32_t velAlfa = 0, velBeta = 0, velVertical = 0;

    // Everything but the kind and the mode back to its value before a description was read.
    void Reset();
    // 0, or 1 when the block names no known kind or mode, or holds a negative count of ticks.
    int32_t Load(CNodoEtiqueta* nodo);
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);

    static bool IsTipoValido(int32_t tipo);
    bool IsBarca() const { return tipo == LV_ZODIAC || tipo == LV_LANCHA_MOTORA; }
};
