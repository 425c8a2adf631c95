// The movable-object and mine engines: their own fields, inline answers and save records.
#pragma once

#include "Juego/Motores/CMotor.h"

class MotorObjeto : public CMotor {
public:
    int32_t Init(CNodoEtiqueta* config, CBicho* bicho) override;
    bool ColocaTeletransporte(CSector* sector, const float* pos, uint32_t angulo,
                              int32_t comprueba) override {
        return Coloca(sector, pos, angulo, comprueba, 0);
    }
    void SetAngulo(uint32_t angulo) override { m_anguloObjetivo = angulo; }
    uint32_t* GetAnguloObjetivo(uint32_t* salida) override {
        *salida = m_anguloObjetivo;
        return salida;
    }
    int32_t EstaAparcado() { return m_modo == 5; }
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;
    // Own fields back to their defaults.
    void ClearPropio();

    int32_t m_modo = 0; // 0 idle, 1 frozen, 2 turning, 4 done, 5 paused, 6 failed
    int32_t m_modoGuardado = 0;
    CRegistroMovimiento m_registro;
    CRegistroMovimiento m_registroAnterior;
    uint32_t m_anguloObjetivo = 0;
    uint32_t m_velAngularMax = 0;     // "VELANGULARMAX"
    uint32_t m_pasoGiro = 0x20000000; // 45 degrees
    uint32_t m_velocidadGiro = 0;
    uint32_t m_aceleracionGiro = 0; // "ACELANGULAR"
};

class MotorMina : public CMotor {
public:
    int32_t Init(CNodoEtiqueta* config, CBicho* bicho) override;
    float GetVelocidad() override;
    const float* GetVelocidadXY() override { return m_velocidad; }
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
