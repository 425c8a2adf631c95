// The two bone rules every vehicle model type shares: the body's tilt on a slope and the turn of a bone
// about a pivot point (the body and wheels of a wheeled vehicle turning on the spot).
#pragma once

#include <cstdint>

struct CTransformNodo;

// The body's rotation for the two tilt angles (radians): Y(a) then X(b), as one quaternion (x, y, z, w).
void InclinacionCarroceria(float a, float b, float* q);

// A bone turned by phi radians about the vertical through pivot P, the bone's origin vector being O: its
// local translation becomes (x' - O.x, y' - O.y, -O.z), (x', y') being O turned by -phi about P, and its
// rotation q becomes q then Z(phi). Nothing changes for an angle of 0.
void GiraSobrePivote(const float* pivote, float phi, const float* origen, float* traslacion, float* q);

// A vehicle's pivot turn as its controller holds it: the pivot point in model space and the angle.
struct CPivoteControl {
    uint8_t activo = 0;
    float punto[3] = {0, 0, 0};
    float angulo = 0; // radians
};

// Poses a body or wheel bone whose rotation q is given in model space: the pivot turn when the pivot is
// set and turned, the local height z, then q as its absolute orientation.
void PoseHuesoVehiculo(CTransformNodo* nodo, const CTransformNodo* padre, const float* origen, float* q,
                       const CPivoteControl& pivote, float altura);

// The index of `hueso` among n bone slots, -1 when none holds it (a slot of -1 holds no bone).
int32_t IndiceHueso(const int32_t* huesos, int32_t n, uint32_t hueso);

// A wheel's rotation: its roll Y(-giro), then its steer Z(-direccion) (radians).
void GiroRueda(float giro, float direccion, float* q);
