// The smoke an explosion leaves ("HUMO"): a cloud emitter at a point that emits for a countdown and then
// lets its particles die, optionally drifting and dragging its particles with it.
#pragma once

#include "EngineGrafico/Efectos/CEmisorNubeHumo.h"
#include "Juego/Efectos/ArrastreParticulas.h"
#include "Juego/Efectos/CDibujoEmisor.h"
#include "utils/CAleatorio.h"

#include <cstdint>
#include <memory>
#include <vector>

class CDibujable;
class CEscenarioGrafico;
class CFlujoGrabacion;

// The effect objects the world keeps in its list of special objects and steps once per frame.
class CObjetoEspecial {
public:
    enum Tipo : int32_t { TIPO_HUMO = 3 };
    virtual ~CObjetoEspecial() = default;
    virtual int32_t GetTipo() const = 0;
    virtual void Tick() = 0;
    virtual bool IsTerminado() const = 0;
    virtual int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) = 0;
};

class CObjetoHumo : public CObjetoEspecial {
public:
    static constexpr int32_t VIDA_PARTICULA = 150;
    static constexpr int32_t MAX_POOL = 4096;
    static constexpr const char* IMAGEN = "Smoke";

    CObjetoHumo();
    ~CObjetoHumo() override { Free(); }
    // 0, or 1 (with nothing kept) for a bad pool, no "Smoke" picture or no scenario to draw in. The
    // generator is the caller's seed: two clouds never share a sequence.
    int32_t Crea(int32_t escenario, const float* pos, int32_t tamPool, int32_t enfriamiento,
                 uint8_t sustractivo, int32_t cuentaAtras, const float* velocidad, uint32_t semilla);
    void Free();
    int32_t GetTipo() const override { return TIPO_HUMO; }
    void Tick() override;
    bool IsTerminado() const override;
    // Scenario, stopped byte, countdown, pool, drag count, cooldown, subtractive byte, position, moving
    // byte, speed, the generator, the drag entries and the source's particles. Reading rebuilds the emitter.
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

    const CEmisorNubeHumo& GetEmisor() const { return m_emisor; }
    CDibujable* GetDibujable() const { return m_dibujo.Get(); }

    int32_t escenario = -1;
    uint8_t parado = 0;
    int32_t cuentaAtras = 0;
    int32_t tamPool = 0;
    int32_t enfriamiento = 0;
    uint8_t sustractivo = 0;
    float pos[3] = {};
    uint8_t moviendo = 0;
    float velocidad[3] = {};

private:
    // Emitter, wrapper, drawable and drag entries from the fields; 0 on success.
    int32_t Prepara();
    void FreeGraficos();

    CAleatorio m_azar;
    uint32_t m_semillaArrastres = 0;
    CEmisorNubeHumo m_emisor;
    std::vector<ArrastreParticula> m_arrastres;
    CDibujoEmisor m_dibujo;
    bool m_preparado = false;
};
