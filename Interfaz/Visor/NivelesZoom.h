// The ten zoom levels of a world view, level 0 the closest, their lookups and the step kinds of an
// animated step between levels.
#pragma once

#include <cstdint>

constexpr int32_t NUM_NIVELES_ZOOM = 10;

int32_t GetNumNivelesZoom();
// 0 beyond the last level.
float GetFactorZoom(int32_t nivel);
// The first level whose factor equals z; -1 when none.
int32_t GetNivelExacto(float z);
// The first level whose factor is smaller than z; -1 when none.
int32_t GetNivelMasLejos(float z);
// The highest-numbered level whose factor is greater than z; -1 when z is at least the closest.
int32_t GetNivelMasCerca(float z);

// A step kind's ratio per frame and its number of frames.
struct CPasoZoom {
    float ratio;
    int32_t pasos;
};
CPasoZoom GetPasoZoom(int32_t tipo);
