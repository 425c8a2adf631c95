// The family of the player units' user actions, which the registry makes by class name.
#pragma once

#include "Juego/AccionesUsuario/CAccionUsuario.h"
