// Segment tests that are not members of the scenario: the obstacle test of a walk's current
// sector, the rise test, the route test and the path-search movement test.
#pragma once

#include "Juego/Geometria/CEscenario.h"

class CRecorridoSectores;
class CGestorZonasMapa;

// The nearest obstacle hit in the walker's current sector, as a segment parameter (100000000 none).
float TestObjetosSector(const CRecorridoSectores& r, const CPunto3D& s, const CPunto3D& d,
                        CRefColisionable** obstaculo, const CBicho* ignorada);
bool TestSubidaSegmento(const CPunto3D& s, const CPunto3D& e, CSector* inicio, float tolerancia);
bool TestSegmentoRuta(const CPunto2D& a, const CPunto2D& b, CSector* inicio, CBordeSector** borde, float* t);
bool TestMovimientoTipoFiltro(const CPunto3D& s, const CPunto3D& e, CSector* inicio, int32_t tipo,
                              FiltroSector filtro, const CBicho* movil, CPunto3D* punto, CPunto3D* punto2,
                              const CRequisitosSector* requisitos, CBordeSector** borde,
                              bool intransitables);

// The map zones the zone-restricted movement test asks (set by the mission's script sections).
extern CGestorZonasMapa* g_pGestorZonasMapa;
