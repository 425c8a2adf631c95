// A player unit for the tests that also read the map objects' records, whose contract cannot share a
// file with the player unit's class: the unit gets the behaviour, the test its record.
#pragma once

#include "Juego/Manejables/InfoManejable.h"

class CBicho;

InfoManejable& HazJugador(CBicho& bicho);
