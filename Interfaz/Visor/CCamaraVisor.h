// Where a world view looks: the top-left corner of the visible area and the zoom, and the limit rule that
// decides how far it may move. In a picture (2D) scenario the corner is in picture pixels and the
// rectangle rule keeps the visible area inside the picture; a picture of no size gives no limit, so no
// rule divides by it, and a request that is not a finite number is refused, so the camera never holds NaN.
//
// In a 3D scenario the corner is in the projected coordinates of the view's transform (the renderer's
// projection, which has no zoom of its own: the framing scales by the zoom, as for a picture) and the 3D
// rules (limit kind 3) keep the view within the scenario's limit boxes and pivot. The rules reckon in
// screen pixels with the undivided window size; the camera hands them its state in pixels (projected
// coordinates times the zoom when scrolling, at zoom 1 when zooming or travelling, so the clamps compare
// absolute zooms) and takes back the centre they choose.
#pragma once

#include "Interfaz/Visor/CLimitesCamara.h"

#include <cstdint>
#include <string>

class CFlujoGrabacion;
class CProyeccion;

class CCamaraVisor {
public:
    static constexpr uint32_t LIMITE_NINGUNO = 0, LIMITE_RECT = 1, LIMITE_3D = 3;
    static constexpr float ZOOM_MIN = 0.001f, ZOOM_MAX_2D = 1.4f, ZOOM_MAX_3D = 4.0f;

    // The window's size in pixels.
    void SetVentana(int32_t ancho, int32_t alto);
    // Kind 1 with the picture's size; kind 0 when either side is not positive.
    void SetLimiteRect(int32_t ancho, int32_t alto);
    void SetLimitesActivos(bool activos) { m_bLimites = activos; }

    // A 3D scenario: its limit boxes from the description's controller (or the scenario's bounds when
    // given), its pivot "POSGIRO" (when the description has one) and the pivot rule; limit kind 3.
    void InitLimites3D(const CControladorLimites3D& controlador, const float* minimo, const float* maximo,
                       const float pivote[3], bool hayPivote, uint32_t inclinacion);
    // Back to a picture scenario's rules.
    void ClearLimites3D();
    // The boxes, the pivot and its line projected through the view's transform (after every turn).
    void UpdateLimites3D(const CProyeccion& proyeccion);
    // The pivot "POSGIRO" and the limit boxes of the 3D rules.
    const float* GetPivote3D() const { return m_hayPivote ? m_pivote : nullptr; }
    const CLimitesCamara& GetLimite3D() const { return m_limite3D; }
    const CLimitesCamara& GetZoomMaximo3D() const { return m_zoomMaximo3D; }
    // A travel in a 3D scenario after the window turned: p0 the pivot projected before the turn (the
    // boxes already projected after it), q the target projected; the zoom is requested. Other limit kinds
    // keep the view. The turn rules' "GIRA" lines go to *traza when given.
    void Viaja(const float p0[2], const float q[2], float zoom, std::string* traza = nullptr);
    // A new target: the next travel chooses its turn type again.
    void ResetGiro() { m_tipoGiro = reglas3d::GIRO_NINGUNO; }
    int32_t GetTipoGiro() const { return m_tipoGiro; }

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
    float ClampZoom(float z) const;
    // The 3D rules' input at scale s of the projected coordinates, and their result taken back by its centre.
    CEntradaReglas3D Entrada3D(float s) const;
    void Aplica3D(const CMovimiento3D& m, float s);
    void ClampRect(float& x, float& y, float zoom) const;
    void Centra(const float punto[2], float zoom, float& x, float& y) const;

    float m_x = 0, m_y = 0, m_zoom = 1.0f;
    int32_t m_ancho = 0, m_alto = 0;
    uint32_t m_tipo = LIMITE_NINGUNO;
    int32_t m_anchoLimite = 0, m_altoLimite = 0;
    bool m_bLimites = true;
    // The 3D rules: the boxes and the pivot in world coordinates, and what they project to.
    CLimitesCamara m_limite3D, m_zoomMaximo3D;
    float m_pivote[3] = {};
    bool m_hayPivote = false;
    CPivoteCamara m_reglaPivote;
    CEntradaReglas3D m_reglas;
    int32_t m_tipoGiro = reglas3d::GIRO_NINGUNO;
};
