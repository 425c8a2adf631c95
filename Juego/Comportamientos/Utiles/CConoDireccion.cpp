// The direction cone (see the header).
#include "Juego/Comportamientos/Utiles/CConoDireccion.h"

#include <cmath>

namespace {
// Positive when b lies counter-clockwise from a, zero when they are collinear.
float Cruz(const float* a, const float* b) {
    return a[0] * b[1] - a[1] * b[0];
}
// The signed reading maps the upper half of the range to negative angles: 0xC0000000 becomes -90
// degrees.
double Radianes(uint32_t a) {
    return double(int32_t(a)) * M_PI / 2147483648.0;
}
} // namespace

bool CConoDireccion::Init(const float* a, const float* izq, const float* der) {
    apice[0] = a[0], apice[1] = a[1];
    derecha[0] = der[0] - a[0], derecha[1] = der[1] - a[1];
    izquierda[0] = izq[0] - a[0], izquierda[1] = izq[1] - a[1];
    // The order of the operands matters: swapping the edges would accept the reversed cone.
    valido = Cruz(derecha, izquierda) >= 0;
    return valido;
}

bool CConoDireccion::InitAngulos(float x, float y, uint32_t izq, uint32_t der, bool guarda) {
    valido = 0;
    apice[0] = x, apice[1] = y;
    derecha[0] = float(std::cos(Radianes(der))), derecha[1] = float(std::sin(Radianes(der)));
    izquierda[0] = float(std::cos(Radianes(izq))), izquierda[1] = float(std::sin(Radianes(izq)));
    if (guarda) anguloDerecha = der, anguloIzquierda = izq;
    valido = Cruz(derecha, izquierda) >= 0;
    return valido;
}

bool CConoDireccion::InitAngulos(const float* a, uint32_t izq, uint32_t der, bool guarda) {
    return InitAngulos(a[0], a[1], izq, der, guarda);
}

// With right edge (1,0) and left edge (0,1), (1,1) is inside, (1,-1) is right, (-1,1) is left and
// (-1,-1) fails both tests.
int32_t CConoDireccion::Clasifica(const float* d) const {
    const bool trasDerecha = Cruz(derecha, d) >= 0;
    const bool anteIzquierda = Cruz(d, izquierda) >= 0;
    if (trasDerecha && anteIzquierda) return DENTRO;
    if (!trasDerecha && anteIzquierda) return DERECHA;
    if (trasDerecha && !anteIzquierda) return IZQUIERDA;
    return FUERA;
}

int32_t CConoDireccion::ClasificaPunto(const float* p) const {
    float d[2] = {p[0] - apice[0], p[1] - apice[1]};
    const float l = std::sqrt(d[0] * d[0] + d[1] * d[1]);
    // A point on the apex keeps a zero vector, which avoids the division and makes both products
    // 0, so it counts as inside.
    if (l > 0) d[0] /= l, d[1] /= l;
    return Clasifica(d);
}

int32_t CConoDireccion::ClasificaAngulo(uint32_t angulo) const {
    const float d[2] = {float(std::cos(Radianes(angulo))), float(std::sin(Radianes(angulo)))};
    return Clasifica(d);
}
