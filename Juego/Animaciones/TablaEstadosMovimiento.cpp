// The six rows of movement-state numbers.
#include "Juego/Animaciones/TablaEstadosMovimiento.h"

namespace {

// Keeps four state numbers per row, one for each getter below, so the column order here must agree
// with the indices 0 to 3 they use.
constexpr int32_t kEstados[6][4] = {
    {16, 21, 12, 13}, {17, 22, 14, 15}, {18, 23, 16, 17}, {16, 21, 5, 6}, {19, 24, 18, 19}, {43, 10, 20, 21},
};

} // namespace

int32_t GetEstadoInicioMovimiento(int32_t fila) {
    return kEstados[fila][0];
}
int32_t GetEstadoMovimiento(int32_t fila) {
    return kEstados[fila][1];
}
int32_t GetEstadoGiro(int32_t fila) {
    return kEstados[fila][2];
}
int32_t GetEstadoGiroGrande(int32_t fila) {
    return kEstados[fila][3];
}
