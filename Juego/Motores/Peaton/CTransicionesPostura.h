// What the walking engine knows of the postures: the animation that carries a unit from each posture to
// each other one (or none), and each posture's body dimensions and implied state kind.
#pragma once

#include <cstdint>

struct CDatosPostura {
    float altura = 0.0f;
    float alturaContorno = 0.0f;
    float radio = 0.0f;
    bool zonaCharco = false;
    bool dimensionesAlInicio = false;
    bool conDummy = false;
    float radioPostura = 0.0f;
    float desplCentroPostura = 0.0f;
    int32_t tipoEstadoPostura = 0;
};

class CTransicionesPostura {
public:
    static constexpr int32_t NUM_POSTURAS = 15;
    static constexpr int32_t POSTURA_DESCONOCIDA = 15;

    // The engine's instance, built before any mission; read-only afterwards.
    static const CTransicionesPostura& Get();

    // Index 0..14 of a posture code, 15 for any other.
    static int32_t GetIndicePostura(int32_t codigo);
    // The transition animation from one posture code to another; -1 for none or an unknown code.
    int32_t GetTransicion(int32_t desde, int32_t hasta) const;
    const CDatosPostura& GetDatosPostura(int32_t codigo) const {
        return GetDatosPosturaIndice(GetIndicePostura(codigo));
    }
    // Index 15 (or any index outside 0..14) gives the all-zero record.
    const CDatosPostura& GetDatosPosturaIndice(int32_t indice) const;

    void Init();
    void InitDatosPostura();

private:
    int32_t m_matriz[NUM_POSTURAS * NUM_POSTURAS] = {};
    CDatosPostura m_datos[NUM_POSTURAS];
};
