// The seven global block pools set up at start. The three that hold list nodes keep their
// names but size their blocks for nodes of two links and one, two or three pointer-sized words.
#pragma once

#include "utils/Memoria/CPoolBloques.h"

#include <cstddef>

constexpr uint32_t TAM_BLOQUE_POOL12 = 3 * sizeof(void*); // node of a list of pointers
constexpr uint32_t TAM_BLOQUE_POOL16 = 4 * sizeof(void*); // node of a list of two-word items
constexpr uint32_t TAM_BLOQUE_POOL20 = 5 * sizeof(void*); // node of a list of three-word items

extern CPoolBloques PoolBloques12;
extern CPoolBloques PoolBloques16;
extern CPoolBloques PoolBloques24;
extern CPoolBloques PoolBloques20;
extern CPoolBloques PoolBloques72;
extern CPoolBloques PoolBloques56;
extern CPoolBloques PoolBloques28;

// Result of the last Init.
int InitPoolsGlobales();
void FreePoolsGlobales();
