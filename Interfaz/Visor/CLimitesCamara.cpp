// The limit boxes of a 3D view and the rules that move its camera within them.
#include "Interfaz/Visor/CLimitesCamara.h"

#include "EngineGrafico/Engine/CProyeccion.h"
#include "utils/Grabacion/Serializacion.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <limits>

// Keeps the eight corners of a view's limit box, derives window rectangles from them, and works
// out where a 3D view may move, zoom and turn. InitLimites3D chooses the corners of the limit and
// of the maximum-zoom box; ProyectaRect, or CalculaRectZoomMaximo followed by SetPosicion, fills
// m_rect, which GetRect hands out. The functions in reglas3d keep no state: they take the view,
// its rectangles and its pivot in a CEntradaReglas3D and return the new position and zoom. A
// position there is the window's low corner, so Centrado first converts any point that is to lie
// in the middle.
int32_t CLimitesCamara::Set(const CCajaLimite* esquinas, int32_t origen) {
    Reset();
    if (!esquinas) return 1;
    m_esquinas = *esquinas;
    m_origen = origen;
    m_bValida = true;
    return 0;
}

void CLimitesCamara::Reset() {
    m_esquinas = CCajaLimite{};
    // A negative width and height mark a rectangle not computed yet, for which GetRect answers
    // four zeros.
    m_rect[2] = m_rect[3] = -1;
}

void CLimitesCamara::GetRect(int32_t r[4]) const {
    for (int i = 0; i < 4; ++i)
        r[i] = m_bValida && m_rect[2] >= 0 && m_rect[3] >= 0 ? m_rect[i] : 0;
}

void CLimitesCamara::ProyectaRect(const CProyeccion& proyeccion) {
    float mn[2] = {std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    float mx[2] = {std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
    for (const CPunto3D& e : m_esquinas) {
        const float p[3] = {e.x, e.y, e.z};
        float s[3] = {};
        proyeccion.TransformPunto2D(s, p);
        // One corner that does not project to finite numbers abandons the whole update, and the
        // previous rectangle stays.
        if (!std::isfinite(s[0]) || !std::isfinite(s[1])) return;
        for (int k = 0; k < 2; ++k) {
            mn[k] = std::min(mn[k], s[k]);
            mx[k] = std::max(mx[k], s[k]);
        }
    }
    // Rounds outwards so that the whole box is covered: a span from 10.4 to 20.2 starts at 10 and
    // is 11 wide. The sizes are taken from the corner already rounded.
    m_rect[0] = int32_t(std::floor(mn[0]));
    m_rect[1] = int32_t(std::floor(mn[1]));
    m_rect[2] = int32_t(std::ceil(mx[0])) - m_rect[0];
    m_rect[3] = int32_t(std::ceil(mx[1])) - m_rect[1];
}

// Gives a rectangle that holds the box at any rotation about the pivot. The box turns inside a
// cylinder of radius r, whose circles the tilt flattens by its sine while heights shrink by its
// cosine. With r 100, tilt 30 degrees, the top 50 above and the bottom 20 below the pivot, it is
// 200 by 160 and starts 100 left of and 93.3 above the pivot. Corners 0 to 3 must be the upper
// ones.
void CLimitesCamara::CalculaRectZoomMaximo(const float pivote[3], uint32_t inclinacion) {
    float r = 0, tope = std::numeric_limits<float>::lowest(), fondo = std::numeric_limits<float>::max();
    for (int i = 0; i < 4; ++i) {
        r = std::max(r, std::hypot(m_esquinas[size_t(i)].x - pivote[0], m_esquinas[size_t(i)].y - pivote[1]));
        tope = std::max(tope, m_esquinas[size_t(i)].z);
        fondo = std::min(fondo, m_esquinas[size_t(4 + i)].z);
    }
    // The tilt is read as a signed fraction of a turn: 0x20000000 is 45 degrees and 0xE0000000 is
    // -45.
    const double t = double(int32_t(inclinacion)) * 3.14159265358979323846 / 2147483648.0;
    const double arriba = std::fabs(double(tope) - pivote[2]) * std::cos(t);
    const double abajo = std::fabs(double(pivote[2]) - fondo) * std::cos(t);
    m_desplaz[0] = -r;
    m_desplaz[1] = float(-(r * std::sin(t) + arriba));
    m_rect[2] = int32_t(2.0f * r);
    m_rect[3] = int32_t(arriba + abajo + 2.0 * r * std::sin(t));
}

// Moves the rectangle to the projected pivot and keeps its size, so CalculaRectZoomMaximo must
// have run first. An offset of -93.3 with the pivot at 300 gives 206.
void CLimitesCamara::SetPosicion(const float pivote2D[2]) {
    m_rect[0] = int32_t(m_desplaz[0] + pivote2D[0]);
    m_rect[1] = int32_t(m_desplaz[1] + pivote2D[1]);
}

// Corners 0 to 3 go round the top at the greatest z, and 4 to 7 repeat them at the lowest;
// CalculaRectZoomMaximo depends on that order.
CCajaLimite CLimitesCamara::CajaDeLimites(const float minimo[3], const float maximo[3]) {
    CCajaLimite c;
    const float xy[4][2] = {
        {minimo[0], minimo[1]}, {minimo[0], maximo[1]}, {maximo[0], maximo[1]}, {maximo[0], minimo[1]}};
    for (size_t i = 0; i < 4; ++i) {
        c[i] = CPunto3D{xy[i][0], xy[i][1], maximo[2]};
        c[4 + i] = CPunto3D{xy[i][0], xy[i][1], minimo[2]};
    }
    return c;
}

// The controller's own box wins over the scenario's extents. The limit is settled first because
// the maximum-zoom box copies its corners when the controller brings none of its own.
void CLimitesCamara::InitLimites3D(const CControladorLimites3D& c, const float* minimo, const float* maximo,
                                   const float pivote[3], uint32_t inclinacion, CLimitesCamara* limite,
                                   CLimitesCamara* zoomMaximo) {
    if (c.caja) {
        limite->Set(c.caja.get(), DATOS);
    } else if (minimo && maximo) {
        const bool datos = c.bStandard || (c.pivote && c.pivote->tipo == CPivoteCamara::POLILINEA);
        const CCajaLimite caja = CajaDeLimites(minimo, maximo);
        limite->Set(&caja, datos ? DATOS : LIMITES_ESCENARIO);
    } else {
        limite->Set(nullptr, 0);
    }
    if (c.cajaZoom)
        zoomMaximo->Set(c.cajaZoom.get(), DATOS);
    else if (limite->IsValida())
        zoomMaximo->Set(&limite->GetEsquinas(), COPIA_LIMITE);
    else {
        zoomMaximo->Set(nullptr, 0);
        return;
    }
    zoomMaximo->CalculaRectZoomMaximo(pivote, inclinacion);
}

namespace reglas3d {

namespace {

// The half of the rectangle is an integer division: a limit from 0 with width 801 and a window of
// 640 gives 0 - 320 + 400 = 80.
void CentradoRect(const CEntradaReglas3D& e, float salida[2]) {
    salida[0] = float(e.limite[0]) - float(e.ancho) / 2 + float(e.limite[2] / 2);
    salida[1] = float(e.limite[1]) - float(e.alto) / 2 + float(e.limite[3] / 2);
}

// One axis of the rectangle rule: position p, window size w, rectangle [rx, rx + rw], reference c.
float EjeRect(float p, float d, float w, float rx, float rw, float c) {
    if (d == 0) return p;
    float n = p + d;
    // A window smaller than the rectangle is stopped at its edges, widened to take in the
    // reference c. With p 300, w 640, a far edge at 1000 and c 180, a step of 100 ends at 360. A
    // window already beyond the edge stays put and is not pulled back.
    if (w < rw) {
        if (d < 0) {
            const float m = std::min(rx, c);
            if (m > p) return p;
            if (n < m) n = m;
        } else {
            const float m = std::max(rx + rw, c + w);
            if (p + w > m) return p;
            if (p + w + d > m) n = m - w;
        }
        return n;
    }
    // The window is at least as large as the rectangle; a and b tell whether its near and far
    // edges lie inside the window.
    const bool a = p <= rx && rx <= p + w, b = p <= rx + rw && rx + rw < p + w;
    if (a && b) {
        // With both edges in view the window may move towards c and no farther: from p -100 with c
        // -120, a step of -50 ends at -120 and a positive step does nothing.
        if (c < p) return d > 0 ? p : std::max(n, c);
        if (p < c) return d < 0 ? p : std::min(n, c);
        return p;
    }
    // With one edge in view, a step away from the rectangle is allowed only as far as c; a step
    // towards it is free.
    if (a && d < 0) return c > p ? p : std::max(n, c);
    if (b && d > 0) return p > c ? p : std::min(n, c);
    return n;
}

void Circulo(const CEntradaReglas3D& e, float pos[2], float zoom) {
    float c[2];
    Centrado(e, e.pivote, c);
    // The radius grows with the zoom: a value of 100 at zoom 1.5 allows 150 from the pivot-centred
    // position. A view beyond it is brought back along the line to the pivot.
    const float r = zoom * e.valor, dx = pos[0] - c[0], dy = pos[1] - c[1];
    const float d = std::hypot(dx, dy);
    if (d > r && d > 0) {
        pos[0] = c[0] + dx / d * r;
        pos[1] = c[1] + dy / d * r;
    }
}

} // namespace

void Centrado(const CEntradaReglas3D& e, const float q[2], float salida[2]) {
    salida[0] = q[0] - float(e.ancho) / 2;
    salida[1] = q[1] - float(e.alto) / 2;
}

void Referencia(const CEntradaReglas3D& e, float salida[2]) {
    if (e.hayPivote)
        Centrado(e, e.pivote, salida);
    else
        CentradoRect(e, salida);
}

// Finds the nearest point on a path stored as x, y pairs. On the segment (0,0)-(100,0) the point
// (30,40) gives t 0.3 and so (30,0). A zero-length segment counts as its start, a tie keeps the
// earlier segment, and with fewer than two points q comes back unchanged.
void PuntoPolilinea(const std::vector<float>& p, const float q[2], float salida[2]) {
    salida[0] = q[0];
    salida[1] = q[1];
    float mejor = std::numeric_limits<float>::max();
    for (size_t i = 0; i + 3 < p.size(); i += 2) {
        const float ax = p[i], ay = p[i + 1], bx = p[i + 2], by = p[i + 3];
        const float vx = bx - ax, vy = by - ay, l2 = vx * vx + vy * vy;
        const float t = l2 > 0 ? std::clamp(((q[0] - ax) * vx + (q[1] - ay) * vy) / l2, 0.0f, 1.0f) : 0.0f;
        const float fx = ax + t * vx, fy = ay + t * vy, d = std::hypot(q[0] - fx, q[1] - fy);
        if (d < mejor) {
            mejor = d;
            salida[0] = fx;
            salida[1] = fy;
        }
    }
}

CMovimiento3D Scroll(const CEntradaReglas3D& e, float dx, float dy) {
    CMovimiento3D m{e.x, e.y, e.zoom};
    // On a path the window's centre is moved and then snapped to the nearest point, so the
    // rectangle does not count here.
    if (e.tipoPivote == CPivoteCamara::POLILINEA) {
        if (e.polilinea.size() < 4) return m;
        const float centro[2] = {e.x + dx + float(e.ancho) / 2, e.y + dy + float(e.alto) / 2};
        float q[2], p[2];
        PuntoPolilinea(e.polilinea, centro, q);
        Centrado(e, q, p);
        return {p[0], p[1], e.zoom};
    }
    float c[2];
    Referencia(e, c);
    // Each axis is limited by itself, so a view stopped on one still slides along the other. The
    // circle comes afterwards and has the last word.
    m.x = EjeRect(e.x, dx, float(e.ancho), float(e.limite[0]), float(e.limite[2]), c[0]);
    m.y = EjeRect(e.y, dy, float(e.alto), float(e.limite[1]), float(e.limite[3]), c[1]);
    if (e.tipoPivote == CPivoteCamara::LIMITE_CIRCULAR) {
        float p[2] = {m.x, m.y};
        Circulo(e, p, e.zoom);
        m.x = p[0];
        m.y = p[1];
    }
    return m;
}

float LimitaZoom(const CEntradaReglas3D& e, float z, float anterior, bool pruebaMaximo,
                 const float punto[2]) {
    // Below 1 the zoom may fall to the smaller of the two window-to-limit ratios: 640/1280 and
    // 480/800 allow 0.5, so 0.3 becomes 0.5. An empty side counts as infinite and leaves the
    // choice to the other; with both empty the result is 1.
    if (z < 1.0f) {
        const float inf = std::numeric_limits<float>::infinity();
        const float rx = e.limite[2] > 0 ? float(e.ancho) / float(e.limite[2]) : inf;
        const float ry = e.limite[3] > 0 ? float(e.alto) / float(e.limite[3]) : inf;
        z = std::min(std::max(z, std::min(rx, ry)), 1.0f);
    }
    const int32_t* M = e.zoomMaximo;
    if (pruebaMaximo && anterior > 0 && M[2] > 0 && M[3] > 0 && z > anterior && z > 1.0f) {
        const float w2 = float(e.ancho) / 2, h2 = float(e.alto) / 2;
        // Each side of the maximum-zoom rectangle, scaled about the point, must fit in half the
        // window. With 200 to a side and a window of 640, 1.5 passes and 1.7 needs 340 of 320. A
        // refused zoom keeps the previous value instead of going up to the limit.
        if ((punto[0] - float(M[0])) * z > w2 || (float(M[0] + M[2]) - punto[0]) * z > w2 ||
            (punto[1] - float(M[1])) * z > h2 || (float(M[1] + M[3]) - punto[1]) * z > h2)
            return anterior;
    }
    return z;
}

CMovimiento3D ZoomEnPunto(const CEntradaReglas3D& e, const float punto[2], float zoom) {
    const bool poli = e.tipoPivote == CPivoteCamara::POLILINEA;
    const float z = LimitaZoom(e, zoom, e.zoom, !poli, e.hayPivote ? e.pivote : punto);
    // A refused or non-finite zoom leaves the position alone too, so the view does not jump to the
    // point.
    if (z == e.zoom || !std::isfinite(z)) return {e.x, e.y, e.zoom};
    float c[2], p[2];
    Centrado(e, punto, c);
    Centrado(e, e.pivote, p);
    if (e.tipoPivote == CPivoteCamara::TIENDE_A_POSGIRO) {
        const float t = e.valor;
        // Zooming in centres on the point once the new zoom exceeds the threshold t, and on the
        // pivot up to it.
        if (e.zoom <= z) return t < z ? CMovimiento3D{c[0], c[1], z} : CMovimiento3D{p[0], p[1], z};
        if (e.zoom <= t || z <= t) return {p[0], p[1], z};
        // Zooming out above t drifts towards the pivot in proportion: from 3 to 2 with t 1, f is
        // 0.5 and the view goes half way. Here e.zoom is greater than t, so the divisor is
        // positive. Scroll makes the move, so the limits still hold.
        const float f = (e.zoom - z) / (e.zoom - t);
        CEntradaReglas3D desde = e;
        desde.x = c[0];
        desde.y = c[1];
        CMovimiento3D m = Scroll(desde, (e.pivote[0] - punto[0]) * f, (e.pivote[1] - punto[1]) * f);
        m.zoom = z;
        return m;
    }
    if (e.tipoPivote == CPivoteCamara::LIMITE_CIRCULAR) Circulo(e, c, e.zoom);
    return {c[0], c[1], z};
}

// Sets a zoom outright, so there is no earlier value and the maximum test is skipped. On a path
// the zoom is taken as given and the point is snapped to the path.
CMovimiento3D SetZoom(const CEntradaReglas3D& e, const float punto[2], float zoom) {
    float c[2];
    if (e.tipoPivote == CPivoteCamara::POLILINEA) {
        float q[2];
        PuntoPolilinea(e.polilinea, punto, q);
        Centrado(e, q, c);
        return {c[0], c[1], zoom};
    }
    const float z = LimitaZoom(e, zoom, 0, false, punto);
    if (e.tipoPivote == CPivoteCamara::TIENDE_A_POSGIRO && !(e.valor < z))
        Centrado(e, e.pivote, c);
    else
        Centrado(e, punto, c);
    return {c[0], c[1], z};
}

namespace {

void Traza(std::string* traza, const char* formato, ...) __attribute__((format(printf, 2, 3)));
void Traza(std::string* traza, const char* formato, ...) {
    if (!traza) return;
    char linea[256];
    va_list args;
    va_start(args, formato);
    const int n = std::vsnprintf(linea, sizeof(linea), formato, args);
    va_end(args);
    // vsnprintf returns the length it wanted, which may exceed the buffer: 300 is cut to the 255
    // characters written. An error is negative and appends nothing.
    if (n > 0) traza->append(linea, size_t(std::min(n, int(sizeof(linea)) - 1)));
}

// The turn rules: to the pivot or to the target; the circle's keeps the view within its radius.
CMovimiento3D ReglaGiro(const CEntradaReglas3D& e, const float q[2], float zoom, int32_t tipo, bool circulo,
                        std::string* traza) {
    Traza(traza,
          "GIRA Tipo Giro %d Pos (%5.2f %5.2f) Zoom %5.2f Limite (%d %d %d %d) Zoom (%5.2f) Center (%5.2f "
          "%5.2f) \r\n",
          tipo, double(e.x), double(e.y), double(e.zoom), e.limite[0], e.limite[1], e.limite[2], e.limite[3],
          double(zoom), double(e.pivote[0]), double(e.pivote[1]));
    float destino[2] = {q[0], q[1]};
    // A turn about the pivot ignores q; otherwise the circle first brings q within its radius of
    // the pivot. The radius uses the current zoom, while the requested one is returned unlimited.
    if (tipo == GIRO_PIVOTE) {
        destino[0] = e.pivote[0];
        destino[1] = e.pivote[1];
    } else if (circulo) {
        const float r = e.zoom * e.valor, dx = q[0] - e.pivote[0], dy = q[1] - e.pivote[1];
        const float d = std::hypot(dx, dy);
        if (d > r && d > 0) {
            destino[0] = e.pivote[0] + dx / d * r;
            destino[1] = e.pivote[1] + dy / d * r;
        }
    }
    float pos[2];
    Centrado(e, destino, pos);
    if (circulo) Circulo(e, pos, e.zoom);
    Traza(traza, "GIRA %5.2f %5.2f \r\n", double(pos[0]), double(pos[1]));
    return {pos[0], pos[1], zoom};
}

} // namespace

// The turn type is both input and output: GIRO_NINGUNO asks for a choice, which is written back so
// that later calls with the same variable keep to it.
CMovimiento3D Viaja(const CEntradaReglas3D& e, const float p0[2], const float q[2], float zoom,
                    int32_t* tipoGiro, std::string* traza) {
    int32_t tipo = *tipoGiro;
    if (tipo == GIRO_NINGUNO) {
        CEntradaReglas3D antes = e;
        antes.pivote[0] = p0[0];
        antes.pivote[1] = p0[1];
        float ref[2];
        Referencia(antes, ref);
        // A view within half a unit of where the old pivot p0 would centre it was following the
        // pivot and goes on doing so: reference (80,60) and view (80.4,59.7) qualify. Without a
        // pivot the turn goes to the target.
        const bool enPivote =
            e.hayPivote && std::fabs(e.x - ref[0]) <= 0.5f && std::fabs(e.y - ref[1]) <= 0.5f;
        tipo = enPivote ? GIRO_PIVOTE : GIRO_OBJETIVO;
    }
    CMovimiento3D m{e.x, e.y, e.zoom};
    switch (e.tipoPivote) {
    case CPivoteCamara::TIENDE_A_POSGIRO:
        // Up to the threshold zoom the pivot is imposed, even over a type the caller passed in.
        if (!(e.valor < e.zoom)) tipo = GIRO_PIVOTE;
        m = ReglaGiro(e, q, zoom, tipo, false, traza);
        break;
    case CPivoteCamara::LIMITE_CIRCULAR:
        m = ReglaGiro(e, q, zoom, tipo, true, traza);
        break;
    // The view is centred on q as given, without snapping it to the path, and the turn type plays
    // no part.
    case CPivoteCamara::POLILINEA: {
        float c[2];
        Centrado(e, q, c);
        m = {c[0], c[1], zoom};
        break;
    }
    default:
        m = ReglaGiro(e, q, zoom, tipo, false, traza);
        break;
    }
    *tipoGiro = tipo;
    return m;
}

} // namespace reglas3d
