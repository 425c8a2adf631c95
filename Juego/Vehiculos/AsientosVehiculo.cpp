// The vehicle occupancy's answers to the destination resolver's seat questions.
#include "Juego/Contratos/AsientosVehiculo.h"

#include "Juego/Objetos/CBicho.h"
#include "Juego/Vehiculos/COcupacionAsiento.h"
#include "Juego/Vehiculos/COcupacionVehiculo.h"

namespace {

// Null also when the vehicle's description isn't loaded, so the queries below then give their
// neutral answer: false, -1 or 0.
COcupacionVehiculo* Ocupacion(const CBicho* v) {
    COcupacionVehiculo* o = v ? v->GetOcupacionVehiculo() : nullptr;
    return o && o->GetInfo().IsCargado() ? o : nullptr;
}

} // namespace

bool GetEstadoAsiento(const CBicho* vehiculo, int32_t asiento, CEstadoAsiento* estado) {
    const COcupacionVehiculo* o = Ocupacion(vehiculo);
    const CAsientoVehiculo* a = o ? o->GetInfo().GetAsiento(asiento) : nullptr;
    // On failure the caller's structure is left untouched.
    if (!a || !estado) return false;
    estado->ocupado = a->ocupado;
    estado->conductor = a->conductor;
    estado->artilleroPreferente = a->artilleroPreferente;
    estado->hayEntrada = a->hayEntrada;
    estado->exterior = a->exterior;
    estado->reservas = a->reservas;
    estado->secEntrada = a->secEntrada;
    estado->anguloFuera = a->anguloFuera;
    return true;
}

// Gives -1 when there is no reservation, since 0 may be a seat number.
int32_t GetAsientoReservado(const CBicho* vehiculo, const CBicho* unidad) {
    COcupacionVehiculo* o = Ocupacion(vehiculo);
    const CReservaAsiento* r = o ? o->FindReserva(unidad) : nullptr;
    return r ? r->asiento : -1;
}

int32_t GetAsientoOcupado(const CBicho* vehiculo, const CBicho* unidad) {
    const COcupacionVehiculo* o = Ocupacion(vehiculo);
    const COcupanteVehiculo* oc = o && unidad ? o->FindOcupante(unidad) : nullptr;
    return oc ? oc->numAsiento : -1;
}

bool AdmiteBandoVehiculo(const CBicho* vehiculo, const CBicho* unidad) {
    const COcupacionVehiculo* o = Ocupacion(vehiculo);
    // With m_bObviaBandos set, the unit's side isn't asked at all.
    return o && unidad && (o->GetInfo().m_bObviaBandos || o->GetInfo().PermiteBando(unidad->GetBando()));
}

bool ReservaAsientoVehiculo(CBicho* vehiculo, CBicho* unidad, int32_t asiento, uint8_t flag) {
    COcupacionVehiculo* o = Ocupacion(vehiculo);
    if (!o || !unidad) return false;
    // The old reservation goes first, so a unit changing seats doesn't hold two. If the new one is
    // then refused, the unit is left with none.
    o->RemoveReserva(unidad);
    return o->AddReserva(unidad, asiento, flag) == 0;
}

void LiberaReservaVehiculo(CBicho* vehiculo, const CBicho* unidad) {
    if (COcupacionVehiculo* o = Ocupacion(vehiculo)) o->RemoveReserva(unidad);
}

int32_t GetPalabraAsientos(const CBicho* vehiculo) {
    const COcupacionVehiculo* o = Ocupacion(vehiculo);
    // A vehicle without loaded occupancy also gives 0, so 0 alone doesn't prove that there is one.
    return o ? o->m_contadorCambios : 0;
}

bool IsSiempreContiene(const CBicho* vehiculo) {
    const COcupacionVehiculo* o = Ocupacion(vehiculo);
    return o && o->GetInfo().m_bSiempreContiene;
}

void SetVehiculoPendienteAsiento(CBicho* unidad, CBicho* vehiculo) {
    // The unit must have a seat occupancy; this call is not covered by the neutral answers above.
    unidad->GetOcupacionAsiento()->SetVehiculoPendiente(vehiculo);
}
