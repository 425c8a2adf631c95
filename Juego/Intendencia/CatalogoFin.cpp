// What the mission end reads of the current mission's catalogue entry (kept apart: the catalogue's and
// the entity's headers both name the number of sides).
#include "Juego/Intendencia/CFinMision.h"

#include "Juego/Mision/CCatalogoMisiones.h"
#include "Juego/Mision/CMision.h"

namespace {

const CMisionCatalogo* MisionActual() {
    return g_pCatalogoMisiones && g_pMision ? g_pCatalogoMisiones->FindMision(g_pMision->GetId()) : nullptr;
}

} // namespace

bool CFinMision::IsAvisoCompletaPermitido() {
    const CMisionCatalogo* m = MisionActual();
    return !m || m->avisoCompleta;
}

std::u16string CFinMision::GetSubtitulo() {
    const CMisionCatalogo* m = MisionActual();
    return m && m->tieneSubtitulo ? m->subtitulo : u"";
}
