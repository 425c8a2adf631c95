// The camera of a world view: the rectangle limit of a picture scenario, the rules of a 3D one.
#include "Interfaz/Visor/CCamaraVisor.h"

#include "EngineGrafico/Engine/CProyeccion.h"

#include <algorithm>
#include <cmath>

namespace {

// Tested before a value is stored, because NaN makes the range comparisons further down false and
// would pass through them unclamped.
bool Finito(float v) {
    return std::isfinite(v);
}

} // namespace

// Switches the camera to the 3D rules, replacing a rectangle limit. The pivot is copied into
// m_pivote first because the boxes are built from that copy, zeros when there is none. The emptied
// m_reglas holds nothing projected until UpdateLimites3D runs.
void CCamaraVisor::InitLimites3D(const CControladorLimites3D& c, const float* minimo, const float* maximo,
                                 const float pivote[3], bool hayPivote, uint32_t inclinacion) {
    m_hayPivote = hayPivote;
    for (int i = 0; i < 3; ++i)
        m_pivote[i] = hayPivote ? pivote[i] : 0.0f;
    CLimitesCamara::InitLimites3D(c, minimo, maximo, m_pivote, inclinacion, &m_limite3D, &m_zoomMaximo3D);
    m_reglaPivote = c.pivote ? *c.pivote : CPivoteCamara{};
    m_reglas = CEntradaReglas3D{};
    m_tipo = LIMITE_3D;
    m_anchoLimite = m_altoLimite = 0;
    ResetGiro();
}

void CCamaraVisor::ClearLimites3D() {
    // A rectangle limit set in the meantime must survive this call, so other kinds are left alone.
    if (m_tipo != LIMITE_3D) return;
    m_tipo = LIMITE_NINGUNO;
    m_limite3D.Clear();
    m_zoomMaximo3D.Clear();
    m_hayPivote = false;
}

// Refills the projected part of m_reglas at zoom 1; Entrada3D later adds the window and the
// camera's state to a copy.
void CCamaraVisor::UpdateLimites3D(const CProyeccion& p) {
    if (m_tipo != LIMITE_3D) return;
    CEntradaReglas3D& r = m_reglas;
    r.hayPivote = m_hayPivote;
    r.pivote[0] = r.pivote[1] = 0;
    float s[3] = {};
    if (m_hayPivote) {
        p.TransformPunto2D(s, m_pivote);
        if (Finito(s[0]) && Finito(s[1])) {
            r.pivote[0] = s[0];
            r.pivote[1] = s[1];
        }
    }
    // Order matters: the rectangle is read after its boxes are projected, and the zoom box is
    // placed on the pivot projected just above.
    if (m_limite3D.IsValida()) m_limite3D.ProyectaRect(p);
    m_limite3D.GetRect(r.limite);
    if (m_zoomMaximo3D.IsValida()) m_zoomMaximo3D.SetPosicion(r.pivote);
    m_zoomMaximo3D.GetRect(r.zoomMaximo);
    r.tipoPivote = m_reglaPivote.tipo;
    r.valor = m_reglaPivote.valor;
    // Emptied on each call, or the line would grow with every turn. Points are stored flat as x, y
    // pairs, so a point that fails to project is skipped whole.
    r.polilinea.clear();
    if (r.tipoPivote == CPivoteCamara::POLILINEA)
        for (const CPunto3D& q : m_reglaPivote.puntos) {
            const float w[3] = {q.x, q.y, q.z};
            p.TransformPunto2D(s, w);
            if (!Finito(s[0]) || !Finito(s[1])) continue;
            r.polilinea.push_back(s[0]);
            r.polilinea.push_back(s[1]);
        }
}

// Gives the rules a window-sized rectangle around the current centre, in coordinates scaled by s.
// With an 800 wide window, m_x 100 and zoom 2 the centre is 300: s = 2 gives x = 600 - 400 = 200,
// and s = 1 gives -100.
CEntradaReglas3D CCamaraVisor::Entrada3D(float s) const {
    CEntradaReglas3D e = m_reglas;
    float c[2];
    GetCentro(c);
    e.ancho = m_ancho;
    e.alto = m_alto;
    e.x = c[0] * s - float(m_ancho) / 2;
    e.y = c[1] * s - float(m_alto) / 2;
    e.zoom = m_zoom;
    if (s != 1.0f) {
        for (int i = 0; i < 4; ++i) {
            // Floor rather than a plain cast, so negative edges also round down: -3 at scale 0.5
            // becomes -2, not -1.
            e.limite[i] = int32_t(std::floor(float(e.limite[i]) * s));
            e.zoomMaximo[i] = int32_t(std::floor(float(e.zoomMaximo[i]) * s));
        }
        e.pivote[0] *= s;
        e.pivote[1] *= s;
        for (float& v : e.polilinea)
            v *= s;
    }
    return e;
}

// The inverse of Entrada3D, so s must be the scale given there: x = 200 at s = 2 with an 800 wide
// window returns to centre 300. A result that isn't finite leaves the view as it was.
void CCamaraVisor::Aplica3D(const CMovimiento3D& m, float s) {
    if (!Finito(m.x) || !Finito(m.y) || !Finito(m.zoom) || s <= 0) return;
    const float z = ClampZoom(m.zoom);
    const float centro[2] = {(m.x + float(m_ancho) / 2) / s, (m.y + float(m_alto) / 2) / s};
    Centra(centro, z, m_x, m_y);
    m_zoom = z;
}

void CCamaraVisor::Viaja(const float p0[2], const float q[2], float zoom, std::string* traza) {
    // GetTipoLimite answers "none" while the limits are off even though m_tipo stays 3D, which is
    // how the inner branch tells that case from a picture scenario.
    if (GetTipoLimite() != LIMITE_3D || !Finito(q[0]) || !Finito(q[1]) || !Finito(zoom) || zoom <= 0) {
        // Limits off: the target centred with the requested zoom.
        if (m_tipo == LIMITE_3D && !m_bLimites && Finito(q[0]) && Finito(q[1]) && Finito(zoom) && zoom > 0) {
            const float z = ClampZoom(zoom);
            Centra(q, z, m_x, m_y);
            m_zoom = z;
        }
        return;
    }
    // m_tipoGiro goes in by address, so the turn type chosen on one step is there for the next
    // until ResetGiro.
    const CEntradaReglas3D e = Entrada3D(1.0f);
    Aplica3D(reglas3d::Viaja(e, p0, q, zoom, &m_tipoGiro, traza), 1.0f);
}

void CCamaraVisor::SetVentana(int32_t ancho, int32_t alto) {
    m_ancho = std::max(ancho, 0);
    m_alto = std::max(alto, 0);
    // A larger window shows more of the picture and may now reach past its edge.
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

// Reads m_tipo, not GetTipoLimite, so a 3D scenario keeps its higher maximum with the limits off.
// The positive minimum keeps every division by the zoom valid.
float CCamaraVisor::ClampZoom(float z) const {
    return std::clamp(z, ZOOM_MIN, m_tipo == LIMITE_3D ? ZOOM_MAX_3D : ZOOM_MAX_2D);
}

// Pushes back from the far edges first, then from the near ones. Picture 1000 wide, window 800,
// zoom 1: vx is 800.5, so x stops at 199.5. With a 1200 window x = 0 becomes -200.5, and the
// second test centres the picture at -100.25.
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
    if (GetTipoLimite() == LIMITE_3D) {
        // dx is in projected coordinates, so it is scaled to pixels like the state. Aplica3D takes
        // the scale by value, so its change of m_zoom can't disturb the conversion.
        Aplica3D(reglas3d::Scroll(Entrada3D(m_zoom), dx * m_zoom, dy * m_zoom), m_zoom);
        return;
    }
    float x = m_x + dx, y = m_y + dy;
    if (GetTipoLimite() == LIMITE_RECT) ClampRect(x, y, m_zoom);
    m_x = x;
    m_y = y;
}

void CCamaraVisor::SetZoom(const float punto[2], float zoom) {
    if (!Finito(punto[0]) || !Finito(punto[1]) || !Finito(zoom)) return;
    if (GetTipoLimite() == LIMITE_3D) {
        Aplica3D(reglas3d::SetZoom(Entrada3D(1.0f), punto, ClampZoom(zoom)), 1.0f);
        return;
    }
    float z = ClampZoom(zoom);
    // Zooming out stops where the picture still fills the window: 800 over a 1600 wide picture
    // turns 0.3 into 0.5. The divisors are positive because LIMITE_RECT is only set with positive
    // sides.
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
    if (GetTipoLimite() == LIMITE_3D) {
        float c[2];
        GetCentro(c);
        // Allowed when the rule hands the clamped request back unchanged, hence the exact
        // comparison.
        return reglas3d::LimitaZoom(Entrada3D(1.0f), ClampZoom(zoom), m_zoom, true, c) == ClampZoom(zoom);
    }
    if (GetTipoLimite() != LIMITE_RECT || zoom >= 1.0f) return true;
    return zoom >= float(m_ancho) / float(m_anchoLimite) && zoom >= float(m_alto) / float(m_altoLimite);
}

void CCamaraVisor::SetZoomEnPunto(const float punto[2], float zoom) {
    if (!Finito(punto[0]) || !Finito(punto[1]) || !Finito(zoom)) return;
    if (GetTipoLimite() == LIMITE_3D) {
        Aplica3D(reglas3d::ZoomEnPunto(Entrada3D(1.0f), punto, ClampZoom(zoom)), 1.0f);
        return;
    }
    float z = ClampZoom(zoom);
    if (GetTipoLimite() != LIMITE_RECT) {
        Centra(punto, z, m_x, m_y);
        m_zoom = z;
        return;
    }
    if (z < 1.0f)
        z = std::max({z, float(m_ancho) / float(m_anchoLimite), float(m_alto) / float(m_altoLimite)});
    // Once the zoom can't change the view stays put; otherwise repeated requests at the limit
    // would still drag it towards the point. SetZoom does recentre in that case.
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
    // The zoom is set first because ClampRect measures the visible area with it. In a 3D scenario
    // only the zoom is limited here, not the position.
    m_zoom = ClampZoom(zoom);
    m_x = x;
    m_y = y;
    if (GetTipoLimite() == LIMITE_RECT) ClampRect(m_x, m_y, m_zoom);
}

// The inverse of Centra.
void CCamaraVisor::GetCentro(float salida[2]) const {
    salida[0] = m_x + float(m_ancho) / m_zoom / 2;
    salida[1] = m_y + float(m_alto) / m_zoom / 2;
}
