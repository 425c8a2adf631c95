// The rail engine: its unit never leaves the road and rail graph of its scenario. It stands on an edge
// at a parameter of the edge's curve, facing along or against it; it drives along the edge to a
// parameter (stopping there or coasting on), through a node onto the next edge, turns on the spot, and
// once frozen slides off the graph to a halt for good.
#pragma once

#include "Juego/Motores/CMotor.h"

struct CAristaCarretera;

struct CPosicionGrafo {
    CAristaCarretera* arista = nullptr;
    float t = 0.0f;
    uint8_t adelante = 0; // the unit faces towards growing t
};

class MotorRailes : public CMotor {
public:
    enum Estado : int32_t {
        REPOSO = 0,
        DETENIDO = 1,
        CRUZANDO = 2,
        A_PARAMETRO = 3,
        LLEGADO = 4,
        PAUSADO = 5,
        FALLIDO = 6,
        FRENANDO = 7,
        GIRANDO = 8,
        INERCIA = 9,
    };
    static constexpr int32_t TIPO_MOTOR = 5;
    static constexpr uint32_t DOS_GRADOS = 23860929;

    MotorRailes() { ClearPropio(); }
    ~MotorRailes() override;

    int32_t Init(CNodoEtiqueta* config, CBicho* bicho) override;
    int32_t Reset() override;
    void Update() override;
    void ColocaEnArista(intptr_t arista, intptr_t t, intptr_t adelante) override;
    void ColocaEnGrafo(intptr_t punto, intptr_t sector, intptr_t rumbo) override;
    void GoToParametroArista(intptr_t t, intptr_t velocidad, intptr_t inercia) override;
    void GoToAristaSiguiente(intptr_t nodo, intptr_t siguiente, intptr_t velocidad) override;
    void SetVelocidadMax(intptr_t velocidad) override { m_velMax = RealDeArg(velocidad); }
    void Stop() override;
    bool Teletransporta(CSector* sector, const float* pos, uint32_t angulo, int32_t comprueba,
                        int32_t modo) override;
    bool TeletransportaSimple(CSector* sector, const float* pos, uint32_t angulo,
                              int32_t comprueba) override {
        return Teletransporta(sector, pos, angulo, comprueba, 0);
    }
    void SetAnguloGiro(uint32_t angulo) override { m_giroMax = angulo; }
    void GirarA(uint32_t rumbo) override;
    void Pausa() override;
    void Reanuda() override;
    void Congela() override;
    float GetVelocidadActual() override;
    const float* GetVectorVelocidad() override { return m_vector; }
    float GetVelocidad() override { return m_velocidad; }
    float GetVelocidadMax() override { return m_velMax; }
    uint32_t* GetVelocidadAngular(uint32_t* s) override {
        *s = m_velocidadGiro;
        return s;
    }
    bool IsMoviendose() override { return m_velocidad > 0.0f; }
    bool IsPausado() override { return m_estadoRail == PAUSADO; }
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;
    bool TestColisionBicho(CRegistroMovimiento* registro, CBicho* otro, const float* pos,
                           uint32_t angulo) override;
    bool TestColisionCon(CRegistroMovimiento* registro, CBicho* otro) override;
    CRegistroMovimiento* GetRegistroMovimiento() override { return &m_registro; }
    void AplicaRumbo(CRegistroMovimiento* registro) override;
    void AplicaPosicion(CRegistroMovimiento* registro) override;
    bool IsPosicionValida(CRegistroMovimiento*, intptr_t) override { return false; }
    // The graph says where the unit may be.
    bool IsPosicionLibre(CRegistroMovimiento*) override { return true; }

    void ClearPropio();
    void SetEstado(int32_t estado);
    const CPosicionGrafo& GetPosicionGrafo() const { return m_pos; }

    int32_t m_estadoRail = REPOSO;
    int32_t m_estadoPendiente = REPOSO;
    int32_t m_estadoGuardado = REPOSO;
    CPosicionGrafo m_pos, m_posInicio;
    CRegistroMovimiento m_registro, m_registroInicio;
    float m_vectorFreno[2] = {};
    float m_deceleracion = 0.0f;
    float m_velFreno = 0.0f;
    float m_velocidad = 0.0f;
    uint8_t m_bAvance = 0;
    uint32_t m_giroMax = 0;
    uint32_t m_anguloObjetivo = 0;
    float m_tObjetivo = 0.0f;
    int32_t m_idSiguiente = -1;
    uint8_t m_adelanteSiguiente = 0;
    uint8_t m_siguienteDesdeNodo = 0;
    CAristaCarretera* m_siguiente = nullptr;
    int32_t m_idNodoCruce = 0;
    uint8_t m_reservado = 0;
    uint8_t m_bPendiente = 0;
    uint8_t m_bMovido = 0;
    float m_pasoT = 0.1f;
    float m_pasoTSuave = 0.0f;
    float m_velObjetivo = 0.0f;
    float m_velMax = 0.0f;
    uint8_t m_bInercia = 0;
    float m_vector[2] = {};
    uint32_t m_velocidadGiro = 0;

private:
    void Pendiente(int32_t estado) {
        m_estadoPendiente = estado;
        m_bPendiente = 1;
    }
    bool PasoCruce();
    bool PasoParametro();
    bool PasoInercia();
    bool PasoFrenada();
    void PasoGiro();
    // The record at the graph position, with its deltas from the start of the tick.
    bool RegistroEnGrafo();
    // The curve walk of the tick by the speed, onto the next edge when one is given; the record at the
    // new parameter, its length negative when the unit moved against its facing.
    bool Camina(CAristaCarretera* siguiente, bool* cruza);
    // Speed and the record's motion along its heading after a drive order.
    void ArrancaHacia(float velocidad);
    int32_t SerializePosicionGrafo(int32_t bEscribe, CPosicionGrafo* p, CFlujoGrabacion* flujo);
};
