// The river lines of a scenario (polylines along its water) and the nearest point on them.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "utils/Geometria/CPoligono2D.h"

class CNodoEtiqueta;

class CLineasRio {
public:
    // "RIVER_LINES": entries with "POINTS", a list of 3-vectors.
    void Load(const CNodoEtiqueta* nodo);
    // Distance from the point to the nearest point of the lines (written out), taken unsigned so that a
    // point on the negative side of a segment cannot end the search;
    // the largest finite float without lines. Inside a segment the height follows its ends.
    float GetPuntoCercano(const float* punto, float* cercano) const;
    size_t GetNumLineas() const { return m_lineas.size(); }
    const std::vector<std::vector<CPunto3D>>& GetLineas() const { return m_lineas; }
    // Lines read back from a saved game.
    void SetLineas(std::vector<std::vector<CPunto3D>> lineas) { m_lineas = std::move(lineas); }

private:
    std::vector<std::vector<CPunto3D>> m_lineas;
};
