// The pictures that stand for inventory objects: one picture library each, numbered by a fixed table so
// that a unit description names its picture once and everything else refers to it by number; some have a
// second, related picture (a weapon's magazine, a uniform's rag). And the inventory grids' kinds, each a
// frame picture with an optional overlay.
#pragma once

#include <cstdint>

// Pictures 0..130; this number means "no picture".
constexpr int32_t NUM_GRAFICOS_ITEM = 131;

// The picture's library name, or null outside the table.
const char* GetNombreGraficoItem(int32_t indice);
// The first picture named so, letter case aside; NUM_GRAFICOS_ITEM when none (or no name).
int32_t FindGraficoItem(const char* nombre);
// The related picture of a picture (its magazine, its rag); NUM_GRAFICOS_ITEM when it has none.
int32_t GetGraficoRelacionado(int32_t indice);

// Inventory grid kinds 0..4; this number means "no grid".
constexpr int32_t NUM_CUADRICULAS = 5;
// The kind's frame picture and its overlay (empty for kinds 0 and 1); null outside the table.
const char* GetNombreCuadricula(int32_t tipo);
const char* GetNombreCuadriculaExtra(int32_t tipo);
// The first kind whose frame is named so, letter case aside: kinds 2 to 4 share kind 0's frame, so a
// name gives 0 or 1; NUM_CUADRICULAS when none.
int32_t FindCuadricula(const char* nombre);
