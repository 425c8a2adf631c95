// The free-place search next to a unit, from the unit services (free-position kinds); the
// inventory drops objects where it answers. Its stand-in lives in Juego/Provisionales/ until the
// search is built under this name.
#pragma once

#include <cstdint>

class CBicho;
class CSector;
class CForma;

// True and the place when one is found.
bool FindPosicionLibreJunto(CBicho* referencia, CBicho* objeto, float* pos, CSector** sector, int32_t tipo,
                            CForma* forma, bool usaRumbo, uint32_t anguloInicial);
