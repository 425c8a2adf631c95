// The seven global block pools.
#include "utils/Memoria/PoolsGlobales.h"

// Constant initialisation puts the pools in place before any dynamic initialiser runs, so no
// static object can meet an unconstructed pool.
constinit CPoolBloques PoolBloques12(TAM_BLOQUE_POOL12, 4000);
constinit CPoolBloques PoolBloques16(TAM_BLOQUE_POOL16, 4000);
constinit CPoolBloques PoolBloques24(24, 200);
constinit CPoolBloques PoolBloques20(TAM_BLOQUE_POOL20, 200);
constinit CPoolBloques PoolBloques72(72, 100);
constinit CPoolBloques PoolBloques56(56, 100);
constinit CPoolBloques PoolBloques28(28, 100);

namespace {
// This order serves both start-up and shutdown; PoolBloques28 comes last, so its result is the one
// InitPoolsGlobales returns.
CPoolBloques* const g_pools[] = {&PoolBloques12, &PoolBloques16, &PoolBloques24, &PoolBloques20,
                                 &PoolBloques72, &PoolBloques56, &PoolBloques28};
} // namespace

int InitPoolsGlobales() {
    int r = 0;
    for (CPoolBloques* p : g_pools)
        r = p->InitPorDefecto();
    return r;
}

void FreePoolsGlobales() {
    for (CPoolBloques* p : g_pools)
        p->FreeAll();
}
