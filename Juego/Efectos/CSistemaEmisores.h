// A group of sprite emitters that one object owns and moves (a chimney's or train's smoke, casings,
// exhaust, a wreck's smoke, bubbles): one drawable with a slot per record, records started and stopped
// by tick numbers, a floor every emitter's particles may bounce on, and the whole system with every live
// particle in saved games.
#pragma once

#include "EngineGrafico/Efectos/CEmisorSprites.h"

#include <cstdint>

class Animador;
class CContornoBase;
class CDibujable;
class CEscenarioGrafico;
class CFlujoGrabacion;

class CSistemaEmisores {
public:
    struct DatosEmisor {
        uint8_t usado = 0;
        uint8_t terminado = 0;
        uint8_t parar = 0;
        uint8_t autoBorrado = 0;
        int32_t tipo = 0;
        int32_t tickInicio = 0, tickFin = -1;
        int32_t vida = 0;
        float pos[3] = {};
        float dir[3] = {};
        float aceleracion[3] = {};
        float velocidad2[3] = {};
        CEmisorSprites* emisor = nullptr;
    };
    static constexpr uint32_t MAX_EMISORES = 256;

    CSistemaEmisores() = default;
    ~CSistemaEmisores() { Free(); }
    CSistemaEmisores(const CSistemaEmisores&) = delete;
    CSistemaEmisores& operator=(const CSistemaEmisores&) = delete;

    // n free records and, when the scenario has a graphic scenario, the drawable in the layer (0..5).
    // Always 0; a system without a drawable reports finished at every tick. n above 256 is taken as 0.
    int32_t Init(int32_t escenario, const float* pos, int32_t angulo, uint32_t n, float radio, float altura,
                 int32_t capa);
    void Free();
    // One tick: the records start, step and end by the tick counter; finished when no record runs.
    void Update();

    void SetEmisor(uint32_t i, int32_t tipo, int32_t vida, const float* pos, const float* dir, int32_t inicio,
                   int32_t fin);
    void SetAutoBorrado(uint32_t i, uint8_t flag);
    void StartEmisor(uint32_t i);
    void StartEmision();
    void StopEmisor(uint32_t i);
    void StopEmision();
    void DetenEmisor(uint32_t i);
    // Kept for later emitters and given at once to every running one.
    void SetSuelo(float altura, float restitucion);
    void SetPosicionEmisor(uint32_t i, const float* v);
    void SetDireccionEmisor(uint32_t i, const float* v);
    void SetAceleracionEmisor(uint32_t i, const float* v);
    void SetVelocidadEmisor(uint32_t i, const float* v);

    // The drawable's base outline; null without a drawable.
    CContornoBase* GetContorno() const;
    bool IsVisible(int32_t frame) const;
    DatosEmisor* GetEmisor(uint32_t i) { return m_datos && i < m_num ? &m_datos[i] : nullptr; }
    CDibujable* GetDibujable() const { return m_dibujable; }
    bool IsIniciado() const { return m_bIniciado != 0; }
    bool IsTerminado() const { return m_bTerminado != 0; }
    int32_t GetTick() const { return m_tick; }
    uint32_t GetNumEmisores() const { return m_num; }

    // The system's block, each record and its running emitter, then the drawable's outline. Reading expects
    // a system without records and rebuilds the drawable and the emitters. 0, or 1 on a bad record.
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);

    float pos[3] = {};
    int32_t angulo = 0;
    Animador* dueno = nullptr;

private:
    bool Usable(uint32_t i) const { return m_dibujable && m_datos && i < m_num && m_datos[i].usado; }
    void CreaEmisor(uint32_t i);
    void UpdateEmisor(uint32_t i);
    void DestruyeEmisor(uint32_t i);
    void CreaDibujable(float radio, float altura);
    int32_t FrameDueno() const;

    uint8_t m_bIniciado = 0;
    uint8_t m_bTerminado = 1;
    int32_t m_capa = 0;
    uint32_t m_num = 0;
    int32_t m_tick = 0;
    int32_t m_escenario = -1;
    int32_t m_cero = 0;
    float m_radio = 0.0f, m_altura = -1.0f;
    float m_suelo = -1.0f, m_restitucion = 0.0f;
    DatosEmisor* m_datos = nullptr;
    CDibujable* m_dibujable = nullptr;
    CEscenarioGrafico* m_escenarioGrafico = nullptr;
};
