// The animator of vehicles: free, movement and idle layers (a turn request changes no layer), with
// "MOVIENDOSE" paced by the distance covered; and the four named kinds that descriptions and saved games
// tell apart.
#pragma once

#include <cstdint>

#include "Juego/Animaciones/Animador.h"
#include "Juego/Animaciones/BloqueAnimador.h"

// Declares the state behind the layer choice: the m_peticion fields hold what callers asked for,
// m_avanceActual and m_quietoActual the types those layers were last entered with, and m_capa the
// layer that Update advances. Requests and layer can differ, since a request may wait behind a
// stronger one. The state is saved as one block followed by the step measurement.
constexpr int32_t CAPA_VEHICULO_LIBRE = 0, CAPA_VEHICULO_GIRO = 1, CAPA_VEHICULO_AVANCE = 2,
                  CAPA_VEHICULO_QUIETO = 3;
constexpr int32_t TAM_BLOQUE_VEHICULO = 60;

class AnimadorVehiculo : public Animador {
public:
    ~AnimadorVehiculo() override { Free(); }
    // 0 when initialised, 1 otherwise.
    int32_t Init(const char* token, CNodoEtiqueta* nodo, int32_t escenario, int32_t sombra) override;
    void Play(int32_t animacion, float frameInicio, float velocidad) override;
    // Negative speeds become 0, so a free animation never runs backwards through this setter.
    void SetVelocidad(float v) override { m_velocidadLibre = v < 0.0f ? 0.0f : v; }
    void Stop() override;
    void SetGiroVehiculo(int32_t tipo, uint32_t angulo) override;
    void SetAvanceVehiculo(int32_t tipo) override;
    void SetQuietoVehiculo(int32_t tipo) override;
    void Update() override;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

    int32_t GetCapa() const { return m_capa; }
    // True once the current layer has lost its request and no other has replaced it; GetCapa still
    // returns the old layer.
    bool IsIndefinido() const { return m_bIndefinido != 0; }
    uint32_t GetAnguloGiroPedido() const { return m_anguloGiro; }

private:
    void Resetea();
    void PideAvanceVehiculo(int32_t tipo);
    void PideQuietoVehiculo(int32_t tipo);
    void StartQuietoInicial();

    int32_t m_capa = CAPA_VEHICULO_QUIETO;
    int32_t m_peticionLibre = -1;
    float m_frameLibre = -1.0f;
    float m_velocidadLibre = 0.0f;
    uint8_t m_bQuietoEmpezado = 0;
    int32_t m_peticionAvance = 0;
    int32_t m_peticionGiro = 0;
    // Idle type 1 is requested from the start, so Stop has something to fall back on.
    int32_t m_peticionQuieto = 1;
    int32_t m_libreActual = -1;
    int32_t m_giroActual = 0;
    int32_t m_avanceActual = 0;
    int32_t m_quietoActual = 1;
    uint8_t m_bIndefinido = 0;
    uint32_t m_anguloGiro = 0;
    uint32_t m_reservado = 0;
    CMedidaPaso m_medida;
};

// These add no state or behaviour; only their type differs.
class AnimadorVehiculoWillis : public AnimadorVehiculo {};
class AnimadorVehiculoCamion : public AnimadorVehiculo {};
class AnimadorVehiculoTanque : public AnimadorVehiculo {};
class AnimadorVehiculoAscensor : public AnimadorVehiculo {};
