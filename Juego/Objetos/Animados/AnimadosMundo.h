// The world's animated map objects ("CHUMINADAS"): read with the world into its list of special
// objects, which ticks, saves and frees them; the AN2 libraries they hold are let go with the world.
#pragma once

#include <cstdint>

class CEfectosMundo;
class CObjetoEspecialMapa;
class CNodoEtiqueta;
class CServiciosMundo;

// The one reader of the world's "CHUMINADAS": each item is (kind name, data block); the effects make
// their kinds (the chimney, its scenario named through the world when one is given), the map its
// animations. An item of a kind neither makes, or whose data does not load, is dropped with one trace
// line; the number dropped.
int32_t LoadChuminadasMundo(CEfectosMundo& efectos, const CNodoEtiqueta* nodo, CServiciosMundo* mundo = nullptr);
// The special object of that number in the world's list that the map can name; null when none.
CObjetoEspecialMapa* FindObjetoEspecial(CEfectosMundo& efectos, int32_t id);
// The script switches an object on by its number (and marks it destroyable when asked); 1 when the list
// holds no such object.
int32_t ActivaObjetoEspecial(CEfectosMundo& efectos, int32_t id, bool destruible);
void FreeAnimadosMundo();
