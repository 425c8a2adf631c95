// The engine of units that never travel by themselves: it turns its unit on the spot, with a turning
// speed that builds up by a fixed acceleration, and puts the unit at once at a place.
#pragma once

#include "Juego/Motores/CMotor.h"

class MotorObjeto : public CMotor {
public:
    // Stored in saved games; 3 is not used.
    enum Modo : int32_t {
        MODO_REPOSO = 0,
        MODO_CONGELADO = 1,
        MODO_GIRANDO = 2,
        MODO_HECHO = 4,
        MODO_PAUSADO = 5,
        MODO_FALLIDO = 6,
    };
    static constexpr int32_t TIPO_MOTOR = 4;
    static constexpr uint32_t PASO_GIRO_INICIAL = 0x20000000; // 45 degrees

    int32_t Init(CNodoEtiqueta* config, CBicho* bicho) override;
    void Update() override;
    void Stop() override;
    bool Teletransporta(CSector* sector, const float* pos, uint32_t angulo, int32_t comprueba,
                        int32_t modo) override;
    bool TeletransportaSimple(CSector* sector, const float* pos, uint32_t angulo,
                              int32_t comprueba) override {
        return Teletransporta(sector, pos, angulo, comprueba, 0);
    }
    void SetAnguloGiro(uint32_t angulo) override { m_pasoGiro = angulo; }
    // The movement programs turn through Girar; an object has one way of turning.
    void Girar(uint32_t rumbo, intptr_t) override { GirarA(rumbo); }
    void GirarA(uint32_t rumbo) override;
    void Pausa() override;
    void Reanuda() override;
    void Detener() override;
    void Congela() override;
    uint32_t* GetRumbo(uint32_t* salida) override { return Escribe(salida, m_anguloObjetivo); }
    uint32_t* GetVelocidadAngular(uint32_t* salida) override { return Escribe(salida, m_velocidadGiro); }
    uint32_t* GetAnguloGiro(uint32_t* salida) override { return Escribe(salida, m_pasoGiro); }
    bool IsMoviendose() override { return m_modo == MODO_GIRANDO; }
    bool IsPausado() override { return m_modo == MODO_PAUSADO; }
    void Resincroniza() override;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;
    bool TestColisionBicho(CRegistroMovimiento* registro, CBicho* otro, const float* pos,
                           uint32_t angulo) override;
    bool TestColision(CRegistroMovimiento* registro, CBicho*) override {
        return TestColisionBichos(registro);
    }
    bool TestColisionCon(CRegistroMovimiento* registro, CBicho* otro) override;
    CRegistroMovimiento* GetRegistroMovimiento() override { return &m_registro; }
    void AplicaRumbo(CRegistroMovimiento* registro) override;
    bool IsPosicionLibre(CRegistroMovimiento* registro) override;

    // The turn step of the tick, in the turning mode only.
    virtual void CalculaPaso();

    // Own fields back to their defaults.
    void ClearPropio();
    // The object sector rule: TRANSITABLE (bit 0) and not PROX_INTRANS (bit 31).
    static bool IsSectorObjeto(const CSector* sector);

    int32_t m_modo = MODO_REPOSO;
    int32_t m_modoGuardado = MODO_REPOSO; // the mode a pause interrupted
    CRegistroMovimiento m_registro;
    CRegistroMovimiento m_registroAnterior;
    uint32_t m_anguloObjetivo = 0;
    uint32_t m_velAngularMax = 0;            // "VELANGULARMAX": read and saved only
    uint32_t m_pasoGiro = PASO_GIRO_INICIAL; // the turning speed aimed at
    uint32_t m_velocidadGiro = 0;            // the heading change applied last
    uint32_t m_aceleracionGiro = 0;          // "ACELANGULAR", per tick

private:
    static uint32_t* Escribe(uint32_t* salida, uint32_t valor) {
        *salida = valor;
        return salida;
    }
    // Enters a mode with its stepping bit and order state.
    void EntraModo(int32_t modo, int32_t estado);
};
