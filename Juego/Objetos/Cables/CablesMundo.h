// The world's cables ("CABLES"): read with the world, linked once its entities exist, ticked in the
// world's order, saved with the game and freed with the world.
#pragma once

#include <cstdint>

class CFlujoGrabacion;
class CNodoEtiqueta;

// Reads every cable of the block (an invalid one stays in the list), resolves their links and builds
// the network. The number of invalid cables, each reported once on the trace channel.
int32_t LoadCablesMundo(const CNodoEtiqueta* nodo);
void TickCablesMundo();
// A count and each cable's saved form. Reading replaces the list; links come back with
// RestauraCablesMundo once the whole world is read.
int32_t SerializeCablesMundo(int32_t bEscribe, CFlujoGrabacion* flujo);
void RestauraCablesMundo();
void FreeCablesMundo();
