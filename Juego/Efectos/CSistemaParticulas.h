// A small group of numbered particle emitters that one game object owns and moves (splashes at hands
// and feet, a blowtorch's flame, breath, wakes, smoke): one drawable with a slot per emitter record,
// emitters started and stopped by tick numbers, and a finished flag that tells the owner to drop it.
// The particles come from the system's own generator: nothing the simulation reads depends on them.
#pragma once

#include "EngineGrafico/Efectos/CEmisorParticulas.h"
#include "utils/CAleatorio.h"

#include <cstdint>

class Animador;
class CDibujable;
class CEscenarioGrafico;
class CFlujoGrabacion;

class CSistemaParticulas {
public:
    struct DatosEmisor {
        uint8_t usado = 0;
        uint8_t terminado = 0;
        uint8_t parar = 0;
        uint8_t autoBorrado = 0;
        int32_t tipo = 0;
        int32_t tickInicio = 0, tickFin = -1;
        uint8_t vida = 0;
        float pos[3] = {};
        float dir[3] = {};
        float aceleracion[3] = {};
        float velocidad2[3] = {};
        int32_t extra = 0;
        uint8_t colores[6] = {};
        float plano[4] = {0.0f, 0.0f, 1.0f, 0.0f};
        CEmisorParticulas* emisor = nullptr;
    };

    CSistemaParticulas();
    ~CSistemaParticulas() { Free(); }
    CSistemaParticulas(const CSistemaParticulas&) = delete;
    CSistemaParticulas& operator=(const CSistemaParticulas&) = delete;

    // n free records and the drawable in the scenario's graphic scenario; 0, or 1 (uninitialised) when the
    // scenario has no description or graphic scenario. The seed names the system's particle generator.
    int32_t Init(int32_t escenario, const float* pos, int32_t angulo, uint32_t n, float radio, float altura,
                 uint8_t capa, const char* semilla = "PARTICULAS");
    void Free();
    // One tick: the records start, step and end by the tick counter; finished when no record runs.
    void Update();

    void SetEmisor(uint32_t i, int32_t tipo, const float* pos, const float* dir, int32_t inicio, int32_t fin,
                   int32_t extra);
    void SetEmisorEx(uint32_t i, int32_t tipo, uint8_t vida, const float* pos, const float* dir,
                     int32_t inicio, int32_t fin, int32_t extra);
    void SetPlanoEmisor(uint32_t i, float a, float b, float c, float d);
    void SetColoresEmisor(uint32_t i, uint8_t r0, uint8_t g0, uint8_t b0, uint8_t r1, uint8_t g1, uint8_t b1);
    void SetAutoBorrado(uint32_t i, uint8_t flag);
    void StartEmisor(uint32_t i);
    void StartEmision();
    void StopEmisor(uint32_t i);
    void StopEmision();
    void DetenEmisor(uint32_t i);
    void SetPosicionEmisor(uint32_t i, const float* v);
    void SetDireccionEmisor(uint32_t i, const float* v);
    void SetAceleracionEmisor(uint32_t i, const float* v);
    void SetVelocidadEmisor(uint32_t i, const float* v);
    // Moves the drawable into another scenario's graphic scenario; nothing when either is missing.
    void CambiaEscenario(int32_t escenario);
    // Drawn in the frame the counter names (the world view's frame number).
    bool IsVisible(int32_t frame) const;
    DatosEmisor* GetEmisor(uint32_t i) { return m_datos && i < m_num ? &m_datos[i] : nullptr; }
    CDibujable* GetDibujable() const { return m_dibujable; }

    bool IsIniciado() const { return m_bIniciado != 0; }
    bool IsTerminado() const { return m_bTerminado != 0; }
    int32_t GetTick() const { return m_tick; }
    uint32_t GetNumEmisores() const { return m_num; }

    // The system's fields, each record and its running emitter; reading rebuilds the drawable and the
    // emitters. 0, or 1 on a bad record. The owner is not saved: its owner sets it again.
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);

    float pos[3] = {};
    int32_t angulo = 0;
    Animador* dueno = nullptr;

private:
    bool Usable(uint32_t i) const { return m_dibujable && m_datos && i < m_num && m_datos[i].usado; }
    void CreaEmisor(uint32_t i);
    void UpdateEmisor(uint32_t i);
    void DestruyeEmisor(uint32_t i);
    int32_t CreaDibujable(float radio, float altura);
    int32_t FrameDueno() const;

    uint8_t m_bIniciado = 0;
    uint8_t m_bTerminado = 1;
    uint8_t m_capa = 0;
    int32_t m_tick = 0;
    int32_t m_escenario = -1;
    uint32_t m_num = 0;
    DatosEmisor* m_datos = nullptr;
    CDibujable* m_dibujable = nullptr;
    CEscenarioGrafico* m_escenarioGrafico = nullptr;
    float m_radio = 0.0f, m_altura = -1.0f;
    CAleatorio m_azar;
};
