// The animator of people: it arbitrates five request layers (wounded, free, turn, movement, idle), picks
// the blend between old and new animation from fixed transition tables, and paces walks, runs, turns and
// wounded gaits by the distance and angle the unit really covers each tick.
#pragma once

#include <cstdint>

#include "Juego/Animaciones/Animador.h"
#include "Juego/Animaciones/BloqueAnimador.h"

constexpr int32_t CAPA_HERIDO = 0, CAPA_LIBRE = 1, CAPA_GIRO = 2, CAPA_AVANCE = 3, CAPA_QUIETO = 4;
constexpr int32_t TAM_BLOQUE_HUMANO = 76;

// The outcome of a transition-table lookup, handed to the base's start.
struct CTransicionPedida {
    bool hallada = false, mezcla = false;
    int32_t frames = 0;
    bool fase = false;
};

// A record of a transition table: from the playing value to the requested one.
struct CTransicionCapa {
    int32_t desde, hasta, frames;
    uint8_t fase;
};

class AnimadorHumano : public Animador {
public:
    AnimadorHumano() { Resetea(); }
    ~AnimadorHumano() override { Free(); }

    int32_t Init(const char* token, CNodoEtiqueta* nodo, int32_t escenario, int32_t sombra) override;
    void Free() override { Animador::Free(); }
    void SetHerido(int32_t animacion) override;
    void ClearHerido() override;
    void Play(int32_t animacion, float frameInicio, float velocidad) override;
    void SetVelocidad(float velocidad) override { m_velocidadLibre = velocidad < 0.0f ? 0.0f : velocidad; }
    void Stop() override;
    void SetGiro(int32_t tipo, uint32_t angulo, uint32_t parametro) override;
    void SetParamGiro(uint32_t) override {}
    void SetAvance(int32_t tipo) override;
    void SetQuieto(int32_t tipo) override;
    // The slot of the variable idle animation (idle kind 29).
    void SetValor(int32_t animacion) override { m_animQuietoVariable = animacion; }
    void SetAnimacionQuietoVariable(int32_t animacion) { SetValor(animacion); }
    int32_t GetAvance() const override { return m_peticionAvance; }
    int32_t GetPosturaHerido() const override { return m_posturaHerido; }
    int32_t GetGiro() const override { return m_peticionGiro; }
    void GetAnguloGiro(uint32_t* angulo) const override { *angulo = m_anguloGiro; }
    void GetParamGiro(uint32_t* angulo) const override { *angulo = m_paramGiro; }
    void Update() override;
    int32_t CalculaPosturaHerido() override;
    bool TieneAnimacionHerido(int32_t postura) override;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

    // The layer's own name, padded and marked while the indefinite flag is set.
    static const char* GetNombreCapa(int32_t capa, bool indefinido);
    const char* GetNombreCapa() const { return GetNombreCapa(m_capa, m_bIndefinido != 0); }

    // Read by the tests and the debug views.
    int32_t GetCapa() const { return m_capa; }
    bool IsIndefinido() const { return m_bIndefinido != 0; }
    int32_t GetPeticionLibre() const { return m_peticionLibre; }
    int32_t GetPeticionHerido() const { return m_peticionHerido; }
    int32_t GetPeticionQuieto() const { return m_peticionQuieto; }
    uint32_t GetGiroNominal() const { return m_giroNominal; }
    // The transition the last layer start asked for.
    const CTransicionPedida& GetUltimaTransicion() const { return m_ultimaTransicion; }

private:
    void Resetea();
    // What the current layer plays: the free animation, or the turn, movement or idle kind.
    int32_t ValorActual() const;
    void PideLibre(int32_t animacion, float frame);
    void PideGiro(int32_t tipo, uint32_t angulo);
    void PideAvance(int32_t tipo);
    void PideQuieto(int32_t tipo);
    void StartLibre(int32_t animacion, float frame, const CTransicionPedida& t);
    uint32_t StartGiro(int32_t tipo, uint32_t angulo, const CTransicionPedida& t);
    void StartAvance(int32_t tipo, const CTransicionPedida& t);
    void StartQuieto(int32_t tipo, const CTransicionPedida& t);
    void ResuelveHerido(int32_t animacion);
    void StartHerido(int32_t animacion, const CTransicionPedida& t);
    void Arranca(int32_t animacion, const CTransicionPedida& t, float frame);
    void UpdateCapas();
    void StepAvance();
    void StepGiro();
    void StepHerido();
    void PasoTransicion();
    void Movimiento(float* d, float* d3, float* z, float* t) const {
        m_medida.Mide(m_pos, m_angulo, d, d3, z, t);
    }
    float PasoDefinicion() const;

    int32_t m_capa;
    float m_velocidadLibre;
    uint8_t m_bIndefinido;
    int32_t m_posturaHerido;
    int32_t m_peticionHerido;
    int32_t m_peticionLibre;
    float m_frameLibre;
    int32_t m_peticionGiro;
    uint32_t m_anguloGiro = 0;
    uint32_t m_paramGiro;
    int32_t m_peticionAvance;
    int32_t m_peticionQuieto;
    uint32_t m_giroNominal = 0;
    int32_t m_animQuietoVariable;
    int32_t m_posturaHeridoAnterior;
    int32_t m_libreActual;
    int32_t m_giroActual;
    int32_t m_avanceActual;
    int32_t m_quietoActual;
    CTransicionPedida m_ultimaTransicion;
    CMedidaPaso m_medida; // not saved: a loaded unit measures from its first step
};
