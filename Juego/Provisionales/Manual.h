// Stand-in of the in-game manual, until the front end replaces it.
#pragma once

#include "Juego/Contratos/SistemaVentanas.h"

class CManualJuegoProvisional : public IManualJuego {
public:
    int Init() override { return 0; }
};
