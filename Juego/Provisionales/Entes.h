// Stand-ins of the bodiless entities (patrols, squads); the patrol subsystem replaces them.
#pragma once

#include "Juego/Provisionales/ClaseProvisional.h"

#include "utils/Referencias/CReceptorMensajes.h"

class Ente : public CReceptorMensajes {
public:
    void RecibeMensaje(int32_t /*codigo*/, void* /*datos*/) override {}
};

ZELMAR_CLASE_PROVISIONAL(EntePatrulla, Ente);
ZELMAR_CLASE_PROVISIONAL(EnteEscuadra, Ente);
