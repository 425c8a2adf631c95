// What the components read of a stimulus record: its creature (or object), where it is, and whether
// two records are about the same thing.
#pragma once

#include "Juego/Comportamientos/AS_Sentidos/CPercepcion.h"

// The creature of the record, else its object; null when it refers to nothing.
inline CBicho* GetBichoEstimulo(const CRegistroEstimulo& e) {
    return e.bicho.Get() ? e.bicho.Get() : e.objeto.Get();
}
// Where the record says it is: the creature half when it has a creature, else the object half.
inline const float* GetPosEstimulo(const CRegistroEstimulo& e) {
    return e.bicho.Get() ? e.posBicho : e.posObjeto;
}
inline CSector* GetSectorEstimulo(const CRegistroEstimulo& e) {
    return e.bicho.Get() ? e.sectorBicho : (e.objeto.Get() ? e.sectorObjeto : nullptr);
}
// Refreshes the positions from where its creature and object stand now.
inline void ActualizaPosEstimulo(CRegistroEstimulo& e) {
    if (CBicho* b = e.bicho.Get()) {
        for (int i = 0; i < 3; ++i)
            e.posBicho[i] = b->GetPosicion()[i];
        e.sectorBicho = b->GetSector();
    }
    if (CBicho* o = e.objeto.Get()) {
        for (int i = 0; i < 3; ++i)
            e.posObjeto[i] = o->GetPosicion()[i];
        e.sectorObjeto = o->GetSector();
    }
}
inline bool IsEstimuloDistinto(const CRegistroEstimulo& a, const CRegistroEstimulo& b) {
    return a.bicho.Get() != b.bicho.Get() || a.objeto.Get() != b.objeto.Get();
}
