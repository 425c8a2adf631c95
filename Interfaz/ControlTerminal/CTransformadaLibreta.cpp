// The notebook map's transform.
#include "Interfaz/ControlTerminal/CTransformadaLibreta.h"

#include <cmath>

// Ties world points to map pixels through a scale, a unit axis and an origin pixel, which the
// three conversions share and refuse to use until Set succeeds. Reference pixels (100,100) and
// (200,100) at distance 50 give scale 2 and axis (1,0); with no turn, world (10,5) lands on pixel
// (120,90).
bool CTransformadaLibreta::Set(const int32_t p0[2], const int32_t p1[2], float distancia, int32_t centroX,
                               int32_t centroY, int32_t angulo) {
    m_bValida = false;
    const float dx = float(p1[0] - p0[0]), dy = float(p1[1] - p0[1]);
    const float largo = std::sqrt(dx * dx + dy * dy);
    // Written as negated comparisons so that a distance that is not a number is refused too.
    if (!(largo > 0.0f) || !(distancia > 0.0f) || !std::isfinite(distancia)) return false;
    m_escala = largo / distancia;
    m_ux = dx / largo;
    m_uy = dy / largo;
    m_angulo = angulo;
    // A full turn is 2^32 units, so 2^30 gives a quarter turn, pi/2.
    const double radianes = double(angulo) * 3.14159265358979323846 / 2147483648.0;
    m_seno = float(std::sin(radianes));
    m_coseno = float(std::cos(radianes));
    // The first reference pixel turned about the map's centre by the opposite angle.
    const float ex = float(p0[0] - centroX), ey = float(p0[1] - centroY);
    m_qx = centroX + int32_t(m_coseno * ex - m_seno * ey);
    m_qy = centroY + int32_t(m_seno * ex + m_coseno * ey);
    m_bValida = true;
    return true;
}

bool CTransformadaLibreta::MundoAMapa(float x, float y, int32_t* px, int32_t* py) const {
    if (!m_bValida) return false;
    // The world point turned by the opposite angle, then along the map's axes.
    const float l = -x * m_seno + y * m_coseno, f = x * m_coseno + y * m_seno;
    *px = int32_t(m_escala * (l * m_uy + f * m_ux)) + m_qx;
    *py = int32_t(m_escala * (f * m_uy - l * m_ux)) + m_qy;
    return true;
}

bool CTransformadaLibreta::TamanoAMapa(float sx, float sy, int32_t* ax, int32_t* ay) const {
    if (!m_bValida) return false;
    *ax = int32_t(m_escala * (sx * m_ux + sy * m_uy));
    *ay = int32_t(m_escala * (sx * m_uy - sy * m_ux));
    return true;
}

// Undoes MundoAMapa step by step: origin, axes and scale, then the turn. Pixel (120,90) of the
// example gives s 10 and t 5, hence world (10,5). MundoAMapa cuts to whole pixels, so a round trip
// is only near the starting point.
bool CTransformadaLibreta::MapaAMundo(int32_t mx, int32_t my, float* x, float* y) const {
    if (!m_bValida) return false;
    const float dx = float(mx - m_qx), dy = float(my - m_qy);
    const float s = (dx * m_ux + dy * m_uy) / m_escala, t = (dx * m_uy - dy * m_ux) / m_escala;
    *x = s * m_coseno - t * m_seno;
    *y = s * m_seno + t * m_coseno;
    return true;
}
