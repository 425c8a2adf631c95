// The engines' small world-position helpers: a position read from data (a scenario by name and a
// point), a point of a known scenario, and a position written as text for traces.
#pragma once

#include "Juego/Objetos/CBicho.h"

#include <cstdint>

class CNodoEtiqueta;

// Reads "ESC" (scenario name) and "XYZ" (three numbers) from the node's child named `clave` ("POS"
// when null), or from the node itself when `esPosicion` is set; the sector is the one under the
// point, else the one above it. 0 when a sector was found; 1 when the name is missing (the point is
// still read), the scenario is unknown, no sector holds the point, or XYZ is not three numbers (the
// output then stays zero). Without a node the output is zero and the result is `defecto`.
int32_t LoadPosicionMundo(CNodoEtiqueta* nodo, CLugar* salida, int32_t esPosicion, const char* clave,
                          int32_t defecto);
// A node that is a list of three numbers, placed on the sector under it in the given scenario: 0 when
// found, else 1. Without a node the output is zero and the result is 1 only when `defecto` is set.
int32_t LoadPuntoEscenario(CNodoEtiqueta* nodo, CLugar* salida, int32_t escenario, int32_t defecto);
// "( x y z name ) Nsec: n " with one decimal, or "( x y z NULL" without a sector; at most
// `longitud` - 1 characters and always terminated.
void GetTextoPosicionMundo(const CLugar* lugar, char* buffer, int32_t longitud);
