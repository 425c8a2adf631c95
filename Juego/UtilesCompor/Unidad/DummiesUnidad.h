// A unit's dummy shown in the world at an object it leans through, and taken away again.
#pragma once

#include <cstdint>

class CBicho;

// Places the dummy where the object's kind data says and shows it; 0, or 1 when the unit, its
// dummy, the object, its kind data or the data's set byte is missing (nothing changes then).
int32_t AddDummyMundo(CBicho* bicho, CBicho* objeto);
// Ends its flash, releases its placement and takes it out of the world.
void RemoveDummyMundo(CBicho* bicho);
