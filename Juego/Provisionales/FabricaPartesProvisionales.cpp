// The maker of the mission parts whose subsystems are not built yet.
#include "Juego/Contratos/FabricaPartesMision.h"
#include "Juego/Mision/CBriefingsMision.h"
#include "Juego/Provisionales/Interfaz.h"

namespace {

template <class Contrato, class Provisional> std::unique_ptr<Contrato> Crea() {
    return std::make_unique<Provisional>();
}

// The world viewer, the window system, the manual and the network statistics panel are built above the
// game (Interfaz/): this maker has none, and a mission made with it runs without them.
template <class Contrato> std::unique_ptr<Contrato> Ninguno() { return nullptr; }

} // namespace

const CFabricaPartesMision& GetFabricaPartesProvisionales() {
    static const CFabricaPartesMision fabrica{
        CreaSupraInterfaz,
        Crea<ISecuencias3D, CSecuencias3DProvisional>,
        Ninguno<IPantallaInventario>,
        Ninguno<IPantallaInfoJugadores>,
        // No third companion goes with the inventory holder and the statistics panel.
        Ninguno<IComplementoInterfaz>,
        Ninguno<IInfoMultijugador>,
        Ninguno<IVisorMundo>,
        Ninguno<ISistemaVentanas>,
        Ninguno<IManualJuego>,
        Crea<IBriefingsMision, CBriefingsMision>,
        nullptr,
    };
    return fabrica;
}
