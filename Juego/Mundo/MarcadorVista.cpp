// The world makes viewpoints: nothing in a mission describes them, soldiers leave them at their post
// while they are out of action so that their comrades come and look.
#include "Juego/Comportamientos/Objetos/ComporMarcadorVista.h"
#include "Juego/Mundo/CContadorNombres.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Mundo/MarcadorVista.h"
#include "Juego/Objetos/CBicho.h"
#include "Plataforma/Traza.h"

#include <new>

CBicho* CreaMarcadorVista(CMundo* mundo, const float* pos, CSector* sector) {
    if (!mundo || !pos) return nullptr;
    char nombre[32];
    CContadorNombres* contador = mundo->GetContadorNombres();
    if (!contador || !contador->GetNombreUnico("MARCADOR_VISTA", nombre, int(sizeof nombre))) return nullptr;
    auto* bicho = new (std::nothrow) CBicho;
    if (!bicho) return nullptr;
    if (bicho->Init(nombre, "NEUTRAL", nullptr) != 0) {
        delete bicho;
        return nullptr;
    }
    bicho->SetPosicionYSector(sector ? mundo->GetEscenarioSector(sector) : -1, pos, sector);
    bicho->SetAngulo(0);
    auto* compor = new (std::nothrow) ComporMarcadorVista;
    if (!compor || compor->Init() != 0) {
        delete compor;
        delete bicho;
        plat::Traza("Mundo: el punto de vista %s no se crea", nombre);
        return nullptr;
    }
    bicho->SetComportamiento(compor);
    bicho->InsertaEnMundo();
    if (mundo->AddBicho(bicho) != 0) {
        delete bicho;
        return nullptr;
    }
    mundo->AddBichoListas(bicho, CMundo::CAT_VISI);
    plat::Traza("Mundo: punto de vista %s en (%.0f %.0f %.0f)", nombre, double(pos[0]), double(pos[1]),
                double(pos[2]));
    return bicho;
}
