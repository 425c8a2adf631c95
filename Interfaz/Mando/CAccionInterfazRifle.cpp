// The sniper rifle tool's sight orders; everything else is the firearm tool's.
#include "Interfaz/Mando/CAccionInterfazRifle.h"

#include "Juego/Contratos/FuenteManejables.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "utils/Entrada/CEventoEntrada.h"

namespace {
// The window-sight cursor.
constexpr int32_t CURSOR_MIRA_VENTANA = 59;
} // namespace

bool CAccionInterfazRifle::IsAplicable(CBicho* objetivo, CBicho* bicho) {
    return GetFuenteManejables()->CanMeterMira(objetivo, bicho) || CAccionInterfazArma::IsAplicable(objetivo, bicho);
}

int32_t CAccionInterfazRifle::GetCursor(const CSeleccionMundo* pick, CBicho* bicho) {
    if (pick && GetFuenteManejables()->CanMeterMira(pick->GetBicho(), bicho)) return CURSOR_MIRA_VENTANA;
    return CAccionInterfazArma::GetCursor(pick, bicho);
}

void CAccionInterfazRifle::OnInput(const CEntradaInterfaz& entrada, CBicho* bicho) {
    if (!bicho) return;
    COrdenBicho orden;
    const AccionInterfaz::Pulsacion p = AccionInterfaz::Clasifica(entrada, &orden);
    IFuenteManejables* fuente = GetFuenteManejables();
    // Holstering is the rifle item's, once the release ends the tool: the tool itself only takes the
    // sight out of its window, so that one release gives one holster order.
    if (p == AccionInterfaz::Pulsacion::SOLTAR) {
        if (entrada.modificadores == MOD_CONTROL || !fuente->GetVentanaMira(bicho)) return;
        orden.Verbo = V_SACA_MIRA_DE_VENTANA;
        SendOrden(orden, true);
        return;
    }
    CBicho* objetivo = entrada.pick ? entrada.pick->GetBicho() : nullptr;
    if (p == AccionInterfaz::Pulsacion::CLIC && fuente->CanMeterMira(objetivo, bicho)) {
        orden.Verbo = V_METE_MIRA_EN_VENTANA;
        orden.SetRef(0, objetivo);
        orden.Correr = 0;
        SendOrden(orden, false);
        return;
    }
    CAccionInterfazArma::OnInput(entrada, bicho);
}
