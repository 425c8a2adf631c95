// Framings of the background picture.
#include "EngineGrafico/Render/CEncuadre.h"
#include "utils/Geometria/Finitos.h"

#include <cmath>

namespace {
const float g_posicionCero[2] = {0.0f, 0.0f};
}

// A refused zoom leaves the previous scale in place, while the position is replaced regardless; a
// null position means the picture's origin.
void CEncuadre::Init(float zoom, const float* posicion) {
    SetEscala(zoom);
    m_posicion[0] = posicion ? posicion[0] : 0.0f;
    m_posicion[1] = posicion ? posicion[1] : 0.0f;
}

void CEncuadre::SetEscala(float zoom) {
    // Infinity passes the first test and would store an inverse of 0, collapsing screen points
    // onto the position.
    if (!(zoom > 0.0f) || !std::isfinite(zoom)) return;
    m_zoom = zoom;
    m_invZoom = 1.0f / zoom;
}

void CEncuadre2D::PantallaAImagen(float* s, const int32_t* p) const {
    s[0] = float(p[0]) * m_invZoom + m_posicion[0];
    s[1] = float(p[1]) * m_invZoom + m_posicion[1];
}

void CEncuadre2D::PantallaAImagen(float* s, const float* p) const {
    s[0] = p[0] * m_invZoom + m_posicion[0];
    s[1] = p[1] * m_invZoom + m_posicion[1];
}

void CEncuadre2D::ImagenAPantalla(int32_t* s, const float* p) const {
    // Rounds down rather than toward zero, so points left of the framing stay negative: position
    // 100, zoom 0.5 and point 99 give -0.5 and then -1, where truncation would give column 0.
    s[0] = EnteroAcotado(std::floor((p[0] - m_posicion[0]) * m_zoom));
    s[1] = EnteroAcotado(std::floor((p[1] - m_posicion[1]) * m_zoom));
}

void CEncuadre2D::ImagenAPantalla(float* s, const float* p) const {
    s[0] = (p[0] - m_posicion[0]) * m_zoom;
    s[1] = (p[1] - m_posicion[1]) * m_zoom;
}

void CEncuadre3D::Init(const float* posicion) {
    m_zoom = m_invZoom = 1.0f;
    m_posicion[0] = posicion ? posicion[0] : 0.0f;
    m_posicion[1] = posicion ? posicion[1] : 0.0f;
}

// The position passed to Init is stored but not handed out, so code that offsets by this result
// leaves a 3D view unmoved.
const float* CEncuadre3D::GetPosicion() const {
    return g_posicionCero;
}

void CEncuadre3D::PantallaAImagen(float* s, const int32_t* p) const {
    s[0] = float(p[0]);
    s[1] = float(p[1]);
}

void CEncuadre3D::PantallaAImagen(float* s, const float* p) const {
    s[0] = p[0];
    s[1] = p[1];
}

void CEncuadre3D::ImagenAPantalla(int32_t* s, const float* p) const {
    s[0] = EnteroAcotado(p[0]);
    s[1] = EnteroAcotado(p[1]);
}

void CEncuadre3D::ImagenAPantalla(float* s, const float* p) const {
    s[0] = p[0];
    s[1] = p[1];
}
