// What the movement manager works with of three neighbours: the unit's posture state (the unit
// services' own), its firing component (whose states it reads: 1, 3 and 5 busy) and the strategic
// positions with their holders. The registry of positions is a stand-in in Juego/Provisionales/ until
// the positions subsystem lands.
#pragma once

#include "Juego/Comportamientos/Componentes/CComponenteDisparo.h"
#include "Juego/Contratos/PosicionEstrategica.h"
#include "Juego/UtilesCompor/Unidad/CEstadoAnimacionUnidad.h"
#include "utils/Referencias/CReceptorMensajes.h"

#include <cstdint>

class CBicho;
class CSector;

// A live position by name, null when none.
CPosicionEstrategica* BuscaPosicionEstrategica(const char* nombre);
// The position a unit reserved or occupies, null when none.
CPosicionEstrategica* GetPosicionDeBicho(const CBicho* bicho);
// True when the position was free (or already the unit's).
bool ReservaPosicion(CBicho* bicho, CPosicionEstrategica* posicion);
void OcupaPosicion(CBicho* bicho, CPosicionEstrategica* posicion);
// The unit lets go of whatever position it holds.
void ReleaseAtril(CBicho* bicho);
