// What a world view's weather asks of the world: the scenario's lightning value from its weather clock and
// thunder through the sound facade. The rain is the local player's picture only: it is given no ground to
// splash on, since its splashes would go into the world's lists, which the saved game holds.
#pragma once

#include "EngineGrafico/Clima/IClima.h"

class CEscenarioGrafico;

class CClimaVentana : public IMundoClima {
public:
    // The graphic scenario whose clock is read (not owned; null: no lightning).
    void SetEscenario(const CEscenarioGrafico* escenario) { m_escenario = escenario; }

    int32_t GetContadorRayos() const override;
    void PlaySonidoEx(const char* codigo, int32_t escenario, int32_t grupo, float volumen, float factor) override;
    const ISueloClima* GetSuelo(int32_t) const override { return nullptr; }
    void AddAnim2D(int32_t, const float*, const char*) override {}

private:
    const CEscenarioGrafico* m_escenario = nullptr;
};
