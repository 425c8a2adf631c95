// Stand-ins of the behaviours that their own subsystems build (player units, soldiers, objects,
// vehicles and map objects); each is replaced by its class when that subsystem lands.
#pragma once

#include "Juego/Comportamientos/CComportamiento.h"
#include "Juego/Provisionales/ClaseProvisional.h"

ZELMAR_CLASE_PROVISIONAL(ComporPatrullera, CComportamiento);
ZELMAR_CLASE_PROVISIONAL(ComporConductorPatrullera, CComportamiento);
