// The allocate/release pair over the C heap and the utility layer's start-up.
#include "utils/Memoria/Memoria.h"

#include "utils/Memoria/PoolsGlobales.h"

#include <cstdlib>

namespace {
// Wraps the C heap for the memory classes and brackets the global pools' lifetime with a flag, so
// that FreeUtilidades does nothing unless InitUtilidades ran.
bool g_utilidadesIniciadas = false;
}

void* AllocMemoria(size_t tam) {
    // malloc(0) may return null, which callers would take for a failure.
    return std::malloc(tam ? tam : 1);
}

void FreeMemoria(void* bloque) {
    std::free(bloque);
}

void GetEstadisticasMemoria(CEstadisticasMemoria* estadisticas) {
    if (estadisticas) *estadisticas = CEstadisticasMemoria{};
}

int InitUtilidades() {
    g_utilidadesIniciadas = true;
    InitPoolsGlobales();
    return 0;
}

void FreeUtilidades() {
    if (!g_utilidadesIniciadas) return;
    FreePoolsGlobales();
    g_utilidadesIniciadas = false;
}
