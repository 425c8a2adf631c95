// The exit place of a unit's seat, where the scenario path request starts for a unit seated in
// something.
#include "Juego/Contratos/CaminosYVistas.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Vehiculos/COcupacionAsiento.h"

int32_t GetPuntoSalidaAsientoBicho(CBicho* bicho, float* pos, CSector** sector) {
    COcupacionAsiento* asiento = bicho ? bicho->GetOcupacionAsiento() : nullptr;
    if (!asiento || !pos || !sector) return 1;
    return asiento->GetPuntoSalida(pos, sector) == 0 && *sector ? 0 : 1;
}
