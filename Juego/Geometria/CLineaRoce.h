// A rub line of a scenario description ("LINEAS_DE_ROCE"): a wall segment that vehicles scrape
// along, with the turn it allows, held in its scenario's sector grid.
#pragma once

#include "Juego/Geometria/CLineaMundo.h"
#include "utils/Geometria/CPoligono2D.h"

#include <cstdint>

class CFlujoGrabacion;

class CLineaRoce {
public:
    enum Giro : int32_t { GIRO_AMBOS = 0, GIRO_HORARIO = 1, GIRO_ANTIHORARIO = 2 };
    // Bytes of a built line's saved body.
    static constexpr int32_t TAM_CUERPO = 92;

    void Build(const CPunto3D& p0, const CPunto3D& p1, int32_t giro, int32_t escenario);
    // The built flag and, for a built line, its body. A read body whose turn is not one of the three,
    // or whose points are not finite, fails (1) and leaves the line unbuilt.
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);

    bool bConstruida = false;
    int32_t giro = GIRO_AMBOS;
    CPunto3D p0{0, 0, 0}, p1{0, 0, 0};
    CPunto3D direccion{0, 0, 0}; // p1 - p0
    float caja[4] = {};          // minimum x, minimum y, maximum x, maximum y of the ends
    int32_t escenario = -1;
    // The same ends as the world's line object that a line area's band is drawn along.
    CLineaMundo extremos;
};
