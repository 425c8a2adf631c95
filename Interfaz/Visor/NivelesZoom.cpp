// The zoom levels of the world views.
#include "Interfaz/Visor/NivelesZoom.h"

namespace {

// Must stay in descending order: the lookups below return the first hit of their scan as the
// nearest level.
constexpr float kFactores[NUM_NIVELES_ZOOM] = {4.0f, 2.8f, 2.0f, 1.4f, 1.0f, 0.7f, 0.5f, 0.35f, 0.25f, 0.17f};

} // namespace

int32_t GetNumNivelesZoom() {
    return NUM_NIVELES_ZOOM;
}

float GetFactorZoom(int32_t nivel) {
    return nivel >= 0 && nivel < NUM_NIVELES_ZOOM ? kFactores[nivel] : 0.0f;
}

int32_t GetNivelExacto(float z) {
    for (int32_t i = 0; i < NUM_NIVELES_ZOOM; ++i)
        if (kFactores[i] == z) return i;
    return -1;
}

// For z = 1.2 this gives level 4 (1.0).
int32_t GetNivelMasLejos(float z) {
    for (int32_t i = 0; i < NUM_NIVELES_ZOOM; ++i)
        if (kFactores[i] < z) return i;
    return -1;
}

// Scans from the farthest level, so z = 1.2 gives level 3 (1.4) and not level 0.
int32_t GetNivelMasCerca(float z) {
    for (int32_t i = NUM_NIVELES_ZOOM - 1; i >= 0; --i)
        if (kFactores[i] > z) return i;
    return -1;
}

// The ratio compounds: six frames at 1.0522 make about 1.36, a little under the usual gap of about
// 1.4 between levels.
CPasoZoom GetPasoZoom(int32_t tipo) {
    switch (tipo) {
    case 0:
        return {1.0522f, 6};
    case 1:
        return {1.0258f, 13};
    case 2:
        return {1.1266f, 2};
    default:
        return {1.0f, 0};
    }
}
