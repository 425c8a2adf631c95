// The drawing helpers the debug pages share.
#include "Depuracion/Paginas/DibujoPaginas.h"

#include "Depuracion/Paginas/PaginasDebug.h"
#include "Juego/Geometria/CForma.h"
#include "Juego/Motores/CMotor.h"
#include "Juego/Mundo/CDescripcionEscenario.h"
#include "Juego/Mundo/CGestorDescEscenarios.h"
#include "Juego/Mundo/CMundo.h"
#include "Interfaz/Visor/CVentanaMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Sonido/CLienzoDebug.h"
#include "utils/Geometria/CPoligono2D.h"

#include <cmath>
#include <vector>

namespace {

constexpr float kPi = 3.14159265358979f;

// A full turn is 2^32, so 0x40000000 gives pi / 2 and the result runs from 0 up to 2 pi. The
// product is taken in double because a float cannot hold all 32 bits of the angle.
float Radianes(uint32_t angulo) {
    return float(double(angulo) * 3.14159265358979323846 / 2147483648.0);
}

} // namespace

// Both ends must project or the whole line is left out; nothing is cut at the failing end. The
// other world helpers rely on this check and on the canvas check here.
void DrawLineaMundo(const CContextoPagina& c, const float a[3], const float b[3], uint32_t color) {
    int32_t pa[2], pb[2];
    if (c.lienzo && c.ProyectaEntero(a, pa) && c.ProyectaEntero(b, pb))
        c.lienzo->Linea(pa[0], pa[1], pb[0], pb[1], color);
}

void DrawCruzMundo(const CContextoPagina& c, const float p[3], int32_t escenario, uint32_t color) {
    int32_t s[2];
    // The scenario is compared before projecting, since a point of another scenario could still
    // land on the canvas. A null point is accepted and draws nothing.
    if (!p || !c.lienzo || escenario != c.GetEscenario() || !c.ProyectaEntero(p, s)) return;
    c.lienzo->Linea(s[0] - 5, s[1] + 5, s[0] + 5, s[1] - 5, color);
    c.lienzo->Linea(s[0] + 5, s[1] + 5, s[0] - 5, s[1] - 5, color);
}

// Takes no scenario, so the caller must pass points of the view's own; unlike DrawCruzMundo it
// does not test p for null.
void DrawCruzPunto(const CContextoPagina& c, const float p[3], uint32_t color, bool linea,
                   uint32_t colorLinea) {
    int32_t s[2];
    if (!c.lienzo || !c.ProyectaEntero(p, s)) return;
    c.lienzo->Linea(s[0] - 10, s[1] + 10, s[0] + 10, s[1] - 10, color);
    c.lienzo->Linea(s[0] + 10, s[1] + 10, s[0] - 10, s[1] - 10, color);
    if (!linea) return;
    // The 100 units are world height, so the riser's length on screen follows the projection while
    // the X keeps its size. If the upper end does not project, the X stays without its riser.
    const float arriba[3] = {p[0], p[1], p[2] + 100.0f};
    DrawLineaMundo(c, p, arriba, colorLinea);
}

void DrawCruzBicho(const CContextoPagina& c, const CBicho* bicho, uint32_t color) {
    if (bicho) DrawCruzMundo(c, bicho->GetPosicion(), bicho->GetEscenario(), color);
}

void DrawCirculoMundo(const CContextoPagina& c, const float centro[3], float radio, uint32_t color,
                      int32_t n) {
    // Written as a negation so that a NaN radius is refused along with zero and negative ones. The
    // test on n also guards the division below.
    if (n <= 0 || !(radio > 0.0f)) return;
    // The walk starts at angle 0 and its last step is a full turn, which closes the circle: with n
    // = 4 the steps end at 90, 180, 270 and 360 degrees.
    float previo[3] = {centro[0] + radio, centro[1], centro[2]};
    for (int32_t i = 1; i <= n; ++i) {
        const float a = 2.0f * kPi * float(i) / float(n);
        const float p[3] = {centro[0] + radio * std::cos(a), centro[1] + radio * std::sin(a), centro[2]};
        DrawLineaMundo(c, previo, p, color);
        // The height never changes along the circle, so previo[2] keeps the centre's.
        previo[0] = p[0];
        previo[1] = p[1];
    }
}

void DrawCilindroProyectado(const CContextoPagina& c, const float p[3], float radio, float alto, uint32_t color,
                            int32_t modo, bool dosColores, uint32_t color2) {
    // The surface's own cylinder: its ellipses squashed as the view squashes a radius across it, its
    // height as the view raises one. Far off-screen points are kept in range: the surface clips.
    const float lado[3] = {p[0], p[1] + radio, p[2]}, arriba[3] = {p[0], p[1], p[2] + alto};
    float s[2], sl[2], sa[2];
    if (!c.lienzo || !c.Proyecta(p, s) || !c.Proyecta(lado, sl) || !c.Proyecta(arriba, sa)) return;
    // Clamping comes before rounding because a float too large for the integer has no defined
    // result. fmin and fmax pass over a NaN, which ends as 1000000.
    const auto entero = [](float v) { return int32_t(std::lround(std::fmax(-1.0e6f, std::fmin(1.0e6f, v)))); };
    const int32_t x = entero(s[0]), y = entero(s[1]), rx = entero(radio * c.GetZoom()),
                  ry = entero(std::fabs(sl[1] - s[1])), h = entero(std::fabs(sa[1] - s[1]));
    c.lienzo->Cilindro(x, y, rx, ry, h, color, modo);
    // The top lies h pixels above the base, and screen y grows downwards, hence the subtraction.
    // It goes after the cylinder so that the second colour shows over it.
    if (dosColores) c.lienzo->Elipse(x, y - h, rx, ry, color2);
}

void DrawCilindroMundo(const CContextoPagina& c, const float p[3], uint32_t angulo, float radio, float alto,
                       uint32_t color, bool dosColores, uint32_t color2) {
    DrawCilindroProyectado(c, p, radio, alto, color, 1, dosColores, color2);
    const float a = Radianes(angulo);
    // The line stays at the base's height and begins at the centre, so two of its three radii
    // stick out of the cylinder.
    const float rumbo[3] = {p[0] + 3.0f * radio * std::cos(a), p[1] + 3.0f * radio * std::sin(a), p[2]};
    DrawLineaMundo(c, p, rumbo, color);
}

void DrawForma(const CContextoPagina& c, const float p[3], uint32_t angulo, const CForma* forma,
               uint32_t color, bool dosColores, uint32_t color2) {
    if (!forma) return;
    switch (forma->tipo) {
    case CForma::TIPO_CILINDRO:
        DrawCilindroMundo(c, p, angulo, forma->radio, forma->altura, color, dosColores, color2);
        return;
    case CForma::TIPO_PUNTO:
        DrawCilindroMundo(c, p, angulo, 1.0f, forma->altura, color, dosColores, color2);
        return;
    case CForma::TIPO_POLIGONO: {
        // The placed outline is worked out here, not through the shape's own cache.
        const int32_t n = forma->puntos.GetNum();
        if (n <= 0) return;
        // Each corner is turned by the heading and then moved to p. With a quarter turn and p at
        // (100, 50), the corner (10, 0) becomes (100, 60).
        const float a = Radianes(angulo), co = std::cos(a), si = std::sin(a);
        std::vector<float> base(size_t(n) * 3), alto(size_t(n) * 3);
        for (int32_t i = 0; i < n; ++i) {
            const float x = forma->puntos[i].x, y = forma->puntos[i].y;
            base[size_t(i) * 3] = alto[size_t(i) * 3] = p[0] + co * x - si * y;
            base[size_t(i) * 3 + 1] = alto[size_t(i) * 3 + 1] = p[1] + si * x + co * y;
            base[size_t(i) * 3 + 2] = p[2];
            alto[size_t(i) * 3 + 2] = p[2] + forma->altura;
        }
        for (int32_t i = 0; i < n; ++i) {
            // The modulo joins the last corner to the first: with n = 4 the last edge goes from 3
            // to 0.
            const int32_t j = (i + 1) % n;
            DrawLineaMundo(c, &base[size_t(i) * 3], &base[size_t(j) * 3], color);
            DrawLineaMundo(c, &alto[size_t(i) * 3], &alto[size_t(j) * 3], dosColores ? color2 : color);
            DrawLineaMundo(c, &base[size_t(i) * 3], &alto[size_t(i) * 3], color);
        }
        return;
    }
    default:
        return;
    }
}

// Solves origin + t * dir = a + u * edge with cross products. For the edge (5, -5) to (5, 5) seen
// from (0, 0) along (1, 0), den is 10, t is 5 and u is 0.5: a hit at distance 5, halfway along the
// edge.
bool IntersectaRayoContorno(const float* contorno, int32_t n, const float origen[2], const float dir[2],
                            float largo, float* distancia) {
    bool hay = false;
    // Serves as both the reach and the best hit so far, so each hit shortens the range that later
    // edges must fall in.
    float mejor = largo;
    for (int32_t i = 0; i < n; ++i) {
        const float* a = &contorno[size_t(i) * 2];
        const float* b = &contorno[size_t((i + 1) % n) * 2];
        const float ex = b[0] - a[0], ey = b[1] - a[1];
        const float den = dir[0] * ey - dir[1] * ex;
        // A ray parallel to the edge, or an edge of no length, has no single crossing and would
        // divide by almost zero.
        if (std::fabs(den) < 1e-9f) continue;
        const float ax = a[0] - origen[0], ay = a[1] - origen[1];
        const float t = (ax * ey - ay * ex) / den, u = (ax * dir[1] - ay * dir[0]) / den;
        // Both ends of u count, so a ray through a corner is not lost between two edges. An edge
        // passing exactly through the origin gives t = 0 and is not a hit.
        if (t > 0.0f && t <= mejor && u >= 0.0f && u <= 1.0f) {
            mejor = t;
            hay = true;
        }
    }
    // On a miss the caller's value is left untouched; the pointer may be null when just the answer
    // matters.
    if (hay && distancia) *distancia = mejor;
    return hay;
}

void DrawFormaOrientada(const CContextoPagina& c, const float p[3], uint32_t angulo, const CForma* forma,
                        uint32_t color, const float pivote[2], uint32_t anguloTorreta) {
    if (!forma) return;
    DrawForma(c, p, angulo, forma, color, false, 0);
    const int32_t n = forma->puntos.GetNum();
    if (forma->tipo != CForma::TIPO_POLIGONO || n <= 0) return;
    const float a = Radianes(angulo), co = std::cos(a), si = std::sin(a);
    // The same placement as in DrawForma, kept as x, y pairs because the ray test works in the
    // plane and takes the height separately.
    std::vector<float> contorno(size_t(n) * 2);
    for (int32_t i = 0; i < n; ++i) {
        const float x = forma->puntos[i].x, y = forma->puntos[i].y;
        contorno[size_t(i) * 2] = p[0] + co * x - si * y;
        contorno[size_t(i) * 2 + 1] = p[1] + si * x + co * y;
    }
    constexpr float kRayo = 1000.0f;
    const auto linea = [&](const float o[2], float z, float rumbo, uint32_t col) {
        const float d[2] = {std::cos(rumbo), std::sin(rumbo)};
        float t = 0;
        // No line at all when the outline is not met within kRayo units.
        if (!IntersectaRayoContorno(contorno.data(), n, o, d, kRayo, &t)) return;
        const float desde[3] = {o[0], o[1], z}, hasta[3] = {o[0] + t * d[0], o[1] + t * d[1], z};
        DrawLineaMundo(c, desde, hasta, col);
    };
    const float torreta[2] = {p[0] + co * pivote[0] - si * pivote[1], p[1] + si * pivote[0] + co * pivote[1]};
    // The angles are added as unsigned integers and wrap at a full turn: 0xC0000000 + 0x80000000
    // is 0x40000000, a quarter turn.
    linea(torreta, p[2] + forma->altura, Radianes(angulo + anguloTorreta), ColorDebug(255, 255, 0));
    linea(p, p[2], a, ColorDebug(255, 255, 255));
}

void DrawListaBichos(const CContextoPagina& c, const CLista<CBicho*>& lista, uint32_t color) {
    ParaCada(lista, [&](CBicho* b) {
        // DrawForma knows nothing of scenarios, so the filter has to be here and not just in the
        // cross.
        if (!b || b->GetEscenario() != c.GetEscenario()) return;
        DrawCruzBicho(c, b, color);
        DrawForma(c, b->GetPosicion(), b->GetAngulo(), b->GetVolumenColision(), color, false, 0);
    });
}

int32_t GetEscenarioSector(const CSector* sector) {
    CMundo* mundo = GetMundo();
    return mundo ? mundo->GetEscenarioSector(sector) : -1;
}

// f gets both pointers non-null. It runs in the middle of the list walk, which reads the next link
// after f returns, so f must not remove the current unit from the list.
void ParaCadaMotorVista(const CContextoPagina& c, const std::function<void(CBicho*, CMotor*)>& f) {
    CMundo* mundo = GetMundo();
    if (!mundo) return;
    ParaCada(mundo->GetBichos().GetElementos(), [&](CBicho* b) {
        if (!b || (b->GetFlags(11) & EST_INACTIVO) || b->GetEscenario() != c.GetEscenario()) return;
        if (CMotor* motor = b->GetMotor()) f(b, motor);
    });
}

bool IsEscenarioAdicional(const CContextoPagina& c, int32_t escenario) {
    CMundo* mundo = GetMundo();
    const CGestorDescEscenarios* descripciones = mundo ? mundo->GetDescEscenarios() : nullptr;
    const int32_t esc = c.GetEscenario();
    // The index is checked against the number of descriptions before it is used; a view without a
    // valid scenario has no additional ones.
    if (!descripciones || esc < 0 || esc >= descripciones->GetNumDescripciones()) return false;
    const CDescripcionEscenario* d = descripciones->GetDescripcion(esc);
    return d && d->IsEscenarioAdicional(escenario);
}

void PlanoAPantalla(const CContextoPagina& c, float x, float y, int32_t p[2]) {
    const float mapa[2] = {x, y};
    // Without a view the plane is simply scaled: at zoom 2 the point (10, 5) goes to (20, 10).
    float pantalla[2] = {x * c.GetZoom(), y * c.GetZoom()};
    if (c.vista) c.vista->MapaAPantalla(mapa, pantalla);
    p[0] = int32_t(std::lround(std::fmax(-1.0e6f, std::fmin(1.0e6f, pantalla[0]))));
    p[1] = int32_t(std::lround(std::fmax(-1.0e6f, std::fmin(1.0e6f, pantalla[1]))));
}

void DrawPoligonoPlano(const CContextoPagina& c, const CPunto2D* puntos, int32_t n, uint32_t color) {
    if (!c.lienzo || !puntos) return;
    // With n zero or negative the loop does not run, so the modulo never divides by zero.
    for (int32_t i = 0; i < n; ++i) {
        int32_t a[2], b[2];
        PlanoAPantalla(c, puntos[i].x, puntos[i].y, a);
        PlanoAPantalla(c, puntos[(i + 1) % n].x, puntos[(i + 1) % n].y, b);
        c.lienzo->Linea(a[0], a[1], b[0], b[1], color);
    }
}
