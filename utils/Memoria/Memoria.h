// The one allocate/release pair of the program, the memory statistics record and the
// start-up and shutdown of the foundation's utility layer.
#pragma once

#include <cstddef>
#include <cstdint>

// Raw heap block: nothing is put in front of it and its contents are not cleared. Null on failure.
void* AllocMemoria(size_t tam);
void FreeMemoria(void* bloque);

// What the debug page shows; this allocator keeps no counts, so every field stays 0.
struct CEstadisticasMemoria {
    uint32_t m_totalNews = 0;
    uint32_t m_totalDeletes = 0;
    uint32_t m_punterosSinLiberar = 0;
    uint32_t m_maximoPunteros = 0;
    uint32_t m_memoriaActual = 0;
    uint32_t m_memoriaMaxima = 0;
    uint32_t m_bloquesLibres = 0;
    uint32_t m_bloquesLiberados = 0;
};
void GetEstadisticasMemoria(CEstadisticasMemoria* estadisticas);

// Called once by the program entry before anything allocates from a pool, and once at the very end.
int InitUtilidades();
void FreeUtilidades();
