// The tracked vehicles' engine (tanks, half-tracks, the amphibious tractor): it turns on the spot,
// drives to a point (backing towards one behind it), turns to a heading, and under direct control
// turns by its turn step and drives along its heading without sliding sideways. An amphibious one also
// crosses water, riding deeper the further it goes in.
#pragma once

#include "Juego/Motores/Vehiculos/MotorVehiculoBase.h"

class MotorOrugas : public MotorVehiculoBase {
public:
    enum Modo : int32_t {
        MODO_EMPUJADO = 2,
        MODO_INERCIA = 3,
        MODO_GIRA_Y_AVANZA = 4,
        MODO_GIRA_PRIMERO = 5,
        MODO_AVANZA = 6,
        MODO_CONTROL = 7,
        MODO_GIRA = 8,
        MODO_LLEGADO = 9,
        MODO_PAUSADO = 10,
        MODO_FALLIDO = 11,
    };
    static constexpr int32_t TIPO_MOTOR = 1;
    static constexpr float MAX_HUNDIMIENTO = 43.5f;

    static const Perfil PERFIL;

    MotorOrugas() : MotorVehiculoBase(PERFIL) { ClearPropio(); }

    int32_t Init(CNodoEtiqueta* config, CBicho* bicho) override;
    void Update() override;
    void SetVelocidad(float velocidad) override;
    void GoToPuntoVelocidad(intptr_t punto, intptr_t velocidad, intptr_t) override;
    void GoToDestino(intptr_t punto) override;
    bool StartControlDirecto(intptr_t paso, intptr_t v1, intptr_t v2, intptr_t, intptr_t) override;
    float GetVelocidadActual() override;
    float GetVelocidad() override;
    bool IsMoviendose() override;
    void AplicaImpulso(intptr_t impulso) override;
    void Resincroniza() override;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;
    void ResetAcumulado() override;
    void ControlAvanzar() override;
    void ControlRetroceder() override;
    void ControlGirarIzquierda() override { Gira(true); }
    void ControlGirarDerecha() override { Gira(false); }
    void ControlVelocidadAlternativa() override { m_teclaSegunda = 1; }

    // Places the vehicle at once (mode 9), unless another unit stands there (mode 11).
    void MoverA(const float* punto, uint32_t rumbo);
    // The step of the tick by mode.
    void CalculaPaso(CRegistroMovimiento* registro);

    void ClearPropio() override;
    static bool IsSectorTierra(const CSector* sector);
    static bool IsSectorAnfibio(const CSector* sector);
    bool IsAnfibio() const { return m_bAnfibio != 0; }
    bool IsEnAgua() const { return m_bEnAgua != 0; }
    float GetHundimiento() const { return m_hundimiento; }

    uint8_t m_bAnfibio = 0;
    float m_orilla[6] = {};
    float m_hundimiento = 0.0f;
    uint8_t m_bEnAgua = 0;
    uint8_t m_teclaAvance = 0;
    uint8_t m_teclaGiro = 0;
    uint8_t m_bMoviendo = 0;
    uint8_t m_bSegunda = 0;
    uint8_t m_teclaSegunda = 0;
    uint8_t m_bAtras = 0;
    float m_velControl[2] = {};

protected:
    void SetModo(int32_t modo) override;

private:
    float VelocidadControl() const { return m_bSegunda ? m_velControl[1] : m_velControl[0]; }
    void Gira(bool izquierda);
    void Mezcla(float* d) const;
    void PasoGiro(CRegistroMovimiento* r);
    void PasoAvance(CRegistroMovimiento* r);
    void PasoControl(CRegistroMovimiento* r);
    void Aceptado();
    void Agua(const float* inicio, bool aguaAntes);
};
