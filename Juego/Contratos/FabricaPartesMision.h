// How the mission and the application make the parts of a running mission that other subsystems own.
// The layers above hand their own makers down; until they do, the stand-ins' maker serves.
#pragma once

#include "Juego/Contratos/BriefingsMision.h"
#include "Juego/Contratos/DepuracionMision.h"
#include "Juego/Contratos/InterfazMando.h"
#include "Juego/Contratos/SistemaVentanas.h"
#include "Juego/Contratos/VisorMundo.h"

#include <memory>

struct CFabricaPartesMision {
    std::unique_ptr<ISupraInterfaz> (*creaInterfaz)();
    std::unique_ptr<ISecuencias3D> (*creaSecuencias)();
    std::unique_ptr<IPantallaInventario> (*creaPantallaInventario)();
    std::unique_ptr<IPantallaInfoJugadores> (*creaPantallaInfoJugadores)();
    std::unique_ptr<IComplementoInterfaz> (*creaComplementoInterfaz)();
    std::unique_ptr<IInfoMultijugador> (*creaInfoMultijugador)();
    std::unique_ptr<IVisorMundo> (*creaVisor)();
    std::unique_ptr<ISistemaVentanas> (*creaVentanas)();
    std::unique_ptr<IManualJuego> (*creaManual)();
    std::unique_ptr<IBriefingsMision> (*creaBriefings)();
    // The debug tools; null makes none.
    std::unique_ptr<IDepuracionMision> (*creaDepuracion)();
};

// The maker of the stand-ins of the subsystems not built yet.
const CFabricaPartesMision& GetFabricaPartesProvisionales();
