// The entity pages: every entity with its footprint, the world's category lists, the removal queue,
// the names (with what they hold) and the collision circles.
#include "Depuracion/Paginas/DibujoPaginas.h"
#include "Depuracion/Paginas/PaginasDebug.h"
#include "Depuracion/Paginas/RutinasPaginas.h"
#include "Juego/Geometria/CForma.h"
#include "Juego/Contratos/DummyBicho.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/UtilesCompor/Inventario/CContenedorItems.h"
#include "Sonido/CLienzoDebug.h"

namespace {

// The name filter of page 22, shared by every view for the whole run.
int32_t g_modoFiltroNombres = 1;

void DrawCategoria(const CContextoPagina& c, uint16_t categoria, uint32_t color) {
    if (CMundo* mundo = GetMundo()) DrawListaBichos(c, mundo->GetLista(categoria).GetElementos(), color);
}

bool EntraEnFiltro(int32_t tipo, int32_t modo) {
    const bool vivo = tipo == TPB_MANEJABLE || tipo == TPB_PATRULLERO || tipo == TPB_ANIMAL ||
                      tipo == TPB_SOLDADO || tipo == TPB_ARPON_PECES || tipo == TPB_NINO;
    const bool valla = tipo == TPB_VALLA, puerta = tipo == TPB_VENTANA || tipo == TPB_PUERTA;
    switch (modo) {
    case 1:
        return vivo;
    case 2:
        return valla;
    case 3:
        return puerta;
    default:
        return !vivo && !valla && !puerta;
    }
}

// The name, then (with the contents flag) what the entity holds, a line lower and 10 pixels further
// right each; y runs on through the recursion.
void DrawEtiquetaBicho(const CContextoPagina& c, const CBicho* b, int32_t x, int32_t& y, uint32_t color,
                       bool contenidos, int32_t profundidad) {
    c.lienzo->Texto(x, y, color, b->GetNombre());
    if (!contenidos || profundidad > 8) return;
    if (const CContenedorItems* inv = b->GetInventario())
        for (const CEntradaItem* e : inv->GetLista())
            if (e && e->objeto) {
                y += 12;
                DrawEtiquetaBicho(c, e->objeto, x + 10, y, ColorDebug(255, 0, 128), true, profundidad + 1);
            }
}

} // namespace

void PaginaBichos(const CContextoPagina& c) {
    CMundo* mundo = GetMundo();
    if (!mundo) return;
    ParaCada(mundo->GetBichos().GetElementos(), [&](CBicho* b) {
        if (!b || b->GetEscenario() != c.GetEscenario() || b->GetPortador()) return;
        const uint32_t color = GetColorTipoTraza(b->m_tipoTraza);
        DrawCruzBicho(c, b, color);
        DrawForma(c, b->GetPosicion(), b->GetAngulo(), b->GetVolumenColision(), color, false, 0);
    });
}

void PaginaListaChoque(const CContextoPagina& c) {
    DrawCategoria(c, CMundo::CAT_CHOC, ColorDebug(0, 0, 255));
}
void PaginaListaSeleccion(const CContextoPagina& c) {
    DrawCategoria(c, CMundo::CAT_SELE, ColorDebug(255, 255, 0));
}
void PaginaListaVision(const CContextoPagina& c) {
    DrawCategoria(c, CMundo::CAT_VISI, ColorDebug(255, 0, 255));
}
void PaginaListaBajas(const CContextoPagina& c) {
    if (CMundo* mundo = GetMundo()) DrawListaBichos(c, mundo->GetBajas(), ColorDebug(0, 128, 0));
}
void PaginaListaOclusores(const CContextoPagina& c) {
    DrawCategoria(c, CMundo::CAT_OCLU, ColorDebug(255, 0, 64));
}
void PaginaListaEjecucion(const CContextoPagina& c) {
    DrawCategoria(c, CMundo::CAT_EJEC, ColorDebug(0, 175, 175));
}
void PaginaListaEsquivar(const CContextoPagina& c) {
    DrawCategoria(c, CMundo::CAT_ESQU, ColorDebug(255, 125, 0));
}

void PaginaNombres(const CContextoPagina& c) {
    CMundo* mundo = GetMundo();
    // The mode options are taken once and cleared; option 5 (contents) stays.
    uint32_t& opciones = GetEstadoPaginasDebug().OpcionesVista(c.pagina);
    for (int32_t bit = 0; bit < 4; ++bit)
        if (opciones & (1u << bit)) g_modoFiltroNombres = bit + 1;
    opciones &= ~0xFu;
    const bool contenidos = (opciones & 0x10u) != 0;
    if (!mundo) return;
    ParaCada(mundo->GetBichos().GetElementos(), [&](CBicho* b) {
        if (!b || b->GetEscenario() != c.GetEscenario() || b->GetPortador() || b->GetPadre()) return;
        if (!EntraEnFiltro(b->GetTipoObjeto(), g_modoFiltroNombres)) return;
        int32_t p[2];
        if (!c.ProyectaEntero(b->GetPosicion(), p)) return;
        DrawEtiquetaBicho(c, b, p[0], p[1], ColorDebug(255, 255, 0), contenidos, 0);
    });
}

void PaginaExplosiones(const CContextoPagina&) {}

void PaginaCirculosChoque(const CContextoPagina& c) {
    CMundo* mundo = GetMundo();
    if (!mundo) return;
    ParaCada(mundo->GetLista(CMundo::CAT_CHOC).GetElementos(), [&](CBicho* b) {
        if (!b || b->GetEscenario() != c.GetEscenario() || !b->GetVolumenColision()) return;
        const CForma* f = b->GetVolumenColision();
        const float r = f->tipo == CForma::TIPO_CILINDRO ? f->radio : 0.0f;
        if (r > 0.0f) DrawCirculoMundo(c, b->GetPosicion(), r, ColorDebug(0, 128, 255), 20);
    });
}

// The second bodies the world files in its vision grids every tick: each one's footprint, or a small
// yellow cylinder where it has none.
void PaginaObjetosVision(const CContextoPagina& c) {
    CMundo* mundo = GetMundo();
    if (!mundo) return;
    ParaCada(mundo->GetListasMundo().dummiesEnMundo.GetElementos(), [&](CDummy* d) {
        if (!d || !d->sector || d->GetEscenario() != c.GetEscenario()) return;
        if (d->volumen)
            DrawForma(c, d->pos, d->giro + d->angulo, d->volumen, ColorDebug(0, 0, 255), false, 0);
        else
            DrawCilindroMundo(c, d->pos, d->giro + d->angulo, 2.0f, 4.0f, ColorDebug(224, 224, 0), false, 0);
    });
}
