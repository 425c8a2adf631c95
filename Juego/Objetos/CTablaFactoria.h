// The class registry moved down to the contracts floor, where every floor may name it.
#pragma once

#include "Juego/Contratos/CTablaFactoria.h"
