// A tank's pose logic as it is kept between saves: its tank, the state blocks of its tracks, hatches,
// firing and recoil stages, the sector it stands in, the unit out of its hatch and the smoke of an
// immobilised tank; with its saved form between two "GEST" tags.
#pragma once

#include "utils/Referencias/CReferencia.h"

#include <array>
#include <cstdint>
#include <memory>

class CFlujoGrabacion;
class CObjetoHumo;
class CSector;

class CLogicaTanque {
public:
    static constexpr int32_t TAM_ESTADO = 1172;
    static constexpr int32_t TAM_ETAPAS = 68;
    static constexpr int32_t TAM_DISPARO = 140;

    CLogicaTanque();
    ~CLogicaTanque();
    CLogicaTanque(const CLogicaTanque&) = delete;
    CLogicaTanque& operator=(const CLogicaTanque&) = delete;

    void Clear();
    void SetTanque(CBicho* tanque);
    bool IsCargado() const { return m_bCargado != 0; }
    // A presence flag; then "GEST", the tank, the two state blocks, the sector, the unit out of the hatch,
    // the firing block, the smoke behind a presence word, and "GEST" again.
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);

    CRefBicho m_tanque;
    std::array<uint8_t, TAM_ESTADO> m_estado{};
    std::array<uint8_t, TAM_ETAPAS> m_etapas{};
    CSector* m_sector = nullptr;
    CRefBicho m_fueraEscotilla;
    std::array<uint8_t, TAM_DISPARO> m_disparo{};
    std::unique_ptr<CObjetoHumo> m_humo;

private:
    uint8_t m_bCargado = 0;
};
