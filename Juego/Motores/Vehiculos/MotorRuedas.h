// The wheeled vehicles' engine (cars and lorries): dry land only; it turns only while it moves, by at
// most its speed times its manoeuvrability, drives to a point (backing towards one behind it), turns
// on the spot when told, and under direct control steers a wanted heading by 2 degrees a tick with
// three speeds, skidding sideways in fast turns at the third.
#pragma once

#include "Juego/Motores/CMotor.h"

class MotorRuedas : public CMotor {
public:
    enum Modo : int32_t {
        MODO_REPOSO = 0,
        MODO_CONGELADO = 1,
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

    MotorRuedas() { ClearPropio(); }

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
    void SetAnguloGiro(uint32_t angulo) override { m_pasoGiro = angulo; }
    void GirarA(uint32_t rumbo) override;
    void Pausa() override;
    void Reanuda() override;
    bool StartControlDirecto(intptr_t paso, intptr_t v1, intptr_t v2, intptr_t v3, intptr_t) override;
    void SetParametrosControl(intptr_t paso, intptr_t v1, intptr_t v2, intptr_t v3, intptr_t) override;
    bool StopControlDirecto() override;
    float GetVelocidadActual() override;
    const float* GetVectorVelocidad() override { return m_velocidad; }
    float* GetVelocidadFrontal(float* salida) override;
    float GetVelocidad() override;
    float GetVelocidadMax() override { return m_velMax; }
    float GetAceleracion() override { return m_acel; }
    uint32_t* GetRumbo(uint32_t* s) override { return Escribe(s, m_anguloObjetivo); }
    uint32_t* GetVelocidadAngular(uint32_t* s) override { return Escribe(s, m_velocidadGiro); }
    uint32_t* GetAnguloGiro(uint32_t* s) override { return Escribe(s, m_pasoGiro); }
    bool IsMoviendose() override;
    bool IsPausado() override { return m_modo == MODO_PAUSADO; }
    void AplicaImpulso(intptr_t impulso) override;
    void Resincroniza() override;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;
    bool TestColisionBicho(CRegistroMovimiento* registro, CBicho* otro, const float* pos,
                           uint32_t angulo) override;
    bool TestColisionCon(CRegistroMovimiento* registro, CBicho* otro) override;
    CRegistroMovimiento* GetRegistroMovimiento() override { return &m_registro; }
    void AplicaRumbo(CRegistroMovimiento* registro) override;
    void AplicaPosicion(CRegistroMovimiento* registro) override;
    bool IsPosicionLibre(CRegistroMovimiento* registro) override;
    void ResetAcumulado() override;
    void ControlAvanzar() override;
    void ControlRetroceder() override;
    void ControlGirarIzquierda() override;
    void ControlGirarDerecha() override;
    void ControlVelocidadAlternativa() override { m_teclaSegunda = 1; }
    void ControlAccionD() override { m_teclaTercera = 1; }

    // The step of the tick by mode.
    void CalculaPaso(CRegistroMovimiento* registro);

    void ClearPropio();
    // Dry passable ground: land or snow, not crouch-only, off the map, closed to vehicles or next to the
    // impassable.
    static bool IsSectorRuedas(const CSector* sector);
    int32_t GetModo() const { return m_modo; }
    int32_t GetDerrape() const { return m_derrape; }
    int32_t GetBalance() const { return m_balance; }

    int32_t m_modo = MODO_REPOSO;
    int32_t m_modoGuardado = MODO_REPOSO;
    uint8_t m_bControlDirecto = 0;
    uint8_t m_teclaAvance = 0;
    uint8_t m_teclaSegunda = 0;
    uint8_t m_teclaTercera = 0;
    uint8_t m_bAcercandose = 0;
    uint8_t m_bMoviendo = 0;
    uint8_t m_bSegunda = 0;
    uint8_t m_bTercera = 0;
    float m_distancia2 = 0.0f;
    float m_maniobrabilidad = 0.5f;
    CRegistroMovimiento m_registro;
    CRegistroMovimiento m_registroPrevio;
    uint32_t m_anguloObjetivo = 0;
    uint32_t m_velAngularMax = 0;
    uint32_t m_pasoGiro = 0;
    uint32_t m_velocidadGiro = 0;
    uint32_t m_aceleracionGiro = 0;
    float m_objetivo[3] = {};
    float m_velocidad[2] = {};
    float m_velMax = 7.0f;
    float m_velControl[3] = {};
    float m_velocidadDeseada = 0.0f;
    float m_acel = 0.1f;
    uint8_t m_bMezcla = 0;
    float m_empuje[2] = {};
    uint32_t m_numEmpujes = 0;
    uint32_t m_giroEmpuje = 0;
    uint8_t m_bMovido = 0;
    CSector* m_transferPendiente = nullptr;
    uint8_t m_bTransferArmado = 1;
    int32_t m_derrape = 0;
    float m_umbralDerrape = 0.0f;
    int32_t m_cuentaDerrape = 0;
    int32_t m_balance = 0;

private:
    static uint32_t* Escribe(uint32_t* s, uint32_t v) {
        *s = v;
        return s;
    }
    void SetModo(int32_t modo);
    float VelocidadControl() const;
    void PasoAvance(CRegistroMovimiento* r, float v);
    void PasoInercia(CRegistroMovimiento* r);
    void Dirige(CRegistroMovimiento* r, uint32_t hacia);
    void PasoGiro(CRegistroMovimiento* r);
    void PasoDerrape(CRegistroMovimiento* r);
    void Termina(CRegistroMovimiento* r, const float* d);
    void Aceptado();
};
