// Stand-ins of the 3D model types of units and vehicles; the model subsystem replaces them.
#pragma once

#include "Juego/Modelos/CModelo.h"
#include "Juego/Provisionales/ClaseProvisional.h"

