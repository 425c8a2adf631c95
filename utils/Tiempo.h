// The high-resolution counter as the game reads it, and busy waits on it.
#pragma once

#include <cstdint>

// True when the counter could be read.
bool GetFrecuenciaContador(int64_t* frecuencia);
bool GetContador(int64_t* contador);
// Busy waits on the counter; they never return before the time has passed.
void EsperaMilisegundos(uint32_t milisegundos);
void EsperaMilisegundosReal(float milisegundos);
