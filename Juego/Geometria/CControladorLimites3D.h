// The camera limits of a 3D scenario ("CONTROLADOR_LIMITES_3D"): the box the camera stays in, the box
// of its closest zoom and the rule that pivots it.
#pragma once

#include "utils/Geometria/CPoligono2D.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class CNodoEtiqueta;
class CFlujoGrabacion;

// Corners 0-3 are the top face and 4-7 the bottom one.
using CCajaLimite = std::array<CPunto3D, 8>;

struct CPivoteCamara {
    enum Tipo : int32_t { NINGUNO = 0, TIENDE_A_POSGIRO = 1, LIMITE_CIRCULAR = 2, POLILINEA = 3 };
    int32_t tipo = NINGUNO;
    float valor = 0.0f;           // the zoom threshold (1) or the radius (2)
    std::vector<CPunto3D> puntos; // the polyline (3)
};

class CControladorLimites3D {
public:
    // The zoom factor of the closest zoom level of the world views.
    static constexpr float FACTOR_ZOOM_CERCANO = 0.17f;
    // Saved polyline points beyond this are refused.
    static constexpr int32_t MAX_PUNTOS = 4096;

    // The node of "CONTROLADOR_LIMITES_3D". 1 for a controller that cannot work (no "PIVOTADO3D" and not
    // standard; no "CAJA_LIMITE_3D", not standard and not a polyline pivot), else 0.
    int32_t Load(const CNodoEtiqueta* nodo, float factorZoomCercano = FACTOR_ZOOM_CERCANO);
    // The controller of a 3D scenario without the node: not standard, no boxes, pivot towards the
    // rotation point with threshold 0.
    void SetDefecto();
    // The standard flag, both boxes and the pivot rule, each behind a presence word. A read that fails
    // (short stream, bad kind, point count out of range) leaves the default controller.
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);

    // Two points give the box they span (the top face at the point of greater z, the second one when
    // equal); eight give the corners in their order; any other count gives none (false).
    static bool GetCaja(const CNodoEtiqueta* lista, CCajaLimite* caja);

    bool bStandard = false;
    std::unique_ptr<CCajaLimite> caja;
    std::unique_ptr<CCajaLimite> cajaZoom;
    std::unique_ptr<CPivoteCamara> pivote;
};
