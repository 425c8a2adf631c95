// The simplest animator: plays one free animation at a speed, with a fixed short blend.
#pragma once

#include <cstdint>

#include "Juego/Animaciones/Animador.h"

constexpr int32_t TAM_BLOQUE_SIMPLE = 12;

class AnimadorSimple : public Animador {
public:
    ~AnimadorSimple() override { Free(); }
    int32_t Init(const char* token, CNodoEtiqueta* nodo, int32_t escenario, int32_t sombra) override;
    int32_t InitConPoligono(int32_t escenario, const char* ani, int32_t n, const float* puntos, float altura,
                            int32_t sombra) override;
    void Play(int32_t animacion, float frameInicio, float velocidad) override;
    // The model goes on advancing at the stored speed.
    void Stop() override {
        m_animacionPedida = -1;
        m_frameInicio = -1.0f;
    }
    void Update() override;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

private:
    void Resetea() {
        m_animacionPedida = -1;
        m_frameInicio = -1.0f;
        m_velocidad = 0.0f;
    }
    int32_t m_animacionPedida = -1;
    float m_frameInicio = -1.0f;
    float m_velocidad = 0.0f;
};
