// The scenario pages: doors and windows, the walls, the axes at the view's centre and the dump of the
// scenario, view and camera.
#include "Depuracion/Paginas/DibujoPaginas.h"
#include "Depuracion/Paginas/PaginasDebug.h"
#include "Depuracion/Paginas/RutinasPaginas.h"
#include "Interfaz/Visor/CVentanaMundo.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Mundo/CMundo.h"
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
                           b->HasFlag(FlagBorde::PARED_GOLPEABLE) ? ColorDebug(255, 128, 0) : ColorDebug(255, 0, 0));
            ++paredes;
        }
    }
    c.lienzo->Printf(10, 20, ColorDebug(255, 255, 255), "Paredes %d", int(paredes));
}

void PaginaEjes(const CContextoPagina& c) {
    if (!c.vista) return;
    float o[3];
    c.vista->GetCentro(o);
    const float x[3] = {o[0] + 50.0f, o[1], o[2]}, y[3] = {o[0], o[1] + 50.0f, o[2]},
                z[3] = {o[0], o[1], o[2] + 50.0f};
    DrawLineaMundo(c, o, x, ColorDebug(255, 0, 0));
    DrawLineaMundo(c, o, y, ColorDebug(0, 255, 0));
    DrawLineaMundo(c, o, z, ColorDebug(0, 0, 255));
    int32_t p[2];
    if (c.ProyectaEntero(x, p)) c.lienzo->Texto(p[0], p[1], ColorDebug(255, 0, 0), "X");
    if (c.ProyectaEntero(y, p)) c.lienzo->Texto(p[0], p[1], ColorDebug(0, 255, 0), "Y");
    if (c.ProyectaEntero(z, p)) c.lienzo->Texto(p[0], p[1], ColorDebug(0, 0, 255), "Z");
}

void PaginaVolcado(const CContextoPagina& c) {
    if (!c.vista) return;
    CMundo* mundo = GetMundo();
    const CVentanaMundo* v = c.vista;
    float centro[3];
    v->GetCentro(centro);
    const uint32_t verde = ColorDebug(0, 255, 0);
    CLienzoDebug* l = c.lienzo;
    PrintfColores(l, 10, 40, verde, "\t090Escenario: \t990%d %s", int(v->GetEscenario()),
                  mundo ? mundo->GetNombreEscenario(v->GetEscenario()) : "");
    PrintfColores(l, 10, 56, verde, "\t090Vista: \t990(%d, %d) %dx%d %s", int(v->GetRect().x), int(v->GetRect().y),
                  int(v->GetRect().ancho), int(v->GetRect().alto), v->Is3D() ? "3D" : "2D");
    PrintfColores(l, 10, 72, verde, "\t090Camara: \t990%d  Zoom: %.3f  Esquina: %.1f, %.1f",
                  int(v->GetIndiceCamara()), double(v->GetZoom()), double(v->GetCamara().GetX()),
                  double(v->GetCamara().GetY()));
    PrintfColores(l, 10, 88, verde, "\t090Centro: \t990%.1f, %.1f, %.1f", double(centro[0]), double(centro[1]),
                  double(centro[2]));
    if (c.IsOpcion(0))
        PrintfColores(l, 10, 104, verde, "\t090Giro: \t990%d  Inclinacion: %d", int(v->GetGiro()),
                      int(v->GetInclinacion()));
}
