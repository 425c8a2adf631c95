// The motor boat's engine: on water only, towards a point (turning on the way, running straight,
// creeping in sideways or backing astern), by direct controls, or pushed; one order mode at a time,
// one movement record built, tested and applied per tick.
#pragma once

#include "Juego/Motores/CMotor.h"

class MotorLanchaMotora : public CMotor {
public:
    enum Modo : int32_t {
        MODO_REPOSO = 0,
        MODO_CONGELADO = 1,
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

    MotorLanchaMotora() { ClearPropio(); }

    int32_t Init(CNodoEtiqueta* config, CBicho* bicho) override;
    void Update() override;
    void SetVelocidad(float velocidad) override;
    void GoToPuntoVelocidad(intptr_t punto, intptr_t velocidad, intptr_t) override;
    void GoToDestino(intptr_t punto) override;
    void Stop() override;
    void Detener() override;
    void Congela() override;
    bool Teletransporta(CSector* sector, const float* pos, uint32_t angulo, int32_t comprueba,
                        int32_t modo) override;
    bool TeletransportaSimple(CSector* sector, const float* pos, uint32_t angulo,
                              int32_t comprueba) override {
        return Teletransporta(sector, pos, angulo, comprueba, 0);
    }
    void SetAnguloGiro(uint32_t angulo) override { m_giroDeseado = angulo; }
    void GirarA(uint32_t rumbo) override;
    void Pausa() override;
    void Reanuda() override;
    bool StartControlDirecto(intptr_t paso, intptr_t velocidad, intptr_t segunda, intptr_t,
                             intptr_t) override;
    bool StopControlDirecto() override;
    float GetVelocidadActual() override;
    const float* GetVectorVelocidad() override { return m_velocidad; }
    float* GetVelocidadFrontal(float* salida) override;
    float GetVelocidad() override;
    float GetVelocidadMax() override { return m_velMax; }
    float GetAceleracion() override { return m_acel; }
    uint32_t* GetRumbo(uint32_t* s) override { return Escribe(s, m_anguloObjetivo); }
    uint32_t* GetVelocidadAngular(uint32_t* s) override { return Escribe(s, m_velocidadGiro); }
    uint32_t* GetAnguloGiro(uint32_t* s) override { return Escribe(s, m_giroDeseado); }
    bool IsMoviendose() override;
    bool IsPausado() override { return m_modo == MODO_PAUSADO; }
    void Resincroniza() override;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;
    bool TestColisionBicho(CRegistroMovimiento* registro, CBicho* otro, const float* pos,
                           uint32_t angulo) override;
    bool TestColisionCon(CRegistroMovimiento* registro, CBicho* otro) override;
    CRegistroMovimiento* GetRegistroMovimiento() override { return &m_registro; }
    void AplicaRumbo(CRegistroMovimiento* registro) override;
    void AplicaPosicion(CRegistroMovimiento* registro) override;
    bool IsPosicionLibre(CRegistroMovimiento* registro) override;
    void ControlAvanzar() override;
    void ControlRetroceder() override;
    void ControlGirarIzquierda() override;
    void ControlGirarDerecha() override;
    void ControlVelocidadAlternativa() override { m_marchaElegida = 1; }

    // The step of the tick by mode.
    virtual void CalculaPaso(CRegistroMovimiento* registro);

    void ClearPropio();
    // Open water: passable, of medium water, shore or underwater, not off the map nor next to the impassable.
    static bool IsSectorLancha(const CSector* sector);
    int32_t GetModo() const { return m_modo; }

    int32_t m_modo = MODO_REPOSO;
    int32_t m_modoGuardado = MODO_REPOSO;
    uint8_t m_bControlDirecto = 0;
    uint8_t m_bAcelerador = 0;
    uint8_t m_bGiroUsado = 0;
    uint8_t m_bMoviendoControl = 0;
    uint8_t m_marcha = 0;
    uint8_t m_bPasoLateral = 0;
    int32_t m_direccionLateral = 0;
    uint8_t m_marchaElegida = 0;
    uint8_t m_bPopa = 0;
    CRegistroMovimiento m_registro;
    CRegistroMovimiento m_registroInicio;
    uint32_t m_anguloObjetivo = 0;
    uint32_t m_velAngularMax = 0;
    uint32_t m_giroDeseado = 0;
    uint32_t m_velocidadGiro = 0;
    uint32_t m_aceleracionGiro = 0;
    float m_objetivo[3] = {};
    float m_velocidad[2] = {};
    float m_inicioOrden[3] = {};
    float m_velMax = 4.0f;
    float m_velAvance = 0.0f;
    float m_velSegunda = 0.0f;
    float m_velocidadDeseada = 0.0f;
    float m_acel = 1.0f;
    uint8_t m_bMezcla = 0;
    float m_empuje[2] = {};
    int32_t m_numEmpujes = 0;
    float m_factor = 1.0f;
    float m_factorAnterior = 1.0f;
    uint8_t m_bMovido = 0;
    CSector* m_transferPendiente = nullptr;
    uint8_t m_bTransferArmado = 1;

private:
    static uint32_t* Escribe(uint32_t* s, uint32_t v) {
        *s = v;
        return s;
    }
    void SetModo(int32_t modo);
    void PasoGiro(CRegistroMovimiento* r);
    void PasoAvance(float* d);
    void PasoAproximacion(CRegistroMovimiento* r, float* d);
    void PasoControl(CRegistroMovimiento* r, float* d);
    void Mezcla(float* d, float propio) const;
    void Termina(CRegistroMovimiento* r, const float* d);
    bool PasadoObjetivo(const CRegistroMovimiento* r) const;
    void Aceptado();
};
