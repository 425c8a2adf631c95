// The two bone rules every vehicle model type shares: the body's tilt on a slope and the turn of a bone
// about a pivot point (the body and wheels of a wheeled vehicle turning on the spot).
#pragma once

// The body's rotation for the two tilt angles (radians): Y(a) then X(b), as one quaternion (x, y, z, w).
void InclinacionCarroceria(float a, float b, float* q);

// A bone turned by phi radians about the vertical through pivot P, the bone's origin vector being O: its
// local translation becomes (x' - O.x, y' - O.y, -O.z), (x', y') being O turned by -phi about P, and its
// rotation q becomes q then Z(phi). Nothing changes for an angle of 0.
void GiraSobrePivote(const float* pivote, float phi, const float* origen, float* traslacion, float* q);
