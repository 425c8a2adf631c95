// The animator of mounted weapons: a free animation (firing) over an idle one paced by the distance the
// weapon is moved.
#pragma once

#include <cstdint>

#include "Juego/Animaciones/Animador.h"
#include "Juego/Animaciones/BloqueAnimador.h"

constexpr int32_t CAPA_ARMA_LIBRE = 0, CAPA_ARMA_QUIETO = 1;
constexpr int32_t TAM_BLOQUE_ARMA = 17;

class AnimadorArmaEstatica : public Animador {
public:
    ~AnimadorArmaEstatica() override { Free(); }
    int32_t Init(const char* token, CNodoEtiqueta* nodo, int32_t escenario, int32_t sombra) override;
    void Play(int32_t animacion, float frameInicio, float velocidad) override;
    void SetVelocidad(float v) override { m_velocidadLibre = v < 0.0f ? 0.0f : v; }
    void Stop() override;
    void Update() override;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;
    int32_t GetCapa() const { return m_capa; }

private:
    int32_t m_capa = CAPA_ARMA_QUIETO;
    int32_t m_animacionLibre = -1;
    float m_frameLibre = -1.0f;
    float m_velocidadLibre = 0.0f;
    uint8_t m_bQuietoEmpezado = 0;
    CMedidaPaso m_medida;
};
