// The movement-noise table's rows by suit.
#include "Juego/Comportamientos/Utiles/CTablaRuidosMovimiento.h"

#include "Juego/Contratos/DatosObjetosMapa.h"

int32_t CTablaRuidosMovimiento::GetFila(const CDatosTrajeMapa* traje) {
    if (!traje) return 0;
    switch (traje->tipoTraje) {
    case CDatosTrajeMapa::BUZO:
        return 2;
    case CDatosTrajeMapa::UNIFORME:
        return 1;
    default:
        return traje->tipoTraje >= 0 && traje->tipoTraje <= CDatosTrajeMapa::NINGUNO ? 0 : -1;
    }
}

uint32_t CTablaRuidosMovimiento::Get(const CDatosTrajeMapa* traje, int32_t columna) const {
    const int32_t fila = GetFila(traje);
    if (!m_filas || fila < 0 || columna < 0 || columna >= NUM_COLUMNAS) return SIN_RUIDO;
    return m_filas[fila * NUM_COLUMNAS + columna];
}
