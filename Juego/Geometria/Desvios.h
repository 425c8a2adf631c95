// Detours of a walker round a placed footprint: tangents to a circle, the point that takes a way
// round a circle, and the corners of a polygon walked round one after another.
#pragma once

#include "utils/Geometria/CPoligono2D.h"

#include <cstdint>

class CForma;
class CSector;

// Margin kept between a detour and the circle it goes round.
constexpr float MARGEN_DESVIO_CIRCULO = 1.0f;

// The two points where lines from `punto` touch the circle: [0] on the left of `direccion`, [1] on
// its right (by the cross product; a zero direction keeps the construction's order). False when the
// point lies on or inside the circle.
bool GetTangentesCirculo(const CPunto2D& centro, float radio, const CPunto2D& punto,
                         const CPunto2D& direccion, CPunto2D* tangentes);

// A point that takes the way from `inicio` along `via` round the circle, MARGEN_DESVIO_CIRCULO clear
// of it, inside the sector: the tangent point carried on along its tangent, on the side the way
// passes the centre first, else the other side. False when the start lies inside the widened
// circle or neither side stays in the sector.
bool CalcDesvioCirculo(CSector* sector, const CPunto2D& centro, float radio, const CPunto3D& inicio,
                       const CPunto2D& via, CPunto3D* punto);

// The corners walked round a polygon: `actual` the vertex being walked to, `fin` the vertex at which
// the way is clear again (never walked to), `lado` 0 walks up the vertex order, 1 down.
struct CDesvioPoligono {
    int32_t actual = -1;
    int32_t fin = -1;
    uint8_t lado = 0;
};

// The first corner round a polygon that the way crosses, entering through the edge that starts at
// vertex `entrada` and leaving through the edge that starts at `salida`; the side is the one whose
// corners all lie in the sector (both: the side away from the polygon's centre). False when neither.
bool CalcDesvioPoligono(CSector* sector, CForma* poligono, uint32_t angulo, const CPunto3D& posicion,
                        const CPunto3D& inicio, const CPunto2D& via, CPunto3D* punto, int32_t entrada,
                        int32_t salida, CDesvioPoligono* desvio);

// The next corner of a polygon already being walked round; false when the next vertex is `fin` or
// outside the polygon's vertex range.
bool ContinuaDesvioPoligono(CSector* sector, CForma* poligono, uint32_t angulo, const CPunto3D& posicion,
                            const CPunto3D& inicio, const CPunto2D& via, CPunto3D* punto,
                            CDesvioPoligono* desvio);
