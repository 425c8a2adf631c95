// The pad's target chooser: the units around the pad's unit that it sees or can reach, kept in the
// order of their bearing from its facing, and the nearest of them as the pad's target.
#pragma once

#include "utils/Referencias/CReferencia.h"

#include <cstdint>
#include <vector>

class CBicho;

class CSelectorBlancos {
public:
    // 1: the units flagged as targets (bit 16 of the first flag word); 2: the units the tool of the
    // pad's item takes as targets; 3: the units the unit can act on with the hand.
    enum EModo : int32_t { MODO_BLANCOS = 1, MODO_ITEM = 2, MODO_INTERACCION = 3 };
    struct CCandidato {
        CRefBicho bicho;
        uint32_t angulo = 0; // the unit's facing minus the bearing to the candidate
    };

    // The terminal item of mode 2. Its tool is looked up at each start: the registry may have been
    // filled anew since.
    void SetItem(int32_t item) { m_item = item; }
    int32_t GetItem() const { return m_item; }
    // Builds the candidate list for the unit; false without a world or a unit.
    bool Start(CBicho* bicho, int32_t modo);
    // The candidate nearest in space; on a tie the first in bearing order. Null for an empty list.
    CBicho* GetMasCercano() const;
    const std::vector<CCandidato>& GetCandidatos() const { return m_candidatos; }
    int32_t GetModo() const { return m_modo; }

private:
    CRefBicho m_bicho;
    int32_t m_modo = 0;
    int32_t m_item = 0;
    std::vector<CCandidato> m_candidatos;
};
