// The camera pictures of a picture scenario: pictures standing at world points of the ground, one list per
// camera index, drawn over the background before the drawables. The scenario holds its table.
#pragma once

#include <cstdint>
#include <vector>

class CElementoGrafico;
class CImagen;
class CSuperficieDibujo;

struct CImagenCamara {
    float x = 0.0f, y = 0.0f;        // world point on the ground
    const CImagen* imagen = nullptr; // its current picture; null draws nothing
};

struct CTablaImagenesCamara {
    static constexpr int32_t NUM_CAMARAS = 8;
    std::vector<CImagenCamara> listas[NUM_CAMARAS];
    // The cameras whose record says to show no pictures (bit i for camera i).
    uint32_t sinImagenes = 0;
};

// Every picture of the current camera's list at its projected point, through the framing at its zoom
// (blend 1); nothing without a camera or a table.
void DrawImagenesCamara(CSuperficieDibujo* s, const CElementoGrafico& renderer);
