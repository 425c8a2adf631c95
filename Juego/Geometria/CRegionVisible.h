// A region of another scenario drawn with this one: seen only from a range of view angles, on one side of
// a separating line, inside a z range or inside a per-view selection polygon.
#pragma once

#include <cstdint>
#include <memory>

#include "utils/Geometria/CPoligono2D.h"

class CFlujoGrabacion;
class CNodoEtiqueta;
class CProyeccion;

class CRegionVisible {
public:
    static constexpr int32_t NUM_VISTAS = 4;
    // Past this a selection polygon is not a scenario's: it is left out when read, refused when restored.
    static constexpr int32_t MAX_PUNTOS = 256;

    // "ANGULOS_VISIBLE", "ZONASELECCION", "ZONA_SELECCION_DETERMINA_VISIBILIDAD", "RECTA_SEPARADORA" and
    // "RANGO_ZETAS" of a node; selection entries without "VISTA" 0-3 or without a polygon are skipped.
    void Load(const CNodoEtiqueta* nodo);
    // Whether a point is shown by view `vista`, whose transform gives the screen point for the selection.
    bool IsVisible(const float* punto, const CProyeccion* proyeccion, int32_t vista) const;
    // The saved form: the fields in their 44-byte record (padding written as zeros), then the four
    // selection polygons. A read that fails leaves the region empty; a polygon that is too long or a
    // value that is not a number fails it.
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);
    // Four presence words, then each polygon given: its point count and its points.
    int32_t SerializePoligonos(int32_t bEscribe, CFlujoGrabacion* flujo);

    bool bAngulos = false;
    uint32_t anguloDesde = 0, anguloHasta = 0;
    bool bRecta = false;
    float rectaA[2] = {}, rectaB[2] = {};
    bool bRangoZ = false;
    bool bSeleccionDecide = false;
    float zMin = 0.0f, zMax = 0.0f;
    std::unique_ptr<CPoligono2D> seleccion[NUM_VISTAS];
};
