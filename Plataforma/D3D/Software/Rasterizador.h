// The software device's rasterizer: vertex fetch and transform, clipping, triangle and line scan conversion
// with the top-left rule, texture stages, alpha test, depth test and blending into the target surface.
#pragma once

#include "Plataforma/D3D/Dibujo.h"

namespace d3d {

// Draws the primitives of a call into ctx.destino.
void DibujaPrimitivas(const CContextoDibujo& ctx, const CFuenteVertices& fuente, const CPrimitivas& p);

// Draws whose states the device has a specialised pixel loop for take it unless this is off; both give the
// same pixels, and tests compare them.
void UsaCaminosRapidos(bool si);

// The specialised loops that draw four pixels a step do so unless this is off; both give the same pixels,
// and tests compare them.
void UsaGruposDeCuatro(bool si);

// Rows of large calls are drawn in bands on worker threads, with the same pixels as drawn at once.
// 0: as many bands as the call is worth (the default); n: always n bands (tests compare 1 and n).
void SetBandas(int bandas);

} // namespace d3d
