// The sight cones page: every creature's triangular sight cone on the view's scenario, with translucent
// bands along its lines of sight to what it sees, cut at the sectors they cross and kept above their
// floors. Beside it the pieces of the watched soldier's painted sight, and the torches' light cones.
#include "Depuracion/Paginas/DibujoPaginas.h"
#include "Depuracion/Paginas/PaginasDebug.h"
#include "Depuracion/Paginas/RutinasPaginas.h"
#include "Juego/Comportamientos/AS_Sentidos/Vista.h"
#include "Juego/Geometria/CForma.h"
#include "Juego/Geometria/CRecorridoSectores.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Mundo/ConosMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Sonido/CLienzoDebug.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The angle is read as signed, so the result lies between -pi and pi: 0xC0000000 gives -pi / 2.
float Radianes(uint32_t angulo) {
    return float(double(int32_t(angulo)) * 3.14159265358979323846 / 2147483648.0);
}

// The point at distance r from o in that heading, at o's own height, so the frame built from it
// lies level with the eyes.
void Punta(const float o[3], uint32_t angulo, float r, float p[3]) {
    const float a = Radianes(angulo);
    p[0] = o[0] + r * std::cos(a);
    p[1] = o[1] + r * std::sin(a);
    p[2] = o[2];
}

void Rayo(const CContextoPagina& c, const float o[3], uint32_t angulo, float r, uint32_t color) {
    float p[3];
    Punta(o, angulo, r, p);
    DrawLineaMundo(c, o, p, color);
}

// One straight segment between two headings at the same radius; several in a row stand in for the
// arc of the cone's far edge.
void Cuerda(const CContextoPagina& c, const float o[3], uint32_t a1, uint32_t a2, float r, uint32_t color) {
    float p[3], q[3];
    Punta(o, a1, r, p);
    Punta(o, a2, r, q);
    DrawLineaMundo(c, p, q, color);
}

// The parameter where o + t v meets the sector's floor; negative when the ray runs along it.
float CorteSuelo(const float o[3], const float v[3], const CSector* s) {
    // On a sector flagged flat the slopes a and b are not read and count as zero.
    const bool plano = s->HasFlags(FlagSector::PLANO);
    const float a = plano ? 0.0f : s->a, b = plano ? 0.0f : s->b;
    // The speed at which the ray nears the floor, slopes included. With the eye 20 above a flat
    // floor and v falling 40, it gives -20 / -40 = 0.5, so the ray lands halfway.
    const float den = v[2] - a * v[0] - b * v[1];
    if (std::fabs(den) < 1e-6f) return -1.0f;
    return (s->GetAltura(o[0], o[1]) - o[2]) / den;
}

void Quad(const CContextoPagina& c, const float (&p)[4][3], uint32_t color) {
    float xy[8];
    // One corner that does not project drops the whole quad, since the polygon needs all four
    // pairs.
    for (int32_t i = 0; i < 4; ++i)
        if (!c.Proyecta(p[i], &xy[2 * i])) return;
    c.lienzo->Poligono(4, xy, color, 3);
}

// The band between the top ray u and the base ray v from a to b in one sector; the base never below
// the floor, and split where the base meets it.
void DrawBandaVision(const CContextoPagina& c, const float o[3], const float u[3], const float v[3], float a,
                     float b, const CSector* s, uint32_t color) {
    // Crossings at the same parameter give empty bands, which end here; the negated test stops a
    // NaN too.
    if (!(b > a)) return;
    const auto en = [&](const float* r, float t, bool base, float* p) {
        for (int32_t e = 0; e < 3; ++e)
            p[e] = o[e] + t * r[e];
        // The base ray is lifted to the floor wherever it would pass under it. The top ray is left
        // as it is, and without a sector there is no floor to hold to.
        if (base && s) p[2] = std::fmax(p[2], s->GetAltura(p[0], p[1]));
    };
    const auto banda = [&](float t0, float t1) {
        float q[4][3];
        // Out along the top and back along the base, so that the four corners go round the quad;
        // another order would make its sides cross.
        en(u, t0, false, q[0]);
        en(u, t1, false, q[1]);
        en(v, t1, true, q[2]);
        en(v, t0, true, q[3]);
        Quad(c, q, color);
    };
    // Up to f the base follows the ray and beyond it the floor. A single quad would join its two
    // ends with one straight side and lose that bend. A cut outside a to b, or the negative answer
    // for none, leaves the band whole.
    const float f = s ? CorteSuelo(o, v, s) : -1.0f;
    if (f > a && f < b) {
        banda(a, f);
        banda(f, b);
    } else {
        banda(a, b);
    }
}

void DrawMarco(const CContextoPagina& c, const VistaTriangular& vista, const CPosOjos& ojos) {
    // The head's direction is relative to the body's heading; the sum wraps at a full turn, as do
    // the additions and subtractions of half widths below.
    const uint32_t h = ojos.angulo + vista.GetDireccionCabeza(), a = vista.GetAmplitud();
    const float r = vista.GetLongitudEfectiva();
    const uint32_t medio = ColorDebug(0, 128, 255);
    float f[3];
    Punta(ojos.pos, h, r, f);
    DrawLineaMundo(c, f, ojos.pos, ColorDebug(0, 0, 192));
    Rayo(c, ojos.pos, ojos.angulo, r, ColorDebug(0, 64, 255));
    Rayo(c, ojos.pos, h, r, medio);
    // Sight in all directions has no sides or far edge to draw, just the lines for the body and
    // the head.
    if (vista.GetTipo() == VistaTriangular::TODAS_DIRECCIONES) return;
    Rayo(c, ojos.pos, h + a / 2, r, medio);
    Rayo(c, ojos.pos, h - a / 2, r, medio);
    // Four chords through five points make the far edge: for a width of 90 degrees they lie at 45,
    // 22.5, 0, -22.5 and -45 degrees from the head's direction.
    Cuerda(c, ojos.pos, h + a / 2, h + a / 4, r, medio);
    Cuerda(c, ojos.pos, h + a / 4, h, r, medio);
    Cuerda(c, ojos.pos, h - a / 2, h - a / 4, r, medio);
    Cuerda(c, ojos.pos, h - a / 4, h, r, medio);
    if (vista.GetTipo() != VistaTriangular::CONO_CERCANO) return;
    // The close cone: wider, out to its own radius.
    const uint32_t ac = vista.GetAmplitudCercana();
    const float rc = vista.GetRadioCercano();
    Rayo(c, ojos.pos, h + ac / 2, rc, medio);
    Rayo(c, ojos.pos, h - ac / 2, rc, medio);
    // The close edge is made of two chords that meet on the head's direction.
    Cuerda(c, ojos.pos, h + ac / 2, h, rc, medio);
    Cuerda(c, ojos.pos, h - ac / 2, h, rc, medio);
}

void DrawLineasVision(const CContextoPagina& c, const VistaTriangular& vista, const CPosOjos& ojos,
                      uint32_t color) {
    for (const std::vector<CRegistroVisto>* lista : {&vista.GetVistos(), &vista.GetDummiesVistos()})
        for (const CRegistroVisto& r : *lista) {
            // The record can outlive its target. The line is still drawn to the recorded position,
            // with a height of 20 when there is no creature or no collision volume.
            const CBicho* objetivo = r.objetivo.Get();
            const CForma* forma = objetivo ? objetivo->GetVolumenColision() : nullptr;
            const float alto = forma ? forma->altura : 20.0f;
            // u goes to the target's top and v to its feet. They share x and y, so one parameter
            // t, 0 at the eyes and 1 at the target, gives points one above the other on both.
            const float u[3] = {r.pos[0] - ojos.pos[0], r.pos[1] - ojos.pos[1],
                                r.pos[2] + alto - ojos.pos[2]};
            const float v[3] = {r.pos[0] - ojos.pos[0], r.pos[1] - ojos.pos[1], r.pos[2] - ojos.pos[2]};
            CRecorridoSectores recorrido;
            recorrido.Init();
            const CPunto3D desde{ojos.pos[0], ojos.pos[1], ojos.pos[2]};
            const CPunto3D hasta{ojos.pos[0] + u[0], ojos.pos[1] + u[1], ojos.pos[2] + u[2]};
            float t0 = 0.0f;
            const CSector* ultimo = ojos.sector;
            // If the walk does not start, t0 stays 0 and the band after this block covers the
            // whole line with the eyes' sector.
            if (recorrido.Start(desde, hasta, ojos.sector) == 0) {
                while (recorrido.NextBajando()) {
                    // Held between the last cut and the target, so the bands never overlap or run
                    // past it. Crossings at 0.3 and 0.7 give 0 to 0.3, 0.3 to 0.7 and, after the
                    // loop, 0.7 to 1.
                    const float t = std::clamp(recorrido.t, t0, 1.0f);
                    // The stretch up to the crossing lies over the sector being left, so it is
                    // that one's floor that bounds the band.
                    DrawBandaVision(c, ojos.pos, u, v, t0, t, recorrido.anterior, color);
                    t0 = t;
                    ultimo = recorrido.actual;
                }
                recorrido.Release();
            }
            // The last stretch, from the final crossing to the target, over the sector the walk
            // ended in.
            DrawBandaVision(c, ojos.pos, u, v, t0, 1.0f, ultimo, color);
        }
}

} // namespace

void PaginaConosVision(const CContextoPagina& c) {
    CMundo* mundo = GetMundo();
    if (!mundo || !c.lienzo || !c.vista) return;
    c.lienzo->Texto(0, 0, ColorDebug(0, 255, 255), "Traz.Vis");
    const CEscenario* escenario = mundo->GetEscenario(c.GetEscenario());
    ParaCada(mundo->GetBichos().GetElementos(), [&](CBicho* b) {
        // Null entries and inactive creatures end up with a null sight, so one test below covers
        // them together with creatures that have none.
        const VistaTriangular* vista = b && !(b->GetFlags(11) & EST_INACTIVO) ? b->GetVista() : nullptr;
        if (!vista || !vista->IsActiva()) return;
        CPosOjos ojos;
        vista->GetPosOjos(&ojos);
        // The scenario is judged by the sector the eyes are in, not by the creature's own index.
        if (!ojos.sector || !escenario || ojos.sector->escenario != escenario) return;
        // Option 0 hides the cone's frame; the sight lines are drawn either way.
        if (!c.IsOpcion(0)) DrawMarco(c, *vista, ojos);
        DrawLineasVision(c, *vista, ojos, b->GetBando() == 0 ? ColorDebug(0, 192, 0) : ColorDebug(192, 0, 0));
    });
}

void PaginaCachosOclusores(const CContextoPagina& c) {
    const CConosMundo* conos = FindConosMundo();
    if (!c.lienzo || !c.vista || !conos) return;
    const CPintorAreaVista& pintor = conos->pintores[0];
    const CAreaVista* area = pintor.GetArea();
    // The area belongs to the scenario it was painted for, so it is not shown over another one.
    if (!area || !pintor.GetBicho() || pintor.GetEscenarioPintado() != c.GetEscenario()) return;
    // By the piece's colour index (its band: 0 the focus range, 1 far, 2 near).
    static constexpr uint32_t kPaleta[14] = {
        ColorDebug(255, 0, 0),     ColorDebug(0, 255, 0),     ColorDebug(0, 0, 255),   ColorDebug(255, 255, 0),
        ColorDebug(255, 0, 255),   ColorDebug(0, 255, 255),   ColorDebug(255, 255, 255), ColorDebug(128, 128, 128),
        ColorDebug(255, 128, 128), ColorDebug(128, 255, 128), ColorDebug(64, 64, 64),  ColorDebug(128, 64, 64),
        ColorDebug(64, 128, 64),   ColorDebug(64, 64, 128)};
    int32_t cachos = 0;
    for (const CPoligonoVista& p : area->GetPoligonos()) {
        // Fewer than three points enclose nothing; such pieces are not counted either.
        if (p.n <= 2) continue;
        std::vector<float> xy(size_t(2 * p.n));
        bool bien = true;
        // Stops at the first point that fails, and the piece is then skipped whole, so the count
        // on screen is of pieces drawn, not of pieces in the area.
        for (int32_t i = 0; i < p.n && bien; ++i)
            bien = c.Proyecta(p.p[i], &xy[size_t(2 * i)]);
        if (!bien) continue;
        for (int32_t i = 0; i < p.n; ++i) {
            const int32_t j = (i + 1) % p.n;
            c.lienzo->Linea(int32_t(xy[size_t(2 * i)]), int32_t(xy[size_t(2 * i + 1)]), int32_t(xy[size_t(2 * j)]),
                            int32_t(xy[size_t(2 * j + 1)]), ColorDebug(255, 255, 255));
        }
        // A colour index outside 0 to 13 falls back to the first colour instead of reading past
        // the palette.
        c.lienzo->Poligono(p.n, xy.data(), kPaleta[p.clave >= 0 && p.clave < 14 ? p.clave : 0], 3);
        ++cachos;
    }
    const int32_t oclusores = area->GetNumCunasOclusor();
    c.lienzo->Printf(200, 80, ColorDebug(255, 0, 0), "Cachos %i", cachos);
    c.lienzo->Printf(200, 100, ColorDebug(0, 255, 0), "OclusoresSec %i", oclusores);
    // The wedges that do not come from sectors are got by subtraction: 12 in all with 5 from
    // sectors shows 7.
    c.lienzo->Printf(200, 120, ColorDebug(0, 0, 255), "OclusoresPared %i", int32_t(area->GetNumCunas()) - oclusores);
    c.lienzo->Printf(200, 140, ColorDebug(0, 255, 255), "Proyecciones %i", int32_t(area->GetNumEscalones()));
}

void PaginaConosMostrados(const CContextoPagina& c) {
    CConosMundo* conos = FindConosMundo();
    if (!c.lienzo || !c.vista || !conos) return;
    for (auto& l : conos->luces) {
        // Empty slots in the list of lights are passed over, as are lights of another scenario.
        if (!l || l->GetEscenario() != c.GetEscenario()) continue;
        for (bool exterior : {false, true}) {
            // The inner outline is always drawn, in white; option 0 adds the outer one in cyan.
            if (exterior && !c.IsOpcion(0)) continue;
            float puntos[20][3];
            l->GetContorno(exterior, puntos);
            const uint32_t color = exterior ? ColorDebug(0, 255, 255) : ColorDebug(255, 255, 255);
            // The modulo closes the outline, joining point 19 to point 0.
            for (int32_t i = 0; i < 20; ++i)
                DrawLineaMundo(c, puntos[i], puntos[(i + 1) % 20], color);
        }
        int32_t s[2];
        // Options 1 and 2 work the other way round from option 0: setting them hides the light's
        // name and its axis.
        if (!c.IsOpcion(1) && c.ProyectaEntero(l->GetInicio(), s))
            c.lienzo->Texto(s[0], s[1], ColorDebug(0, 255, 255), l->GetNombre());
        if (!c.IsOpcion(2)) DrawLineaMundo(c, l->GetInicio(), l->GetFin(), ColorDebug(255, 255, 255));
    }
}
