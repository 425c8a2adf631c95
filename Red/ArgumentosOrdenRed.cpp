// Range checks of the order arguments that name no unit, point or sector (those the order queue checks
// on every machine): every machine refuses the same orders, so the worlds stay equal.
#include "Red/ArgumentosOrdenRed.h"

#include "Juego/Objetos/CBicho.h"
#include "Juego/Ordenes/COrdenBicho.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "Juego/UtilesCompor/Inventario/CCuadriculaInventario.h"

#include <cmath>
#include <cstdint>

namespace {

// A cell of the grid of the unit that receives the object: the inventory window drops it only on one
// of that grid's cells. A unit with no grid takes nothing, whatever the cell.
bool CeldaDe(const CBicho* duenio, int32_t columna, int32_t fila) {
    const CCuadriculaInventario* c = duenio ? duenio->GetCuadricula() : nullptr;
    if (!c) return columna >= 0 && fila >= 0;
    return columna >= 0 && fila >= 0 && columna < c->GetColumnas() && fila < c->GetFilas();
}

// The eight key bytes of the keyboard's driving and diving, each pressed (1) or not (0).
bool SonTeclas(const COrdenBicho& o) {
    for (int i = 0; i < 2; ++i)
        if (o.Argumentos[i] & ~uintptr_t(0x01010101u)) return false;
    return true;
}

} // namespace

const char* CompruebaEnterosOrdenRed(const COrdenBicho& o) {
    const CVerboOrden* v = CVerboOrden::Get(o.Verbo);
    if (!v) return nullptr;
    switch (v->tipoArgumento) {
    case 7:
        return SonTeclas(o) ? nullptr : "teclas invalidas";
    case 14:
        if (!CeldaDe(o.GetRef<CBicho>(0), o.GetEntero(3), o.GetEntero(4))) return "celda fuera de la cuadricula";
        return o.Argumentos[5] <= 1 ? nullptr : "giro invalido";
    case 15:
        if (!CeldaDe(o.GetRef<CBicho>(0), o.GetEntero(2), o.GetEntero(3))) return "celda fuera de la cuadricula";
        return o.Argumentos[4] <= 1 ? nullptr : "giro invalido";
    case 19: {
        // Where a magazine goes: its weapon's own place (-1, -1) or a cell of the same grid.
        const CCeldaItem* e = o.GetRef<CCeldaItem>(0);
        const int32_t columna = o.GetEntero(1), fila = o.GetEntero(2);
        if (columna == -1 && fila == -1) return nullptr;
        const CBicho* duenio = e && e->objeto ? e->objeto->GetPortador() : nullptr;
        return CeldaDe(duenio, columna, fila) ? nullptr : "celda fuera de la cuadricula";
    }
    case 23: {
        // The place along the cable, from its first node (0) to its last (1).
        const float t = o.GetReal(1);
        return std::isfinite(t) && t >= 0.0f && t <= 1.0f ? nullptr : "posicion fuera del cable";
    }
    default:
        return nullptr;
    }
}
