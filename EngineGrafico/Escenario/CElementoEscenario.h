// A static scenery element of a graphic scenario: its place, its base outline and one part record
// per camera.
#pragma once

#include <cstdint>

#include "EngineGrafico/Engine/CDibujable.h"
#include "EngineGrafico/Escenario/CParteDibujable.h"

class CElementoEscenario {
public:
    static constexpr int32_t COLOR_CONTORNO = 0xFA1F;

    CElementoEscenario() = default;
    ~CElementoEscenario() { LiberaPartes(); }
    CElementoEscenario(const CElementoEscenario&) = delete;
    CElementoEscenario& operator=(const CElementoEscenario&) = delete;

    // Makes (when missing) and computes the part of camera i; 0 when a part was made.
    int32_t CalculaParte(const CContextoCamara& camara, int32_t i);
    CParteDibujable* GetParte(int32_t i) const {
        return i >= 0 && i < NUM_CAMARAS_DIBUJO ? m_partes[i] : nullptr;
    }
    // Computes the part only when it is missing.
    CParteDibujable* AseguraParte(int32_t i, const CContextoCamara& camara);
    void LiberaParte(int32_t i);
    void LiberaPartes();

    float pos[3] = {};
    CContornoBase contorno;
    int32_t color = COLOR_CONTORNO;

private:
    CParteDibujable* m_partes[NUM_CAMARAS_DIBUJO] = {};
};
