// The collision test of the engines whose unit is taken as a point (a floating mine, a balloon): the
// record's point inside the other unit's footprint placed where it stands, the two overlapping in height.
#pragma once

#include "Juego/Motores/CMotor.h"

bool IsPuntoEnForma(CBicho* propio, const CRegistroMovimiento* registro, CBicho* otro, const float* pos,
                    uint32_t angulo);
