// The scenario pages: doors and windows, the walls, the axes at the view's centre, the dump of the
// scenario, view and camera, and the bone traces.
#include "Depuracion/Paginas/DibujoPaginas.h"
#include "Depuracion/Paginas/PaginasDebug.h"
#include "Depuracion/Paginas/RutinasPaginas.h"
#include "Interfaz/Visor/CVentanaMundo.h"
#include "Juego/Destrozos/CDetectorExplosion.h"
#include "Juego/Destrozos/CGestoresDestrozos.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CLineaRoce.h"
#include "Juego/Geometria/CLineasRoce.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Mundo/TrazasHuesos.h"
#include "Juego/Mundo/CDescripcionEscenario.h"
#include "Juego/Mundo/CGestorDescEscenarios.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/Cables/CCable.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Sonido/CLienzoDebug.h"

void PaginaPuertas(const CContextoPagina& c) {
    CMundo* mundo = GetMundo();
    if (!mundo) return;
    ParaCada(mundo->GetBichos().GetElementos(), [&](CBicho* b) {
        if (b && (b->GetTipoObjeto() == TPB_PUERTA || b->GetTipoObjeto() == TPB_VENTANA))
            DrawCruzBicho(c, b, ColorDebug(0, 255, 255));
    });
}

void PaginaParedes(const CContextoPagina& c) {
    CMundo* mundo = GetMundo();
    CEscenario* e = mundo ? mundo->GetEscenario(c.GetEscenario()) : nullptr;
    if (!e) return;
    int32_t paredes = 0;
    for (uint32_t i = 0; i < e->GetNumSectores(); ++i) {
        const CSector* s = e->GetSectorPorNumero(i);
        for (int32_t k = 0; s && k < s->numBordes; ++k) {
            const CBordeSector* b = s->GetBorde(k);
            if (!b->v0 || !b->v1 || !b->HasFlag(FlagBorde::PARED)) continue;
            const float p0[3] = {b->v0->x, b->v0->y, s->GetAltura(b->v0->x, b->v0->y)};
            const float p1[3] = {b->v1->x, b->v1->y, s->GetAltura(b->v1->x, b->v1->y)};
            DrawLineaMundo(c, p0, p1,
                           b->HasFlag(FlagBorde::PARED_GOLPEABLE) ? ColorDebug(255, 128, 0)
                                                                  : ColorDebug(255, 0, 0));
            ++paredes;
        }
    }
    c.lienzo->Printf(10, 20, ColorDebug(255, 255, 255), "Paredes %d", int(paredes));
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
            if (n == 2) DrawLineaMundo(c, a.pos, b.pos, poste);
            DrawLineaMundo(c, arriba, arribaB, n == 2 ? tenso : cable);
        }
    }
}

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
    float centro[3];
    v->GetCentro(centro);
    if (d && d->GetPosGiro()) {
        const float* g = d->GetPosGiro();
        DrawCruzMundo(c, g, esc, ColorDebug(0, 255, 0));
        const float arriba[3] = {g[0], g[1], g[2] + 100.0f};
        DrawLineaMundo(c, g, arriba, ColorDebug(0, 0, 255));
    }
    DrawCruzMundo(c, centro, esc, rojo);
    PrintfColores(l, 10, 190, rojo,
                  v->Is3D() ? "\t090Objetivo Camara:\t990 (%5.2f, %5.2f, %5.2f)"
                            : "\t090Centro Giro:\t990 (%5.2f, %5.2f, %5.2f)",
                  double(centro[0]), double(centro[1]), double(centro[2]));
    DrawDebugCamara(c);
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
