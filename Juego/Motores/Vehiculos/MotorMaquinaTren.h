// The locomotive's engine: whatever drives the train places it step by step, and the engine keeps the
// displacement as its velocity and lets only heavier units stop it.
#pragma once

#include "Juego/Motores/CMotor.h"

class MotorMaquinaTren : public CMotor {
public:
    enum Estado : int32_t { ESTADO_REPOSO = 0, ESTADO_FALLIDO = 2 };
    static constexpr int32_t TIPO_MOTOR = 10;

    MotorMaquinaTren() { ClearPropio(); }
    ~MotorMaquinaTren() override;

    int32_t Init(CNodoEtiqueta* config, CBicho* bicho) override;
    int32_t Reset() override;
    bool TeletransportaSimple(CSector* sector, const float* pos, uint32_t angulo, int32_t comprueba) override;
    const float* GetVectorVelocidad() override { return m_desplazamiento; }
    float GetVelocidad() override;
    void Resincroniza() override;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;
    bool TestColisionBicho(CRegistroMovimiento* registro, CBicho* otro, const float* pos,
                           uint32_t angulo) override;
    bool TestColision(CRegistroMovimiento* registro, CBicho* ignorar) override;
    bool TestColisionCon(CRegistroMovimiento* registro, CBicho* otro) override;
    CRegistroMovimiento* GetRegistroMovimiento() override { return &m_registro; }
    bool IsPosicionLibre(CRegistroMovimiento* registro) override;

    void ClearPropio();

    int32_t m_estadoTren = ESTADO_REPOSO;
    int32_t m_reservado = 0;
    float m_desplazamiento[2] = {};
    CRegistroMovimiento m_registro;
    CRegistroMovimiento m_registroInicio;
};
