// The global tuning values of the fighting activities, read from the game's global parameters with a
// default each when missing.
#pragma once

#include <cstdint>

struct CParametrosCombate {
    float distanciaVentana = 400.0f; // "DISTANCIA_LANZAMIENTO_VENTANA"
    float distanciaGrupo = 400.0f;   // "DISTANCIA_LANZAMIENTO_GRUPO"
    int32_t tiempoSenuelo = 100;     // "TIEMPO_SENUELO"
    int32_t tiempoApuntandoFijo = 40; // "TIEMPO_APUNTANDO_FIJO"
    int32_t ticksEntreGolpes = 20;   // "TICKSENTREGOLPESTRUSKEL"
    float distanciaGolpe = 40.0f;    // "DISTANCIAGOLPETRUSKEL"
};

const CParametrosCombate& GetParametrosCombate();

class CSector;
// The straight way from `desde` to `hasta` through the sectors (height limits 15): when something
// blocks it, `hasta` becomes the stop point moved `extra` units further along the way. The sector at the
// end, none when the way leaves the sectors.
CSector* RecortaLinea(const float* desde, CSector* sectorDesde, float* hasta, float extra);
// The point `d` units beyond `hasta` on the line from `desde`, cut one unit short of what blocks the way
// from `hasta`, on the floor; false without a floor there.
bool PuntoMasAlla(const float* desde, const float* hasta, CSector* sector, float d, float* p, CSector** s);
