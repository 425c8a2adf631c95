// Silhouette fins of the device mesh drawing: which faces are hidden, and the fading quads built on the
// edges where a visible face meets a hidden one.
#pragma once

#include <cstdint>

struct CCaraMalla;

constexpr uint32_t MAX_CARAS_OCULTAS = 65536;
// One byte per face of the part being drawn: 0 drawn and facing the viewer, 1 otherwise.
extern uint8_t CarasOcultas[MAX_CARAS_OCULTAS];

// Pre-transformed fin vertex (position, reciprocal w, colour, one texture pair).
struct VerticeAletaPantalla {
    float x, y, z, rhw;
    uint32_t color;
    float u, v;
};
// Untransformed fin vertex.
struct VerticeAletaMundo {
    float x, y, z;
    uint32_t color;
    float u, v;
};

// vertices: 3 floats per vertex, the third the outside value -65536.0 for excluded vertices.
void CalcCarasOcultas(const CCaraMalla* caras, uint32_t n, const float* vertices);
// Six vertices for edge k (0: corners 0-1, 1: 1-2, 2: 2-0); returns out, nothing filled for another k.
VerticeAletaPantalla* BuildAletaPantalla(const CCaraMalla* cara, int32_t k, VerticeAletaPantalla* out,
                                         const float* vertices, const float* direcciones, const float* offset,
                                         float zBias, float zEscala, float extension);
VerticeAletaMundo* BuildAletaMundo(const CCaraMalla* cara, int32_t k, VerticeAletaMundo* out,
                                   const float* vertices, uint32_t ignorado, const float* direcciones,
                                   const float* posicion, float extension);
// The two outer vertices of a fin edge with one alpha.
VerticeAletaPantalla* BuildAristaAlfa(const CCaraMalla* cara, int32_t k, VerticeAletaPantalla* out,
                                      const float* vertices, const float* direcciones, const float* offset,
                                      float zBias, float zEscala, float extension, uint32_t alfa);

// The mesh drawing's names for the same operations.
inline void CalcVisibilidadCaras(const CCaraMalla* caras, uint32_t n, const float* vertices) {
    CalcCarasOcultas(caras, n, vertices);
}
inline VerticeAletaPantalla* CreaAristaSilueta(const CCaraMalla* cara, int32_t k, VerticeAletaPantalla* out,
                                               const float* vertices, const float* direcciones,
                                               const float* offset, float zBias, float zEscala,
                                               float extension) {
    return BuildAletaPantalla(cara, k, out, vertices, direcciones, offset, zBias, zEscala, extension);
}
