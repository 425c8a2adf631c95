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

// The animation kinds of the human animator that a unit on foot asks for, as one row.
struct CFilaAndar {
    int32_t avance, correr, quieto, giroAndar90, giroAndar180, giroQuieto90, giroQuieto180;
};
// A walk variation's row; an index outside 0..10 gives the normal walk's.
CFilaAndar GetFilaVariacion(int32_t i);

// The special gaits of a carrier, by what it carries: 0 a body on the back, 1 a body dragged, 2 an
// object, 3 a body on the back with the plain start turns, 4 a barrel, 5 a body while diving. Each gives
// the movement, the idle and the two start-walking turns; a carrier never runs and has no turn on the
// spot. Outside 0..5: a row of nothing.
constexpr int32_t NUM_MARCHAS_ESPECIALES = 6;
CFilaAndar GetFilaMarchaEspecial(int32_t fila);

// The rank 0..10 of a score.
int32_t GetRango(int32_t puntos);
// The text code (four characters, the first in the high byte) of a rank 0..10.
uint32_t GetCodigoTextoRango(int32_t rango);
