// The engine of a loose newspaper sheet: sent to a point, it glides there with a smoothed velocity,
// turning at most 2 degrees a tick, flutters through one of three flight animations drawn at random
// and settles with the landed one.
#pragma once

#include "Juego/Motores/CMotor.h"
#include "utils/CAleatorio.h"

class MotorHojaPeriodico : public CMotor {
public:
    enum Estado : int32_t { POSADA = 0, VOLANDO, PLANEANDO, QUIETA, FALLIDA };
    static constexpr int32_t TIPO_MOTOR = 13;
    static constexpr uint32_t GIRO_MAX = 23860929; // 2 degrees

    ~MotorHojaPeriodico() override;
    int32_t Init(CNodoEtiqueta* config, CBicho* bicho) override;
    int32_t Reset() override;
    void Update() override;
    void SetVelocidad(float velocidad) override { m_velocidad = velocidad; }
    void GoToDestino(intptr_t punto) override;
    float GetVelocidadActual() override { return m_velocidad; }
    float GetVelocidad() override { return m_velocidad; }
    const float* GetVectorVelocidad() override { return m_vector; }
    bool IsMoviendose() override { return false; }
    void Resincroniza() override;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;
    CRegistroMovimiento* GetRegistroMovimiento() override { return &m_registro; }
    bool IsPosicionLibre(CRegistroMovimiento* registro) override;

    void SetEstadoHoja(int32_t estado);
    void ClearPropio();

    float m_objetivo[3] = {};
    int32_t m_estadoHoja = POSADA;
    float m_vector[2] = {};
    float m_velocidad = 0.0f;
    float m_velocidadDeseada = 0.0f;
    uint8_t m_conObjetivo = 0;
    CAleatorio m_azar;
    int32_t m_animacion = -1;
    int32_t m_ultimoFrame = 0;
    uint8_t m_posada = 1;
    int32_t m_reservado = 0;
    uint32_t m_rumboVelocidad = 0;
    CRegistroMovimiento m_registro;
    CRegistroMovimiento m_registroInicio;

private:
    void EligeVuelo();
};
