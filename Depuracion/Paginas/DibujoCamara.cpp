// The camera's limits drawn over its view for the scenario and camera page: the allowed rectangle of a
// 2D scenario, a 3D scenario's limit and max-zoom boxes with their silhouettes, and the view's centre.
#include "Depuracion/Paginas/PaginasDebug.h"
#include "Interfaz/Visor/CCamaraVisor.h"
#include "Interfaz/Visor/CVentanaMundo.h"
#include "Sonido/CLienzoDebug.h"

#include <array>
#include <vector>

namespace {

// A picture point to the canvas.
void APantalla(const CContextoPagina& c, float x, float y, int32_t p[2]) {
    // The point is in the plane that ProyectaMundo writes to, not in world units, so a world point
    // has to be projected before it comes here.
    const float mapa[2] = {x, y};
    float pantalla[2];
    c.vista->MapaAPantalla(mapa, pantalla);
    // The cast drops the fraction towards zero: 12.9 becomes 12 and -0.7 becomes 0.
    p[0] = int32_t(pantalla[0]);
    p[1] = int32_t(pantalla[1]);
}

// Takes canvas pixels that are already converted, so the mark keeps its size at any zoom.
void Cruz(CLienzoDebug* l, const int32_t p[2], uint32_t color) {
    l->Linea(p[0] - 5, p[1] - 5, p[0] + 5, p[1] + 5, color);
    l->Linea(p[0] + 5, p[1] - 5, p[0] - 5, p[1] + 5, color);
}

// Goes round from a through (b.x, a.y), b and (a.x, b.y) back to a, so a and b may be either pair
// of opposite corners.
void Marco(CLienzoDebug* l, const int32_t a[2], const int32_t b[2], uint32_t color) {
    l->Linea(a[0], a[1], b[0], a[1], color);
    l->Linea(b[0], a[1], b[0], b[1], color);
    l->Linea(b[0], b[1], a[0], b[1], color);
    l->Linea(a[0], b[1], a[0], a[1], color);
}

// One face's three corners that show, in face order, after the one hidden behind the box: on the top
// face the corner lowest on screen, on the bottom face the highest.
void Cara(const std::array<std::array<float, 2>, 8>& p, int32_t primera, bool arriba,
          std::vector<int32_t>& salida) {
    // Picks the corner to leave out. Screen y grows downwards, so the top face looks for the
    // largest y and the bottom face for the smallest. Equal heights are settled by x, the largest
    // on top and the smallest below, so that opposite corners go.
    int32_t oculta = primera;
    for (int32_t i = primera + 1; i < primera + 4; ++i) {
        const bool mas =
            arriba ? (p[i][1] > p[oculta][1] || (p[i][1] == p[oculta][1] && p[i][0] > p[oculta][0]))
                   : (p[i][1] < p[oculta][1] || (p[i][1] == p[oculta][1] && p[i][0] < p[oculta][0]));
        if (mas) oculta = i;
    }
    // Starts just after the hidden corner and wraps inside the face: with primera 4 and oculta 6
    // it adds 7, 4, 5.
    for (int32_t k = 1; k < 4; ++k)
        salida.push_back(primera + (oculta - primera + k) % 4);
}

void DrawLimites(const CContextoPagina& c, const CLimitesCamara& caja, uint32_t colorA, uint32_t colorB,
                 int32_t desplaz) {
    CLienzoDebug* l = c.lienzo;
    if (!caja.IsValida()) {
        l->Texto(10, 300 + desplaz, colorB, "LA CAJA LIMITE 3D NO ESTA INICIALIZADA");
        return;
    }
    // The corners stay in the view's plane while the silhouette is chosen, and the six that remain
    // go to the canvas afterwards.
    std::array<std::array<float, 2>, 8> plano{};
    for (int32_t i = 0; i < 8; ++i) {
        const CPunto3D& e = caja.GetEsquinas()[size_t(i)];
        const float mundo[3] = {e.x, e.y, e.z};
        float mapa[2] = {};
        c.vista->ProyectaMundo(mundo, mapa);
        plano[size_t(i)] = {mapa[0], mapa[1]};
    }
    // The two calls must run top face first. If corner 2 is hidden above and corner 4 below, the
    // list is 3, 0, 1, 5, 6, 7: with corner i + 4 under corner i, the steps 1 to 5 and 7 to 3 are
    // the box's upright edges and the outline closes.
    std::vector<int32_t> silueta;
    Cara(plano, 0, true, silueta);
    Cara(plano, 4, false, silueta);
    int32_t p[6][2];
    for (size_t i = 0; i < silueta.size(); ++i)
        APantalla(c, plano[size_t(silueta[i])][0], plano[size_t(silueta[i])][1], p[i]);
    for (int32_t i = 0; i < 6; ++i)
        l->Linea(p[i][0], p[i][1], p[(i + 1) % 6][0], p[(i + 1) % 6][1], colorB);
    int32_t r[4];
    caja.GetRect(r);
    if (r[2] < 0 || r[3] < 0) {
        l->Texto(10, 300 + desplaz, colorA, "NO ESTA CALCULADO EL RECTANGULO LIMITE");
    } else {
        // The rectangle holds a corner and a size: {100, 50, 300, 200} gives the corners (100, 50)
        // and (400, 250).
        int32_t a[2], b[2];
        APantalla(c, float(r[0]), float(r[1]), a);
        APantalla(c, float(r[0] + r[2]), float(r[1] + r[3]), b);
        Marco(l, a, b, colorA);
    }
    for (const auto& q : p)
        Cruz(l, q, colorB);
    if (caja.GetOrigen() == CLimitesCamara::LIMITES_ESCENARIO)
        l->Texto(10, 300 + desplaz, colorB,
                 "LA CAJA LIMITE 3D ESTA INICIALIZADA A PARTIR DEL MAPA DE SECTORES");
    else if (caja.GetOrigen() == CLimitesCamara::COPIA_LIMITE)
        l->Texto(10, 300 + desplaz, colorB,
                 "LA CAJA MAX ZOOM 3D ESTA INICIALIZADA A PARTIR DE LA CAJA LIMITE");
}

} // namespace

void DrawDebugCamara(const CContextoPagina& c) {
    if (!c.vista || !c.lienzo) return;
    const CCamaraVisor& camara = c.vista->GetCamara();
    const uint32_t rojo = ColorDebug(255, 0, 0);
    if (camara.GetTipoLimite() == CCamaraVisor::LIMITE_RECT) {
        int32_t a[2], b[2];
        // The frame stands one unit outside the allowed area on each side: a limit width of 640
        // runs from -1 to 641.
        APantalla(c, -1.0f, -1.0f, a);
        APantalla(c, float(camara.GetAnchoLimite() + 1), float(camara.GetAltoLimite() + 1), b);
        Marco(c.lienzo, a, b, rojo);
    } else if (camara.GetTipoLimite() == CCamaraVisor::LIMITE_3D) {
        DrawLimites(c, camara.GetLimite3D(), rojo, ColorDebug(128, 0, 0), 0);
        // The offset of 12 moves this box's messages below those of the limit box, at 312 instead
        // of 300.
        DrawLimites(c, camara.GetZoomMaximo3D(), ColorDebug(0, 255, 0), ColorDebug(0, 128, 0), 12);
    }
    // Already in canvas pixels, so it skips APantalla. It is drawn last, over the limits, and for
    // every limit type.
    const int32_t centro[2] = {c.ancho / 2, c.alto / 2};
    Cruz(c.lienzo, centro, ColorDebug(255, 0, 255));
}
