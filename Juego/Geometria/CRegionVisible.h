// A region of another scenario drawn with this one: seen only from a range of view angles, on one side of
// a separating line, inside a z range or inside a per-view selection polygon.
#pragma once

#include <cstdint>
#include <memory>

#include "utils/Geometria/CPoligono2D.h"

class CNodoEtiqueta;
class CProyeccion;

class CRegionVisible {
public:
    static constexpr int32_t NUM_VISTAS = 4;

    // "ANGULOS_VISIBLE", "ZONASELECCION", "ZONA_SELECCION_DETERMINA_VISIBILIDAD", "RECTA_SEPARADORA" and
    // "RANGO_ZETAS" of a node; selection entries without "VISTA" 0-3 or without a polygon are skipped.
    void Load(const CNodoEtiqueta* nodo);
    // Whether a point is shown by view `vista`, whose transform gives the screen point for the selection.
    bool IsVisible(const float* punto, const CProyeccion* proyeccion, int32_t vista) const;

    bool bAngulos = false;
    uint32_t anguloDesde = 0, anguloHasta = 0;
    bool bRecta = false;
    float rectaA[2] = {}, rectaB[2] = {};
    bool bRangoZ = false;
    bool bSeleccionDecide = false;
    float zMin = 0.0f, zMax = 0.0f;
    std::unique_ptr<CPoligono2D> seleccion[NUM_VISTAS];
};
