// The mission parts the interface layer makes.
#include "Interfaz/FabricaPartesInterfaz.h"

#include "Interfaz/Ventanas/CSistemaVentanas.h"
#include "Interfaz/Visor/CVisorMundo.h"

const CFabricaPartesMision& GetFabricaPartesInterfaz() {
    static const CFabricaPartesMision fabrica = [] {
        CFabricaPartesMision f = GetFabricaPartesProvisionales();
        f.creaVisor = []() -> std::unique_ptr<IVisorMundo> { return std::make_unique<CVisorMundo>(); };
        f.creaVentanas = []() -> std::unique_ptr<ISistemaVentanas> {
            return std::make_unique<CSistemaVentanas>();
        };
        return f;
    }();
    return fabrica;
}
