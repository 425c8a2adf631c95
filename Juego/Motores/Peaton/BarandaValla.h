// The railing the walking engine jumps, taken from a map fence: its line, height and the sides it may
// be jumped from. The fence-jump action and a route's fence leg both hand the engine this.
#pragma once

#include "Juego/Motores/Peaton/MotorPeaton.h"
#include "Juego/Volumenes/CInfoValla.h"

inline CBarandaSalto BarandaDeValla(const CInfoValla& valla) {
    CBarandaSalto b;
    b.p0[0] = valla.posIni[0];
    b.p0[1] = valla.posIni[1];
    b.p1[0] = valla.posFin[0];
    b.p1[1] = valla.posFin[1];
    b.altura = valla.altura;
    b.desdeIzquierda = valla.haciaDerecha;
    b.desdeDerecha = valla.haciaIzquierda;
    return b;
}
