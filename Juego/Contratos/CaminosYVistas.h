// What the water-entry and cover searches need from other subsystems: the line of sight between
// two places (built with the unit services, Juego/UtilesCompor/Unidad/VisionUnidad.h) and a unit's
// path search with its result (built with the player units, Juego/Manejables/CaminoBicho.cpp, over the
// path search of Juego/Caminos).
#pragma once

#include "Juego/Objetos/CBicho.h"
#include "utils/Geometria/CPoligono2D.h"

#include <cstdint>
#include <vector>

class CEscenario;
class CSector;
class CBordeSector;

// Whether the line of sight between two places is free; the two units and their vehicles never block.
bool IsLineaVisionLibreEntre(const CLugar& a, const CLugar& b, CBicho* bicho1, CBicho* bicho2);

// A connection point of a path element: where it is, a second point that gives its direction, and the
// sector it leads to.
struct CPuntoConexion {
    float punto[3] = {};
    float punto2[2] = {};
    CSector* sector = nullptr;
};
// One element of a found path: kinds 0, 1 and 5 are sectors, kind 7 an object with connection points.
struct CElementoResultado {
    int32_t tipo = 0;
    CSector* sector = nullptr;
    void* objeto = nullptr;
    std::vector<CPuntoConexion> conexiones;
};
struct CResultadoCamino {
    std::vector<CElementoResultado> elementos;
    uint8_t directo = 0; // the search found the straight walk
};
// The path of a unit to a target, as the player units' scenario search finds it (a unit seated in
// something starts from its seat's exit place); 0 on success, 1 on failure or a missing argument.
// The result lists the path's elements from the unit's own sector on; a fence crossing is kind 7 with
// the fence as its object and the fence's crossings from that sector as its connection points.
int32_t BuscaCaminoBicho(CBicho* bicho, const float* pos, CSector* sector, const float* destino,
                         CSector* sectorDestino, CResultadoCamino* resultado);
// The exit place of the seat a unit occupies; 0 when it has one.
int32_t GetPuntoSalidaAsientoBicho(CBicho* bicho, float* pos, CSector** sector);
