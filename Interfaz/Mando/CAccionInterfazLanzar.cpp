// The throwing tool's clicks.
#include "Interfaz/Mando/CAccionInterfazLanzar.h"

#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/TiposObjeto.h"

namespace {
// The throw cursor over a door, the plain one elsewhere.
constexpr int32_t CURSOR_LANZAR = 7;
} // namespace

int32_t CAccionInterfazLanzar::Init(int32_t verboAPunto, int32_t verboPorTransfer) {
    m_aPunto = verboAPunto;
    m_porTransfer = verboPorTransfer;
    return CAccionInterfaz::Init();
}

bool CAccionInterfazLanzar::IsAplicable(CBicho* objetivo, CBicho* bicho) {
    return objetivo && bicho && objetivo->GetTipoObjeto() == TPB_PUERTA;
}

int32_t CAccionInterfazLanzar::GetCursor(const CSeleccionMundo* pick, CBicho* bicho) {
    return pick && IsAplicable(pick->GetBicho(), bicho) ? CURSOR_LANZAR : 0;
}

void CAccionInterfazLanzar::OnInput(const CEntradaInterfaz& entrada, CBicho* bicho) {
    if (!bicho || !entrada.pick) return;
    COrdenBicho orden;
    if (AccionInterfaz::Clasifica(entrada, &orden) != AccionInterfaz::Pulsacion::CLIC) return;
    const CSeleccionMundo& pick = *entrada.pick;
    if (!AccionInterfaz::ApuntaPick(&orden, pick, IsAplicable(pick.GetBicho(), bicho), m_porTransfer, m_aPunto))
        return;
    orden.Correr = 0;
    SendOrden(orden, true);
}
