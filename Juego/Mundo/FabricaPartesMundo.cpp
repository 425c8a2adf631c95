// The maker the world uses for the parts other subsystems own.
#include "Juego/Contratos/FabricaPartesMundo.h"

namespace {

const CFabricaPartesMundo* g_fabrica = nullptr;

} // namespace

void SetFabricaPartesMundo(const CFabricaPartesMundo* fabrica) {
    g_fabrica = fabrica;
}

const CFabricaPartesMundo& GetFabricaPartesMundo() {
    return g_fabrica ? *g_fabrica : GetFabricaPartesMundoProvisionales();
}
