// The noise and sound facade moved down to the contracts floor, where every floor may call it.
#pragma once

#include "Juego/Contratos/FachadaSonido.h"
