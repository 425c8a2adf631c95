// What the destination resolver reads and writes of a vehicle's seats when it picks one for a unit:
// each seat's state, the unit's reservation and the side the vehicle admits. The vehicles' occupancy
// answers it; a unit without a loaded occupancy has no seats.
#pragma once

#include <cstdint>

class CBicho;

struct CEstadoAsiento {
    uint8_t ocupado = 0;
    uint8_t conductor = 0;
    uint8_t artilleroPreferente = 0;
    uint8_t hayEntrada = 0;
    uint8_t exterior = 0;
    int32_t reservas = 0;
    int32_t secEntrada = -1;
    uint32_t anguloFuera = 0;
};

// False when the vehicle has no loaded occupancy or no such seat.
bool GetEstadoAsiento(const CBicho* vehiculo, int32_t asiento, CEstadoAsiento* estado);
// The seat the unit reserved in the vehicle, -1 when none.
int32_t GetAsientoReservado(const CBicho* vehiculo, const CBicho* unidad);
// The seat the unit occupies in the vehicle, -1 when none.
int32_t GetAsientoOcupado(const CBicho* vehiculo, const CBicho* unidad);
bool AdmiteBandoVehiculo(const CBicho* vehiculo, const CBicho* unidad);
// The unit's earlier reservations in that vehicle go first; false when the seat cannot be reserved.
bool ReservaAsientoVehiculo(CBicho* vehiculo, CBicho* unidad, int32_t asiento, uint8_t flag);
void LiberaReservaVehiculo(CBicho* vehiculo, const CBicho* unidad);
// A crewman listed in a vehicle as the world loads takes his seat in it once the world is in.
void SetVehiculoPendienteAsiento(CBicho* unidad, CBicho* vehiculo);
// Changes whenever a unit boards or leaves the vehicle; 0 without an occupancy.
int32_t GetPalabraAsientos(const CBicho* vehiculo);
// Whether the vehicle always holds its occupants at their seats (no "NO_SIEMPRE_CONTIENE").
bool IsSiempreContiene(const CBicho* vehiculo);
