// The posture state moved down beside the movement manager, which drives it.
#pragma once

#include "Juego/Movimiento/CEstadoAnimacionUnidad.h"
