// What a unit asks of its three senses: the sight cone, the hearing and the smell (the
// enemy-perception subsystem's own classes). The registry makes them by class name.
#pragma once

#include "Juego/Comportamientos/AS_Sentidos/Oido.h"
#include "Juego/Comportamientos/AS_Sentidos/Olfato.h"
#include "Juego/Comportamientos/AS_Sentidos/Vista.h"
