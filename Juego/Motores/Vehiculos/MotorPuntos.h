// The engine of lifts: it carries its unit along a fixed, numbered list of points, one point after the
// other, from the current point to a target point. Consecutive points may lie in different scenarios
// (the unit then moves across at once), and each point may give the unit another look.
#pragma once

#include "Juego/Motores/CMotor.h"

#include <vector>

// One point of the list with the look the unit takes there.
struct CPuntoAscensor {
    float pos[3] = {};
    uint32_t angulo = 0;
    int32_t escenario = -1;
    uint8_t bCambioEscenario = 0; // set on both points of a pair whose scenarios differ
    uint8_t bDePaso = 1;
    float posAcceso[3] = {};
    uint32_t anguloAcceso = 0;
    char abi[32] = "Unknown";
    int32_t zbias = 0;
    float factorVolumen = 1.0f;
    uint8_t bVisible = 1;
};
// 81 bytes, field by field.
int32_t SerializePuntoAscensor(int32_t bEscribe, CPuntoAscensor* p, CFlujoGrabacion* flujo);

class MotorPuntos : public CMotor {
public:
    enum Estado : int32_t {
        ESTADO_REPOSO = 0,
        ESTADO_CONGELADO = 1,
        ESTADO_ANDANDO = 2,
        ESTADO_EMPUJADO = 3,
        ESTADO_LLEGADO = 4,
        ESTADO_FALLIDO = 6,
    };
    static constexpr int32_t TIPO_MOTOR = 6;
    static constexpr int32_t MODO_PLANO = 0;
    static constexpr int32_t MODO_INTERESCENARIO = 1;
    // The most points a list may hold: a saved count beyond it is refused.
    static constexpr int32_t MAX_PUNTOS = 4096;

    MotorPuntos() { ClearPropio(); }
    ~MotorPuntos() override;

    int32_t Init(CNodoEtiqueta* config, CBicho* bicho) override;
    int32_t Reset() override;
    void Update() override;
    void SetVelocidad(float velocidad) override;
    void Stop() override;
    void IrAPuntoIndice(intptr_t punto) override;
    void Congela() override;
    float GetVelocidadActual() override;
    const float* GetVectorVelocidad() override { return m_velocidad; }
    float* GetVelocidadFrontal(float* salida) override;
    float GetVelocidad() override { return m_rapidez; }
    float GetVelocidadMax() override { return m_velMax; }
    float GetAceleracion() override { return m_acel; }
    float GetPosicionPuntos() override { return m_puntoActual; }
    int32_t GetNumPuntos() override { return int32_t(m_puntos.size()); }
    bool IsMoviendose() override {
        return m_estadoPuntos == ESTADO_ANDANDO || m_estadoPuntos == ESTADO_EMPUJADO;
    }
    void AplicaImpulso(intptr_t impulso) override;
    void Resincroniza() override;
    void RestauraTrasCarga() override;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;
    bool TestColisionBicho(CRegistroMovimiento* registro, CBicho* otro, const float* pos,
                           uint32_t angulo) override;
    bool TestColisionCon(CRegistroMovimiento* registro, CBicho* otro) override;
    CRegistroMovimiento* GetRegistroMovimiento() override { return &m_registro; }
    void AplicaPosicion(CRegistroMovimiento* registro) override;
    bool IsPosicionValida(CRegistroMovimiento*, intptr_t) override { return false; }
    void ResetAcumulado() override;
    bool IsPosicionLibre(CRegistroMovimiento* registro) override { return registro && registro->sector; }

    // The step of this tick: the walk in state 2, nothing otherwise.
    virtual void Paso(CRegistroMovimiento* registro);

    // A point record by number, null outside the list.
    const CPuntoAscensor* GetPuntoAscensor(int32_t n) const {
        return n >= 0 && n < int32_t(m_puntos.size()) ? &m_puntos[size_t(n)] : nullptr;
    }
    int32_t GetEstadoPuntos() const { return m_estadoPuntos; }
    int32_t GetModo() const { return m_modo; }
    int32_t GetObjetivo() const { return m_objetivo; }

    void ClearPropio();
    static bool AceptaSector(const CSector*) { return true; }

private:
    void SetEstadoPuntos(int32_t estado);
    int32_t NumPuntosModo() const {
        return m_modo == MODO_INTERESCENARIO ? int32_t(m_puntos.size()) : m_numPlanos;
    }
    const float* PosPunto(int32_t n) const;
    void AplicaAjustesPunto(const CPuntoAscensor& p);
    // The unit put on a point of the list in its scenario (sector under it, else above when asked).
    bool ColocaEnPunto(const CPuntoAscensor& p, bool tambienEncima);
    void PasoInterescenario(CRegistroMovimiento* r);
    void PasoPlano(CRegistroMovimiento* r);
    float FactorVelocidad(const CPuntoAscensor& n) const;
    int32_t LeePuntos(CNodoEtiqueta* config);
    bool IsCargaValida() const;

public:
    int32_t m_estadoPuntos = ESTADO_REPOSO;
    CRegistroMovimiento m_registro;
    CRegistroMovimiento m_registroInicio;
    float m_velocidad[2] = {};
    float m_puntoActual = 0.0f;
    float m_velMax = 7.0f;
    float m_rapidez = 0.0f;
    float m_acel = 0.1f;
    float m_dz = 0.0f;
    char m_abi[32] = {};
    int32_t m_zbias = 0;
    float m_empuje[2] = {};
    int32_t m_numEmpujes = 0;
    int32_t m_objetivo = 0;
    int32_t m_siguiente = 0;
    int32_t m_inicio = 0;
    float m_factorVolumen = 1.0f;
    int32_t m_numPlanos = 0;
    int32_t m_escenario = -1;
    uint8_t m_bMovido = 0;
    std::vector<float> m_planos; // 3 floats a plain point
    std::vector<CPuntoAscensor> m_puntos;
    int32_t m_modo = MODO_INTERESCENARIO;
};
