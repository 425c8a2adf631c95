// What the geometry needs of the path search, which is not built here: its sector requirement
// record and transitions. The path search connects to these once it exists.
#pragma once

#include <cstdint>

class CSector;

// Requirement record of the path search: per low sector flag bit, mode 0 must have, 1 must not
// have, 2 no requirement; remembers which bits a caller touched and the order of the settings.
class CFiltroFlagsSector {
public:
    static constexpr int MAX_AJUSTES = 32;

    void SetRequisito(uint32_t mascara, int modo) {
        for (int bit = 0; bit < 32; ++bit) {
            if (!(mascara & (1u << bit))) continue;
            m_tocados |= 1u << bit;
            m_modos[bit] = uint8_t(modo);
            if (m_numAjustes < MAX_AJUSTES) m_numAjustes++;
        }
    }
    bool IsTocado(int bit) const { return (m_tocados >> bit) & 1u; }
    uint32_t GetTocados() const { return m_tocados; }
    int GetModo(int bit) const { return m_modos[bit]; }
    int GetNumAjustes() const { return m_numAjustes; }

private:
    uint32_t m_tocados = 0;
    int32_t m_numAjustes = 0;
    uint8_t m_modos[32] = {};
};

// One side of a path-search transition: types 0 and 1 are sector elements.
struct CElementoTransicion {
    int32_t tipo = 0;
    CSector* sector = nullptr;
};
struct CTransicion {
    CElementoTransicion desde;
    CElementoTransicion hasta;
    int32_t indiceBorde = 0; // the border of the from sector the transition crosses
};
