// The process-wide blend state.
#include "EngineGrafico/Libreria/Mezclas16.h"

// The starting level gives the source its full weight, 32 of 32, so both tint products are zero.
CEstadoMezcla g_EstadoMezcla = {32, 0, 0, 0, 0};

void SetNivelMezcla(int32_t nivel) {
    uint32_t l = nivel < 0 ? 0 : (nivel > 32 ? 32 : uint32_t(nivel));
    g_EstadoMezcla.nivel = l;
    g_EstadoMezcla.complemento = 32 - l;
}

void SetEstadoMezcla(int32_t nivel, uint32_t tinte) {
    SetNivelMezcla(nivel);
    // Read back after clamping: nivel 40 becomes 32, so both products are 0.
    uint32_t l = g_EstadoMezcla.nivel;
    g_EstadoMezcla.tinte = tinte & 0xffff;
    g_EstadoMezcla.tinteRB = (tinte & 0xf81f) * (32 - l);
    g_EstadoMezcla.tinteG = (tinte & 0x7e0) * (32 - l);
}
