// The facade and fence pages: every facade of the view's scenario with its map, the facade under the
// cursor in its own plan, and the facades and fences around each selected unit.
#include "Depuracion/Paginas/BusquedaCercanos.h"
#include "Depuracion/Paginas/DibujoPaginas.h"
#include "Depuracion/Paginas/PaginasDebug.h"
#include "Depuracion/Paginas/RutinasPaginas.h"
#include "Interfaz/Mando/CControladorMultiple.h"
#include "Interfaz/Mando/CSupraInterfaz.h"
#include "Interfaz/Visor/CSeleccionMundo.h"
#include "Interfaz/Visor/CVentanaMundo.h"
#include "Interfaz/Visor/CVisorMundo.h"
#include "Juego/Mision/CMision.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/Fachadas/CInfoFachada.h"
#include "Juego/Objetos/Fachadas/FachadasMundo.h"
#include "Juego/Objetos/Fachadas/RayoCursor.h"
#include "Juego/Volumenes/CAreaBase.h"
#include "Juego/Volumenes/CInfoValla.h"
#include "Sonido/CLienzoDebug.h"

#include <cmath>
#include <vector>

namespace {

// Draws debug overlays for facades and fences, in the world view and as a flat plan on the canvas.
// Four page functions are the entry points; each checks the canvas first, because the helpers
// write to it unchecked. Two of them share one pick, rebuilt from the mouse selection on each
// call, so the world page and the plan page mark the same points. The other two hand a drawing
// callback to a walk over the selected units, and that callback runs its own search around each
// unit. Nothing is kept between calls.
const uint32_t kBlanco = ColorDebug(255, 255, 255), kRojo = ColorDebug(255, 0, 0),
               kVerde = ColorDebug(0, 255, 0), kAzul = ColorDebug(0, 0, 255), kCian = ColorDebug(0, 128, 255);

// Takes both ends in the facade's own plane, u along it and v up it, and lifts them to 3D through
// the map, so callers can draw flat outlines on the wall without knowing how it is turned.
void LineaPlano(const CContextoPagina& c, const CFachadaMap& m, float u0, float v0, float u1, float v1,
                uint32_t color) {
    const float a[2] = {u0, v0}, b[2] = {u1, v1};
    float pa[3], pb[3];
    m.FachadaA3D(a, pa);
    m.FachadaA3D(b, pb);
    DrawLineaMundo(c, pa, pb, color);
}

// The facade's label, base, heading marks, map rectangles and base spans.
void DrawFachada(const CContextoPagina& c, const CInfoFachada& f, bool sinGrupo, bool sinLineas) {
    // Facades of another scenario are skipped here, so callers can pass any facade. With at least
    // two vertices, back() below is also sure to exist.
    if (f.escenario != c.GetEscenario() || f.vertices.size() < 2) return;
    int32_t s[2];
    const float etiqueta[3] = {f.vertices.back().x, f.vertices.back().y, f.vertices.back().z};
    if (c.ProyectaEntero(etiqueta, s)) {
        if (sinGrupo)
            c.lienzo->Printf(s[0], s[1], kBlanco, "%d", f.numero);
        else
            c.lienzo->Printf(s[0], s[1], kBlanco, "Id/Id Grupo %d/%d", f.numero, f.grupo);
    }
    // The label is already drawn by now, so this option hides the geometry and leaves the numbers
    // readable.
    if (sinLineas) return;
    CPunto3D base[2];
    f.GetBase3D(&base[0], &base[1]);
    // Angles are binary fractions of a turn, with 2^31 equal to pi: 0x40000000 gives pi/2, a
    // quarter turn. Cosine and sine repeat every turn, so a signed or unsigned reading gives the
    // same direction.
    const double rumbo = double(f.GetAnguloFuera()) * M_PI / 2147483648.0;
    // Each pass handles one end of the base and takes the other as 1 - h. The base line is thus
    // drawn twice, once from each end, while each end gets its own cross and its own 20-unit
    // heading mark.
    for (int32_t h = 0; h < 2; ++h) {
        const CPunto3D& p = base[h];
        const CPunto3D& q = base[1 - h];
        const float a[3] = {p.x, p.y, p.z}, b[3] = {q.x, q.y, q.z};
        DrawCruzMundo(c, a, f.escenario, kVerde);
        DrawLineaMundo(c, a, b, kAzul);
        const float r[3] = {a[0] + 20.0f * float(std::cos(rumbo)), a[1] + 20.0f * float(std::sin(rumbo)), a[2]};
        DrawLineaMundo(c, a, r, ColorDebug(255, 127, 63));
    }
    const CFachadaMap* m = f.GetMapa();
    // A facade without a usable map still shows its label, base and heading; only the rectangles
    // and spans depend on the map.
    if (!m || !m->IsValido()) return;
    for (int32_t i = 0; i < m->GetNumRectangulos(); ++i) {
        const CFachadaMap::CRectangulo& r = m->GetRectangulo(i);
        LineaPlano(c, *m, r.uIzq, r.vAbajo, r.uIzq, r.vArriba, kAzul);
        LineaPlano(c, *m, r.uIzq, r.vArriba, r.uDer, r.vArriba, kAzul);
        LineaPlano(c, *m, r.uDer, r.vArriba, r.uDer, r.vAbajo, kAzul);
        LineaPlano(c, *m, r.uDer, r.vAbajo, r.uIzq, r.vAbajo, kAzul);
    }
    for (int32_t i = 0; i < m->GetNumIntervalos(); ++i)
        LineaPlano(c, *m, m->GetIntervalo(i).desde, 0, m->GetIntervalo(i).hasta, 0, kVerde);
}

// The facade under the mouse and what the cursor's sight line picks on it: A on the base (clamped to
// its ends, dentro when it fell within them), C 12 units out in front of it at the line's height, and
// B where the line crosses a top edge that carries an element.
struct CPickFachada {
    // Borrowed, not owned. It stays null unless the pick succeeds, and b holds a real point only
    // when conB is set.
    const CInfoFachada* f = nullptr;
    float a[3] = {}, b[3] = {}, cc[3] = {};
    bool dentro = false, conB = false;
};

// Starts from the area the visor has selected, confirms it under the mouse point, then crosses the
// sight line with the base. The result is written only after the last test that can fail, so a
// false return leaves the pick untouched.
bool GetPickFachada(const CContextoPagina& c, CPickFachada* pick) {
    auto* visor = c.mision ? dynamic_cast<CVisorMundo*>(c.mision->GetVisor()) : nullptr;
    const CProyeccion* camara = c.vista ? c.vista->GetProyeccion3D() : nullptr;
    if (!visor || !camara) return false;
    CSeleccionMundo sel;
    int32_t escenario = 0;
    visor->GetSeleccion(&sel, &escenario);
    auto* area = dynamic_cast<Fachada*>(sel.area);
    const int32_t punto[2] = {int32_t(sel.mapa[0]), int32_t(sel.mapa[1])};
    // The selected area may be of another kind, in which case the cast gives null and the pick
    // ends here.
    if (!area || !area->GetInfoFachada() || !area->Test(*camara, punto)) return false;
    const CInfoFachada& f = *area->GetInfoFachada();
    if (f.vertices.size() < 2) return false;
    CPunto3D p0, p1;
    f.GetBase3D(&p0, &p1);
    const CRayoCursor rayo(*camara, punto);
    float u = 0, t = 0;
    if (!rayo.Cruza(p0, p1, &u, &t)) return false;
    pick->f = &f;
    // dentro is taken from the raw u, before clamping. With u = 1.25, k becomes 1, A lands on p1
    // and dentro is false, which the pages show by drawing A in red.
    pick->dentro = u >= 0 && u <= 1;
    const float k = std::fmin(std::fmax(u, 0.0f), 1.0f);
    pick->a[0] = p0.x + k * (p1.x - p0.x), pick->a[1] = p0.y + k * (p1.y - p0.y);
    pick->a[2] = p0.z + k * (p1.z - p0.z);
    const float* n = f.GetNormalFuera();
    pick->cc[0] = pick->a[0] + 12.0f * n[0], pick->cc[1] = pick->a[1] + 12.0f * n[1];
    // The height comes from the sight line, not from the base: if the line runs from z 300 to z 0
    // and t is 0.5, C sits at 150.
    pick->cc[2] = rayo.r1[2] + t * (rayo.r2[2] - rayo.r1[2]);
    CPunto3D cruce;
    const int32_t arista = rayo.PrimeraArista(f.vertices, &cruce);
    // The index is negative when no edge is crossed, so it has to be tested before the element
    // lookup.
    pick->conB = arista >= 0 && f.FindElementoArista(arista);
    if (pick->conB) pick->b[0] = cruce.x, pick->b[1] = cruce.y, pick->b[2] = cruce.z;
    return true;
}

void Coordenadas(const CContextoPagina& c, const float p[3], uint32_t color) {
    int32_t s[2];
    // The text sits 15 pixels above the point, clear of the cross drawn there. A point that does
    // not project gets no text.
    if (c.ProyectaEntero(p, s))
        c.lienzo->Printf(s[0], s[1] - 15, color, "%5.3f %5.3f %5.3f", double(p[0]), double(p[1]), double(p[2]));
}

void DrawRegion(const CContextoPagina& c, const float e[3], uint32_t angulo) {
    const CRegionCercanos r(e, angulo);
    const double th = double(angulo) * M_PI / 2147483648.0;
    const float frente[3] = {e[0] + 100.0f * float(std::cos(th)), e[1] + 100.0f * float(std::sin(th)), e[2]};
    DrawLineaMundo(c, e, frente, kBlanco);
    // One colour per segment between consecutive points. The six entries suit a seven-point
    // region: a smaller NUM would not compile, and a larger one would leave the extra segments
    // with colour 0.
    const uint32_t colores[CRegionCercanos::NUM - 1] = {kVerde, kRojo, kRojo, kRojo, kRojo, kVerde};
    DrawLineaMundo(c, e, r.p[0], kAzul);
    for (int32_t i = 0; i + 1 < CRegionCercanos::NUM; ++i)
        DrawLineaMundo(c, r.p[i], r.p[i + 1], colores[i]);
    // Closes the outline back at the unit's position, where the first blue line began.
    DrawLineaMundo(c, r.p[CRegionCercanos::NUM - 1], e, kAzul);
}

void DrawFachadasCercanas(const CContextoPagina& c, const CBicho* b) {
    for (const CCercano& r : FindFachadasCercanas(b->GetEscenario(), b->GetPosicion(), b->GetAngulo(), 200.0f)) {
        const auto* f = static_cast<const CInfoFachada*>(r.objeto);
        DrawFachada(c, *f, false, false);
        // Here a cross appears only for a side that is set; the fence version draws both points
        // and tells them apart by colour.
        if (r.lado2) DrawCruzMundo(c, r.punto2, f->escenario, kBlanco);
        if (r.lado1) DrawCruzMundo(c, r.punto1, f->escenario, kBlanco);
    }
    DrawRegion(c, b->GetPosicion(), b->GetAngulo());
}

void DrawVallasCercanas(const CContextoPagina& c, const CBicho* b) {
    for (const CCercano& r : FindVallasCercanas(b->GetEscenario(), b->GetPosicion(), b->GetAngulo(), 200.0f)) {
        // The search result carries an untyped object, so this cast is right only because the list
        // comes from the fence search.
        const auto* v = static_cast<const CInfoValla*>(r.objeto);
        DrawLineaMundo(c, v->posIni, v->posFin, kRojo);
        DrawCruzMundo(c, r.punto2, v->escenario, r.lado2 ? kRojo : kBlanco);
        DrawCruzMundo(c, r.punto1, v->escenario, r.lado1 ? kRojo : kBlanco);
    }
    DrawRegion(c, b->GetPosicion(), b->GetAngulo());
}

// The current unit when no group is selected, then every unit of the group.
template <class F> void ParaCadaSeleccionado(const CContextoPagina& c, F dibuja) {
    CSupraInterfaz* interfaz = CSupraInterfaz::GetActual();
    if (!interfaz) return;
    CControladorMultiple* multiple = interfaz->GetControladorMultiple();
    // With no group, or an empty one, the active controller's unit stands in. Units in another
    // scenario are passed over in both branches.
    if (!multiple || multiple->GetNum() == 0)
        if (CControladorInterfaz* actual = interfaz->GetControladorActivo())
            if (CBicho* b = actual->GetBicho(); b && b->GetEscenario() == c.GetEscenario()) dibuja(c, b);
    if (multiple)
        for (CBicho* b : multiple->GetListaBichos())
            if (b && b->GetEscenario() == c.GetEscenario()) dibuja(c, b);
}

} // namespace

void PaginaFachadas(const CContextoPagina& c) {
    if (!c.lienzo) return;
    const bool sinLineas = c.IsOpcion(1);
    for (int32_t i = 0; i < GetNumFachadasMundo(); ++i)
        if (const CInfoFachada* f = GetFachadaMundo(i)) DrawFachada(c, *f, c.IsOpcion(0), sinLineas);
    // A second pass, so the white connection lines land over every facade already drawn. Side 0
    // walks the left connections and side 1 the right ones; entries with no facade are skipped.
    if (!sinLineas)
        for (int32_t i = 0; i < GetNumFachadasMundo(); ++i) {
            const CInfoFachada* f = GetFachadaMundo(i);
            if (!f || f->escenario != c.GetEscenario() || f->vertices.empty()) continue;
            for (int32_t lado = 0; lado < 2; ++lado)
                for (int32_t k = 0; k < (lado ? f->GetNumConexionesDer() : f->GetNumConexionesIzq()); ++k) {
                    const CInfoFachada::CConexion& x =
                        lado ? f->GetConexionDerecha(k) : f->GetConexionIzquierda(k);
                    if (x.fachada) DrawLineaMundo(c, x.esquinaBaja, x.esquinaAlta, kBlanco);
                }
        }
    CPickFachada p;
    // The pick is drawn even when the lines are hidden, since that option is not consulted from
    // here on.
    if (!GetPickFachada(c, &p)) return;
    const uint32_t colorA = p.dentro ? kBlanco : kRojo;
    DrawLineaMundo(c, p.a, p.cc, kCian);
    DrawCruzMundo(c, p.a, p.f->escenario, colorA);
    DrawCruzMundo(c, p.cc, p.f->escenario, kBlanco);
    if (p.conB) {
        DrawLineaMundo(c, p.b, p.cc, kCian);
        DrawCruzMundo(c, p.b, p.f->escenario, colorA);
    }
    Coordenadas(c, p.a, colorA);
    Coordenadas(c, p.cc, kBlanco);
}

void PaginaPlanoFachada(const CContextoPagina& c) {
    CPickFachada p;
    if (!c.lienzo || !GetPickFachada(c, &p)) return;
    const CFachadaMap* m = p.f->GetMapa();
    if (!m || !m->IsValido()) return;
    float ancho = 0, alto = 0;
    m->GetTamano(&ancho, &alto);
    // Puts the plan in the bottom right corner at one pixel per unit, with v growing upwards. On a
    // 1024 by 768 canvas a 300 by 200 facade has its origin at (723, 767) and its far corner at
    // (1023, 567).
    const float ox = float(c.ancho - 1) - ancho, oy = float(c.alto - 1);
    const auto plano = [&](float u, float v, int32_t s[2]) { s[0] = int32_t(ox + u), s[1] = int32_t(oy - v); };
    const auto linea = [&](float u0, float v0, float u1, float v1, uint32_t color) {
        int32_t a[2], b[2];
        plano(u0, v0, a);
        plano(u1, v1, b);
        c.lienzo->Linea(a[0], a[1], b[0], b[1], color);
    };
    const int32_t izq = int32_t(std::floor(ox)), arriba = int32_t(std::floor(oy - alto));
    // The backdrop leaves 20 pixels of margin on the left and top only, as the other two sides
    // already touch the canvas edge. It must be drawn before the lines or it would cover them.
    const float fondo[8] = {float(izq - 20), float(arriba - 20), float(izq - 20), float(arriba + int32_t(alto)),
                            float(izq + int32_t(ancho)), float(arriba + int32_t(alto)),
                            float(izq + int32_t(ancho)), float(arriba - 20)};
    c.lienzo->Poligono(4, fondo, ColorDebug(0, 0, 0), 3);
    const uint32_t verde = ColorDebug(0, 128, 0);
    // The modulo joins the last point to the first. With no points the loop never runs, so there
    // is no division by zero.
    for (int32_t i = 0, n = m->GetNumPuntos(); i < n; ++i)
        linea(m->GetPunto(i).x, m->GetPunto(i).y, m->GetPunto((i + 1) % n).x, m->GetPunto((i + 1) % n).y, verde);
    for (int32_t i = 0; i < m->GetNumRectangulos(); ++i) {
        const CFachadaMap::CRectangulo& r = m->GetRectangulo(i);
        linea(r.uIzq, r.vAbajo, r.uIzq, r.vArriba, verde);
        linea(r.uIzq, r.vArriba, r.uDer, r.vArriba, verde);
        linea(r.uDer, r.vArriba, r.uDer, r.vAbajo, verde);
        linea(r.uDer, r.vAbajo, r.uIzq, r.vAbajo, verde);
    }
    for (int32_t i = 0; i < m->GetNumIntervalos(); ++i)
        linea(m->GetIntervalo(i).desde, 0, m->GetIntervalo(i).hasta, 0, kCian);
    float a[2], cc[2];
    // A and C are converted from 3D to plan coordinates, so both can be drawn with the same
    // helpers as the map.
    m->GetPuntoMasCercanoBase(p.a, a);
    m->GetPuntoMasCercanoBase(p.cc, cc);
    linea(a[0], a[1], cc[0], cc[1], kCian);
    int32_t s[2];
    plano(a[0], a[1], s);
    c.lienzo->Printf(s[0], s[1] - 15, p.dentro ? kBlanco : kRojo, "%5.3f %5.3f", double(a[0]), double(a[1]));
    int32_t sc[2];
    plano(cc[0], cc[1], sc);
    c.lienzo->Printf(sc[0], sc[1] - 15, kBlanco, "%5.3f %5.3f", double(cc[0]), double(cc[1]));
    // The climber: where it hangs, joined to the picked point in front of the wall.
    for (const CBicho* b : p.f->GetOcupantes()) {
        if (!b) continue;
        float o[2];
        m->GetPuntoMasCercanoBase(b->GetPosicion(), o);
        const float x = ox + o[0], y = oy - o[1];
        // Two diagonals form a small cross: x = 800 runs from 797 to 802 after truncation.
        c.lienzo->Linea(int32_t(x - 2.5f), int32_t(y - 2.5f), int32_t(x + 2.5f), int32_t(y + 2.5f), kBlanco);
        c.lienzo->Linea(int32_t(x - 2.5f), int32_t(y + 2.5f), int32_t(x + 2.5f), int32_t(y - 2.5f), kBlanco);
        c.lienzo->Linea(int32_t(x), int32_t(y), sc[0], sc[1], ColorDebug(128, 64, 32));
    }
}

void PaginaFachadasSeleccion(const CContextoPagina& c) {
    // The unit walk does the scenario filtering, so the callback can assume a valid unit in the
    // viewed scenario.
    if (c.lienzo) ParaCadaSeleccionado(c, DrawFachadasCercanas);
}

void PaginaVallasSeleccion(const CContextoPagina& c) {
    if (c.lienzo) ParaCadaSeleccionado(c, DrawVallasCercanas);
}
