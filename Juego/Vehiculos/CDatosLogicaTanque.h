// The description block that shapes how a tank-like vehicle poses its model: its kind and driving mode,
// wheels and steering, the hull's tilt on land and in water, the firing and hit shake, the cannon's
// recoil, the shell, the hatch, the bobbing of an amphibious hull, the explosion and the damage smoke.
#pragma once

#include <cstdint>

class CNodoEtiqueta;

// The kinds of tank-like vehicle; their numbers are the logic's own.
enum ETipoTanque : int32_t {
    TQ_PANZER = 0,
    TQ_T18 = 1,
    TQ_SDK = 2,
    TQ_97 = 3,
    TQ_ANFIBIO = 4,
    TQ_TIGER = 5,
    TQ_QUITAMINAS = 6,
    TQ_DESCUBIERTO = 7,
    NUM_TIPOS_TANQUE = 8,
};
constexpr int32_t MODO_TQ_RAILES = 0;
constexpr int32_t MODO_TQ_LIBRE = 1;
// No kind has more wheel bones on a side.
constexpr int32_t MAX_RUEDAS_TANQUE = 13;

struct CDatosLogicaTanque {
    // Unknown until a description names them; an unknown kind binds nothing and poses nothing.
    int32_t tipo = -1;
    int32_t modo = -1;
    uint8_t cambiarAni = 0;
    char nombreAni[100] = {};
    int32_t secExplotando = -1;
    int32_t frameInicio = 0;
    float volanteVelMin = 0, volanteVelMax = 0, volanteAceleracion = 0, velAngRefVolante = 0;
    float ruedasRadio = 0, avanceLineal = 0, avanceAngular = 0, ruedasMaxVelMin = 0, ruedasMaxVelMax = 0;
    // Land, then water: limit, rise per tick and factor, pitch then roll.
    float maxLong = 0, acelLong = 0, factorLong = 0, maxTran = 0, acelTran = 0, factorTran = 0;
    float maxLongAgua = 0, acelLongAgua = 0, factorLongAgua = 0, maxTranAgua = 0, acelTranAgua = 0,
          factorTranAgua = 0;
    float anchuraIz = 0, anchuraDer = 0, larguraDetras = 0, larguraDelante = 0;
    float anguloLongDefecto = 0, anguloTranDefecto = 0;
    int32_t etapa[3] = {};
    float maxAngLongDisparo = 0, maxAngTranDisparo = 0;
    float ampIniLong = 0, ampIniTran = 0, ampFinLong = 0, ampFinTran = 0;
    float t2Ang = 0;
    float tantoMaxLong = 0, tantoMaxTran = 0;
    float holguraRuedas = 0;
    float maxDifAlturaRuedas = 0;
    float plano[3] = {}, planoAgua[3] = {};
    int32_t retroceso[2] = {};
    float maxRetroceso = 0, tantoRetroceso = 0;
    int32_t numBrazosExplosion = 0;
    float velBala = 0;
    uint8_t hacerExplosion = 0;
    float maxTapa = 0;
    uint8_t anfibio = 0;
    float longAlfa = 134.0f, longBeta = 45.0f, alturaAlfa = 3.05f, alturaBeta = 2.28f, alturaPlataforma = 2.28f;
    // Binary angles per tick.
    uint32_t velMamboleo[3] = {};
    uint8_t noCambiarVisual = 0;
    float posHumillo[3] = {};
    float alturaExplosion = 0;

    // Reads the block over the values there are: a missing kind or mode keeps the one there was. Values
    // that would make the stages, the shell or the wheels divide by zero or run away are held in range.
    int32_t Load(CNodoEtiqueta* nodo);
    static int32_t TipoPorNombre(const char* nombre);
    bool HasTorreta() const;
    bool IsTipoValido() const { return tipo >= 0 && tipo < NUM_TIPOS_TANQUE; }
};
