// Counter reads and busy waits over the game clock.
#include "utils/Tiempo.h"

#include "Plataforma/Reloj.h"

#include <cmath>

namespace {

// Spins until the counter has moved by at least the counts the time takes; the target is
// worked out once so the spin only compares.
void EsperaCuentas(double milisegundos) {
    int64_t frecuencia = 0, inicio = 0, ahora = 0;
    if (!GetFrecuenciaContador(&frecuencia)) return;
    const double cuentas = milisegundos > 0 ? std::ceil(milisegundos * double(frecuencia) / 1000.0) : 0.0;
    const int64_t objetivo = cuentas < 9.0e18 ? int64_t(cuentas) : INT64_MAX;
    GetContador(&inicio);
    do {
        GetContador(&ahora);
    } while (ahora - inicio < objetivo);
}

} // namespace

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
    EsperaCuentas(double(milisegundos));
}

void EsperaMilisegundosReal(float milisegundos) {
    EsperaCuentas(double(milisegundos));
}
