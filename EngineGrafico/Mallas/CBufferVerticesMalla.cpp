// Transformed-vertex buffers: they grow to the largest sub-mesh drawn and never shrink.
#include "EngineGrafico/Mallas/CBufferVerticesMalla.h"

#include <cstddef>

namespace {
float s_minZ = 10000.0f, s_maxZ = -10000.0f;

// Sizes are therefore capacities, not the current mesh's counts: after 100 vertices and then 40,
// the positions still hold 300 floats, with old values until overwritten.
template <class T> void Crece(std::vector<T>& v, size_t n) {
    if (v.size() < n) v.resize(n);
}
} // namespace

int CBufferVerticesMalla::Create(uint32_t numVertices, uint32_t numTrabajo, bool conNormales) {
    Crece(posiciones, 3 * size_t(numVertices));
    Crece(profundidad, numVertices);
    Crece(colores, 4 * size_t(numVertices));
    // Without normals the array is left as it was, possibly filled by an earlier mesh.
    if (conNormales) Crece(normales, 3 * size_t(numVertices));
    Crece(trabajo, 28 * size_t(numTrabajo));
    for (int i = 0; i < 3; ++i) {
        minimo[i] = 10000.0f;
        maximo[i] = -10000.0f;
    }
    cajaVacia = true;
    return 0;
}

void CBufferVerticesMalla::Free() {
    trabajo = {};
    normales = {};
    posiciones = {};
    profundidad = {};
    colores = {};
}

// The first point after Create sets both limits whatever their starting values: an x of 20000
// becomes minimum and maximum alike. The flag is cleared only after all three axes, since each one
// tests it.
void CBufferVerticesMalla::AmpliaCaja(const float* p) {
    for (int i = 0; i < 3; ++i) {
        if (cajaVacia || p[i] < minimo[i]) minimo[i] = p[i];
        if (cajaVacia || p[i] > maximo[i]) maximo[i] = p[i];
    }
    cajaVacia = false;
}

void ResetLimitesZMallas() {
    s_minZ = 10000.0f;
    s_maxZ = -10000.0f;
}
// With nothing added since the reset this gives 10000 and -10000, a minimum above the maximum.
void GetLimitesZMallas(float* minZ, float* maxZ) {
    *minZ = s_minZ;
    *maxZ = s_maxZ;
}
void AmpliaLimitesZMallas(float minZ, float maxZ) {
    if (minZ < s_minZ) s_minZ = minZ;
    if (maxZ > s_maxZ) s_maxZ = maxZ;
}
