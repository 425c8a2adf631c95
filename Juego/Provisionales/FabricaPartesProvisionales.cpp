// The maker of the mission parts whose subsystems are not built yet.
#include "Juego/Contratos/FabricaPartesMision.h"
#include "Juego/Provisionales/Briefings.h"
#include "Juego/Provisionales/Interfaz.h"
#include "Juego/Provisionales/Ventanas.h"
#include "Juego/Provisionales/Visor.h"

namespace {

template <class Contrato, class Provisional> std::unique_ptr<Contrato> Crea() {
    return std::make_unique<Provisional>();
}

} // namespace

const CFabricaPartesMision& GetFabricaPartesProvisionales() {
    static const CFabricaPartesMision fabrica{
        Crea<ISupraInterfaz, CSupraInterfazProvisional>,
        Crea<ISecuencias3D, CSecuencias3DProvisional>,
        Crea<IPantallaInventario, CPantallaInventarioProvisional>,
        Crea<IPantallaInfoJugadores, CPantallaInfoJugadoresProvisional>,
        Crea<IComplementoInterfaz, CComplementoInterfazProvisional>,
        Crea<IInfoMultijugador, CInfoMultijugadorProvisional>,
        Crea<IVisorMundo, CVisorMundoProvisional>,
        Crea<ISistemaVentanas, CSistemaVentanasProvisional>,
        Crea<IManualJuego, CManualJuegoProvisional>,
        Crea<IBriefingsMision, CBriefingsMisionProvisional>,
    };
    return fabrica;
}
