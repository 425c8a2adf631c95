// The costume variants known by name: 118 ids, 0 "Default" to 117.
#pragma once

#include <cstdint>

constexpr int32_t NUM_ASPECTOS = 118;

// The id of an aspect name compared without regard to ASCII case; 0 for a null or unknown name.
int32_t GetAspectoPorNombre(const char* nombre);
// The name of an id; "Aspecto Indefinido" for an unknown one.
const char* GetNombreAspecto(int32_t id);
