// The pictures that stand for inventory objects: one picture library each, numbered by a fixed table so
// that a unit description names its picture once and everything else refers to it by number.
#pragma once

#include <cstdint>

// Pictures 0..130; this number means "no picture".
constexpr int32_t NUM_GRAFICOS_ITEM = 131;

// The picture's library name, or null outside the table.
const char* GetNombreGraficoItem(int32_t indice);
// The first picture named so, letter case aside; NUM_GRAFICOS_ITEM when none (or no name).
int32_t FindGraficoItem(const char* nombre);
