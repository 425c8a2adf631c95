// The motor boat's engine: on water only, towards a point (turning on the way, running straight,
// creeping in sideways or backing astern), by direct controls, or pushed; one order mode at a time,
// one movement record built, tested and applied per tick.
#pragma once

#include "Juego/Motores/Vehiculos/MotorVehiculoBase.h"

class MotorLanchaMotora : public MotorVehiculoBase {
public:
    enum Modo : int32_t {
        MODO_EMPUJADO = 2,
        MODO_INERCIA = 3,
        MODO_GIRA_EN_MARCHA = 4,
        MODO_APROXIMA = 5,
        MODO_RECTO = 6,
        MODO_GIRA = 7,
        MODO_CONTROL = 8,
        MODO_LLEGADO = 9,
        MODO_PAUSADO = 10,
        MODO_FALLIDO = 11,
    };
    static constexpr int32_t TIPO_MOTOR = 9;
    static constexpr float DISTANCIA_LLEGADA = 40.0f;

    static const Perfil PERFIL;

    MotorLanchaMotora() : MotorVehiculoBase(PERFIL) { ClearPropio(); }

    int32_t Init(CNodoEtiqueta* config, CBicho* bicho) override;
    void Update() override;
    void SetVelocidad(float velocidad) override;
    void GoToPuntoVelocidad(intptr_t punto, intptr_t velocidad, intptr_t) override;
    void GoToDestino(intptr_t punto) override;
    void Stop() override;
    bool StartControlDirecto(intptr_t paso, intptr_t velocidad, intptr_t segunda, intptr_t,
                             intptr_t) override;
    float GetVelocidadActual() override;
    float GetVelocidad() override;
    bool IsMoviendose() override;
    void Resincroniza() override;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;
    void ControlAvanzar() override;
    void ControlRetroceder() override;
    void ControlGirarIzquierda() override;
    void ControlGirarDerecha() override;
    void ControlVelocidadAlternativa() override { m_marchaElegida = 1; }

    // The step of the tick by mode.
    virtual void CalculaPaso(CRegistroMovimiento* registro);

    void ClearPropio() override;
    // Open water: passable, of medium water, shore or underwater, not off the map nor next to the impassable.
    static bool IsSectorLancha(const CSector* sector);

    uint8_t m_bAcelerador = 0;
    uint8_t m_bGiroUsado = 0;
    uint8_t m_bMoviendoControl = 0;
    uint8_t m_marcha = 0;
    uint8_t m_bPasoLateral = 0;
    int32_t m_direccionLateral = 0;
    uint8_t m_marchaElegida = 0;
    uint8_t m_bPopa = 0;
    float m_inicioOrden[3] = {};
    float m_velAvance = 0.0f;
    float m_velSegunda = 0.0f;
    float m_factor = 1.0f;
    float m_factorAnterior = 1.0f;

protected:
    void SetModo(int32_t modo) override;

private:
    void PasoGiro(CRegistroMovimiento* r);
    void PasoAvance(float* d);
    void PasoAproximacion(CRegistroMovimiento* r, float* d);
    void PasoControl(CRegistroMovimiento* r, float* d);
    void Mezcla(float* d, float propio) const;
    bool PasadoObjetivo(const CRegistroMovimiento* r) const;
    void Aceptado();
};
