// The running mission's state as the floors below it read it (Juego/Contratos/EstadoMision.h).
#include "Juego/Contratos/EstadoMision.h"

#include "Juego/Mision/CMision.h"

int32_t GetTicksMision() {
    return g_pMision ? g_pMision->GetTicks() : -1;
}

const char* GetFicheroMisionActual() {
    return g_pMision ? g_pMision->GetFicheroMision() : nullptr;
}

bool IsMisionEnRed() {
    return g_pMision && g_pMision->IsPartidaRed();
}
