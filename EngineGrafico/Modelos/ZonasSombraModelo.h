// Shadow zones on a transformed model: the scenario's ground shadow polygons seen from the fixed light,
// the vertices and faces of the model that lie in them, and the faces cut along their edges.
#pragma once

#include <cstdint>

class CBufferVerticesMalla;
class CCarasPartidas;
struct CPoligonoSombraModelo;
struct CSubMalla;

// The light that casts the scenario's shadows, as a camera.
constexpr double GRADOS_YAW_LUZ = 86.0, GRADOS_PITCH_LUZ = -130.0;
// Pieces cut from a face are moved this much nearer in depth so that they lie over it.
constexpr float ACERCA_PIEZAS = 0.79f;

// Degrees to a binary angle: the radians as a float, times 2^31 times 0.31830987, through 64 bits.
int32_t AnguloDesdeGrados(double grados);

// The view that put set A's vertices into image space: yaw and pitch, the image point of the model's
// position and the image scale.
struct CVistaZonas {
    int32_t yaw, pitch;
    const float* origen;
    float escala;
};

// A model point is in a zone when the light's ray through it meets a polygon: both go through the light
// camera, the polygons with their corners' floor heights, and are compared across the light's view.
// Mode 2 halves the colour of every vertex of `a` in a zone; mode 1 marks in `partidas` the faces of
// `sub` wholly in a zone and cuts the faces a polygon's edge crosses, writing their shadowed pieces there
// (and growing `a`'s box by them). True when any vertex or face met a polygon.
bool ZonasSombraModelo(int32_t modo, const CPoligonoSombraModelo* poligonos, uint32_t numPoligonos,
                       const float* posModelo, const CVistaZonas& vista, const CSubMalla* sub,
                       CBufferVerticesMalla& a, CCarasPartidas& partidas);
