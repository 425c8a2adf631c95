// The diving zones of a scenario description ("ZONASBUCEO"): sector zones whose water leads down to
// another scenario.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

class CNodoEtiqueta;
class CEscenario;
class CSector;

// The number of the scenario description with that name (case ignored), -1 when there is none.
using BuscaEscenario = std::function<int32_t(const char* nombre)>;

struct CZonaBuceo {
    int32_t zona = -1;      // zone index in this scenario
    int32_t escenario = -1; // this scenario's number
    int32_t destino = -1;   // the scenario reached by diving, -1 when unknown
};

class CZonasBuceo {
public:
    // Entries with "ZONA" and "DESTINO"; an unknown zone or destination keeps -1 (such a zone never holds
    // a sector).
    void Load(const CNodoEtiqueta* nodo, const CEscenario* escenario, int32_t numero,
              const BuscaEscenario& busca);
    void Free() { m_zonas.clear(); }
    // A zone read back from a saved game.
    void Add(const CZonaBuceo& zona) { m_zonas.push_back(zona); }

    int32_t GetNum() const { return int32_t(m_zonas.size()); }
    const CZonaBuceo* Get(int32_t k) const { return k >= 0 && k < GetNum() ? &m_zonas[size_t(k)] : nullptr; }
    // The destination of the last zone that holds the sector; `defecto` when none does.
    int32_t FindDestino(const CSector* sector, int32_t defecto) const;

private:
    std::vector<CZonaBuceo> m_zonas;
};
