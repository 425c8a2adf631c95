// The scenario pages: doors and windows, the walls, the axes at the view's centre, the dump of the
// scenario, view and camera, and the bone traces.
#include "Depuracion/Paginas/DibujoPaginas.h"
#include "Depuracion/Paginas/PaginasDebug.h"
#include "Depuracion/Paginas/RutinasPaginas.h"
#include "EngineGrafico/Escenario/CCamaraEscenario.h"
#include "EngineGrafico/Escenario/CEscenarioGrafico.h"
#include "Interfaz/Visor/CVentanaMundo.h"
#include "Juego/Destrozos/CDetectorExplosion.h"
#include "Juego/Destrozos/CGestoresDestrozos.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CForma.h"
#include "Juego/Geometria/CLineaRoce.h"
#include "Juego/Geometria/CLineasRoce.h"
#include "Juego/Geometria/CListaCamaras.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Geometria/CSubPoligono.h"
#include "Juego/Geometria/CTramoBorde.h"
#include "Juego/Mundo/TrazasHuesos.h"
#include "Juego/Mundo/CDescripcionEscenario.h"
#include "Juego/Mundo/CGestorDescEscenarios.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/Cables/CCable.h"
#include "Juego/Objetos/Puertas/ComporPuerta.h"
#include "Juego/Objetos/Ventanas/CInfoVentana.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Sonido/CLienzoDebug.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

// A window is crossed where its window record stands ("POS" of its behaviour), a door where its leaf
// stands; a door without a leaf model, or a window without its record, where the entity stands.
void PaginaPuertas(const CContextoPagina& c) {
    CMundo* mundo = GetMundo();
    if (!mundo) return;
    const uint32_t cian = ColorDebug(0, 255, 255);
    ParaCada(mundo->GetBichos().GetElementos(), [&](CBicho* b) {
        if (!b) return;
        if (b->GetTipoObjeto() == TPB_VENTANA) {
            if (const CInfoVentana* v = GetInfoVentana(b))
                DrawCruzMundo(c, v->posicion.pos, v->escenario, cian);
            else
                DrawCruzBicho(c, b, cian);
        } else if (b->GetTipoObjeto() == TPB_PUERTA) {
            const auto* p = dynamic_cast<const ComporPuerta*>(b->GetComportamiento());
            if (p && p->GetHoja(0).IsAbierto())
                DrawCruzMundo(c, p->GetHoja(0).GetPosicion(), p->GetHoja(0).GetEscenario(), cian);
            else
                DrawCruzBicho(c, b, cian);
        }
    });
}

namespace {

// The wall counters of one drawing of the walls page.
struct CCuentaParedes {
    int32_t paredes = 0, cd = 0, reservados = 0, usados = 0;
};

// One sector array's borders: every border counts; a border with a wall list draws its runs in white
// with their numbers beside them, or itself in magenta when the list holds none; then the sector's
// closing segments in blue.
void DrawParedesSectores(const CContextoPagina& c, const CEscenario& e, bool dobles, CCuentaParedes& cuenta) {
    const uint32_t n = dobles ? e.numDobles : e.numPrincipal;
    for (uint32_t i = 0; i < n; ++i) {
        const CSector* s = dobles ? e.GetSectorDoble(i) : e.GetSectorPorIndice(i);
        if (!s) continue;
        for (int32_t k = 0; k < s->numBordes; ++k) {
            const CBordeSector* b = s->GetBorde(k);
            ++cuenta.paredes;
            const CListaTramos* l = b->tramos;
            if (!l) continue;
            ++cuenta.cd;
            cuenta.reservados += l->num;
            if (l->num <= 0 || !l->tramos) {
                if (!b->v0 || !b->v1) continue;
                const float p0[3] = {b->v0->x, b->v0->y, s->GetAltura(b->v0->x, b->v0->y)};
                const float p1[3] = {b->v1->x, b->v1->y, s->GetAltura(b->v1->x, b->v1->y)};
                DrawLineaMundo(c, p0, p1, ColorDebug(255, 0, 255));
                continue;
            }
            for (int32_t j = 0; j < l->num; ++j) {
                const CTramoBorde& t = l->tramos[j];
                ++cuenta.usados;
                const float p0[3] = {t.ax, t.ay, s->GetAltura(t.ax, t.ay)};
                const float p1[3] = {t.bx, t.by, s->GetAltura(t.bx, t.by)};
                DrawLineaMundo(c, p0, p1, ColorDebug(255, 255, 255));
                const float dx = t.bx - t.ax, dy = t.by - t.ay, largo = std::sqrt(dx * dx + dy * dy);
                if (!(largo > 0.0f)) continue;
                const CSector* propio = b->sector ? b->sector : s;
                const float etiqueta[3] = {(t.ax + t.bx) * 0.5f - 5.0f * dy / largo,
                                           (t.ay + t.by) * 0.5f + 5.0f * dx / largo, propio->cz};
                float p[2];
                if (c.Proyecta(etiqueta, p))
                    c.lienzo->Printf(int32_t(p[0]), int32_t(p[1]), ColorDebug(255, 255, 255), "%d", int(t.grupo));
            }
        }
        for (uint32_t g = 0; s->subpoligonos && g < s->subpoligonos->GetNum(); ++g) {
            const CSubPoligono* sp = (*s->subpoligonos)[g];
            for (int32_t j = 0; sp && sp->cierres && j < sp->numCierres; ++j) {
                const CSegmentoCierre& t = sp->cierres[j];
                const float p0[3] = {t.x0, t.y0, s->GetAltura(t.x0, t.y0)};
                const float p1[3] = {t.x1, t.y1, s->GetAltura(t.x1, t.y1)};
                DrawLineaMundo(c, p0, p1, ColorDebug(0, 0, 255));
            }
        }
    }
}

} // namespace

void PaginaParedes(const CContextoPagina& c) {
    CMundo* mundo = GetMundo();
    CEscenario* e = mundo ? mundo->GetEscenario(c.GetEscenario()) : nullptr;
    if (!e) return;
    CCuentaParedes cuenta;
    DrawParedesSectores(c, *e, false, cuenta);
    DrawParedesSectores(c, *e, true, cuenta);
    const uint32_t verde = ColorDebug(0, 255, 0);
    c.lienzo->Printf(10, 10, verde, "Paredes %d", int(cuenta.paredes));
    c.lienzo->Printf(10, 30, verde, "CD %d", int(cuenta.cd));
    c.lienzo->Printf(10, 50, verde, "Reservados %d Size %d", int(cuenta.reservados),
                     int(cuenta.reservados * int32_t(sizeof(CTramoBorde))));
    c.lienzo->Printf(10, 70, verde, "Usados %d", int(cuenta.usados));
}

void PaginaEjes(const CContextoPagina& c) {
    if (!c.vista || !(c.GetZoom() > 0.0f)) return;
    // Plane lengths of one screen pixel: the gizmo keeps its size on screen at every zoom.
    const float s = 1.0f / c.GetZoom();
    float o[3];
    c.vista->GetCentro(o);
    const uint32_t azul = ColorDebug(0, 0, 255), amarillo = ColorDebug(255, 255, 0);
    static const char* const kRumbos[4] = {"0", "90", "180", "270"};
    for (int32_t i = 0; i < 4; ++i) {
        const float dx = i == 0 ? 1.0f : (i == 2 ? -1.0f : 0.0f),
                    dy = i == 1 ? 1.0f : (i == 3 ? -1.0f : 0.0f);
        const float fin[3] = {o[0] + 200.0f * s * dx, o[1] + 200.0f * s * dy, o[2]};
        const float texto[3] = {o[0] + 225.0f * s * dx, o[1] + 225.0f * s * dy, o[2]};
        DrawLineaMundo(c, o, fin, azul);
        int32_t p[2];
        if (c.ProyectaEntero(texto, p)) c.lienzo->Texto(p[0], p[1], azul, kRumbos[i]);
    }
    static const char* const kEjes[3] = {"X", "Y", "Z"};
    for (int32_t e = 0; e < 3; ++e) {
        float fin[3] = {o[0], o[1], o[2]}, texto[3] = {o[0], o[1], o[2]};
        fin[e] += 150.0f * s;
        texto[e] += 175.0f * s;
        DrawLineaMundo(c, o, fin, amarillo);
        int32_t p[2];
        if (c.ProyectaEntero(texto, p)) c.lienzo->Texto(p[0], p[1], amarillo, kEjes[e]);
    }
}

namespace {

float Distancia2Plano(const float a[3], const float b[3]) {
    const float dx = a[0] - b[0], dy = a[1] - b[1];
    return dx * dx + dy * dy;
}

// A two-node cable bent under its hanging creatures, as the wire takes them: from node 0's top, for each
// creature in order of its distance from node 0, to the wire r units before it and r units after it at
// its hands' height (the rise of the span over r added either side), then to node 1's top. A point
// that would take the wire back towards node 0 is skipped.
void DrawCableColgado(const CContextoPagina& c, const CCable& k, const float t0[3], const float t1[3]) {
    const float* g0 = k.GetNodo(0).pos;
    const float* g1 = k.GetNodo(1).pos;
    const float l2 = Distancia2Plano(g0, g1), l = std::sqrt(l2);
    if (!(l > 0.0f)) return;
    const float d[2] = {(g1[0] - g0[0]) / l, (g1[1] - g0[1]) / l};
    const float delta = t1[2] - t0[2];
    // The world's list is the cable's own: the page orders a copy of it.
    std::vector<const CBicho*> colgados;
    for (int32_t i = 0; i < k.GetNumColgados(); ++i)
        if (const CBicho* b = k.GetColgado(i)) colgados.push_back(b);
    std::stable_sort(colgados.begin(), colgados.end(), [&](const CBicho* a, const CBicho* b) {
        return Distancia2Plano(a->GetPosicion(), g0) < Distancia2Plano(b->GetPosicion(), g0);
    });
    const uint32_t blanco = ColorDebug(255, 255, 255);
    float previo[3] = {t0[0], t0[1], t0[2]}, previoDist2 = 0.0f;
    for (const CBicho* u : colgados) {
        const CForma* f = u->GetVolumenColision();
        const float r = f && f->tipo == CForma::TIPO_CILINDRO ? f->radio : 10.0f;
        const float* p = u->GetPosicion();
        const float h = p[2] + (f ? f->altura : 0.0f);
        const float subida = delta * r / l;
        float q1[3] = {p[0] - r * d[0], p[1] - r * d[1], h - subida};
        if (Distancia2Plano(q1, g1) > l2) q1[0] = p[0], q1[1] = p[1], q1[2] = h;
        if (Distancia2Plano(q1, g0) > previoDist2) {
            DrawLineaMundo(c, previo, q1, blanco);
            std::copy(q1, q1 + 3, previo);
        }
        float q2[3] = {p[0] + r * d[0], p[1] + r * d[1], h + subida};
        if (Distancia2Plano(q2, g0) > l2) q2[0] = p[0], q2[1] = p[1], q2[2] = h;
        DrawLineaMundo(c, previo, q2, blanco);
        std::copy(q2, q2 + 3, previo);
        previoDist2 = Distancia2Plano(q2, g0);
    }
    DrawLineaMundo(c, previo, t1, blanco);
}

} // namespace

void PaginaCables(const CContextoPagina& c) {
    const uint32_t poste = ColorDebug(224, 160, 160), tenso = ColorDebug(192, 128, 128),
                   cable = ColorDebug(255, 255, 255);
    for (const CCable* k : GetCables()) {
        if (!k || k->GetEscenario() != c.GetEscenario() || k->GetNumNodos() <= 0) continue;
        const int32_t n = k->GetNumNodos();
        for (int32_t i = 0; i < n; ++i) {
            const CCable::CNodo& a = k->GetNodo(i);
            const float arriba[3] = {a.pos[0], a.pos[1], a.AlturaCable()};
            DrawLineaMundo(c, a.pos, arriba, poste);
            if (i + 1 == n) break;
            const CCable::CNodo& b = k->GetNodo(i + 1);
            const float arribaB[3] = {b.pos[0], b.pos[1], b.AlturaCable()};
            if (n != 2) {
                DrawLineaMundo(c, arriba, arribaB, cable);
                continue;
            }
            DrawLineaMundo(c, a.pos, b.pos, poste);
            DrawLineaMundo(c, arriba, arribaB, tenso);
            DrawCableColgado(c, *k, arriba, arribaB);
        }
    }
}

namespace {

// The regions of the scenarios drawn with this one: each separating line in magenta at the floor under
// its first point in the region's scenario, with the region's selection outline for the view's camera.
void DrawRegionesAdicionales(const CContextoPagina& c, const CDescripcionEscenario& d) {
    CMundo* mundo = GetMundo();
    const uint32_t magenta = ColorDebug(255, 0, 255);
    const int32_t camara = c.vista ? c.vista->GetIndiceCamara() : -1;
    for (const CDescripcionEscenario::CRegionAdicional& a : d.GetAdicionales()) {
        // A region without its line has nothing to place its outline by.
        const CRegionVisible* r = a.region.get();
        if (!r || !r->bRecta) continue;
        float pa[3] = {r->rectaA[0], r->rectaA[1], 0.0f};
        const CSector* s =
            mundo && mundo->IsEscenarioValido(a.escenario) ? mundo->GetSectorBajo(a.escenario, pa) : nullptr;
        if (s) pa[2] = mundo->GetAlturaPlano(s, pa[0], pa[1]);
        const float pb[3] = {r->rectaB[0], r->rectaB[1], pa[2]};
        DrawLineaMundo(c, pa, pb, magenta);
        if (camara >= 0 && camara < CRegionVisible::NUM_VISTAS && r->seleccion[camara])
            DrawPoligonoPlano(c, r->seleccion[camara]->GetPuntos(), r->seleccion[camara]->GetNum(), magenta);
    }
}

} // namespace

void PaginaVolcado(const CContextoPagina& c) {
    if (!c.vista) return;
    CMundo* mundo = GetMundo();
    const CVentanaMundo* v = c.vista;
    CGestorDescEscenarios* descripciones = mundo ? mundo->GetDescEscenarios() : nullptr;
    const int32_t esc = v->GetEscenario();
    const CDescripcionEscenario* d = descripciones && esc >= 0 && esc < descripciones->GetNumDescripciones()
                                         ? descripciones->GetDescripcion(esc)
                                         : nullptr;
    const uint32_t rojo = ColorDebug(255, 0, 0);
    CLienzoDebug* l = c.lienzo;
    if (d)
        PrintfColores(l, 10, 145, rojo,
                      "\t090Nombre Escenario: \t990%s  \t090Nombre file:\t990 %s  \t090Num:\t990 %d",
                      d->GetNombre(), d->GetFicheroImagen(), int(esc));
    if (c.IsOpcion(0)) return;
    PrintfColores(l, 10, 130, rojo, "\t090Offset\t990(float)(%5.2f,%5.2f) (int)(%5.2f,%5.2f)",
                  double(v->GetCamara().GetX()), double(v->GetCamara().GetY()),
                  double(int32_t(v->GetCamara().GetX())), double(int32_t(v->GetCamara().GetY())));
    const double grados = 360.0 / 4294967296.0;
    PrintfColores(l, 10, 160, rojo,
                  "\t090Zoom\t990 (%5.2f)\t090 Giro\t990 (%5.2f)\t090 Inclinacion\t990(%5.2f)",
                  double(v->GetZoom()), double(uint32_t(v->GetGiro())) * grados,
                  double(uint32_t(v->GetInclinacion())) * grados);
    // The angles the view's camera steps through: a 3D scene's are its description's camera list, a
    // picture's the fixed cameras of its graphic scenario.
    std::vector<std::pair<uint32_t, uint32_t>> camaras;
    if (v->Is3D() && d) {
        for (const CAnguloCamara& k : d->GetSecciones().GetCamaras().GetCamaras())
            camaras.push_back({uint32_t(k.angulo), uint32_t(k.inclinacion)});
    } else if (CEscenarioGrafico* g = v->GetEscenarioGrafico()) {
        for (uint32_t i = 0; i < g->GetNumCamaras(); ++i)
            if (const CCamaraEscenario* k = g->GetCamara(int32_t(i)))
                camaras.push_back({uint32_t(k->yaw), uint32_t(k->pitch)});
    }
    if (!camaras.empty()) {
        std::string angulos = "\t990Angulo Camaras\t090 ";
        for (const auto& [giro, inclinacion] : camaras) {
            char uno[48];
            std::snprintf(uno, sizeof(uno), " (%5.2f %5.2f)", double(giro) * grados, double(inclinacion) * grados);
            angulos += uno;
        }
        DrawTextoColores(l, 10, 175, rojo, angulos.c_str());
    }
    // The view's centre is known once its ground is met under it: before that it is not drawn.
    float centro[3];
    const bool calculado = v->GetCentro(centro);
    // The pivot of a 3D scenario's camera, then the view's centre, each with its riser.
    if (d && d->GetPosGiro()) {
        DrawCruzPunto(c, d->GetPosGiro(), ColorDebug(0, 255, 0), true, ColorDebug(0, 0, 255));
        if (calculado) DrawCruzPunto(c, centro, rojo, true, ColorDebug(0, 0, 255));
    }
    if (!calculado)
        DrawTextoColores(l, 10, 190, rojo,
                         v->Is3D() ? "\t090Objetivo Camara:\t990 No Calculado." : "\t090Centro Giro:\t990 No Calculado.");
    else
        PrintfColores(l, 10, 190, rojo,
                      v->Is3D() ? "\t090Objetivo Camara:\t990 (%5.2f, %5.2f, %5.2f)"
                                : "\t090Centro Giro:\t990 (%5.2f, %5.2f, %5.2f)",
                      double(centro[0]), double(centro[1]), double(centro[2]));
    // A 3D scene the subjective camera may not look at says so.
    if (d && d->GetTipo() == CDescripcionEscenario::TIPO_3D && !d->IsCamaraSubjetiva())
        l->Texto(10, 205, ColorDebug(65, 120, 168), "No mirar en subjetiva");
    DrawDebugCamara(c);
    if (d) DrawRegionesAdicionales(c, *d);
}

void PaginaLineasRoce(const CContextoPagina& c) {
    CMundo* mundo = GetMundo();
    CGestorDescEscenarios* descripciones = mundo ? mundo->GetDescEscenarios() : nullptr;
    const int32_t esc = c.GetEscenario();
    if (!descripciones || esc < 0 || esc >= descripciones->GetNumDescripciones()) return;
    const CDescripcionEscenario* d = descripciones->GetDescripcion(esc);
    if (!d) return;
    const CLineasRoce& lineas = d->GetLineasRoce();
    const uint32_t verde = ColorDebug(25, 255, 25);
    for (int32_t i = lineas.GetNum() - 1; i >= 0; --i) {
        const CLineaRoce* r = lineas.Get(i);
        if (!r || !r->bConstruida) continue;
        const float a[3] = {r->p0.x, r->p0.y, r->p0.z}, b[3] = {r->p1.x, r->p1.y, r->p1.z};
        const float v[3] = {r->direccion.x, r->direccion.y, r->direccion.z};
        // The side the line pushes towards: across the line, as long as it.
        const float dx = -v[1], dy = v[0];
        DrawLineaMundo(c, a, b, ColorDebug(255, 255, 255));
        const float tic[3] = {a[0] + 0.3f * dx, a[1] + 0.3f * dy, a[2]};
        DrawLineaMundo(c, a, tic, verde);
        if (r->giro != CLineaRoce::GIRO_HORARIO && r->giro != CLineaRoce::GIRO_ANTIHORARIO) continue;
        // An arrow head along the line, a third or two thirds of the way, says the turn it allows.
        const float t = r->giro == CLineaRoce::GIRO_HORARIO ? 0.35f : 0.65f;
        const float p[3] = {a[0] + t * v[0], a[1] + t * v[1], a[2] + t * v[2]};
        const float m[3] = {(a[0] + b[0]) / 2, (a[1] + b[1]) / 2, (a[2] + b[2]) / 2};
        const float m1[3] = {m[0] + 0.2f * dx, m[1] + 0.2f * dy, m[2]},
                    m2[3] = {m[0] - 0.2f * dx, m[1] - 0.2f * dy, m[2]};
        DrawLineaMundo(c, m1, p, verde);
        DrawLineaMundo(c, m2, p, verde);
    }
}

void PaginaDetectoresExplosion(const CContextoPagina& c) {
    CMundo* mundo = GetMundo();
    const CDestrozosMundo* destrozos = mundo ? mundo->GetDestrozos() : nullptr;
    if (!destrozos) return;
    for (const std::unique_ptr<CDetectorExplosion>& d : destrozos->detectores.lista) {
        if (!d || d->escenario != c.GetEscenario()) continue;
        int32_t p[2];
        if (c.ProyectaEntero(d->pos, p)) c.lienzo->Texto(p[0], p[1], ColorDebug(192, 192, 192), d->nombre);
        if (d->volumen) DrawForma(c, d->pos, 0, d->volumen.get(), ColorDebug(255, 0, 0), false, 0);
    }
}

void PaginaTrazasHuesos(const CContextoPagina& c) {
    const uint32_t n = GetNumTrazasHuesos();
    if (n == 0 || !c.lienzo) return;
    c.lienzo->Printf(10, 35, ColorDebug(255, 255, 0), "Num trazas huesos: %d", int(n));
    for (uint32_t i = 0; i < n; ++i) {
        const CTrazaHueso* t = GetTrazaHueso(i);
        if (t->tipo == 1)
            DrawCruzMundo(c, t->a, t->escenario, ColorDebug(0, 255, 0));
        else
            DrawLineaMundo(c, t->a, t->b, ColorDebug(255, 255, 255));
    }
}
