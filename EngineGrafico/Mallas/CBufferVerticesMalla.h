// Transformed vertices of one sub-mesh: screen positions, normals, colours, saved depths and their box.
#pragma once

#include <cstdint>
#include <vector>

class CBufferVerticesMalla {
public:
    // 0; arrays only grow. The box is reset.
    int Create(uint32_t numVertices, uint32_t numTrabajo, bool conNormales);
    void Free();
    void AmpliaCaja(const float* p);

    std::vector<uint8_t> trabajo;      // 28 bytes per node, for the engine's model drawing
    std::vector<float> normales;       // 3 per vertex
    std::vector<float> posiciones;     // 3 per vertex: screen x, y and depth z
    std::vector<uint32_t> profundidad; // saved depths
    std::vector<uint8_t> colores;      // 4 per vertex: red, green, blue, alpha
    float minimo[3], maximo[3];
    bool cajaVacia = true;
};

// The largest maximum z and the smallest minimum z over all buffers transformed since the last reset.
void ResetLimitesZMallas();
void GetLimitesZMallas(float* minZ, float* maxZ);
void AmpliaLimitesZMallas(float minZ, float maxZ);
