// The camera of a world view on a picture scenario and its rectangle limit.
#include "Interfaz/Visor/CCamaraVisor.h"

#include <algorithm>
#include <cmath>

namespace {

bool Finito(float v) {
    return std::isfinite(v);
}

} // namespace

void CCamaraVisor::SetVentana(int32_t ancho, int32_t alto) {
    m_ancho = std::max(ancho, 0);
    m_alto = std::max(alto, 0);
    if (GetTipoLimite() == LIMITE_RECT) ClampRect(m_x, m_y, m_zoom);
}

void CCamaraVisor::SetLimiteRect(int32_t ancho, int32_t alto) {
    if (ancho > 0 && alto > 0) {
        m_tipo = LIMITE_RECT;
        m_anchoLimite = ancho;
        m_altoLimite = alto;
        ClampRect(m_x, m_y, m_zoom);
    } else {
        m_tipo = LIMITE_NINGUNO;
        m_anchoLimite = m_altoLimite = 0;
    }
}

float CCamaraVisor::ClampZoom(float z) {
    return std::clamp(z, ZOOM_MIN, ZOOM_MAX_2D);
}

void CCamaraVisor::ClampRect(float& x, float& y, float zoom) const {
    const float W = float(m_anchoLimite), H = float(m_altoLimite);
    const float vx = float(m_ancho) / zoom + 0.5f, vy = float(m_alto) / zoom + 0.5f;
    if (x + vx > W) x = W - vx;
    if (y + vy > H) y = H - vy;
    if (x < 0) x = vx > W ? -(vx - W) / 2 : 0.0f;
    if (y < 0) y = vy > H ? -(vy - H) / 2 : 0.0f;
}

void CCamaraVisor::Centra(const float punto[2], float zoom, float& x, float& y) const {
    x = punto[0] - float(m_ancho) / zoom / 2;
    y = punto[1] - float(m_alto) / zoom / 2;
}

void CCamaraVisor::Scroll(float dx, float dy) {
    if (!Finito(dx) || !Finito(dy)) return;
    float x = m_x + dx, y = m_y + dy;
    if (GetTipoLimite() == LIMITE_RECT) ClampRect(x, y, m_zoom);
    m_x = x;
    m_y = y;
}

void CCamaraVisor::SetZoom(const float punto[2], float zoom) {
    if (!Finito(punto[0]) || !Finito(punto[1]) || !Finito(zoom)) return;
    float z = ClampZoom(zoom);
    if (GetTipoLimite() == LIMITE_RECT && z < 1.0f)
        z = std::max({z, float(m_ancho) / float(m_anchoLimite), float(m_alto) / float(m_altoLimite)});
    float x, y;
    Centra(punto, z, x, y);
    if (GetTipoLimite() == LIMITE_RECT) ClampRect(x, y, z);
    m_x = x;
    m_y = y;
    m_zoom = z;
}

bool CCamaraVisor::IsZoomPermitido(float zoom) const {
    if (GetTipoLimite() != LIMITE_RECT || zoom >= 1.0f) return true;
    return zoom >= float(m_ancho) / float(m_anchoLimite) && zoom >= float(m_alto) / float(m_altoLimite);
}

void CCamaraVisor::SetZoomEnPunto(const float punto[2], float zoom) {
    if (!Finito(punto[0]) || !Finito(punto[1]) || !Finito(zoom)) return;
    float z = ClampZoom(zoom);
    if (GetTipoLimite() != LIMITE_RECT) {
        Centra(punto, z, m_x, m_y);
        m_zoom = z;
        return;
    }
    if (z < 1.0f)
        z = std::max({z, float(m_ancho) / float(m_anchoLimite), float(m_alto) / float(m_altoLimite)});
    if (z == m_zoom) return;
    float x, y;
    Centra(punto, z, x, y);
    ClampRect(x, y, z);
    m_x = x;
    m_y = y;
    m_zoom = z;
}

void CCamaraVisor::SetPosicion(float x, float y, float zoom) {
    if (!Finito(x) || !Finito(y) || !Finito(zoom)) return;
    m_zoom = ClampZoom(zoom);
    m_x = x;
    m_y = y;
    if (GetTipoLimite() == LIMITE_RECT) ClampRect(m_x, m_y, m_zoom);
}

void CCamaraVisor::GetCentro(float salida[2]) const {
    salida[0] = m_x + float(m_ancho) / m_zoom / 2;
    salida[1] = m_y + float(m_alto) / m_zoom / 2;
}
