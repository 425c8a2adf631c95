/*
 * Maps a scenario, or the scenario of a sector, to the parent named by its description in the
 * world, one level up only: a parent's own parent is not followed.
 */
#include "Juego/Manejables/EscenarioVisual.h"

#include "Juego/Mundo/CDescripcionEscenario.h"
#include "Juego/Mundo/CGestorDescEscenarios.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CServiciosMundo.h"

namespace {

const CDescripcionEscenario* Descripcion(int32_t escenario) {
    const CMundo* m = GetMundo();
    const CGestorDescEscenarios* g = m ? m->GetDescEscenarios() : nullptr;
    return g ? g->GetDescripcion(escenario) : nullptr;
}

} // namespace

int32_t GetEscenarioVisual(int32_t escenario) {
    const CDescripcionEscenario* d = Descripcion(escenario);
    // Index 0 is a valid parent. A missing description reads as -1, like no parent, so the index
    // passed in comes back unchanged.
    const int32_t padre = d ? d->GetEscenarioPadre() : -1;
    return padre >= 0 ? padre : escenario;
}

int32_t GetEscenarioVisualSector(const CSector* sector) {
    CServiciosMundo* m = GetServiciosMundo();
    const int32_t e = sector && m ? m->GetEscenarioSector(sector) : -1;
    return e < 0 ? -1 : GetEscenarioVisual(e);
}

const CDescripcionEscenario* GetDescEscenarioVisual(int32_t escenario) {
    return Descripcion(escenario) ? Descripcion(GetEscenarioVisual(escenario)) : nullptr;
}
