// What the cover search and the scenario path request need from higher up: the line of sight between
// two places (built with the unit services, Juego/UtilesCompor/Unidad/VisionUnidad.h) and the exit
// place of the seat a unit occupies (built with the player units, Juego/Manejables/CaminoBicho.cpp).
#pragma once

#include "Juego/Contratos/Lugar.h"

#include <cstdint>

class CBicho;
class CSector;

// Whether the line of sight between two places is free; the two units and their vehicles never block.
bool IsLineaVisionLibreEntre(const CLugar& a, const CLugar& b, CBicho* bicho1, CBicho* bicho2);
// The exit place of the seat a unit occupies; 0 when it has one.
int32_t GetPuntoSalidaAsientoBicho(CBicho* bicho, float* pos, CSector** sector);
