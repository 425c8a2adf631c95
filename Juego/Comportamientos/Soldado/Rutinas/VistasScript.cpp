// The viewer's services to soldiers' scripts, handed down when it starts; none until then.
#include "Juego/Contratos/VistasScript.h"

namespace {
IVistasScript* s_vistas = nullptr;
} // namespace

IVistasScript* GetVistasScript() {
    return s_vistas;
}

void SetVistasScript(IVistasScript* vistas) {
    s_vistas = vistas;
}
