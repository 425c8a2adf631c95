// The device's rasterizer: vertex fetch and transform, clipping, triangle and line scan conversion with the
// top-left rule, texture stages, alpha test, depth test and blending into the target surface.
#pragma once

#include "Plataforma/D3D/EstadosD3D.h"
#include "Plataforma/D3D/Recursos.h"
#include "Plataforma/D3D/TiposD3D.h"

namespace d3d {

// Everything one draw call reads.
struct CContextoDibujo {
    CSuperficie* destino = nullptr;
    CSuperficie* profundidad = nullptr; // null: no depth test or write
    D3DVIEWPORT8 viewport{};
    const CEstadoPipeline* estado = nullptr;
    CTextura* const* texturas = nullptr; // NUM_ETAPAS entries
    const uint32_t* paleta = nullptr;    // 256 ARGB colours of the current texture palette
    D3DMATRIX transformacion{};          // world x view x projection, for untransformed vertices
};

// The vertices a draw call may read: `numVertices` records of `stride` bytes in layout `fvf`.
struct CFuenteVertices {
    const uint8_t* datos = nullptr;
    uint32_t numVertices = 0;
    uint32_t stride = 0;
    uint32_t fvf = 0;
};

// Draws `numPrimitivas` primitives. Without indices vertex i of the call is record `primero + i`; with them
// it is record `base + indices[i]`. A primitive naming a record outside the source is skipped.
void DibujaPrimitivas(const CContextoDibujo& ctx, const CFuenteVertices& fuente, uint32_t primero,
                      const uint16_t* indices, int64_t base, D3DPRIMITIVETYPE tipo, uint32_t numPrimitivas);

// Vertices a primitive list of `numPrimitivas` needs, 0 for a type the device does not draw.
uint32_t VerticesDePrimitivas(D3DPRIMITIVETYPE tipo, uint32_t numPrimitivas);

// Draws whose states the device has a specialised pixel loop for take it unless this is off; both give the
// same pixels, and tests compare them.
void UsaCaminosRapidos(bool si);

// Texel conversions shared with locking, clearing and tests.
uint32_t DecodificaTexel(D3DFORMAT formato, const uint8_t* texel, const uint32_t* paleta);
void CodificaTexel(D3DFORMAT formato, uint32_t argb, uint8_t* texel);

} // namespace d3d
