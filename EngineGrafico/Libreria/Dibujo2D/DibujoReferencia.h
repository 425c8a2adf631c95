// Reference pictures (rectangles of a kind 4 picture's texture) drawn through the device: with an
// opacity and, when their palette differs from the texture's, a temporary texture palette; or turned
// by quarter turns about their hot spot.
#pragma once

#include <cstdint>

#include "EngineGrafico/Libreria/CSuperficieDibujo.h"

class CImagen;

// (x, y) relative to the surface; sub: a rectangle of the picture, or null for all of it.
// 0 when drawn; 1 when there is no device, the picture is no reference picture with a texture, or the quad
// falls outside the surface's clip rectangle.
int DrawImagenTransparente(const CSuperficieDibujo& superficie, int32_t x, int32_t y, const CImagen* imagen,
                           const CRectangulo* sub, float opacidad);
int DrawImagenGirada(const CSuperficieDibujo& superficie, int32_t x, int32_t y, const CImagen* imagen,
                     const CRectangulo* sub, int32_t giros);
