// The maker of the world's parts: the noise manager and the mission script.
#include "Juego/Contratos/FabricaPartesMundo.h"
#include "Juego/Intendencia/CSeccionesScript.h"
#include "Juego/Mundo/CGestorRuidos.h"

#include <new>

namespace {

template <class Contrato, class Provisional> Contrato* Crea() {
    return new (std::nothrow) Provisional;
}

} // namespace

const CFabricaPartesMundo& GetFabricaPartesMundoProvisionales() {
    static const CFabricaPartesMundo fabrica{
        Crea<IGestorRuidos, CGestorRuidos>,
        CreaSeccionesScript,
    };
    return fabrica;
}
