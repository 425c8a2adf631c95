// The placing tool's clicks.
#include "Interfaz/Mando/CAccionInterfazColocar.h"

#include "Juego/Objetos/CBicho.h"

namespace {
// The placing cursor over ground, none elsewhere.
constexpr int32_t CURSOR_COLOCAR = 7;
} // namespace

// The verb decides which explosive the order puts down, and stays 0 until this runs.
int32_t CAccionInterfazColocar::Init(int32_t verboAPunto) {
    m_aPunto = verboAPunto;
    return CAccionInterfaz::Init();
}

int32_t CAccionInterfazColocar::GetCursor(const CSeleccionMundo* pick, CBicho* /*bicho*/) {
    return pick && pick->sector ? CURSOR_COLOCAR : 0;
}

void CAccionInterfazColocar::OnInput(const CEntradaInterfaz& entrada, CBicho* bicho) {
    if (!bicho || !entrada.pick || !entrada.pick->sector) return;
    COrdenBicho orden;
    // Releases and other input stop here, so only a click sends the unit.
    if (AccionInterfaz::Clasifica(entrada, &orden) != AccionInterfaz::Pulsacion::CLIC) return;
    orden.Verbo = m_aPunto;
    AccionInterfaz::SetPuntoPick(&orden, *entrada.pick);
    // Drops the running that a double click asks for, so he walks to the point either way.
    orden.Correr = 0;
    // The true ends the tool's turn with this one order; the tools that stay in use pass false.
    SendOrden(orden, true);
}
