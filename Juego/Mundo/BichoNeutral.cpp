// The world's own neutral entities.
#include "Juego/Mundo/BichoNeutral.h"

#include "Juego/Comportamientos/CComportamiento.h"
#include "Juego/Mundo/CContadorNombres.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"

#include <new>

// Creates an entity in a fixed order: unique name, Init, place, heading, behaviour, insertion,
// registration, lists. It takes over the behaviour even on failure: null arguments, a name clash
// or a failed step delete whatever exists and give null. A null sector is accepted and sets
// scenario -1.
CBicho* CreaBichoNeutral(CMundo* mundo, const char* prefijo, const float* pos, CSector* sector, uint32_t angulo,
                         CComportamiento* compor, uint32_t listas) {
    char nombre[32];
    CContadorNombres* contador = mundo && pos && compor ? mundo->GetContadorNombres() : nullptr;
    CBicho* bicho = contador && contador->GetNombreUnico(prefijo, nombre, int(sizeof nombre))
                        ? new (std::nothrow) CBicho
                        : nullptr;
    if (!bicho || bicho->Init(nombre, "NEUTRAL", nullptr) != 0) {
        delete bicho;
        delete compor;
        return nullptr;
    }
    bicho->SetPosicionYSector(sector ? mundo->GetEscenarioSector(sector) : -1, pos, sector);
    bicho->SetAngulo(angulo);
    // Until this succeeds the behaviour has to be deleted separately; afterwards it goes with the
    // entity, so the AddBicho failure deletes just the entity.
    if (bicho->SetComportamiento(compor) != 0) {
        delete compor;
        delete bicho;
        return nullptr;
    }
    bicho->InsertaEnMundo();
    if (mundo->AddBicho(bicho) != 0) {
        delete bicho;
        return nullptr;
    }
    mundo->AddBichoListas(bicho, listas);
    return bicho;
}
