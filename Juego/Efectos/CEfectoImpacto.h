// What a bullet or a wound shows where it strikes: one burst of particles (sparks, a splash on water,
// blood) on its own drawable, stepped by the world's per-frame effects until its last particle dies.
#pragma once

#include "EngineGrafico/Efectos/CEmisorRafaga.h"
#include "Juego/Efectos/CExplosion.h"
#include "utils/CAleatorio.h"

#include <cstdint>

class CDibujable;
class CEscenarioGrafico;
class CSector;

class CEfectoImpacto : public CObjetoTemporal {
public:
    ~CEfectoImpacto() override { Free(); }
    // 0, or 1 for an unknown kind. Without a graphic scenario the burst runs its course unseen.
    int32_t Init(CEscenarioGrafico* escenario, int32_t tipo, const float* pos, uint32_t semilla);
    void Update() override;
    void Free() override;
    bool IsTerminado() const override { return !m_activo; }

    const CEmisorRafaga& GetEmisor() const { return m_emisor; }
    CDibujable* GetDibujable() const { return m_dibujable; }

private:
    CEscenarioGrafico* m_escenario = nullptr;
    CDibujable* m_dibujable = nullptr;
    CEmisorRafaga m_emisor;
    CAleatorio m_azar;
    bool m_activo = false;
};

// The kind a bullet shows on a sector: a splash on water, sparks elsewhere.
int32_t GetTipoImpactoSector(const CSector* sector);
// A burst of the kind at the point of the scenario, in the world's per-frame effects, with a trace line.
// False when none could be made (no world, an unknown kind).
bool CreaEfectoImpacto(int32_t escenario, int32_t tipo, const float* pos);
