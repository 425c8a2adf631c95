// Stand-ins of the player units' user actions; the player-action subsystem replaces them.
#pragma once

#include "Juego/Contratos/AccionesUsuario.h"
#include "Juego/Provisionales/ClaseProvisional.h"

ZELMAR_CLASE_PROVISIONAL(AUUsarArmaEstatica, CAccionUsuario);
