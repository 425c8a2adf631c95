// The soldier's indicator timer.
#include "Juego/Comportamientos/Patrulla/CIndicadorSoldado.h"

#include "Juego/Objetos/CBicho.h"

namespace {

constexpr int32_t kTipos[CIndicadorSoldado::NUM_FILAS] = {1, 3, 2, 1, 4, 5, 6};
constexpr int32_t kTicks[CIndicadorSoldado::NUM_FILAS] = {10, 10, 10, 10, CIndicadorSoldado::MAX_TICKS, 10, 10};

} // namespace

int32_t CIndicadorSoldado::Muestra(int32_t fila) {
    if (!bicho || !bicho->GetComportamiento() || fila < 0 || fila >= NUM_FILAS) return 0;
    const int32_t r = bicho->SetIndicador(kTipos[fila]);
    ticks = kTicks[fila];
    mostrado = 1;
    return r;
}

int32_t CIndicadorSoldado::Oculta() {
    if (!bicho) return 0;
    mostrado = 0;
    return bicho->SetIndicador(0);
}

void CIndicadorSoldado::Update() {
    if (!bicho) return;
    if ((bicho->GetFlags(11) & (EST_INACTIVO | EST_INACTIVO2)) && mostrado) Oculta();
    const int32_t antes = ticks--;
    // Once, on the tick the count passes from 0 to -1; then it keeps going down until shown again.
    if (antes == 0) Oculta();
    if (ticks < -1) ticks = -1;
}
