#pragma once
// The movement record an engine keeps of its entity, taken again from where the entity stands now
// (after a teleport, a load or an outside move), so the next step starts from there.
#include "Juego/Motores/CMotor.h"
#include "Juego/Objetos/CBicho.h"

#include <cstring>

inline void TomaRegistroDelBicho(CRegistroMovimiento& registro, const CBicho& bicho) {
    registro.angulo = bicho.GetAngulo();
    std::memcpy(registro.pos, bicho.GetPosicion(), sizeof(registro.pos));
    registro.sector = bicho.GetSector();
}
