// Builders of the six vertices (two triangles of a list) of a screen quad: textured sprites with one or
// two textures, four-colour quads with or without texture, and sprites turned by quarter turns. Each
// answers false, writing nothing, when the quad lies wholly outside the clip rectangle.
#pragma once

#include <cstdint>

#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "EngineGrafico/Libreria/Dibujo2D/VerticesPantalla.h"

// A rectangle of texels in a pool texture, as an atlas placement or a reference picture names it.
struct CPlazaTextura {
    int32_t slot;
    int32_t x, y, ancho, alto;
};

// The second texture of a two-texture quad: its slot, the offset and scale that map screen units into it.
struct CSegundaTextura {
    int32_t slot;
    float desplX, desplY;
    float escala;
};

// 1 / width and 1 / height of a pool texture; 0 when the slot holds none.
void GetInversosTextura(int32_t slot, float& invAncho, float& invAlto);

bool BuildQuadSprite(const CRectangulo& clip, const CPlazaTextura& plaza, float x, float y, float escala,
                     float zoom, float profundidad, uint32_t color, CVerticeTextura salida[6]);
bool BuildQuadSpriteDoble(const CRectangulo& clip, const CPlazaTextura& plaza, float x, float y, float escala,
                          float zoom, float profundidad, uint32_t color, CVerticeTextura2 salida[6],
                          const CSegundaTextura& segunda, float origenX, float origenY);
// colores: top-left, top-right, bottom-left, bottom-right.
bool BuildQuadColores(const CRectangulo& clip, float ancho, float alto, const uint32_t colores[4], float x,
                      float y, float escala, float zoom, float profundidad, CVerticeColor salida[6]);
bool BuildQuadColoresTextura(const CRectangulo& clip, float ancho, float alto, const uint32_t colores[4],
                             float x, float y, float escala, float zoom, float profundidad,
                             CVerticeTextura salida[6], const CSegundaTextura& textura, float origenX,
                             float origenY);
// Turned by `giro` quarter turns about (x + pivoteX, y + pivoteY); not clipped, only rejected.
bool BuildQuadGirado(const CRectangulo& clip, const CPlazaTextura& plaza, float x, float y, float escala,
                     float zoom, float pivoteX, float pivoteY, int32_t giro, float profundidad,
                     uint32_t color, CVerticeTextura salida[6]);
