// The firearm tool's clicks.
#include "Interfaz/Mando/CAccionInterfazArma.h"

#include "Juego/Objetos/CBicho.h"

namespace {
// The aim cursor over a unit that can be shot, the plain one elsewhere.
constexpr int32_t CURSOR_APUNTAR = 7;
} // namespace

int32_t CAccionInterfazArma::Init(int32_t verboDesenfunda, int32_t verboEnfunda, int32_t verboABicho,
                                  int32_t verboAPosicion) {
    m_desenfunda = verboDesenfunda;
    m_enfunda = verboEnfunda;
    m_aBicho = verboABicho;
    m_aPosicion = verboAPosicion;
    return CAccionInterfaz::Init();
}

bool CAccionInterfazArma::IsAplicable(CBicho* objetivo, CBicho* bicho) {
    return objetivo && bicho && objetivo != bicho && objetivo->EstaVivo() && objetivo->GetVolumenColision();
}

int32_t CAccionInterfazArma::GetCursor(const CSeleccionMundo* pick, CBicho* bicho) {
    return pick && IsAplicable(pick->GetBicho(), bicho) ? CURSOR_APUNTAR : 0;
}

void CAccionInterfazArma::OnInput(const CEntradaInterfaz& entrada, CBicho* bicho) {
    if (!bicho) return;
    COrdenBicho orden;
    switch (AccionInterfaz::Clasifica(entrada, &orden)) {
    case AccionInterfaz::Pulsacion::SOLTAR:
        orden.Verbo = m_enfunda;
        SendOrden(orden, true);
        return;
    case AccionInterfaz::Pulsacion::CLIC:
        break;
    default:
        return;
    }
    if (!entrada.pick) return;
    const CSeleccionMundo& pick = *entrada.pick;
    if (CBicho* objetivo = pick.GetBicho(); IsAplicable(objetivo, bicho)) {
        orden.Verbo = m_aBicho;
        orden.SetRef(0, objetivo);
    } else if (pick.sector) {
        orden.Verbo = m_aPosicion;
        AccionInterfaz::SetPuntoPick(&orden, pick);
    }
    orden.Correr = 0;
    SendOrden(orden, false);
}
