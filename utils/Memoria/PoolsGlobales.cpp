// The seven global block pools.
#include "utils/Memoria/PoolsGlobales.h"

constinit CPoolBloques PoolBloques12(TAM_BLOQUE_POOL12, 4000);
constinit CPoolBloques PoolBloques16(TAM_BLOQUE_POOL16, 4000);
constinit CPoolBloques PoolBloques24(24, 200);
constinit CPoolBloques PoolBloques20(TAM_BLOQUE_POOL20, 200);
constinit CPoolBloques PoolBloques72(72, 100);
constinit CPoolBloques PoolBloques56(56, 100);
constinit CPoolBloques PoolBloques28(28, 100);

namespace {
struct CTamPool {
    CPoolBloques* pool;
    uint32_t tam;
    uint32_t num;
};
const CTamPool g_tamPools[] = {
    {&PoolBloques12, TAM_BLOQUE_POOL12, 4000},
    {&PoolBloques16, TAM_BLOQUE_POOL16, 4000},
    {&PoolBloques24, 24, 200},
    {&PoolBloques20, TAM_BLOQUE_POOL20, 200},
    {&PoolBloques72, 72, 100},
    {&PoolBloques56, 56, 100},
    {&PoolBloques28, 28, 100},
};
} // namespace

int InitPoolsGlobales() {
    int r = 0;
    for (const CTamPool& p : g_tamPools)
        r = p.pool->Init(p.tam, p.num);
    return r;
}

void FreePoolsGlobales() {
    for (const CTamPool& p : g_tamPools)
        p.pool->FreeAll();
}
