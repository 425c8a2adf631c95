// The engines the registry makes that live here or in their own files: the object engine, and the
// mine engine with its own fields, inline answers and save record.
#pragma once

#include "Juego/Motores/CMotor.h"
#include "Juego/Motores/MotorObjeto.h"

class MotorMina : public CMotor {
public:
    int32_t Init(CNodoEtiqueta* config, CBicho* bicho) override;
    float GetVelocidadActual() override;
    const float* GetVectorVelocidad() override { return m_velocidad; }
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;
    void ClearPropio();

    int32_t m_estadoMina = 0; // 0 idle, 1 frozen, 2 drifting, 3 arrived, 4 failed
    int32_t m_reservado = 0;
    float m_objetivo[3] = {};
    float m_velocidad[3] = {};
    float m_velocidadDeseada = 0.0f;
    CRegistroMovimiento m_registro;
    CRegistroMovimiento m_registroInicio;
};
