// The invasion map as the walkers read it, through the contract they walk (`IMapaInvasion`).
#pragma once

#include "Juego/Contratos/RecorridoRuta.h"

#include <memory>

class CGrafoRutas;

// A reader over the graph, which must outlive it.
std::unique_ptr<IMapaInvasion> CreaLecturaMapaInvasion(CGrafoRutas& grafo);
