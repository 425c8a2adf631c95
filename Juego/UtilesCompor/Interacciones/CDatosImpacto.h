// The data of unit message 5 (impact): who shot, from where, and the death cause the hit carries.
#pragma once

#include "Juego/Contratos/CausaMuerte.h"

class CBicho;
class CSector;

struct CDatosImpacto {
    CBicho* fuente = nullptr;
    void* fuenteDummy = nullptr; // the shooter's dummy when it shot from a window
    CCausaMuerte causa;
    float pos[3] = {};
    CSector* sector = nullptr;
};
