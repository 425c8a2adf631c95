// Placement questions that mix floors with water or with cover: where on the shore a creature enters
// the water near a point, where a unit on land enters the water on its way to a target, and which spots
// near a unit lie behind cover from a target with a peeking spot a few steps away.
#pragma once

#include "Juego/Objetos/CBicho.h"
#include "utils/Contenedores/CLista.h"
#include "utils/Geometria/CPoligono2D.h"

#include <cstdint>

class CSector;

// One spot found by the cover search; flag bits: 0, the hidden point is covered only at height 35;
// 1, the peek point sees the target only at height 35.
struct CPuntoAsomarse {
    static constexpr uint32_t SOLO_AGACHADO_OCULTO = 1u << 0;
    static constexpr uint32_t SOLO_AGACHADO_VISTA = 1u << 1;
    float oculto[3] = {};
    CSector* sectorOculto = nullptr;
    float asomado[3] = {};
    CSector* sectorAsomado = nullptr;
    uint32_t flags = 0;
};

bool IsSectorOrillaLibre(CSector* sector);
bool IsSectorTierraTransitable(CSector* sector);
bool IsSectorCercanoTransitable(CSector* sector, const CPunto3D& punto);

// A border of a water sector (the given one or the first of the nearest ring that has one) leading onto
// free shore, with the shore sector and the water sector it belongs to.
bool FindBordeOrilla(const CPunto2D& p, CSector* agua, CSector** orilla, CPunto2D* a, CPunto2D* b,
                     CSector** sectorAgua);
// The shore point from which to enter the water near a point of a water sector, and the heading to go in.
bool GetPuntoEntradaAgua(const CPunto3D& p, CSector* sector, CSector** orilla, CPunto3D* punto,
                         uint32_t* angulo);
// Where a unit on land enters the water of a target sector: the point, its sector and the heading; when
// the entry is a path element's connection point, the element's object goes to `objeto` and the sector
// stays null.
bool GetPuntoEntradaAguaHacia(CBicho* unidad, const CPunto3D& destino, CSector* agua, CSector** sector,
                              CPunto3D* punto, uint32_t* angulo, void** objeto);
// Appends the cover spots near the unit and sorts the whole list by distance to the target; true when
// the list is not empty afterwards.
bool BuscaPuntosAsomarse(const CLugar& objetivo, const CLugar& unidad, CLista<CPuntoAsomarse>& lista);
