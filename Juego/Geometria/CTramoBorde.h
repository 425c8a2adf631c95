// The sections of a border that obstacles of a split sector leave open: each runs from A to B along
// the border and bounds one section group (sub-polygon) of the owning sector. A border and its twin
// list their sections in opposite orders, so section j of n faces section n - 1 - j of the twin.
#pragma once

#include "Juego/Geometria/CRefColisionable.h"

#include <cstdint>

struct CTramoBorde {
    float ax = 0, ay = 0;
    float bx = 0, by = 0;
    int32_t grupo = -1; // key of the section group it bounds
    // The obstacle whose outline the section leaves at A and the one it reaches at B (none at the
    // border's own vertices); for a polygon obstacle, the outline edge met there as two points and its
    // index (-1 for none).
    CRefColisionable obstaculoA, obstaculoB;
    float aristaA[4] = {}, aristaB[4] = {};
    int32_t indiceA = -1, indiceB = -1;
};

struct CListaTramos {
    int32_t num = 0;
    const CTramoBorde* tramos = nullptr; // owned by the builder of the obstacles
};
