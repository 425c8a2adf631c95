// The unit groups' removal, handed to the command interface when one listens.
#include "Juego/Contratos/GruposUnidades.h"

namespace {
FuncGruposUnidades g_receptor = nullptr;
} // namespace

int32_t RemoveBichoGrupos(const CBicho* bicho) {
    return bicho && g_receptor ? g_receptor(bicho) : 0;
}

void SetReceptorGruposUnidades(FuncGruposUnidades receptor) {
    g_receptor = receptor;
}
