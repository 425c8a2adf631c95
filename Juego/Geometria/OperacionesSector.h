// Operations on one border of a sector: the nearest point of the border, whether a unit may drop or
// jump across it and where it lands, the sector under its far side, and the standing points on both
// sides for a unit that crosses it.
#pragma once

#include "Juego/Geometria/CSector.h"

// The point of the border segment nearest to the point.
void GetPuntoMasCercanoBorde(const CPunto2D& p, const CBordeSector* borde, CPunto2D* salida);
// The point d units from the point along the border's normal into its own sector, or half way to where
// that normal leaves the sector.
void GetPuntoPerpendicularBorde(const CBordeSector* borde, const CPunto3D& p, float d, CPunto3D* salida);

// Drops and jumps across a border of the sector the unit stands in.
bool GetPuntoTrasBorde(const CBordeSector* borde, const CPunto3D& p, bool lugar);
bool IsBordeCruzable(const CBordeSector* borde, const CPunto3D& p);
bool IsBordeSaltable(const CBordeSector* borde, const CPunto3D& p);
bool IsBordeCaida(const CBordeSector* borde);
// Where a unit jumping from the point down across the border lands; sector null when nowhere.
void GetPuntoAterrizaje(const CBordeSector* borde, const CPunto3D& p, CPunto3D* punto, CSector** sector);
// The sector under the far side of a border whose far side lies lower, and the tries made (0 to 5).
void BuscaSectorBajoBorde(const CBordeSector* borde, CSector** sector, int32_t* intentos);

// Standing points on both sides of the border for a unit crossing it at p (a point on the border):
// the near one in the border's sector, the far one in the sector across (or under the far side).
void GetPuntosBorde12(const CBordeSector* borde, const CPunto3D& p, CPunto3D* cerca, CPunto3D* lejos);
void GetPuntosBorde12Bajo(const CBordeSector* borde, const CPunto3D& p, CPunto3D* cerca, CPunto3D* lejos);
void GetPuntosBordeEscalon(const CBordeSector* borde, const CPunto3D& p, CPunto3D* cerca, CPunto3D* lejos);
// From land into water: two near outputs (the movement-tested one and its fallback) and the far one.
void GetPuntosBordeAgua(const CBordeSector* borde, const CPunto3D& p, CPunto3D* cerca, CPunto3D* cerca2,
                        CPunto3D* lejos);
