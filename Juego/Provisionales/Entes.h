// Stand-ins of the squad until its subsystem lands: a plain entity under its class name.
#pragma once

#include "Juego/Contratos/EntesMundo.h"

class EntePatrulla : public Ente {};
class EnteEscuadra : public Ente {};
