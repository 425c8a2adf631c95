// Where a world view looks in a picture (2D) scenario: the top-left corner of the visible area in
// picture pixels and the zoom, and the limit rule that decides how far it may move. The rectangle rule
// keeps the visible area inside the picture; a picture of no size gives no limit, so no rule divides by
// it, and a request that is not a finite number is refused, so the camera never holds NaN.
#pragma once

#include <cstdint>

class CFlujoGrabacion;

class CCamaraVisor {
public:
    static constexpr uint32_t LIMITE_NINGUNO = 0, LIMITE_RECT = 1;
    static constexpr float ZOOM_MIN = 0.001f, ZOOM_MAX_2D = 1.4f;

    // The window's size in pixels.
    void SetVentana(int32_t ancho, int32_t alto);
    // Kind 1 with the picture's size; kind 0 when either side is not positive.
    void SetLimiteRect(int32_t ancho, int32_t alto);
    void SetLimitesActivos(bool activos) { m_bLimites = activos; }

    // Moves by (dx, dy) under the rule.
    void Scroll(float dx, float dy);
    // The point becomes the centre at that zoom (clamped), under the rule.
    void SetZoom(const float punto[2], float zoom);
    // A new zoom keeping the point as the centre; the rectangle rule refuses to zoom out past the picture.
    void SetZoomEnPunto(const float punto[2], float zoom);
    // Whether SetZoomEnPunto would keep that zoom.
    bool IsZoomPermitido(float zoom) const;
    // Direct placement (a restored view), clamped.
    void SetPosicion(float x, float y, float zoom);

    float GetX() const { return m_x; }
    float GetY() const { return m_y; }
    float GetZoom() const { return m_zoom; }
    uint32_t GetTipoLimite() const { return m_bLimites ? m_tipo : LIMITE_NINGUNO; }
    int32_t GetAnchoLimite() const { return m_anchoLimite; }
    int32_t GetAltoLimite() const { return m_altoLimite; }
    // The centre of the visible area in picture pixels.
    void GetCentro(float salida[2]) const;

private:
    static float ClampZoom(float z);
    void ClampRect(float& x, float& y, float zoom) const;
    void Centra(const float punto[2], float zoom, float& x, float& y) const;

    float m_x = 0, m_y = 0, m_zoom = 1.0f;
    int32_t m_ancho = 0, m_alto = 0;
    uint32_t m_tipo = LIMITE_NINGUNO;
    int32_t m_anchoLimite = 0, m_altoLimite = 0;
    bool m_bLimites = true;
};
