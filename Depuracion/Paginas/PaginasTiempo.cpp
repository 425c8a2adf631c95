// The global pages of frame timing, memory and the scenarios: the frame-rate line, the allocator and
// video memory, the page-61 flag, the network lines and the scenario lists.
#include "Depuracion/CDepuracionMision.h"
#include "Depuracion/Paginas/DibujoPaginas.h"
#include "Depuracion/Paginas/PaginasDebug.h"
#include "Depuracion/Paginas/RutinasPaginas.h"
#include "EngineGrafico/Libreria/D3D/CDispositivoD3D.h"
#include "EngineGrafico/Libreria/D3D/CGestorTexturas.h"
#include "EngineGrafico/Escenario/CEscenarioGrafico.h"
#include "Interfaz/Visor/CGraficosEscenarioMotor.h"
#include "Interfaz/Visor/CVentanaMundo.h"
#include "Interfaz/Visor/CVisorMundo.h"
#include "Juego/Mision/CMision.h"
#include "Juego/Geometria/CGestorBichosPorEsc.h"
#include "Juego/Mundo/CDescripcionEscenario.h"
#include "Juego/Mundo/CGestorDescEscenarios.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Red/CPartidaRed.h"
#include "Sonido/CLienzoDebug.h"


namespace {

void ResetScroll(int32_t k) {
    int32_t* s = GetEstadoPaginasDebug().Scroll(k);
    s[0] = s[1] = 0;
}

} // namespace

void PaginaFps(const CContextoPagina& c) {
    const IAplicacionMision* aplicacion = c.mision ? c.mision->GetAplicacion() : nullptr;
    if (!aplicacion) return;
    const int32_t alto = c.alto;
    const uint32_t verde = ColorDebug(0, 255, 0);
    c.lienzo->Printf(10, alto - 20, verde, "FPS: %3.2f ( %3.2f ms) Vuelta: %ld", double(GetFpsDebug()),
                     double(GetMsFotogramaDebug()), long(c.mision ? c.mision->GetFotogramasDibujados() : 0));
    c.lienzo->Printf(10, alto - 35, verde, "Version: %s", aplicacion->GetTextoVersion());
}

void PaginaMemoria(const CContextoPagina& c) {
    // The allocator keeps no statistics: its record reads zeros.
    const long cero = 0;
    const uint32_t rojo = ColorDebug(255, 0, 0);
    CLienzoDebug* l = c.lienzo;
    PrintfColores(l, 10, 96, rojo, "\t090Total de News        \t990%ld", cero);
    PrintfColores(l, 10, 112, rojo, "\t090Total de Deletes     \t990%ld", cero);
    PrintfColores(l, 10, 128, rojo, "\t090Punteros sin liberar \t990%ld", cero);
    PrintfColores(l, 10, 144, rojo, "\t090Maximo punteros pedidos a la vez \t990%ld", cero);
    PrintfColores(l, 10, 160, rojo, "\t090Memoria pedida actualmente \t990%5.3f Kb", 0.0);
    PrintfColores(l, 10, 176, rojo, "\t090Memoria maxima pedida      \t990%5.3f Kb", 0.0);
    PrintfColores(l, 10, 208, rojo, "\t090Bloques Libres \t990%d", 0);
    PrintfColores(l, 10, 224, rojo, "\t090Bloques Liberados \t990%d", 0);
    PrintfColores(l, 10, 240, rojo, "\t999Memoria de Video (Hardware)");
    uint64_t texturas = 0, paletas = 0;
    if (g_pDispositivoD3D)
        if (const CGestorTexturas* t = g_pDispositivoD3D->GetGestorTexturas()) {
            texturas = t->GetBytesTexturas();
            paletas = t->GetBytesPaletas();
        }
    PrintfColores(l, 10, 256, rojo, "\t090Texturas \t660 %d Kb", int(texturas >> 10));
    PrintfColores(l, 10, 272, rojo, "\t090Paletas  \t660 %d Kb", int(paletas >> 10));
}

void PaginaBandera61(const CContextoPagina& c) {
    ResetScroll(c.pagina);
}

// The network game's own lines; its second option switches its simplified history on every draw.
void PaginaRed(const CContextoPagina& c) {
    CPartidaRed& red = GetPartidaRed();
    red.DrawFpsRed(c.lienzo, c.alto, c.IsOpcion(0));
    red.SetHistorialSimplificado(c.IsOpcion(1));
    ResetScroll(c.pagina);
}

void PaginaScrollVacia(const CContextoPagina& c) {
    ResetScroll(c.pagina);
}

// The scenarios the views draw this frame, and those whose graphics are in memory with the frames left
// before an unused one is let go.
void PaginaEscenarios(const CContextoPagina& c) {
    CMundo* mundo = GetMundo();
    CGestorDescEscenarios* descripciones = mundo ? mundo->GetDescEscenarios() : nullptr;
    if (!descripciones) return;
    const uint32_t rojo = ColorDebug(255, 0, 0);
    // The drawing layers of the first picture scenario: nothing switches a layer off in this engine, so a
    // layer shows green while it holds drawables to draw and red while it is empty.
    if (c.IsOpcion(0))
        for (int32_t i = 0; i < descripciones->GetNumDescripciones(); ++i) {
            const CDescripcionEscenario* d = descripciones->GetDescripcion(i);
            if (!d || d->GetTipo() == CDescripcionEscenario::TIPO_3D) continue;
            auto* g = dynamic_cast<CGraficosEscenarioMotor*>(d->GetGraficos());
            CEscenarioGrafico* e = g ? g->GetEscenario() : nullptr;
            for (int32_t capa = 0; capa < 5; ++capa) {
                const CLista<CDibujable*>* l = e ? e->GetCapa(capa) : nullptr;
                c.lienzo->Printf(8 + 20 * capa, 20, l && !l->IsVacia() ? ColorDebug(0, 255, 0) : rojo, "%d",
                                 int(capa));
            }
            break;
        }
    c.lienzo->Texto(15, 40, rojo, "Pintandose:");
    int32_t y = 60;
    for (int32_t i = 0; i < descripciones->GetNumDescripciones(); ++i)
        if (const CDescripcionEscenario* d = descripciones->GetDescripcion(i); d && d->m_bMostrado) {
            c.lienzo->Texto(15, y, rojo, d->GetNombre());
            y += 20;
        }
    c.lienzo->Texto(200, 20, rojo, "Cargados en memoria:");
    int32_t x = 200;
    y = 40;
    for (int32_t i = 0; i < descripciones->GetNumDescripciones(); ++i) {
        const CDescripcionEscenario* d = descripciones->GetDescripcion(i);
        if (!d || !d->m_bGraficosCargados) continue;
        c.lienzo->Printf(x, y, rojo, "%s %d", d->GetNombre(), int(d->m_cuentaDescarga));
        y += 20;
        if (y > 400) {
            x += 100;
            y = 40;
        }
    }
}

// The units the per-scenario manager keeps simulated wherever the views are, with their scenarios, and
// the scenarios it simulates this tick.
void PaginaInteresantes(const CContextoPagina& c) {
    CMundo* mundo = GetMundo();
    const CGestorBichosPorEsc* gestor = mundo ? mundo->GetGestorBichosPorEsc() : nullptr;
    if (!gestor) return;
    const uint32_t rojo = ColorDebug(255, 0, 0);
    c.lienzo->Texto(5, 20, rojo, "Bichos Interesantes:");
    int32_t x = 5, y = 40;
    ParaCada(gestor->GetForzados(), [&](const CBicho* b) {
        if (!b) return;
        c.lienzo->Printf(x, y, rojo, "%s->%s", b->GetNombre(), mundo->GetNombreEscenario(b->GetEscenario()));
        if (y + 20 > 400) {
            x += 120;
            y = 40;
        } else {
            y += 20;
        }
    });
    c.lienzo->Texto(400, 20, rojo, "Ejecutandose:");
    x = 400;
    y = 40;
    for (int32_t e = 0; e < gestor->GetNumEscenarios(); ++e) {
        if (!gestor->IsActivo(e)) continue;
        c.lienzo->Printf(x, y, rojo, "%s", mundo->GetNombreEscenario(e));
        y += 20;
        if (y > 400) {
            x += 60;
            y = 40;
        }
    }
}
