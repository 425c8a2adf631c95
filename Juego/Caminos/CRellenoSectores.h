// The sector flood fill: from one sector outward over the sector graph one ring at a time, each
// sector once, through an optional filter; and the scenario path request of the geometry's water
// entry search.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class CSector;
class CBicho;
class CCamino;

class CRellenoSectores {
public:
    using Filtro = bool (*)(CSector* sector, intptr_t datos);

    CRellenoSectores() = default;
    ~CRellenoSectores() { End(); }
    CRellenoSectores(const CRellenoSectores&) = delete;
    CRellenoSectores& operator=(const CRellenoSectores&) = delete;

    void SetFiltro(Filtro filtro, intptr_t datos) {
        m_filtro = filtro;
        m_datos = datos;
    }
    // 0 when the fill holds the stamping pass, 1 otherwise (no sector, or the pass is taken).
    int32_t Start(CSector* sector);
    // The next ring; true while it holds a sector.
    bool AvanzaAnillo();
    CSector* GetSector(int32_t n) const {
        return n >= 0 && std::size_t(n) < m_anillo.size() ? m_anillo[std::size_t(n)] : nullptr;
    }
    int32_t GetNum() const { return int32_t(m_anillo.size()); }
    void End();

private:
    uint8_t m_pasada = 0;
    uint8_t m_terminado = 0;
    std::vector<CSector*> m_anillo;
    std::vector<CSector*> m_siguiente;
    Filtro m_filtro = nullptr;
    intptr_t m_datos = 0;
};

// A search with movement type 10 and flags 0x3077F for the creature; 0 when a path was found.
int32_t FindCaminoEscenario(CBicho* bicho, const float* puntoInicio, CSector* sectorInicio,
                            const float* puntoFinal, CSector* sectorFinal, CCamino* camino);
