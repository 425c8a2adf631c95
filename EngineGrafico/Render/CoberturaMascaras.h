// The row coverage that the picture operations ask of a mask collection, in one shared scratch row.
#pragma once

#include <cstdint>

class CColeccionMascaras;

// Entries of the shared coverage row.
constexpr int32_t kLargoCobertura = 4096;

bool IsCoberturaValida(CColeccionMascaras* mascaras);
// Whether a span of `largo` pixels asked at `nivel` fits in the shared row.
bool CabeEnCobertura(CColeccionMascaras* mascaras, int32_t largo, int32_t nivel);
// Coverage (0 open, 1 edge, 2 covered) of [x, x + largo) of a row, or null when the collection reports the
// row hidden. With an escala other than 1 the masks are read at the coordinates times escala.
const uint8_t* GetCoberturaFila(CColeccionMascaras* mascaras, int32_t fila, int32_t x, int32_t largo,
                                int32_t nivel, float escala);
