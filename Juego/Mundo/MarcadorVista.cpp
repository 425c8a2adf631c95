// The world makes viewpoints: nothing in a mission describes them, soldiers leave them at their post
// while they are out of action so that their comrades come and look.
#include "Juego/Comportamientos/Objetos/ComporMarcadorVista.h"
#include "Juego/Mundo/BichoNeutral.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Mundo/MarcadorVista.h"
#include "Juego/Objetos/CBicho.h"
#include "Plataforma/Traza.h"

#include <new>

CBicho* CreaMarcadorVista(CMundo* mundo, const float* pos, CSector* sector) {
    if (!mundo || !pos) return nullptr;
    auto* compor = new (std::nothrow) ComporMarcadorVista;
    if (!compor || compor->Init() != 0) {
        delete compor;
        plat::Traza("Mundo: el punto de vista no se crea");
        return nullptr;
    }
    CBicho* bicho = CreaBichoNeutral(mundo, "MARCADOR_VISTA", pos, sector, 0, compor, CMundo::CAT_VISI);
    if (bicho)
        plat::Traza("Mundo: punto de vista %s en (%.0f %.0f %.0f)", bicho->GetNombre(), double(pos[0]),
                    double(pos[1]), double(pos[2]));
    return bicho;
}
