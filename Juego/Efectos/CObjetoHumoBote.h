// The trail of a thrown smoke can ("HUMO_BOTE"): a cloud emitting pool / life particles a tick for a
// countdown, moving with a slowing speed and dragging its particles along. Its particles and generator
// travel with the saved game, so a read trail goes on exactly as the original.
#pragma once

#include "Juego/Efectos/ArrastreParticulas.h"
#include "Juego/Efectos/CEfectoNube.h"

#include <cstdint>
#include <vector>

class CObjetoHumoBote : public CEfectoNube {
public:
    static constexpr const char* IMAGEN_ADITIVO = "SmokeAdd";
    static constexpr const char* IMAGEN_SUSTRACTIVO = "SmokeSub";
    static constexpr float VELOCIDAD_ARRASTRE = 0.1f;

    CObjetoHumoBote() : CEfectoNube(4) {}
    // Scenario, point, pool, cooldown, subtractive byte, particle life, emission countdown, speed (null:
    // still) and the layer byte (1: layer 1 instead of 0). 0, or 1 with nothing held.
    int32_t Crea(int32_t escenario, const float* pos, int32_t tamPool, int32_t enfriamiento, uint8_t sustractivo,
                 int32_t vida, int32_t cuenta, const float* velocidad, uint8_t capa);
    void Tick() override;
    bool IsTerminado() const override { return !m_preparado || parado; }

    int32_t escenario = -1;
    int32_t vidaParticula = 0;
    int32_t cuentaAtras = 0;
    int32_t tamPool = 0;
    int32_t enfriamiento = 0;
    uint8_t sustractivo = 0;
    uint8_t capa = 0;
    float pos[3] = {};
    float acumulado = 0.0f;
    float ritmo = 0.0f;
    uint8_t moviendo = 0;
    float velocidad[3] = {};
    // Set once the emitter has finished: nothing more happens.
    bool parado = false;

protected:
    void ResetPropio() override;
    int32_t SerializePropio(int32_t bEscribe, CFlujoGrabacion* flujo) override;

private:
    int32_t Prepara();
    // Each particle's drag offsets, two draws of the generator from that state.
    void SiembraArrastres(uint32_t estado);

    std::vector<ArrastreParticula> m_arrastres;
    uint32_t m_semillaArrastres = 0;
};
