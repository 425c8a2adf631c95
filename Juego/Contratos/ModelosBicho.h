// The family of the 3D model types of units and vehicles, which the registry makes by class name.
#pragma once

#include "Juego/Modelos/CModelo.h"
