// The drawing helpers the debug pages share: world lines, crosses, circles and footprints projected
// through a view, and walks over the world's entity lists.
#pragma once

#include "utils/Contenedores/CLista.h"

#include <cstdint>
#include <functional>

struct CContextoPagina;
struct CPunto2D;
class CBicho;
class CForma;
class CMotor;
class CSector;

void DrawLineaMundo(const CContextoPagina& c, const float a[3], const float b[3], uint32_t color);
// A 10-pixel X around a world point of the view's scenario (nothing for another scenario).
void DrawCruzMundo(const CContextoPagina& c, const float p[3], int32_t escenario, uint32_t color);
// A 20-pixel X at a world point and, when asked, a riser 100 units up from it in the line's colour.
void DrawCruzPunto(const CContextoPagina& c, const float p[3], uint32_t color, bool linea, uint32_t colorLinea);
void DrawCruzBicho(const CContextoPagina& c, const CBicho* bicho, uint32_t color);
// A world circle of n points at the centre's height.
void DrawCirculoMundo(const CContextoPagina& c, const float centro[3], float radio, uint32_t color,
                      int32_t n);
// The surface's cylinder at a world point, in that blend mode; with two colours its top in the second.
void DrawCilindroProyectado(const CContextoPagina& c, const float p[3], float radio, float alto, uint32_t color,
                            int32_t modo, bool dosColores = false, uint32_t color2 = 0);
// A vertical cylinder (the surface's, blend mode 1), and a heading line 3 radii long.
void DrawCilindroMundo(const CContextoPagina& c, const float p[3], uint32_t angulo, float radio, float alto,
                       uint32_t color, bool dosColores, uint32_t color2);
// A footprint: circle and point as cylinders, a polygon as its base and raised outline with vertical edges.
void DrawForma(const CContextoPagina& c, const float p[3], uint32_t angulo, const CForma* forma,
               uint32_t color, bool dosColores, uint32_t color2);
// As DrawForma, and for a polygon two more lines that end on its outline: the turret's line in yellow,
// from the pivot (offset by the heading from the position) at the footprint's top towards the heading
// plus the turret's angle, and the heading's in white at the position's height.
void DrawFormaOrientada(const CContextoPagina& c, const float p[3], uint32_t angulo, const CForma* forma,
                        uint32_t color, const float pivote[2], uint32_t anguloTorreta);
// Where the ray from the origin along the direction (unit length) leaves the closed outline within
// `largo` (x, y pairs, n points): the smallest positive distance to an edge; false when it meets none.
bool IntersectaRayoContorno(const float* contorno, int32_t n, const float origen[2], const float dir[2],
                            float largo, float* distancia);
// Every entity of the list in the view's scenario: its X, then its footprint.
void DrawListaBichos(const CContextoPagina& c, const CLista<CBicho*>& lista, uint32_t color);
// The world's index of the scenario a sector lies in; -1 for none (or a sector outside the world).
int32_t GetEscenarioSector(const CSector* sector);
// A point of the view's plane to the canvas (held inside a million pixels either way).
void PlanoAPantalla(const CContextoPagina& c, float x, float y, int32_t p[2]);
// A closed polygon of the view's plane.
void DrawPoligonoPlano(const CContextoPagina& c, const CPunto2D* puntos, int32_t n, uint32_t color);
// Whether the scenario is one of those the view's scenario is drawn with ("ADICIONALES").
bool IsEscenarioAdicional(const CContextoPagina& c, int32_t escenario);
// Every active unit of the world's main list in the view's scenario that has a movement engine, with it.
void ParaCadaMotorVista(const CContextoPagina& c, const std::function<void(CBicho*, CMotor*)>& f);
// Calls f for every item of a list, walking its nodes without touching the list (not even its lock
// count): a page changes nothing.
template <class T, class F> void ParaCada(const CLista<T>& lista, F f) {
    for (const CNodoListaBase* n = lista.GetCabeza()->m_sig; n != lista.GetCabeza(); n = n->m_sig)
        f(static_cast<const CNodoLista<T>*>(n)->m_item);
}
