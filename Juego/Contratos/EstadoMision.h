// What the floors below the mission read of the running one; answered by the mission itself
// (Juego/Mision/EstadoMision.cpp), each with its value when no mission runs.
#pragma once

#include <cstdint>

// The ticks the running mission has played; -1 when none runs.
int32_t GetTicksMision();
// The running mission's file; null when none runs.
const char* GetFicheroMisionActual();
// Whether the running mission is a network game; false when none runs.
bool IsMisionEnRed();
