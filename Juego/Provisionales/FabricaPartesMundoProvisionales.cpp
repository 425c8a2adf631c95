// The maker of the world's parts whose subsystems are not built yet.
#include "Juego/Contratos/FabricaPartesMundo.h"
#include "Juego/Provisionales/Guion.h"
#include "Juego/Provisionales/Sentidos.h"

#include <new>

namespace {

template <class Contrato, class Provisional> Contrato* Crea() {
    return new (std::nothrow) Provisional;
}

} // namespace

const CFabricaPartesMundo& GetFabricaPartesMundoProvisionales() {
    static const CFabricaPartesMundo fabrica{
        Crea<IGestorRuidos, CGestorRuidos>,
        Crea<ISeccionesScript, CSeccionesScriptProvisional>,
    };
    return fabrica;
}
