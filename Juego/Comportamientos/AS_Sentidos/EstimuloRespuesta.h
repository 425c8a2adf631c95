// The stimulus a unit names when asked what it is doing: the creature it deals with (odd answers) or the
// object with its owner's place (even answers).
#pragma once

#include "Juego/Comportamientos/AS_Sentidos/CSentidos.h"

#include <cstring>

inline CRegistroEstimulo EstimuloDeRespuesta(const CRespuestaBicho& r) {
    CRegistroEstimulo e;
    if (r.codigo & 1) {
        e.bicho = r.estimulo.bicho;
        std::memcpy(e.posBicho, r.estimulo.posBicho, sizeof e.posBicho);
        e.sectorBicho = r.estimulo.sectorBicho;
    } else {
        e.objeto = r.estimulo.objeto;
        std::memcpy(e.posObjeto, r.estimulo.posObjeto, sizeof e.posObjeto);
        e.sectorObjeto = r.estimulo.sectorObjeto;
        std::memcpy(e.posDuenio, r.estimulo.posDuenio, sizeof e.posDuenio);
        e.sectorDuenio = r.estimulo.sectorDuenio;
    }
    return e;
}
