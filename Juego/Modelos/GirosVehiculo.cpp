// The body tilt and the pivot turn of the vehicle model types.
#include "Juego/Modelos/GirosVehiculo.h"

#include <cmath>
#include <cstring>

#include "Juego/Modelos/CModelo.h"

void InclinacionCarroceria(float a, float b, float* q) {
    float y[4], x[4];
    CuaternionY(y, a);
    CuaternionX(x, b);
    MulCuaternion(q, y, x);
}

void GiraSobrePivote(const float* p, float phi, const float* o, float* t, float* q) {
    if (phi == 0.0f) return;
    const float c = std::cos(-phi), s = std::sin(-phi);
    const float dx = o[0] - p[0], dy = o[1] - p[1];
    // With P = (0, 0), O = (1, 0) and phi = 90 degrees, c is 0 and s is -1: the bone moves to (0,
    // -1), so t starts with (-1, -1).
    t[0] = p[0] + dx * c - dy * s - o[0];
    t[1] = p[1] + dx * s + dy * c - o[1];
    t[2] = -o[2];
    float z[4], r[4];
    CuaternionZ(z, phi);
    MulCuaternion(r, q, z);
    std::memcpy(q, r, sizeof r);
}

void PoseHuesoVehiculo(CTransformNodo* t, const CTransformNodo* padre, const float* o, float* q,
                       const CPivoteControl& p, float altura) {
    if (p.activo) GiraSobrePivote(p.punto, p.angulo, o, t->traslacionLocal, q);
    // Must follow the pivot turn, which writes -O.z into this same component.
    t->traslacionLocal[2] = altura;
    SetOrientacionAbsoluta(t, padre, q);
}

int32_t IndiceHueso(const int32_t* huesos, int32_t n, uint32_t hueso) {
    // Empty slots are skipped before the cast, since -1 would become 4294967295; if two slots hold
    // the bone, the first wins.
    for (int32_t i = 0; i < n; ++i)
        if (huesos[i] >= 0 && uint32_t(huesos[i]) == hueso) return i;
    return -1;
}

void GiroRueda(float giro, float direccion, float* q) {
    float y[4], z[4];
    CuaternionY(y, -giro);
    CuaternionZ(z, -direccion);
    MulCuaternion(q, y, z);
}
