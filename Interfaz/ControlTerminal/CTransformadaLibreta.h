// The notebook's link between world points and pixels of its map picture: two reference pixels of the
// map and the world distance between them give the scale and the map's axes; the map turns about its
// centre with the active view's camera.
#pragma once

#include <cstdint>

class CTransformadaLibreta {
public:
    // False (and no projection until set again) when the reference pixels coincide or the world distance
    // is not positive: such a map has no size to scale by.
    bool Set(const int32_t p0[2], const int32_t p1[2], float distancia, int32_t centroX, int32_t centroY,
             int32_t angulo);
    bool IsValida() const { return m_bValida; }
    int32_t GetAngulo() const { return m_angulo; }

    bool MundoAMapa(float x, float y, int32_t* px, int32_t* py) const;
    // A world size (along the world's axes) as a size on the map.
    bool TamanoAMapa(float sx, float sy, int32_t* ax, int32_t* ay) const;
    bool MapaAMundo(int32_t mx, int32_t my, float* x, float* y) const;

private:
    bool m_bValida = false;
    float m_escala = 0, m_ux = 1, m_uy = 0;
    // The turn as a binary angle, its sine and cosine.
    int32_t m_angulo = 0;
    float m_seno = 0, m_coseno = 1;
    int32_t m_qx = 0, m_qy = 0;
};
