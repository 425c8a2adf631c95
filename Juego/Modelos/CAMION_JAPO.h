// The six-wheeled lorry: the body tilts, rises and turns about a pivot, the six wheels roll together and
// each follows the ground at its own height, and the first wheel of each side steers.
#pragma once

#include <cstdint>

#include "Juego/Modelos/GirosVehiculo.h"
#include "Juego/Modelos/ModeloRodado.h"

constexpr int32_t NUM_RUEDAS_CAMION_JAPO = 6;
constexpr uint32_t JAPO_INCLINACION = 0x1, JAPO_DIRECCION = 0x2, JAPO_GIRO = 0x4, JAPO_ALTURA = 0x8,
                   JAPO_PIVOTE = 0x20;
struct CBitsCamionJapo {
    static constexpr uint32_t INCLINACION = JAPO_INCLINACION, ALTURA = JAPO_ALTURA, DIRECCION = JAPO_DIRECCION,
                              PIVOTE = JAPO_PIVOTE;
};

class CControlCamionJapo : public CControlVehiculo {
public:
    bool IsHuesoControlado(uint32_t hueso) override;
    void CalculaHueso(uint32_t hueso, CTransformNodo* nodo, const CTransformNodo* padre, const float* r,
                      const float* o) override;

    int32_t carroceria = -1;
    int32_t ruedas[NUM_RUEDAS_CAMION_JAPO] = {-1, -1, -1, -1, -1, -1};
    float giro = 0, direccion = 0; // radians
    float alturas[NUM_RUEDAS_CAMION_JAPO] = {};
    CPivoteControl pivote;
    float a = 0, b = 0, altura = 0;
};

class CAMION_JAPO : public CModeloRodado<CControlCamionJapo, CBitsCamionJapo> {
public:
    void SetGiroRuedas(int32_t b) override;
    // Wheel 0 to 5 (R1 to R6); another index is not a wheel of the lorry.
    void SetAlturaRueda(int32_t rueda, float h) override;
    void BindHuesos(CDescripcionFigura* figura) override;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

protected:
    void Limpia() override;
    void Aplica() override;

private:
    int32_t m_carroceria = -1;
    int32_t m_ruedas[NUM_RUEDAS_CAMION_JAPO] = {-1, -1, -1, -1, -1, -1};
    int32_t m_giro = 0;
    float m_alturas[NUM_RUEDAS_CAMION_JAPO] = {};
    uint8_t m_alturaPuesta[NUM_RUEDAS_CAMION_JAPO] = {};
};
