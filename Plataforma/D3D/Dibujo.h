// What one draw call hands to a device's drawing code: the target, states, textures, palette and transform,
// and the vertex records it may read. Both devices take the same description.
#pragma once

#include "Plataforma/D3D/EstadosD3D.h"
#include "Plataforma/D3D/Recursos.h"
#include "Plataforma/D3D/TiposD3D.h"

#include <cstdint>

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

// The primitives of a call. Without indices vertex i of the call is record `primero + i`; with them it is
// record `base + indices[i]`. A primitive naming a record outside the source is skipped.
struct CPrimitivas {
    D3DPRIMITIVETYPE tipo = D3DPT_TRIANGLELIST;
    uint32_t primero = 0;
    uint32_t numVertices = 0; // vertices (or indices) the call reads
    const uint16_t* indices = nullptr;
    int64_t base = 0;
    uint32_t numPrimitivas = 0;
};

// Vertices a primitive list of `numPrimitivas` needs, 0 for a type the device does not draw.
inline uint32_t VerticesDePrimitivas(D3DPRIMITIVETYPE tipo, uint32_t n) {
    if (n == 0 || n > (1u << 24)) return 0;
    switch (tipo) {
    case D3DPT_LINELIST:
        return 2 * n;
    case D3DPT_TRIANGLELIST:
        return 3 * n;
    case D3DPT_TRIANGLESTRIP:
    case D3DPT_TRIANGLEFAN:
        return n + 2;
    default:
        return 0;
    }
}

} // namespace d3d
