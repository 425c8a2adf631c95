// Small unit helpers: an object's local frame and the world, whether a point lies inside a vehicle,
// how an impact affects each kind of vehicle, and the weapon-kind names.
#pragma once

#include "utils/Contenedores/CLista.h"

#include <cstdint>

class CBicho;
class CSector;

// World point (and angle) of a local point (x, y, height over the origin sector's floor). Nothing
// happens unless the local point, origin, sector, angle and out point are given and both angles are
// given or both absent.
void GetPuntoMundoDesdeLocal(const float* local, const uint32_t* anguloLocal, const float* origen,
                             const CSector* sectorOrigen, const uint32_t* anguloOrigen, float* mundo,
                             uint32_t* anguloMundo);
void GetPuntoMundoDesdeLocal(const float* local, const uint32_t* anguloLocal, const CBicho* origen,
                             float* mundo, uint32_t* anguloMundo);
// The reverse; the sector must be given though it is not read.
void GetPuntoLocalDesdeMundo(const float* mundo, const uint32_t* anguloMundo, const float* origen,
                             const CSector* sectorOrigen, const uint32_t* anguloOrigen, float* local,
                             uint32_t* anguloLocal);
void GetPuntoLocalDesdeMundo(const float* mundo, const uint32_t* anguloMundo, const CBicho* origen,
                             float* local, uint32_t* anguloLocal);

// Whether the point lies inside a vehicle of the list that is not destroyed.
bool IsPuntoEnVehiculo(const float* punto, const CLista<CBicho*>* lista);

// 0..3 by vehicle kind 0..21 and impact kind 0..12: bit 0 spared when the vehicle carries its
// protection, bit 1 always affected. A kind above 21 reads row 0, an impact above 12 column 1.
int32_t GetVulnerabilidad(int32_t tipoVehiculo, int32_t tipoImpacto);
// The weapon-kind name 0..8 (null for kind 1 and outside).
const char* GetNombreArma(int32_t tipo);

// Set or clear the interface lock of every controllable unit whose network owner is that player; the
// number of units.
int32_t BloqueaUnidadesJugador(int32_t jugador);
int32_t DesbloqueaUnidadesJugador(int32_t jugador);
