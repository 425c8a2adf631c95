// The line of sight through a picked screen point, as the facade picks cross it with the wall's edges in
// plan: the world points under the pick at heights 100 and -100.
#pragma once

#include "EngineGrafico/Engine/CProyeccion.h"
#include "utils/Geometria/CPoligono2D.h"

#include <cmath>
#include <cstdint>

struct CRayoCursor {
    float r1[3], r2[3];

    CRayoCursor(const CProyeccion& camara, const int32_t* punto) {
        const float cursor[2] = {float(punto[0]), float(punto[1])};
        camara.DesTransforma(r1, cursor, 100.0f);
        camara.DesTransforma(r2, cursor, -100.0f);
    }
    // Where the line crosses the line through a and b in plan: the parameter along a-b and, when asked,
    // along the sight line. False when they run parallel (or a and b coincide).
    bool Cruza(const CPunto3D& a, const CPunto3D& b, float* u, float* t = nullptr) const {
        const float ex = b.x - a.x, ey = b.y - a.y, lx = r2[0] - r1[0], ly = r2[1] - r1[1];
        const float den = lx * ey - ly * ex;
        if (!(den != 0)) return false;
        const float wx = a.x - r1[0], wy = a.y - r1[1];
        *u = (wx * ly - wy * lx) / den;
        if (t) *t = (wx * ey - wy * ex) / den;
        return std::isfinite(*u);
    }
    // The first top edge of the outline (points 2 onwards) that the line crosses within its ends: its
    // number from 0 and the crossing, its height along the edge; -1 when none.
    template <class Vertices> int32_t PrimeraArista(const Vertices& v, CPunto3D* cruce) const {
        for (size_t k = 2; k + 1 < v.size(); ++k) {
            float u;
            if (!Cruza(v[k], v[k + 1], &u) || u < 0 || u > 1) continue;
            const CPunto3D &a = v[k], &b = v[k + 1];
            if (cruce) *cruce = {a.x + u * (b.x - a.x), a.y + u * (b.y - a.y), a.z + u * (b.z - a.z)};
            return int32_t(k - 2);
        }
        return -1;
    }
};
