// Accessors of an obstacle reference, answering for whichever of entity or object is set.
#include "Juego/Geometria/CRefColisionable.h"

#include "Juego/Geometria/CArrayEscenarios.h"
#include "Juego/Geometria/CEscenario.h"

const CPunto3D* CRefColisionable::GetPos() const {
    if (entidad) return &entidad->posicion;
    return objeto ? &objeto->posicion : nullptr;
}

const CPunto3D* CRefColisionable::GetPosicion() const {
    if (entidad) return &entidad->posicion;
    if (!objeto) return nullptr;
    return objeto->sector ? &objeto->posicion : &objeto->posicionAlternativa;
}

uint32_t CRefColisionable::GetAngulo() const {
    if (entidad) return entidad->angulo;
    return objeto ? objeto->angulo : 0;
}

CForma* CRefColisionable::GetForma() const {
    if (entidad) return entidad->forma;
    return objeto ? objeto->forma : nullptr;
}

CSector* CRefColisionable::GetSector() const {
    if (entidad) return entidad->sector;
    return objeto ? objeto->sector : nullptr;
}

CSector* CRefColisionable::GetSectorEfectivo() const {
    if (entidad) return entidad->sector;
    if (!objeto) return nullptr;
    return objeto->sector ? objeto->sector : objeto->sectorAlternativo;
}

int32_t CRefColisionable::GetIndiceEscenario() const {
    if (entidad) return entidad->indiceEscenario;
    const CSector* s = GetSectorEfectivo();
    if (!s || !s->escenario || !s->escenario->array) return -1;
    return s->escenario->array->GetIndice(s->escenario);
}
