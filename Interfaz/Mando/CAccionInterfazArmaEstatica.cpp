// The static gun's tool.
#include "Interfaz/Mando/CAccionInterfazArmaEstatica.h"

#include "Interfaz/Visor/CSeleccionMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "Juego/Vehiculos/COcupacionAsiento.h"
#include "Juego/Vehiculos/COcupacionVehiculo.h"

namespace {

// Recognises a unit seated at a static gun and turns its clicks into fire orders and its releases
// into the order to leave. IsBichoEnArmaEstatica goes from the unit to its seat, then to the
// vehicle and that vehicle's kind, and accepts the two kinds named here. GetCursor and the click
// both require a sector under the cursor, so the firing cursor appears only where a click can give
// an order.
constexpr int32_t TIPOV_NIDO_AMETRALLADORAS = 7, TIPOV_CANION_ESTATICO = 8;
constexpr int32_t CURSOR_DISPARA = 23, CURSOR_NO_DISPARA = 24;

} // namespace

bool IsBichoEnArmaEstatica(const CBicho* bicho) {
    // Each missing link turns the next pointer null, so the single check of the last one covers a
    // null unit, no seat, a unit not yet inside and a vehicle without occupancy. The kind is read
    // only from loaded data.
    const COcupacionAsiento* a = bicho ? bicho->GetOcupacionAsiento() : nullptr;
    const CBicho* arma = a && a->IsDentro() ? a->GetVehiculo() : nullptr;
    const COcupacionVehiculo* o = arma ? arma->GetOcupacionVehiculo() : nullptr;
    if (!o || !o->GetInfo().IsCargado()) return false;
    const int32_t tipo = o->GetInfo().GetTipo();
    return tipo == TIPOV_NIDO_AMETRALLADORAS || tipo == TIPOV_CANION_ESTATICO;
}

int32_t CAccionInterfazArmaEstatica::GetCursor(const CSeleccionMundo* pick, CBicho*) {
    return pick && pick->sector ? CURSOR_DISPARA : CURSOR_NO_DISPARA;
}

void CAccionInterfazArmaEstatica::OnInput(const CEntradaInterfaz& entrada, CBicho* bicho) {
    if (!bicho || !entrada.pick) return;
    COrdenBicho orden;
    switch (AccionInterfaz::Clasifica(entrada, &orden)) {
    case AccionInterfaz::Pulsacion::CLIC: {
        if (!entrada.pick->sector) return;
        CBicho* blanco = entrada.pick->bicho;
        const COcupacionAsiento* a = bicho->GetOcupacionAsiento();
        // The gunner and the gun he sits at are not taken as targets; a click on either fires at
        // the point under the cursor instead.
        if (blanco && blanco != bicho && (!a || blanco != a->GetVehiculo())) {
            orden.Verbo = V_ARMA_ESTATICA_DISPARA_BICHO;
            orden.SetRef(0, blanco);
        } else {
            orden.Verbo = V_ARMA_ESTATICA_DISPARA_POSICION;
            AccionInterfaz::SetPuntoPick(&orden, *entrada.pick);
        }
        break;
    }
    case AccionInterfaz::Pulsacion::SOLTAR:
        orden.Verbo = V_DEJA_DE_IR;
        break;
    default:
        return;
    }
    SendOrden(orden, false);
}
