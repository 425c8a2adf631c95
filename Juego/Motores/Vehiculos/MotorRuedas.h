// The wheeled vehicles' engine (cars and lorries): dry land only; it turns only while it moves, by at
// most its speed times its manoeuvrability, drives to a point (backing towards one behind it), turns
// on the spot when told, and under direct control steers a wanted heading by 2 degrees a tick with
// three speeds, skidding sideways in fast turns at the third.
#pragma once

#include "Juego/Motores/Vehiculos/MotorVehiculoBase.h"

class MotorRuedas : public MotorVehiculoBase {
public:
    enum Modo : int32_t {
        MODO_EMPUJADO = 2,
        MODO_INERCIA = 3,
        MODO_DIRIGE = 4,
        MODO_RECTO = 5,
        MODO_CONTROL = 6,
        MODO_GIRA = 7,
        MODO_LLEGADO = 8,
        MODO_PAUSADO = 9,
        MODO_FALLIDO = 10,
    };
    static constexpr int32_t TIPO_MOTOR = 2;

    static const Perfil PERFIL;

    MotorRuedas() : MotorVehiculoBase(PERFIL) { ClearPropio(); }

    int32_t Init(CNodoEtiqueta* config, CBicho* bicho) override;
    void Update() override;
    void SetVelocidad(float velocidad) override;
    void GoToPuntoVelocidad(intptr_t punto, intptr_t velocidad, intptr_t) override;
    void GoToDestino(intptr_t punto) override;
    bool StartControlDirecto(intptr_t paso, intptr_t v1, intptr_t v2, intptr_t v3, intptr_t) override;
    void SetParametrosControl(intptr_t paso, intptr_t v1, intptr_t v2, intptr_t v3, intptr_t) override;
    float GetVelocidadActual() override;
    float GetVelocidad() override;
    bool IsMoviendose() override;
    void AplicaImpulso(intptr_t impulso) override;
    void Resincroniza() override;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;
    void ResetAcumulado() override;
    void ControlAvanzar() override;
    void ControlRetroceder() override;
    void ControlGirarIzquierda() override;
    void ControlGirarDerecha() override;
    void ControlVelocidadAlternativa() override { m_teclaSegunda = 1; }
    void ControlAccionD() override { m_teclaTercera = 1; }

    // The step of the tick by mode.
    void CalculaPaso(CRegistroMovimiento* registro);

    void ClearPropio() override;
    // Dry passable ground: land or snow, not crouch-only, off the map, closed to vehicles or next to the
    // impassable.
    static bool IsSectorRuedas(const CSector* sector);
    int32_t GetDerrape() const { return m_derrape; }
    int32_t GetBalance() const { return m_balance; }

    uint8_t m_teclaAvance = 0;
    uint8_t m_teclaSegunda = 0;
    uint8_t m_teclaTercera = 0;
    uint8_t m_bAcercandose = 0;
    uint8_t m_bMoviendo = 0;
    uint8_t m_bSegunda = 0;
    uint8_t m_bTercera = 0;
    float m_distancia2 = 0.0f;
    float m_maniobrabilidad = 0.5f;
    float m_velControl[3] = {};
    int32_t m_derrape = 0;
    float m_umbralDerrape = 0.0f;
    int32_t m_cuentaDerrape = 0;
    int32_t m_balance = 0;

protected:
    void SetModo(int32_t modo) override;

private:
    float VelocidadControl() const;
    void PasoAvance(CRegistroMovimiento* r, float v);
    void PasoInercia(CRegistroMovimiento* r);
    void Dirige(CRegistroMovimiento* r, uint32_t hacia);
    void PasoGiro(CRegistroMovimiento* r);
    void PasoDerrape(CRegistroMovimiento* r);
    void Aceptado();
};
