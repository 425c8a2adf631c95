// Line of sight: a unit's eye point (its head, or the body it is seen by in a vehicle) and whether
// a line between two points of one scenario is free of the scenario's geometry, of the units
// that hide sight and of the volume objects that do.
#pragma once

#include "Juego/Contratos/CaminosYVistas.h"
#include "Juego/Objetos/CBicho.h"

#include <cstdint>

// Locomotion situation of a unit standing in a tank's hatch: it sees from its own body.
constexpr int32_t POSTURA_ESCOTILLA = 39;

// The unit's eye point: its body's position raised by the height, or, with a height of 0, by the
// body's collision-volume height. The body is the unit, or when it rides a vehicle (not in a
// hatch) its active dummy, else the vehicle.
void GetPosCabezaBicho(float* punto, const CBicho* bicho, float altura);
// The same with the sector of the chosen body.
CLugar GetPosCabezaBichoEnSector(const CBicho* bicho, float altura);

// Whether the segment a-b is free, in the scenario of a's sector (b's sector is not read). The two
// units given (either may be null) and the vehicles they ride in never block.
bool IsLineaVisionLibre(const CLugar& a, const CLugar& b, CBicho* bicho1, CBicho* bicho2);
// Sight between two units' eye points; a vehicle carrying the second unit blocks.
bool IsLineaVisionLibreBichos(CBicho* bicho1, CBicho* bicho2);
// Whether the unit sees a stimulus at that place. The stimulus refers to a creature (seen at its
// head), or to an object, which is seen only while its holder stands at a window; with neither,
// nothing is seen.
bool IsEstimuloVisible(CBicho* bicho, const CLugar& estimulo, CBicho* criatura, CBicho* portador);

// The colours of the sight traces, indices 0 to 8; false (black) past them.
bool GetColorTraza(int32_t indice, uint8_t* rojo, uint8_t* verde, uint8_t* azul);
