// The flamethrower tool's clicks.
#include "Interfaz/Mando/CAccionInterfazLanzallamas.h"

#include "Juego/Contratos/DummyBicho.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "utils/Entrada/CEventoEntrada.h"

namespace {

// The pick is where the flame may go: the unit's scenario, or the one its leaning double looks into.
bool IsEnAlcance(const CSector* sector, const CBicho* bicho) {
    const int32_t escenario = AccionInterfaz::GetEscenarioSector(sector);
    if (escenario < 0) return false;
    if (escenario == bicho->GetEscenario()) return true;
    const CDummy* d = GetDummyBicho(bicho);
    return d && d->sector && escenario == AccionInterfaz::GetEscenarioSector(d->sector);
}

} // namespace

bool CAccionInterfazLanzallamas::IsAplicable(CBicho* objetivo, CBicho* bicho) {
    return objetivo && bicho && objetivo != bicho && objetivo->EstaVivo() && objetivo->GetVolumenColision();
}

void CAccionInterfazLanzallamas::OnInput(const CEntradaInterfaz& entrada, CBicho* bicho) {
    if (!bicho) return;
    COrdenBicho orden;
    switch (entrada.evento.codigo) {
    case EV_BOTON1_ABAJO:
    case EV_BOTON1_DOBLE:
        break;
    case EV_BOTON1_ARRIBA:
        orden.Verbo = V_DEJA_DISPARAR_LANZALLAMAS;
        SendOrden(orden, false);
        return;
    default:
        return;
    }
    if (!entrada.pick) return;
    const CSeleccionMundo& pick = *entrada.pick;
    // On a unit the flame is aimed at where he stands; the flame itself follows the heading.
    const CBicho* objetivo = pick.GetBicho();
    if (objetivo && IsAplicable(const_cast<CBicho*>(objetivo), bicho) && objetivo->GetSector()) {
        const float* p = objetivo->GetPosicion();
        if (!IsEnAlcance(objetivo->GetSector(), bicho)) return;
        orden.SetPunto(0, {p[0], p[1], p[2]});
        orden.SetRef(3, objetivo->GetSector());
    } else {
        if (!pick.sector || !IsEnAlcance(pick.sector, bicho)) return;
        AccionInterfaz::SetPuntoPick(&orden, pick);
    }
    orden.Verbo = V_DISPARA_LANZALLAMAS;
    orden.Correr = 0;
    SendOrden(orden, false);
}
