// The four-legged animal's engine: it walks to a point of its own sector, or to and across a border of
// it, turning on the spot first when the target lies far to the side, and asks its animator for the
// walk, run and start-with-a-turn animations as it goes. Other units never stop it; closed sectors and
// volume objects do.
#pragma once

#include "Juego/Motores/CMotor.h"
#include "Juego/Motores/CPeticionAnimacion.h"

class CBordeSector;

class MotorAnimal : public CMotor {
public:
    enum Estado : int32_t {
        REPOSO = 0,
        A_BORDE,
        A_PUNTO,
        GIRO_A_BORDE,
        GIRO_A_PUNTO,
        LLEGADO,
        FALLIDO,
    };
    static constexpr int32_t TIPO_MOTOR = 8;
    static constexpr uint8_t ANIM_ARRANQUE_GIRO = 0x1;

    ~MotorAnimal() override;
    int32_t Init(CNodoEtiqueta* config, CBicho* bicho) override;
    int32_t Reset() override;
    void Update() override;
    void SetVelocidad(float velocidad) override { m_velocidad = velocidad; }
    void GoToPunto(intptr_t punto, intptr_t velocidad, intptr_t flags) override;
    void GoToPuntoOrientado(intptr_t punto, intptr_t borde, intptr_t velocidad, intptr_t direccion,
                            intptr_t flags) override;
    void GoToPuntoRuta(intptr_t punto, intptr_t velocidad, intptr_t flags) override {
        GoToPunto(punto, velocidad, flags);
    }
    void GoToPuntoRutaOrientado(intptr_t punto, intptr_t borde, intptr_t velocidad, intptr_t direccion,
                                intptr_t flags, intptr_t) override {
        GoToPuntoOrientado(punto, borde, velocidad, direccion, flags);
    }
    void Stop() override;
    void SetAutomatico(int32_t) override {}
    void SetAnguloGiroGrados(float grados) override;
    void SetAnguloGiro(uint32_t angulo) override { m_pasoGiro = angulo; }
    uint32_t* GetRumbo(uint32_t* salida) override {
        *salida = m_rumboObjetivo;
        return salida;
    }
    int32_t GetBichoObjetivo() override { return 0; }
    bool IsAndandoA() override { return m_correr && m_estado == ESTADO_MOTOR_MOVIENDOSE; }
    bool IsMoviendose() override { return m_estadoAnimal >= A_BORDE && m_estadoAnimal <= GIRO_A_PUNTO; }
    void Resincroniza() override;
    void RestauraTrasCarga() override;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;
    bool TestColisionBicho(CRegistroMovimiento*, CBicho*, const float*, uint32_t) override { return false; }
    bool TestColisionCon(CRegistroMovimiento*, CBicho*) override { return false; }
    CRegistroMovimiento* GetRegistroMovimiento() override { return &m_registro; }
    bool IsPosicionLibre(CRegistroMovimiento* registro) override;

    virtual float GetVelocidadPaso() { return m_velocidad; }
    virtual bool IsSectorAnimal(const CRegistroMovimiento* registro);

    // The own fields back to their reset values.
    void ClearPropio();

    CPeticionAnimacion m_peticiones;
    int32_t m_estadoAnimal = REPOSO;
    CRegistroMovimiento m_registro;
    uint8_t m_animaciones = 0;
    float m_objetivo[3] = {};
    float m_reservadoF[2] = {1.0f, 1.0f};
    uint8_t m_bordeCruzado = 0;
    float m_velocidad = 0.0f;
    int32_t m_reservadoI[2] = {};
    uint32_t m_rumboObjetivo = 0;
    uint32_t m_pasoGiro = 0;
    uint32_t m_velocidadGiro = 0;
    float m_velAngular = 1.0f; // "VELANGULAR", degrees a tick
    uint8_t m_suavizado = 0;
    uint8_t m_byteCorrer = 0;
    float m_pasoAnterior[2] = {};
    int32_t m_segmentoBorde = -1;
    uint8_t m_arranqueGiro = 0;
    uint8_t m_primerPaso = 0;
    uint8_t m_correr = 0;
    uint8_t m_reservadoB = 0;
    uint8_t m_ordenEnMarcha = 0;
    float m_puntoFinal[3] = {};
    float m_puntoDireccion[3] = {};
    uint8_t m_hayDireccion = 0;
    int32_t m_ladoDireccion = 0;
    CBicho* m_pBichoChocado = nullptr;
    CBordeSector* m_pBorde = nullptr;

private:
    enum class Modo { BORDE, PUNTO };
    void IrAReposo(bool conQuieto = true);
    void AnimarAndar();
    void AnimarArranque(uint32_t rumbo);
    void Falla();
    void PasoGiro();
    void PasoAnimal(Modo modo);
    bool BloqueadoPorObjeto(const CRegistroMovimiento& registro);
    bool CercaDelBorde(float* t) const;
    void CruzaBorde(float t);
    bool CruzaBordeYLlega(float t);
    void EntraSector();
    void RetraeASector();
    void ProyectaEnLinea();
    void Aplica();
    void TomaPosicionUnidad();
    void PonEnObjetivo();
    void Llega();
    // Decides the start of an order by the turn to its target; true when the walk starts at once.
    void Arranca(uint32_t flags, Estado giro, Estado andar);
    void PasoAPunto();
    void PasoABorde();
    void PasoGiroABorde();
    void PasoGiroAPunto();
    uint32_t DiferenciaRumbo() const;
    // The record's sector was saved only as present; after a load it is the unit's again.
    uint8_t m_sectorPendiente = 0;
};
