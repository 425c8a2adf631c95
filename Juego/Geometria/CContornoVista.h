// The outlines of a scenario description ("CONTORNOS"): one screen polygon of at most 16 points per entry
// and view, from "POLY" or "RECT".
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "utils/Geometria/CPoligono2D.h"

class CNodoEtiqueta;

struct CContornoVista {
    static constexpr int32_t MAX_PUNTOS = 16;
    int32_t vista = 0;
    uint8_t bRect = 0;
    std::vector<CPunto2D> puntos;
    float caja[4] = {-1e8f, -1e8f, 1e8f, 1e8f};
};

class CContornosVista {
public:
    // Entries with neither "POLY" nor "RECT", or with more than 16 points, are skipped. 1 when an entry has
    // no "VISTA" (it keeps view 0; an error of the description), else 0.
    int32_t Load(const CNodoEtiqueta* nodo);
    // The last outline of the view, or null.
    const CContornoVista* GetContorno(int32_t vista, bool* bRect) const;
    size_t GetNum() const { return m_contornos.size(); }
    const std::vector<CContornoVista>& GetContornos() const { return m_contornos; }
    // Outlines read back from a saved game.
    void SetContornos(std::vector<CContornoVista> contornos) { m_contornos = std::move(contornos); }

private:
    std::vector<CContornoVista> m_contornos;
};
