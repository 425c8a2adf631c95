// The effect objects a mission's "CHUMINADAS" list may name but that game code fills: a gas cloud
// ("HUMO_GAS"), a harpoon's bubble trail ("ARPON"), flames ("FUEGO") and a model that sticks and fades
// ("PEGABLE_Y_DESAPARECIBLE"). An entry read from the list holds no emitter, trail or model: the gas,
// the trail and the flames end at their first tick, the sticky model stays until the mission ends.
// Made in code (Crea) they build their emitter or trail; each travels with the saved game and is
// built again from its fields when read. When each ends follows from its saved fields alone.
#pragma once

#include "Juego/Efectos/CEfectoNube.h"
#include "Juego/Efectos/CSistemaParticulas.h"
#include "Juego/Objetos/Animados/ObjetoMapaAnimado.h"

#include <cstdint>
#include <memory>

class CBicho;

enum : int32_t {
    TOE_HUMO_BOTE = 4,
    TOE_HUMO_GAS = 5,
    TOE_ARPON = 6,
    TOE_PEGABLE = 7,
    TOE_FUEGO = 8,
    TOE_DUCHA = 9,
    TOE_CAIDITA_AGUA = 11,
    TOE_ANIM_BINK = 12,
};

// A gas cloud: a cloud emitter that emits at its rate (pool / life a tick) for a countdown; the
// countdown then runs on below 0 for the particles' life, and the object ends when it has.
class CObjetoHumoGas : public CEfectoNube {
public:
    static constexpr const char* IMAGEN_ADITIVO = "SmokeAdd";
    static constexpr const char* IMAGEN_SUSTRACTIVO = "SmokeSub";

    CObjetoHumoGas() : CEfectoNube(TOE_HUMO_GAS) {}
    // 0, or 1 with nothing held for a pool or life out of range.
    int32_t Crea(int32_t escenario, const float* pos, int32_t tamPool, int32_t vida, int32_t cuenta,
                 uint8_t sustractivo);
    void Tick() override;
    bool IsTerminado() const override { return !m_preparado || cuentaAtras <= -vidaParticula; }

    int32_t escenario = -1;
    int32_t vidaParticula = 0;
    int32_t cuentaAtras = 0;
    int32_t tamPool = 0;
    uint8_t sustractivo = 0;
    float pos[3] = {};
    float acumulado = 0.0f;
    float ritmo = 0.0f;

protected:
    void ResetPropio() override;
    // The fields; a fresh emitter is built from them (no particle is saved).
    int32_t SerializePropio(int32_t bEscribe, CFlujoGrabacion* flujo) override;

private:
    int32_t Prepara();
};

// Flames: additive sparks rising from a disc along a direction for a countdown, which then runs on
// below 0 for the sparks' life.
class CObjetoFuego : public CEfectoNube {
public:
    static constexpr int32_t VIDA_LLAMA = 20;
    static constexpr const char* IMAGEN = "Chispa";

    CObjetoFuego() : CEfectoNube(TOE_FUEGO) {}
    int32_t Crea(int32_t escenario, const float* pos, const float* direccion, int32_t radioDisco,
                 int32_t tamPool, int32_t cuenta);
    void Tick() override;
    bool IsTerminado() const override { return !m_preparado || cuentaAtras <= -VIDA_LLAMA; }

    int32_t escenario = -1;
    int32_t radioDisco = 0;
    int32_t tamPool = 0;
    int32_t cuentaAtras = 0;
    float direccion[3] = {};
    float pos[3] = {};

protected:
    void ResetPropio() override;
    int32_t SerializePropio(int32_t bEscribe, CFlujoGrabacion* flujo) override;

private:
    int32_t Prepara();
};

// A harpoon's bubble trail under water: bubble emitters strung from the trail's origin to the target,
// each starting as the harpoon passes it. The origin advances one step a tick; the trail ends once it
// is a bubble's life past the target.
class CObjetoArpon : public CObjetoEspecialMapa {
public:
    static constexpr int32_t MAX_EMISORES = 32;
    static constexpr int32_t VIDA_BURBUJAS = 50;
    static constexpr int32_t TICKS_EMISOR = 10;

    CObjetoArpon() : CObjetoEspecialMapa(TOE_ARPON) {}
    ~CObjetoArpon() override { m_sistema.reset(); }
    // 0, or 1 (holding nothing) without a shooter or with a zero step.
    int32_t Crea(CBicho* tirador, const float* destino, const float* origen, const float* pasoTick,
                 const float* pasoEmisores);
    void Free() override;
    void Tick() override;
    bool IsTerminado() const override;
    const CSistemaParticulas* GetSistema() const { return m_sistema.get(); }
    bool HasEstela() const { return m_activo; }

    // The shooter, whose harpoon the trail starts from.
    CBicho* tirador = nullptr;
    float destino[3] = {};
    float origen[3] = {};
    float pasoTick[3] = {};
    float pasoEmisores[3] = {};

protected:
    void ResetPropio() override;
    int32_t SerializePropio(int32_t bEscribe, CFlujoGrabacion* flujo) override;

private:
    // The trail from the fields; false when they make none.
    bool Prepara();
    // Ticks the origin is past the target (negative before it).
    float TicksPasados() const;

    std::unique_ptr<CSistemaParticulas> m_sistema;
    bool m_activo = false;
};

class CObjetoPegable : public CObjetoEspecialMapa {
public:
    CObjetoPegable() : CObjetoEspecialMapa(TOE_PEGABLE) {}
    ~CObjetoPegable() override { Free(); }

    void Free() override;
    void Tick() override;
    // Ends once fading has run its countdown out; an entry that never fades stays.
    bool IsTerminado() const override { return m_desapareciendo && m_cuentaRetirada <= 0; }
    // Starts fading: the object goes after `ticks` ticks.
    void Desaparece(int32_t ticks);
    bool IsDesapareciendo() const { return m_desapareciendo != 0; }
    CModeloAnimado& GetModelo() { return m_modelo; }

protected:
    void ResetPropio() override;
    int32_t SerializePropio(int32_t bEscribe, CFlujoGrabacion* flujo) override;

private:
    CModeloAnimado m_modelo;
    uint8_t m_desapareciendo = 0;
    int32_t m_cuentaRetirada = 0;
};

// A new effect object of a kind the effects make (the smoke can, gas, harpoon, sticky model, fire,
// shower, small waterfall, video clip); null for any other.
std::unique_ptr<CObjetoEspecialMapa> CreateObjetoEfectoLista(int32_t tipo);
