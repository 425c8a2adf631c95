// The pages of ways: the routes the path tools follow, the zones of the floor (the mission's map zones
// or the scenario's own) and the sectors' outlines with their heights.
#include "Depuracion/Paginas/DibujoPaginas.h"
#include "Depuracion/Paginas/PaginasDebug.h"
#include "Depuracion/Paginas/RutinasPaginas.h"
#include "Juego/Caminos/CBuscadorCaminos.h"
#include "Juego/Caminos/CPathTool.h"
#include "Juego/Caminos/CRuta.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CGestorZonasMapa.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Geometria/PruebasSegmento.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Sonido/CLienzoDebug.h"

#include <algorithm>

namespace {

const uint32_t kColoresZona[6] = {ColorDebug(255, 0, 0),   ColorDebug(0, 255, 0),   ColorDebug(0, 0, 255),
                                  ColorDebug(255, 255, 0), ColorDebug(255, 0, 255), ColorDebug(0, 255, 255)};

// The first zone each form of page 6 shows, kept for the whole run.
int32_t g_primeraZonaIntendencia = 0, g_primeraZonaFisica = 0;

// A sector's outline on its own floor.
void DrawBordesSector(const CContextoPagina& c, const CSector* s, uint32_t color) {
    for (int32_t k = 0; k < s->numBordes; ++k) {
        const CBordeSector* b = s->GetBorde(k);
        if (!b->v0 || !b->v1) continue;
        const float p0[3] = {b->v0->x, b->v0->y, s->GetAltura(b->v0->x, b->v0->y)};
        const float p1[3] = {b->v1->x, b->v1->y, s->GetAltura(b->v1->x, b->v1->y)};
        DrawLineaMundo(c, p0, p1, color);
    }
}

// Every sector of the scenario in zone `zona`, outlined in the row's colour and labelled once at the
// middle of its sectors.
void DrawZonaSectores(const CContextoPagina& c, const CEscenario* e, int32_t zona, int32_t fila,
                      const char* etiqueta) {
    if (zona < 0 || zona >= 64) return;
    float suma[3] = {};
    int32_t n = 0;
    for (uint32_t i = 0; i < e->GetNumSectores(); ++i) {
        const CSector* s = e->GetSectorPorNumero(i);
        if (!s || !(s->zonas & (uint64_t(1) << zona))) continue;
        DrawBordesSector(c, s, kColoresZona[fila % 6]);
        suma[0] += s->cx;
        suma[1] += s->cy;
        suma[2] += s->cz;
        ++n;
    }
    if (n == 0) return;
    const float centro[3] = {suma[0] / float(n), suma[1] / float(n), suma[2] / float(n)};
    int32_t p[2];
    if (!etiqueta) {
        const CZonaSectores* z = e->GetZonaPorIndice(uint32_t(zona));
        etiqueta = z ? z->nombre : "";
    }
    if (c.ProyectaEntero(centro, p)) c.lienzo->Texto(p[0], p[1], ColorDebug(255, 255, 255), etiqueta);
}

// The window of zones: first moves on by the count when asked; gives the zones shown.
void Ventana(int32_t& primera, int32_t total, bool avanza, int32_t cuenta, int32_t* desde, int32_t* hasta) {
    if (avanza) {
        primera += cuenta;
        if (primera >= total) primera = 0;
    }
    *desde = primera;
    *hasta = std::min(total, primera + cuenta);
}

} // namespace

void PaginaCaminos(const CContextoPagina& c) {
    CMundo* mundo = GetMundo();
    if (!mundo) return;
    const uint32_t verde = ColorDebug(0, 255, 0), blanco = ColorDebug(255, 255, 255);
    const CLista<CBicho*>& ejecucion = mundo->GetLista(CMundo::CAT_EJEC).GetElementos();
    for (int32_t i = 0; i < GetNumPathTools(); ++i) {
        const CPathTool* h = GetPathTool(i);
        const CRuta* r = h ? h->GetRuta() : nullptr;
        const CBicho* b = h ? h->GetBicho() : nullptr;
        if (!r || !b || !r->iniciado || r->num == 0 || b->GetEscenario() != c.GetEscenario()) continue;
        bool enEjecucion = false;
        ParaCada(ejecucion, [&](CBicho* x) { enEjecucion |= x == b; });
        if (!enEjecucion) continue;
        const int32_t esc = b->GetEscenario();
        DrawCruzMundo(c, r->GetPosicion(0), esc, verde);
        for (uint32_t k = 1; k < r->num; ++k) {
            DrawLineaMundo(c, r->GetPosicion(k - 1), r->GetPosicion(k), blanco);
            DrawCruzMundo(c, r->GetPosicion(k), esc, verde);
        }
        DrawLineaMundo(c, r->GetPosicion(r->num - 1), r->fin, blanco);
        DrawCruzMundo(c, r->fin, esc, verde);
    }
}

void PaginaZonas(const CContextoPagina& c) {
    CMundo* mundo = GetMundo();
    CEscenario* e = mundo ? mundo->GetEscenario(c.GetEscenario()) : nullptr;
    uint32_t& opciones = GetEstadoPaginasDebug().OpcionesVista(c.pagina);
    const bool avanza = opciones & 1u, fisicas = opciones & 2u, una = opciones & 4u;
    opciones &= ~1u;
    if (!e) return;
    const int32_t cuenta = una ? 1 : 6;
    int32_t desde = 0, hasta = 0;
    const uint32_t blanco = ColorDebug(255, 255, 255);
    if (fisicas) {
        Ventana(g_primeraZonaFisica, int32_t(e->numZonas), avanza, cuenta, &desde, &hasta);
        for (int32_t z = desde; z < hasta; ++z)
            DrawZonaSectores(c, e, z, z, nullptr);
        c.lienzo->Printf(300, 0, blanco, "Zonas 'Fisicas: %d-%d / %d'", desde + 1, std::max(desde + 1, hasta),
                         int(e->numZonas));
        return;
    }
    const CGestorZonasMapa* mapa = g_pGestorZonasMapa;
    const int32_t total = mapa ? mapa->GetNumZonas() : 0;
    Ventana(g_primeraZonaIntendencia, total, avanza, cuenta, &desde, &hasta);
    for (int32_t z = desde; z < hasta; ++z) {
        const auto* zona = static_cast<const CZonaMapa*>(mapa->GetZona(z));
        for (int32_t par = 0; par < mapa->GetNumPares(z); ++par)
            if (mapa->GetEscenarioPar(z, par) == c.GetEscenario())
                DrawZonaSectores(c, e, mapa->GetZonaPar(z, par), z, zona ? zona->nombre : "");
    }
    c.lienzo->Printf(300, 0, blanco, "Zonas Intendencia: %d-%d / %d", desde + 1, std::max(desde + 1, hasta),
                     int(total));
}

void PaginaSegmentos(const CContextoPagina& c) {
    CMundo* mundo = GetMundo();
    CEscenario* e = mundo ? mundo->GetEscenario(c.GetEscenario()) : nullptr;
    if (!e) return;
    // Each sector's own edge in red where it stands above its neighbour, green where below, and the
    // step between them in cyan.
    for (uint32_t i = 0; i < e->GetNumSectores(); ++i) {
        const CSector* s = e->GetSectorPorNumero(i);
        if (!s) continue;
        for (int32_t k = 0; k < s->numBordes; ++k) {
            const CBordeSector* b = s->GetBorde(k);
            if (!b->v0 || !b->v1) continue;
            const float p0[3] = {b->v0->x, b->v0->y, s->GetAltura(b->v0->x, b->v0->y)};
            const float p1[3] = {b->v1->x, b->v1->y, s->GetAltura(b->v1->x, b->v1->y)};
            const CSector* vecino = b->GetVecino();
            if (!vecino) {
                DrawLineaMundo(c, p0, p1, ColorDebug(255, 255, 0));
                continue;
            }
            const float p2[3] = {p0[0], p0[1], vecino->GetAltura(p0[0], p0[1])};
            const float p3[3] = {p1[0], p1[1], vecino->GetAltura(p1[0], p1[1])};
            const bool arriba = p0[2] > p2[2];
            if (p0[2] != p2[2] || p1[2] != p3[2]) {
                DrawLineaMundo(c, p0, p2, ColorDebug(0, 255, 255));
                DrawLineaMundo(c, p1, p3, ColorDebug(0, 255, 255));
            }
            DrawLineaMundo(c, p0, p1, arriba ? ColorDebug(255, 0, 0) : ColorDebug(0, 255, 0));
        }
    }
}

void PaginaCacheBuscador(const CContextoPagina& c) {
    if (!c.lienzo) return;
    const uint32_t verde = ColorDebug(0, 255, 0), rojo = ColorDebug(255, 0, 0);
    c.lienzo->Texto(0, 0, verde, "Trazas Cache buscador");
    c.lienzo->Texto(0, 12, verde, "---------------------");
    c.lienzo->Texto(0, 36, verde,
                    "Formato: Src y dest \"sector/escenario/grupo tramos\" + movilidad + flags");
    const int32_t n = CBuscadorCaminos::GetNumBusquedasFallidas();
    if (n <= 0) {
        c.lienzo->Texto(0, 60, rojo, "<No entries>");
        return;
    }
    CMundo* mundo = GetMundo();
    const auto escenario = [mundo](const CSector* s) {
        for (int32_t i = 0; mundo && s && i < mundo->GetNumEscenarios(); ++i)
            if (mundo->GetEscenario(i) == s->escenario) return i;
        return int32_t(-1);
    };
    // The newest search first, numbered highest; a view shorter than the list clips its tail.
    for (int32_t i = 0; i < n; ++i) {
        const int32_t y = 60 + 13 * i;
        const CBusquedaFallida* b = CBuscadorCaminos::GetBusquedaFallida(i);
        if (!b) {
            c.lienzo->Texto(0, y, rojo, "<FAILURE>");
            continue;
        }
        char flags[512] = {};
        GetTextoFlagsBusqueda(b->flags, flags, 300, 0);
        c.lienzo->Printf(0, y, i == 0 ? rojo : ColorDebug(255, 255, 255),
                         "<%02d> Src --> %06d/%03d/%01d Dest --> %06d/%03d/%01d Mov --> %d Flags --> %s",
                         int(n - i - 1), b->sectorInicio ? int(b->sectorInicio->numero) : -1,
                         int(escenario(b->sectorInicio)), int(b->grupoInicio),
                         b->sectorFinal ? int(b->sectorFinal->numero) : -1, int(escenario(b->sectorFinal)),
                         int(b->grupoFinal), int(b->tipoMovimiento), flags);
    }
}
