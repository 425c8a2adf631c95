// A unit's dummy shown in the world at an object it leans through, and taken away again.
#pragma once

#include <cstdint>

class CBicho;

// Places the dummy where the object's kind data says and shows it; 0, or 1 when the unit, its
// dummy, the object, its kind data or the data's set byte is missing (nothing changes then).
int32_t AddDummyMundo(CBicho* bicho, CBicho* objeto);
// Ends its flash, releases its placement and takes it out of the world.
void RemoveDummyMundo(CBicho* bicho);

// The command interface's controllers of a unit.
class IControladorUnidad;
// The active controller when it controls this unit; null otherwise.
IControladorUnidad* GetControladorActivoDeBicho(const CBicho* bicho);
// The active controller when it controls this unit, else the one the interface finds for it.
IControladorUnidad* GetControladorInterfazBicho(const CBicho* bicho);
// The selection gate: with the multiple selection active, the unit must be in it and be its current
// unit or have none there, and becomes its current unit; else the active controller must be the
// unit's. True when the unit passes.
bool SetBichoActualControlador(CBicho* bicho);
// The gate; a unit that passes it gets the view centred on it.
bool SetBichoActualInterfaz(CBicho* bicho);
