// The walk variations (which movement, idle and turn kinds of the human animator a unit walking in a
// named way asks for) and the ranks a mission score earns.
#pragma once

#include <cstdint>

constexpr int32_t NUM_VARIACIONES_ANDAR = 11;
constexpr int32_t NUM_RANGOS = 11;

// The index of a variation by name (without case); 0, the normal walk, for any other name.
int32_t FindVariacionAndar(const char* nombre);
// Kinds of a variation; the index must lie in 0..10 (as FindVariacionAndar gives). 0 is "none".
int32_t GetAvanceVariacion(int32_t i);
int32_t GetCorrerVariacion(int32_t i);
int32_t GetQuietoVariacion(int32_t i);
int32_t GetGiroAndar90Variacion(int32_t i);
int32_t GetGiroAndar180Variacion(int32_t i);
int32_t GetGiroQuieto90Variacion(int32_t i);
int32_t GetGiroQuieto180Variacion(int32_t i);

// The rank 0..10 of a score.
int32_t GetRango(int32_t puntos);
// The text code (four characters, the first in the high byte) of a rank 0..10.
uint32_t GetCodigoTextoRango(int32_t rango);
