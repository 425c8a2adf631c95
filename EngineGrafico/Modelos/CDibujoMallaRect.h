// A posed mesh drawn through the device into a rectangle of the screen, with a camera and a viewport of
// its own: a model that belongs to no scenario (the portraits' heads) drawn over whatever the frame holds.
#pragma once

#include <cstdint>

#include "EngineGrafico/Libreria/D3D/CDispositivoD3D.h"
#include "EngineGrafico/Mallas/CBufferVerticesMalla.h"
#include "EngineGrafico/Mallas/CPoseMalla.h"

class CMallaGrafica;

// The camera: turned by yaw and pitch (binary angles), scaled, and placed so that the model's origin
// lands on a screen point.
struct CCamaraRect {
    int32_t yaw = 0, pitch = 0;
    float escala = 1.0f;
    float centro[2] = {0.0f, 0.0f};
};

class CDibujoMallaRect {
public:
    // The screen box of the posed sub-mesh seen by the camera with its origin at (0, 0) (minimo and
    // maximo: x, y and depth); false when the mesh has nothing to show.
    bool Mide(CMallaGrafica* malla, CEstadoMalla* estado, int32_t subMalla, const CCamaraRect& camara,
              float* minimo, float* maximo);
    // Draws the posed sub-mesh into the rectangle: the viewport becomes the rectangle, so nothing lands
    // outside it, and the depth is cleared inside it only, so the scene drawn before cannot hide the model
    // and the depth outside stays as the scene left it; the viewport is given back. 0 when drawn, 1 when
    // there is no device, mesh or anything to draw.
    int32_t Draw(CMallaGrafica* malla, CEstadoMalla* estado, int32_t subMalla, const CRectD3D& rect,
                 const CCamaraRect& camara);

private:
    bool Transforma(CMallaGrafica* malla, CEstadoMalla* estado, int32_t subMalla, const CCamaraRect& camara);

    CPoseMalla m_pose;
    CBufferVerticesMalla m_buffer;
};
