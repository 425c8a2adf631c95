// Accessors of an obstacle reference, answering for whichever of unit or object is set.
#include "Juego/Geometria/CRefColisionable.h"

#include "Juego/Geometria/CArrayEscenarios.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Objetos/CBicho.h"

// The accessors test bicho first, so a unit wins over an object, and they fall back on the origin,
// 0, null or -1 when both pointers are null. GetIndiceEscenario builds on GetSectorEfectivo to
// reach the scenario of an object.
CPunto3D CRefColisionable::GetPos() const {
    if (bicho) return bicho->GetPunto();
    return objeto ? objeto->posicion : CPunto3D{0, 0, 0};
}

CPunto3D CRefColisionable::GetPosicion() const {
    if (bicho) return bicho->GetPunto();
    if (!objeto) return {0, 0, 0};
    return objeto->sector ? objeto->posicion : objeto->posicionAlternativa;
}

uint32_t CRefColisionable::GetAngulo() const {
    if (bicho) return bicho->GetAngulo();
    return objeto ? objeto->angulo : 0;
}

CForma* CRefColisionable::GetForma() const {
    if (bicho) return bicho->GetVolumenColision();
    return objeto ? objeto->forma : nullptr;
}

CSector* CRefColisionable::GetSector() const {
    if (bicho) return bicho->GetSector();
    return objeto ? objeto->sector : nullptr;
}

CSector* CRefColisionable::GetSectorEfectivo() const {
    if (bicho) return bicho->GetSector();
    if (!objeto) return nullptr;
    // The same test as in GetPosicion, so sector and position come from the same pair, main or
    // alternative.
    return objeto->sector ? objeto->sector : objeto->sectorAlternativo;
}

int32_t CRefColisionable::GetIndiceEscenario() const {
    if (bicho) return bicho->GetEscenario();
    const CSector* s = GetSectorEfectivo();
    // A break anywhere in the chain from sector to scenario to array gives -1.
    if (!s || !s->escenario || !s->escenario->array) return -1;
    return s->escenario->array->GetIndice(s->escenario);
}
