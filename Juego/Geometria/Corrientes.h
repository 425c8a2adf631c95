// Water currents of a scenario description ("CORRIENTES"): speeds and directions given to the
// scenario's sectors, by zone and then, for water sectors still without one, from the nearest line.
#pragma once

#include <cstdint>

class CNodoEtiqueta;
class CEscenario;

// A direction (dx, dy) as a sector's current direction, in 1/256 turns.
uint8_t GetDireccionCorriente(float dx, float dy);

// "ZONAS" entries whose "CORRIENTE" is ( DESDE_PUNTO [ .XYZ .VEL ] ) or
// ( DIRECCION_CONSTANTE [ .P0 .P1 .VEL ] ); then "LINEAS" segments [ .P0 .P1 .VEL ]. Unknown zones and
// kinds, and entries missing their zone or current, change nothing.
void AplicaCorrientes(const CNodoEtiqueta* nodo, CEscenario* escenario);
