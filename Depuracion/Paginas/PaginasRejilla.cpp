// The pages of where the units are and how they move: the scenario's unit cell grid and vision cell
// grid with the cells that hold anything, and every moving creature's velocity split along and across
// its heading.
#include "Depuracion/Paginas/DibujoPaginas.h"
#include "Depuracion/Paginas/PaginasDebug.h"
#include "Depuracion/Paginas/RutinasPaginas.h"
#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "EngineGrafico/Rasterizador/PoligonosSoftware.h"
#include "Interfaz/Visor/CVentanaMundo.h"
#include "Interfaz/Visor/CVisorMundo.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Mision/CMision.h"
#include "Juego/Motores/CMotor.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Sonido/CLienzoDebug.h"

#include <cmath>

namespace {

// The height the grids are drawn at.
constexpr float kAlturaRejilla = 0.0f;

// Every cell outlined, those `ocupada` says hold anything filled in dark red.
template <class Ocupada>
void DrawRejilla(const CContextoPagina& c, const CRejillaBase& rejilla, Ocupada ocupada) {
    // A grid that has not been built draws nothing here, but the pages still print their counts,
    // since only this routine returns.
    if (!rejilla.IsConstruida()) return;
    // The cell side is a power of two taken from the grid's shift: a shift of 7 gives cells 128
    // units wide.
    const float lado = float(1 << rejilla.GetDesplazamiento());
    for (int32_t col = 0; col < rejilla.GetColumnas(); ++col)
        for (int32_t fila = 0; fila < rejilla.GetFilas(); ++fila) {
            const float x0 = rejilla.GetMinX() + float(col) * lado,
                        y0 = rejilla.GetMinY() + float(fila) * lado;
            // The corners go round the cell from its minimum: g, m along x, h opposite g, then l.
            // The fill below relies on g and h being opposite.
            const float g[3] = {x0, y0, kAlturaRejilla}, m[3] = {x0 + lado, y0, kAlturaRejilla},
                        h[3] = {x0 + lado, y0 + lado, kAlturaRejilla}, l[3] = {x0, y0 + lado, kAlturaRejilla};
            DrawLineaMundo(c, g, m, ColorDebug(144, 144, 255));
            DrawLineaMundo(c, m, h, ColorDebug(32, 32, 255));
            DrawLineaMundo(c, h, l, ColorDebug(0, 0, 255));
            DrawLineaMundo(c, l, g, ColorDebug(32, 32, 255));
            float pg[2], ph[2];
            // The outline is already drawn at this point, so an empty cell, a missing surface or a
            // corner that does not project costs only the fill.
            if (!ocupada(col, fila) || !c.superficie || !c.Proyecta(g, pg) || !c.Proyecta(h, ph)) continue;
            // The fill is the upright screen rectangle spanned by the projected g and h: with g at
            // (100, 80) and h at (140, 50) it runs (140, 80), (140, 50), (100, 50), (100, 80).
            const ParFloat rect[4] = {{ph[0], pg[1]}, {ph[0], ph[1]}, {pg[0], ph[1]}, {pg[0], pg[1]}};
            c.superficie->FillPoligono(4, rect, ColorDebug(64, 0, 0), 3, 0);
        }
}

CEscenario* GetEscenarioMundo(int32_t i) {
    CMundo* mundo = GetMundo();
    // An index out of range, the -1 of a missing view included, gives null, so callers need to
    // test only the result.
    return mundo && i >= 0 && i < mundo->GetNumEscenarios() ? mundo->GetEscenario(i) : nullptr;
}

// An arrow on the floor from p to p + v: its shaft and a two-stroke head.
void DrawFlechaMundo(const CContextoPagina& c, const float p[3], float vx, float vy, uint32_t color) {
    const float fin[3] = {p[0] + vx, p[1] + vy, p[2]};
    DrawLineaMundo(c, p, fin, color);
    const float largo = std::hypot(vx, vy);
    // A zero vector has no direction, and the division below would not be finite.
    if (largo <= 0.0f) return;
    // The head takes 30% of the shaft, at most 6 units: a shaft of 10 gets 3, one of 50 gets 6 and
    // not 15.
    const float ux = vx / largo, uy = vy / largo, punta = std::fmin(largo * 0.3f, 6.0f);
    for (const float lado : {-1.0f, 1.0f}) {
        // Each stroke goes back from the tip by `punta` and sideways by half of it. For v = (10,
        // 0) from the origin, `punta` is 3 and the strokes end at (7, 1.5) and (7, -1.5).
        const float ala[3] = {fin[0] - punta * (ux - lado * uy * 0.5f),
                              fin[1] - punta * (uy + lado * ux * 0.5f), p[2]};
        DrawLineaMundo(c, fin, ala, color);
    }
}

} // namespace

void PaginaRejillaBichos(const CContextoPagina& c) {
    if (CEscenario* e = GetEscenarioMundo(c.GetEscenario())) {
        CRejillaCeldas& r = e->rejillaCeldas;
        DrawRejilla(c, r, [&](int32_t col, int32_t fila) {
            const CCeldaUnidades* celda = r.GetCeldaPtr(col, fila);
            // Either list is enough to fill the cell; a cell with no record counts as empty.
            return celda && (!IsListaVacia(celda->moviles) || !IsListaVacia(celda->objetos));
        });
    }
    // The counts are those of the first view's scenario, whichever view draws the page.
    auto* visor = c.mision ? dynamic_cast<CVisorMundo*>(c.mision->GetVisor()) : nullptr;
    const CVentanaMundo* primera = visor ? visor->GetVista(0) : nullptr;
    // Without a mission, a world viewer or a first view the index is -1, and neither count is
    // printed.
    if (const CEscenario* e = GetEscenarioMundo(primera ? primera->GetEscenario() : -1))
        PrintfColores(c.lienzo, 0, 15, ColorDebug(255, 255, 255), "NumBichos:         %d",
                      e->rejillaCeldas.numMoviles);
    if (const CEscenario* e = GetEscenarioMundo(primera ? primera->GetEscenario() : -1))
        PrintfColores(c.lienzo, 0, 31, ColorDebug(255, 255, 255), "NumDummys:         %d",
                      e->rejillaCeldas.numObjetos);
}

void PaginaRejillaVision(const CContextoPagina& c) {
    CEscenario* e = GetEscenarioMundo(c.GetEscenario());
    if (!e) return;
    CRejillaCeldasVision& r = e->rejillaVision;
    DrawRejilla(c, r, [&](int32_t col, int32_t fila) {
        const CCeldaVision* celda = r.GetCeldaPtr(col, fila);
        return celda && (!IsListaVacia(celda->bichos) || !IsListaVacia(celda->objetos));
    });
    // Unlike the unit grid page, these counts belong to the scenario of the view being drawn.
    PrintfColores(c.lienzo, 0, 15, ColorDebug(255, 255, 255), "NumBichos:         %d", r.numBichos);
    PrintfColores(c.lienzo, 0, 31, ColorDebug(255, 255, 255), "NumDummys:         %d", r.numObjetos);
}

void PaginaVelocidades(const CContextoPagina& c) {
    CMundo* mundo = GetMundo();
    if (!mundo) return;
    ParaCada(mundo->GetBichos().GetElementos(), [&](CBicho* b) {
        CMotor* motor = b ? b->GetMotor() : nullptr;
        // Units of other scenarios are left out because their positions would be projected into
        // the wrong view, and near-still ones because their arrows would be too short to read.
        if (!motor || (b->GetFlags(11) & EST_INACTIVO) || b->GetEscenario() != c.GetEscenario() ||
            motor->GetVelocidad() < 0.01f)
            return;
        const float* v = motor->GetVectorVelocidad();
        if (!v) return;
        // Velocity is drawn at ten times its size, so the 0.1 thresholds below stand for 0.01 in
        // the engine's own units.
        const float vx = 10.0f * v[0], vy = 10.0f * v[1];
        const float* p = b->GetPosicion();
        DrawFlechaMundo(c, p, vx, vy, ColorDebug(0, 255, 255));
        // Angles are binary fractions of a turn, 2^31 being half of one: 2^30 gives pi/2.
        const double theta = double(b->GetAngulo()) * M_PI / 2147483648.0;
        const float co = float(std::cos(theta)), si = float(std::sin(theta));
        // f is the part along the heading (co, si) and a the part along its perpendicular (-si,
        // co). With a heading of pi/2 and a scaled velocity of (5, 10), f is 10 and a is -5; the
        // arrows below are then (0, 10) and (5, 0), which add up to the whole velocity.
        const float f = vx * co + vy * si, a = vy * co - vx * si;
        if (std::fabs(f) > 0.1f) DrawFlechaMundo(c, p, f * co, f * si, ColorDebug(255, 0, 0));
        if (std::fabs(a) > 0.1f) DrawFlechaMundo(c, p, -a * si, a * co, ColorDebug(0, 0, 255));
    });
}
