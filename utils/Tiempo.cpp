// Counter reads and busy waits over the game clock.
#include "utils/Tiempo.h"

#include "Plataforma/Reloj.h"

bool GetFrecuenciaContador(int64_t* frecuencia) {
    if (!frecuencia) return false;
    *frecuencia = plat::GetFrecuenciaContador();
    return *frecuencia > 0;
}

bool GetContador(int64_t* contador) {
    if (!contador) return false;
    *contador = plat::GetContador();
    return true;
}

void EsperaMilisegundos(uint32_t milisegundos) {
    int64_t frecuencia = 0, inicio = 0, ahora = 0;
    if (!GetFrecuenciaContador(&frecuencia)) return;
    GetContador(&inicio);
    do {
        GetContador(&ahora);
    } while ((ahora - inicio) * 1000 / frecuencia < int64_t(milisegundos));
}

void EsperaMilisegundosReal(float milisegundos) {
    int64_t frecuencia = 0, inicio = 0, ahora = 0;
    if (!GetFrecuenciaContador(&frecuencia)) return;
    const float msPorCuenta = 1000.0f / float(frecuencia);
    GetContador(&inicio);
    do {
        GetContador(&ahora);
    } while (float(ahora - inicio) * msPorCuenta < milisegundos);
}
