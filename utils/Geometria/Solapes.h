// Overlap tests between outlines, rectangles, lines and circles used by the grids and the
// footprints, and the side of a cell through which a ray leaves it.
#pragma once

#include "utils/Geometria/CPoligono2D.h"

#include <cstdint>

// Makes a convex outline clockwise. False for fewer than three points, all turns zero, or a
// non-convex outline; reverses the points when they run counter-clockwise.
bool FixOrientacionHoraria(CPunto2D* puntos, int32_t num);
inline bool FixOrientacionHoraria(CPoligono2D& p) {
    return FixOrientacionHoraria(p.GetPuntos(), p.GetNum());
}

// Polygon against the rectangle [min, max]: a vertex inside (bounds included), the line through
// an edge crossing a side strictly between its ends, or the lower-left corner strictly left of
// every edge.
bool SolapaPoligonoRectangulo(const CPunto2D& min, const CPunto2D& max, const CPunto2D* puntos, int32_t num);
// Screen rectangle {x, y, width, height} against a polygon, by the rule of CPoligono2DFijo::IntersectRect.
bool SolapaRectanguloPoligono(const int32_t* rect, const CPoligono2D& poligono);
bool SolapaRectanguloPoligono(const int32_t* rect, const CPoligono2DFijo& poligono);
// Line (x0, y0)-(x1, y1) against the rectangle: the second end inside (bounds included), the line
// crossing a side strictly between its ends, or the lower-left corner strictly left of the line.
bool SolapaLineaRectangulo(const CPunto2D& min, const CPunto2D& max, float x0, float y0, float x1, float y1);
// Closed outline against closed rectangle: any common point, touching included. Exact for every
// simple polygon; the grids use it so that a cell touched only at a corner is still listed.
bool TocaPoligonoRectangulo(const CPunto2D& min, const CPunto2D& max, const CPunto2D* puntos, int32_t num);

// Circle against a prepared outline: an edge meets the circle, a vertex within the radius, or
// else the point (centre.x + radius, centre.y) inside the outline.
bool CirculoIntersectaPoligono(const CPunto2D& centro, float radio, const CPoligonoAristas& contorno);

// Side through which the ray's line leaves the rectangle in its direction: 0 bottom, 1 top,
// 2 right, 3 left, 4 none.
int GetLadoSalidaCelda(const CPunto2D& min, const CPunto2D& max, const CPunto2D& origen, const CPunto2D& dir);
