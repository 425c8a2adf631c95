// A cone of directions from an apex, bounded by a right and a left edge (plan vectors): the state of
// the route funnel, and a test of where a direction lies against it.
#pragma once

#include <cstdint>

class CConoDireccion {
public:
    enum : int32_t { FUERA = 0, IZQUIERDA = 1, DERECHA = 2, DENTRO = 3 };

    // From the apex towards the two points; valid when the left edge is counter-clockwise from the
    // right edge or collinear with it.
    bool Init(const float* apice, const float* izquierda, const float* derecha);
    // From two binary angles; with guarda the angles are kept (right, left), else both stay 0.
    bool InitAngulos(const float* apice, uint32_t izquierda, uint32_t derecha, bool guarda);
    bool InitAngulos(float x, float y, uint32_t izquierda, uint32_t derecha, bool guarda);
    // 3 inside, 2 right of the cone, 1 left of it, 0 neither.
    int32_t Clasifica(const float* d) const;
    int32_t ClasificaPunto(const float* p) const;
    int32_t ClasificaAngulo(uint32_t angulo) const;

    uint8_t valido = 0;
    float apice[2] = {};
    float derecha[2] = {};
    float izquierda[2] = {};
    uint32_t anguloDerecha = 0;
    uint32_t anguloIzquierda = 0;
};
