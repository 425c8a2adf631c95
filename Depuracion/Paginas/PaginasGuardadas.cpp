// The debug pages carried over between missions.
#include "Depuracion/Paginas/PaginasGuardadas.h"

#include "Interfaz/Visor/CVentanaMundo.h"
#include "Interfaz/Visor/CVisorMundo.h"
#include "Juego/Mision/CMision.h"

namespace {

// Copies a mission's global debug pages and those of its first world view into a plain record,
// then adds them to another mission. A missing mission or world visor yields null here, and the
// view's part is skipped.
CVentanaMundo* VistaPrincipal(const CMision* mision) {
    auto* visor = mision ? dynamic_cast<CVisorMundo*>(mision->GetVisor()) : nullptr;
    return visor ? visor->GetVista(0) : nullptr;
}

} // namespace

CPaginasGuardadas GuardaPaginas(const CMision* mision) {
    CPaginasGuardadas guardadas;
    if (!mision) return guardadas;
    guardadas.globales = mision->GetPaginasDebug();
    if (const CVentanaMundo* v = VistaPrincipal(mision)) guardadas.vista = v->GetPaginasDebug().GetPaginas();
    return guardadas;
}

// Pages are added to whatever the mission already has; nothing is cleared first.
void RestauraPaginas(CMision* mision, const CPaginasGuardadas& paginas) {
    if (!mision) return;
    for (int32_t k : paginas.globales)
        mision->AddPaginaDebug(k, nullptr);
    if (CVentanaMundo* v = VistaPrincipal(mision))
        for (int32_t p : paginas.vista)
            v->GetPaginasDebug().AddPagina(p);
}
