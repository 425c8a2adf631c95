// The input capture hook base's life cycle.
#include "Juego/Objetos/CGanchoEntrada.h"

// Keeps the hook's initialised flag; Init names the base's Free outright, so a derived override
// does not run there.
uint8_t CGanchoEntrada::Free() {
    const uint8_t antes = m_bInicializado;
    m_bInicializado = 0;
    return antes;
}

int32_t CGanchoEntrada::Init() {
    CGanchoEntrada::Free();
    m_bInicializado = 1;
    return 0;
}

uint8_t CGanchoEntrada::Reset() {
    const uint8_t antes = m_bInicializado;
    m_bInicializado = 0;
    return antes;
}
