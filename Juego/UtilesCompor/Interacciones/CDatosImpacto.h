// The data of unit message 5 (impact): who shot, from where, and the death cause the hit carries.
// Every sender of message 5 passes this record, whatever struck.
#pragma once

#include "Juego/Contratos/CausaMuerte.h"

class CBicho;
class CDummy;
class CSector;

struct CDatosImpacto {
    CBicho* fuente = nullptr;
    CDummy* fuenteDummy = nullptr; // the shooter's dummy when it shot from a window
    CCausaMuerte causa;
    float pos[3] = {};
    CSector* sector = nullptr;
};

// Message 5 with a run-over or a deadly fall (cause 12): from the source's place, or from the
// struck unit's own place when nothing struck it.
void EnviaImpactoSalvaje(CBicho* destino, CBicho* fuente);
