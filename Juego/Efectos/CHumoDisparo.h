// The blast at a gun's muzzle when it fires: one bright radial flash and 31 small smoke puffs, each a
// sprite in its own drawable, thrown along and around the line of fire and fading out within 40 ticks.
#pragma once

#include "Juego/Efectos/CExplosion.h"
#include "utils/CAleatorio.h"

#include <cstdint>

class CBicho;
class CDibujable;
class CEscenarioGrafico;
class CObjetoGrafico;

class CHumoDisparo : public CObjetoTemporal {
public:
    static constexpr int32_t NUM_SLOTS = 32, TICKS = 40;
    static constexpr const char* IMAGEN_HUMO = "Smoke";
    static constexpr const char* IMAGEN_DESTELLO = "RadRays95";

    ~CHumoDisparo() override { Free(); }
    // 0, or 1 when the effects library has no "Smoke" picture. The generator is the caller's seed: what
    // the puffs draw never touches a sequence the simulation reads. Yaw and pitch are binary angles.
    int32_t Init(CEscenarioGrafico* escenario, const float* origen, uint32_t yaw, uint32_t pitch,
                 uint32_t semilla);
    void Update() override { Tick(); }
    // One tick; the ticks left after it (0 = finished).
    int32_t Tick();
    void Free() override;
    bool IsTerminado() const override { return m_ticks == 0; }

    // The drawable of one slot: 0, or 1 (slot left empty) when none could be made. The slot owns the object
    // from then on.
    int32_t CreateSlot(int32_t slot, const float* pos, float tam, int32_t vida, CObjetoGrafico* objeto);
    void FreeSlot(int32_t slot);

    // A speed given along the shot (forward, side, up) in world axes.
    static void EjesDisparo(uint32_t yaw, uint32_t pitch, const float* local, float* mundo);

    int32_t GetTicks() const { return m_ticks; }
    CDibujable* GetDibujable(int32_t slot) const { return m_slots[slot].dibujable; }
    int32_t GetVida(int32_t slot) const { return m_slots[slot].vida; }
    const float* GetVelocidad(int32_t slot) const { return m_slots[slot].velocidad; }

private:
    struct Slot {
        CDibujable* dibujable = nullptr;
        int32_t vida = 0;
        float velocidad[3] = {};
    };
    CEscenarioGrafico* m_escenario = nullptr;
    int32_t m_ticks = 0;
    float m_origen[3] = {};
    uint32_t m_yaw = 0, m_pitch = 0;
    Slot m_slots[NUM_SLOTS];
    CAleatorio m_azar;
};

// The muzzle blast of a unit firing from pos facing yaw, in the world's per-frame effects; nothing when
// the scenario is not drawn here. The blast leaves a trace line.
void CreaHumoDisparo(int32_t escenario, const float* pos, uint32_t yaw, uint32_t pitch);
// The blast at a shooter's muzzle, thrown along the line to the target point when there is one, else the
// way the shooter faces.
void CreaFogonazoTirador(const CBicho* tirador, const float* destino);
