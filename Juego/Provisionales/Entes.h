// Stand-in of the patrol until its subsystem lands: a plain entity under its class name.
#pragma once

#include "Juego/Contratos/EntesMundo.h"

class EntePatrulla : public Ente {};
