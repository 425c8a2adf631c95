// The take-back tool.
#include "Interfaz/Mando/CAccionInterfazRecoger.h"

#include "Juego/Comportamientos/CComportamiento.h"
#include "Juego/Contratos/ColocacionEscalas.h"
#include "Juego/Contratos/RegistrosMapa.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/Ordenes/COrdenBicho.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "Plataforma/Traza.h"
#include "utils/Entrada/CEventoEntrada.h"

namespace {

// Null stands for two cases: no unit at all, and a unit whose behaviour does not implement the
// placement interface, where the dynamic_cast fails. OrdenRecoger tests the result before it asks
// for a state.
const IColocacionEscala* Colocacion(const CBicho* b) {
    return b ? dynamic_cast<const IColocacionEscala*>(b->GetComportamiento()) : nullptr;
}

// The caller's array must hold at least three entries, and a single non-null one is enough to
// refuse the take.
bool Libre(CBicho* const* ocupantes) {
    return !ocupantes[0] && !ocupantes[1] && !ocupantes[2];
}

bool IsEscalaColgable(int32_t tipo) {
    return tipo == TPB_ESCALA_ENROLLABLE || tipo == TPB_ESCALA_SABANA;
}

} // namespace

// Hung ladders and hooks differ when no window is recorded. A ladder with a null ventanaColgada
// fits a unit whose m_pVentana is null too; a hook in that state is refused.
bool CAccionInterfazRecoger::IsAplicable(CBicho* objetivo, CBicho* bicho) {
    if (!objetivo || !bicho) return false;
    const CDatosEscalaVolumen* d = GetDatosEscalaVolumen(objetivo);
    if (!d) return false;
    const int32_t tipo = objetivo->GetTipoObjeto();
    // A ladder's record names the window's clone it hangs at, the one the unit inside stands at.
    if (IsEscalaColgable(tipo)) return d->ventanaColgada ? d->ventanaColgada == bicho->m_pVentana : !bicho->m_pVentana;
    return tipo == TPB_GANCHO && d->ventanaColgada && d->ventanaColgada == bicho->m_pVentana;
}

int32_t CAccionInterfazRecoger::GetCursor(const CSeleccionMundo* pick, CBicho* bicho) {
    return pick && IsAplicable(pick->GetBicho(), bicho) ? CURSOR_SI : CURSOR_NO;
}

// The order is written after the last test, so on false the caller's order is as it was. Occupancy
// is tested here and not in IsAplicable, so GetCursor does not depend on it.
bool CAccionInterfazRecoger::OrdenRecoger(CBicho* objetivo, CBicho* bicho, COrdenBicho* orden) {
    if (!IsAplicable(objetivo, bicho)) return false;
    const IColocacionEscala* c = Colocacion(objetivo);
    CEstadoEscala e;
    CEstadoGancho g;
    // The && order matters: the occupants are read once the interface exists and its getter has
    // reported success in filling the state.
    const bool libre = objetivo->GetTipoObjeto() == TPB_GANCHO ? c && c->GetEstadoGancho(&g) && Libre(g.ocupantes)
                                                                : c && c->GetEstadoEscala(&e) && Libre(e.ocupantes);
    if (!libre) return false;
    orden->Verbo = V_COGE_BICHO;
    orden->SetRef(0, objetivo);
    plat::Traza("Interfaz: %s recoge %s", bicho->GetNombre(), objetivo->GetNombre());
    return true;
}

void CAccionInterfazRecoger::OnInput(const CEntradaInterfaz& entrada, CBicho* bicho) {
    if (!bicho) return;
    COrdenBicho orden;
    if (!AccionInterfaz::EmpiezaClicSoltando(entrada, &orden, V_DEJA_DE_IR)) return;
    if (entrada.pick && OrdenRecoger(entrada.pick->GetBicho(), bicho, &orden)) SendOrden(orden, false);
}

// No click is classified on this path: the order starts blank and gets its verb and target from
// OrdenRecoger.
void CAccionInterfazRecoger::OnEventoInterfaz(const CEventoEntrada& evento, CBicho* bicho) {
    COrdenBicho orden;
    if (bicho && OrdenRecoger(AccionInterfaz::GetBichoEvento(evento), bicho, &orden)) SendOrden(orden, false);
}
