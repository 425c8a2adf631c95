// The rub lines of a scenario description, each held at a fixed address by its scenario's grid.
#pragma once

#include "Juego/Geometria/CLineaRoce.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class CNodoEtiqueta;
class CEscenario;
class CFlujoGrabacion;

class CLineasRoce {
public:
    // Saved lines beyond this are refused: no scenario has more.
    static constexpr int32_t MAX_LINEAS = 65536;

    // Entries "POS0", "POS1" and "GIRO_PERMITIDO" ("AMBOS", "CLOCK", "ANTICLOCK"; any other value allows
    // both); each line is put into the scenario's grid when the scenario is given.
    void Load(const CNodoEtiqueta* nodo, int32_t numero, CEscenario* escenario);
    // The lines again into the grid of their scenario, after a saved game was read.
    void InsertaEnRejilla(CEscenario* escenario);
    // The count, a presence word and every line's own saved form. Reading replaces the lines; a count
    // out of range or a short stream fails (1) and leaves none.
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);
    // The grid keeps pointers to the lines: the scenario's grid must be rebuilt or gone before this.
    void Free() { m_lineas.clear(); }

    int32_t GetNum() const { return int32_t(m_lineas.size()); }
    const CLineaRoce* Get(int32_t i) const {
        return i >= 0 && i < GetNum() ? m_lineas[size_t(i)].get() : nullptr;
    }
    CLineaRoce* Get(int32_t i) { return i >= 0 && i < GetNum() ? m_lineas[size_t(i)].get() : nullptr; }

private:
    std::vector<std::unique_ptr<CLineaRoce>> m_lineas;
};
