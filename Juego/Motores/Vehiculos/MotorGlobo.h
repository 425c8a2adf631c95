// The balloon's engine: it never moves its unit, only turns it to a heading asked for, the turning speed
// growing by the angular acceleration up to the limit, as long as the unit hangs from no other unit.
#pragma once

#include "Juego/Motores/CMotor.h"

// Keeps a heading order and carries it out one step per tick, in a state machine of its own beside
// the m_estado of CMotor. The getters expose the heading aimed at, the present turning speed and
// its limit, while m_registro carries the angle under test between PasoGiro, the collision tests
// and AplicaRumbo. m_estadoGuardado has a meaning only while the state is ESTADO_PAUSADO.
class MotorGlobo : public CMotor {
public:
    // The values go into the save record as numbers, so changing one alters how older records are
    // read.
    enum Estado : int32_t {
        ESTADO_REPOSO = 0,
        ESTADO_CONGELADO = 1,
        ESTADO_GIRANDO = 2,
        ESTADO_LLEGADO = 4,
        ESTADO_PAUSADO = 5,
        ESTADO_FALLIDO = 6,
    };
    static constexpr int32_t TIPO_MOTOR = 11;
    // Full circle 2^32 divided by 360, a hair below one degree.
    static constexpr uint32_t UN_GRADO = 11930463;
    static constexpr uint32_t LIMITE_GIRO_INICIAL = 0x20000000; // 45 degrees

    MotorGlobo() { ClearPropio(); }

    int32_t Init(CNodoEtiqueta* config, CBicho* bicho) override;
    void Update() override;
    void Stop() override;
    void Detener() override;
    void Congela() override;
    bool Teletransporta(CSector* sector, const float* pos, uint32_t angulo, int32_t comprueba,
                        int32_t modo) override;
    bool TeletransportaSimple(CSector* sector, const float* pos, uint32_t angulo,
                              int32_t comprueba) override {
        return Teletransporta(sector, pos, angulo, comprueba, 0);
    }
    // Sets how far one tick may turn the balloon; PasoGiro works up to it gradually.
    void SetAnguloGiro(uint32_t angulo) override { m_limiteGiro = angulo; }
    void GirarA(uint32_t rumbo) override;
    void Pausa() override;
    void Reanuda() override;
    // Zero even during a turn, because the unit does not travel; IsMoviendose tells whether it is
    // turning.
    float GetVelocidad() override { return 0.0f; }
    uint32_t* GetRumbo(uint32_t* s) override { return Escribe(s, m_anguloObjetivo); }
    uint32_t* GetVelocidadAngular(uint32_t* s) override { return Escribe(s, m_velocidadGiro); }
    uint32_t* GetAnguloGiro(uint32_t* s) override { return Escribe(s, m_limiteGiro); }
    bool IsMoviendose() override { return m_estadoGlobo == ESTADO_GIRANDO || m_estadoGlobo == 3; }
    bool IsPausado() override { return m_estadoGlobo == ESTADO_PAUSADO; }
    void Resincroniza() override;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;
    bool TestColisionBicho(CRegistroMovimiento* registro, CBicho* otro, const float* pos,
                           uint32_t angulo) override;
    bool TestColision(CRegistroMovimiento* registro, CBicho* ignorar) override;
    bool TestColisionCon(CRegistroMovimiento* registro, CBicho* otro) override;
    bool IsEnSombra() override;
    CRegistroMovimiento* GetRegistroMovimiento() override { return &m_registro; }
    void AplicaRumbo(CRegistroMovimiento* registro) override;
    bool IsPosicionLibre(CRegistroMovimiento* registro) override;

    // The turn step of the tick.
    virtual void PasoGiro(CRegistroMovimiento* registro);

    void ClearPropio();
    // Passable, neither closed to vehicles nor next to the impassable.
    static bool IsSectorGlobo(const CSector* sector);

    int32_t m_estadoGlobo = ESTADO_REPOSO;
    int32_t m_estadoGuardado = ESTADO_REPOSO;
    CRegistroMovimiento m_registro;
    // The record as it stood before the current step.
    CRegistroMovimiento m_registroInicio;
    uint32_t m_anguloObjetivo = 0;
    uint32_t m_giroMax = 0;
    uint32_t m_limiteGiro = LIMITE_GIRO_INICIAL;
    // Angle turned per tick. PasoGiro stores it without regard to the side turned to.
    uint32_t m_velocidadGiro = 0;
    uint32_t m_aceleracionGiro = 0;

private:
    // Fills the caller's variable and hands the same pointer back; s must not be null.
    static uint32_t* Escribe(uint32_t* s, uint32_t v) {
        *s = v;
        return s;
    }
    void SetEstadoGlobo(int32_t estado);
};
