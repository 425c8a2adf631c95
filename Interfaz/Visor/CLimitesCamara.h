// The limit boxes of a 3D scenario's camera and the rules that keep a view inside them. The view moves in
// the projected screen coordinates of its transform (the renderer's `CProyeccion`): its position is the
// top-left corner of the visible area, a larger zoom is closer. A box is projected to its screen
// rectangle; a box without data is invalid and every rule sees a zero-sized rectangle.
#pragma once

#include "Juego/Geometria/CControladorLimites3D.h"

#include <cstdint>
#include <string>
#include <vector>

class CProyeccion;
class CFlujoGrabacion;

class CLimitesCamara {
public:
    // Where a box came from: data, the scenario's bounds, or (max-zoom box) the limit box.
    enum Origen : int32_t { DATOS = 1, LIMITES_ESCENARIO = 2, COPIA_LIMITE = 3 };

    // Copies the corners (none: 1, the box stays clear).
    int32_t Set(const CCajaLimite* esquinas, int32_t origen);
    void Clear() { m_bValida = false; }
    void Reset();
    // The bounding rectangle of the projected corners (floor of the least, ceiling of the largest).
    void ProyectaRect(const CProyeccion& proyeccion);
    // The max-zoom box's rectangle around the pivot, for a view tilted by the default tilt (binary angle).
    void CalculaRectZoomMaximo(const float pivote[3], uint32_t inclinacion);
    // The max-zoom rectangle placed at the projected pivot.
    void SetPosicion(const float pivote2D[2]);

    bool IsValida() const { return m_bValida; }
    const CCajaLimite& GetEsquinas() const { return m_esquinas; }
    // x, y, width, height; zeros while invalid.
    void GetRect(int32_t r[4]) const;
    int32_t GetOrigen() const { return m_origen; }

    // A box spanned by the scenario's bounds: top face at the largest z.
    static CCajaLimite CajaDeLimites(const float minimo[3], const float maximo[3]);
    // A 3D scenario's two boxes from its description's controller: the limit box from its data, else
    // from the scenario's bounds (when given); the max-zoom box from its data, else a copy of the limit
    // box, placed around the pivot "POSGIRO" for the default tilt.
    static void InitLimites3D(const CControladorLimites3D& controlador, const float* minimo,
                              const float* maximo, const float pivote[3], uint32_t inclinacion,
                              CLimitesCamara* limite, CLimitesCamara* zoomMaximo);

private:
    bool m_bValida = false;
    CCajaLimite m_esquinas{};
    int32_t m_rect[4] = {0, 0, -1, -1};
    int32_t m_origen = 0;
    float m_desplaz[2] = {};
};

// What the motion rules of a 3D view read.
struct CEntradaReglas3D {
    float x = 0, y = 0, zoom = 1.0f; // the view's position and zoom
    int32_t ancho = 0, alto = 0;     // the window
    int32_t limite[4] = {};          // R: the limit box's screen rectangle
    int32_t zoomMaximo[4] = {};      // M: the max-zoom box's screen rectangle
    float pivote[2] = {};            // P: the projected rotation pivot
    bool hayPivote = false;
    int32_t tipoPivote = CPivoteCamara::NINGUNO;
    float valor = 0;              // the zoom threshold (type 1) or the radius (type 2)
    std::vector<float> polilinea; // type 3: the pivot line's points projected, (x, y) pairs
};

struct CMovimiento3D {
    float x, y, zoom;
};

// The motion rules of a 3D view's camera (limit kind 3).
namespace reglas3d {

// Where the view stands to centre a point: the point minus half the window.
void Centrado(const CEntradaReglas3D& e, const float q[2], float salida[2]);
// The reference position: centred on the pivot when there is one, else on the rectangle.
void Referencia(const CEntradaReglas3D& e, float salida[2]);
CMovimiento3D Scroll(const CEntradaReglas3D& e, float dx, float dy);
// Zoom clamp: below 1 never shows more than the rectangle, never above 1 from there; with the max-zoom
// test a closer zoom above 1 is refused when the max-zoom rectangle would leave the screen around the point.
float LimitaZoom(const CEntradaReglas3D& e, float z, float anterior, bool pruebaMaximo, const float punto[2]);
CMovimiento3D ZoomEnPunto(const CEntradaReglas3D& e, const float punto[2], float zoom);
CMovimiento3D SetZoom(const CEntradaReglas3D& e, const float punto[2], float zoom);
// The turn types of a travel: not chosen yet, the view keeps to the pivot, the view goes to the target.
enum TipoGiro : int32_t { GIRO_NINGUNO = 0, GIRO_PIVOTE = 1, GIRO_OBJETIVO = 2 };
// A travel after the window turned: e holds the pivot projected after the turn, p0 the pivot projected
// before it and q the target after it. The turn type is chosen on the first travel after a new target
// (GIRO_NINGUNO) and kept in *tipoGiro, so a view centred on the pivot stays on it at every later turn.
// The turn rules leave two "GIRA" lines in *traza when given.
CMovimiento3D Viaja(const CEntradaReglas3D& e, const float p0[2], const float q[2], float zoom,
                    int32_t* tipoGiro, std::string* traza = nullptr);
// The nearest point of the projected pivot line: the first segment at the least distance.
void PuntoPolilinea(const std::vector<float>& puntos, const float q[2], float salida[2]);

} // namespace reglas3d
