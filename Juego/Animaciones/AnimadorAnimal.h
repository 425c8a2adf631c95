// The animator of animals: free, turn, movement and idle layers like the human one, with their own kinds
// and transition tables and no wounded layer.
#pragma once

#include <cstdint>

#include "Juego/Animaciones/Animador.h"
#include "Juego/Animaciones/BloqueAnimador.h"

constexpr int32_t CAPA_ANIMAL_LIBRE = 0, CAPA_ANIMAL_GIRO = 1, CAPA_ANIMAL_AVANCE = 2, CAPA_ANIMAL_QUIETO = 3;
constexpr int32_t TAM_BLOQUE_ANIMAL = 56;

class AnimadorAnimal : public Animador {
public:
    AnimadorAnimal() { Resetea(); }
    ~AnimadorAnimal() override { Free(); }
    // The base part is initialised only with a token and a node; 0 when initialised.
    int32_t Init(const char* token, CNodoEtiqueta* nodo, int32_t escenario, int32_t sombra) override;
    void Play(int32_t animacion, float frameInicio, float velocidad) override;
    void SetVelocidad(float v) override { m_velocidadLibre = v < 0.0f ? 0.0f : v; }
    void Stop() override;
    void SetGiroAnimal(int32_t tipo, uint32_t angulo) override;
    void SetAvanceAnimal(int32_t tipo) override;
    void SetQuietoAnimal(int32_t tipo) override;
    void Update() override;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

    static const char* GetNombreCapa(int32_t capa, bool indefinido);
    int32_t GetCapa() const { return m_capa; }
    bool IsIndefinido() const { return m_bIndefinido != 0; }
    uint32_t GetGiroNominal() const { return m_giroNominal; }

private:
    void Resetea();
    void PideLibre(int32_t animacion, float frame);
    void PideGiroAnimal(int32_t tipo, uint32_t angulo);
    void PideAvanceAnimal(int32_t tipo);
    void PideQuietoAnimal(int32_t tipo);
    void Arranca(int32_t animacion, bool hallada, int32_t frames, bool fase, float frame);

    int32_t m_capa;
    uint8_t m_bIndefinido;
    int32_t m_peticionLibre;
    float m_frameLibre;
    float m_velocidadLibre;
    int32_t m_peticionGiro;
    uint32_t m_anguloGiro = 0;
    uint32_t m_giroNominal = 0;
    int32_t m_peticionAvance;
    int32_t m_peticionQuieto;
    int32_t m_libreActual;
    int32_t m_giroActual;
    int32_t m_avanceActual;
    int32_t m_quietoActual;
    CMedidaPaso m_medida;
};
