// A chimney's smoke column ("CHIMENEA"): a train-smoke emitter of its own emitter system, turned with the
// chimney's angle, built at its first tick and kept until the mission ends.
#pragma once

#include "Juego/Efectos/CObjetoHumo.h"
#include "Juego/Efectos/CSistemaEmisores.h"

#include <cstdint>
#include <memory>

class CNodoEtiqueta;

class CObjetoChimenea : public CObjetoEspecial {
public:
    static constexpr int32_t TIPO_CHIMENEA = 10;
    static constexpr int32_t VIDA_HUMO = 110;

    // POS, ANGULO (degrees) and the scenario the caller found for ESC (-1 when unknown). Always 0.
    int32_t Load(const CNodoEtiqueta* datos, int32_t escenario);
    void Free() { m_sistema.reset(); }
    int32_t GetTipo() const override { return TIPO_CHIMENEA; }
    void Tick() override;
    bool IsTerminado() const override { return false; }
    // Scenario, position and angle, then a presence word and the emitter system's block.
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

    CSistemaEmisores* GetSistema() const { return m_sistema.get(); }
    // Where the smoke starts: the position with the offset turned by the angle.
    void GetPuntoHumo(float* punto) const;

    int32_t escenario = -1;
    float pos[3] = {};
    int32_t angulo = 0;

private:
    void PonContorno();

    std::unique_ptr<CSistemaEmisores> m_sistema;
    float m_offset[3] = {0.0f, 0.0f, 15.0f};
};
