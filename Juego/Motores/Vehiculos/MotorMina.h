// The floating mine's engine: it drifts its unit in a straight line through water towards a target,
// its speed easing towards the wanted one, until it is within 2 of the target or has passed it; a step
// that would leave the water fails and the mine stays where it was.
#pragma once

#include "Juego/Motores/CMotor.h"

class MotorMina : public CMotor {
public:
    enum Estado : int32_t {
        ESTADO_REPOSO = 0,
        ESTADO_CONGELADO = 1,
        ESTADO_DERIVA = 2,
        ESTADO_LLEGADO = 3,
        ESTADO_FALLIDO = 4,
    };
    static constexpr int32_t TIPO_MOTOR = 7;
    static constexpr float DISTANCIA_LLEGADA = 2.0f;

    MotorMina() { ClearPropio(); }

    int32_t Init(CNodoEtiqueta* config, CBicho* bicho) override;
    void Update() override;
    void SetVelocidad(float velocidad) override;
    // The point is three floats; the speed travels as the bits of a float.
    void SetObjetivoMina(intptr_t punto, intptr_t velocidad) override;
    void Stop() override;
    void Detener() override;
    void Congela() override;
    bool Teletransporta(CSector* sector, const float* pos, uint32_t angulo, int32_t comprueba,
                        int32_t modo) override;
    bool TeletransportaSimple(CSector* sector, const float* pos, uint32_t angulo,
                              int32_t comprueba) override {
        return Teletransporta(sector, pos, angulo, comprueba, 0);
    }
    float GetVelocidadActual() override;
    const float* GetVectorVelocidad() override { return m_velocidad; }
    bool IsMoviendose() override { return m_estadoMina == ESTADO_DERIVA; }
    void Resincroniza() override;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;
    bool TestColisionBicho(CRegistroMovimiento* registro, CBicho* otro, const float* pos,
                           uint32_t angulo) override;
    bool TestColisionCon(CRegistroMovimiento* registro, CBicho* otro) override;
    CRegistroMovimiento* GetRegistroMovimiento() override { return &m_registro; }
    void AplicaPosicion(CRegistroMovimiento* registro) override;
    bool IsPosicionLibre(CRegistroMovimiento* registro) override;

    // The drift step of the tick.
    virtual void PasoDeriva(CRegistroMovimiento* registro);

    void ClearPropio();
    // Passable water, shore or underwater.
    static bool IsSectorMina(const CSector* sector);

    int32_t m_estadoMina = ESTADO_REPOSO;
    int32_t m_reservado = 0;
    float m_objetivo[3] = {};
    float m_velocidad[3] = {};
    float m_velocidadDeseada = 0.0f;
    CRegistroMovimiento m_registro;
    CRegistroMovimiento m_registroInicio;

private:
    void SetEstadoMina(int32_t estado);
};
