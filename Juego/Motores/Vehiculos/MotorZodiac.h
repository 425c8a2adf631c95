// The inflatable boat's engine: on water only and with inertia. Thrust builds its velocity, it glides and
// slows when the thrust stops, homes on its target and, once there, drifts to a halt while the order
// already counts as done.
#pragma once

#include "Juego/Motores/Vehiculos/MotorVehiculoBase.h"

class MotorZodiac : public MotorVehiculoBase {
public:
    enum Modo : int32_t {
        MODO_EMPUJADO = 2,
        MODO_DERIVA = 3,
        MODO_GIRA_Y_VA = 4,
        MODO_VA = 5,
        MODO_CONTROL = 6,
        MODO_GIRA = 7,
        MODO_LLEGADO = 8,
        MODO_PAUSADO = 9,
        MODO_FALLIDO = 10,
    };
    static constexpr int32_t TIPO_MOTOR = 3;
    static constexpr float DISTANCIA_LLEGADA = 2.0f;

    static const Perfil PERFIL;

    MotorZodiac() : MotorVehiculoBase(PERFIL) { ClearPropio(); }

    int32_t Init(CNodoEtiqueta* config, CBicho* bicho) override;
    void Update() override;
    void SetVelocidad(float velocidad) override;
    void GoToPuntoVelocidad(intptr_t punto, intptr_t velocidad, intptr_t) override;
    void GoToDestino(intptr_t punto) override;
    void Stop() override;
    bool Teletransporta(CSector* sector, const float* pos, uint32_t angulo, int32_t comprueba,
                        int32_t modo) override;
    bool StartControlDirecto(intptr_t paso, intptr_t velocidad, intptr_t segunda, intptr_t,
                             intptr_t) override;
    float GetVelocidadActual() override;
    float GetVelocidad() override;
    bool IsMoviendose() override;
    void AplicaImpulso(intptr_t impulso) override;
    void ResetAcumulado() override;
    void Resincroniza() override;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;
    void ControlAvanzar() override;
    void ControlRetroceder() override;
    void ControlGirarIzquierda() override;
    void ControlGirarDerecha() override;
    void ControlVelocidadAlternativa() override { m_teclaSegunda = 1; }

    // Placed at a point and heading in one step: fails on a collision.
    virtual void MoverA(const float* punto, uint32_t rumbo);
    virtual bool IsMarchaAtras() const { return m_bMarchaAtras != 0; }
    // The step of the tick by mode.
    virtual void CalculaPaso(CRegistroMovimiento* registro);

    void ClearPropio() override;
    // Water only: passable, of medium water, shore or underwater, not off the map nor next to the impassable.
    static bool IsSectorZodiac(const CSector* sector);

    uint8_t m_teclaAvance = 0;
    uint8_t m_teclaGiro = 0;
    uint8_t m_bMoviendo = 0;
    uint8_t m_bSegunda = 0;
    uint8_t m_bConduciendo = 0;
    uint8_t m_teclaSegunda = 0;
    uint8_t m_bMarchaAtras = 0;
    float m_velControl = 0.0f;
    float m_velSegunda = 0.0f;
    float m_aproximacion[3] = {};
    uint8_t m_bLejana = 0;

protected:
    void SetModo(int32_t modo) override;

private:
    void PasoGiro(CRegistroMovimiento* r);
    void PasoAvance(CRegistroMovimiento* r, float* d);
    void PasoControl(CRegistroMovimiento* r, float* d);
    void Suaviza(float* d) const;
    bool Pasado(const CRegistroMovimiento* r, const float* desde) const;
    void Aceptado();
};
