// The pages of ways: the routes the path tools follow, the zones of the floor (the mission's map zones
// or the scenario's own) and the sectors' outlines with their heights.
#include "Depuracion/Paginas/DibujoPaginas.h"
#include "Depuracion/Paginas/PaginasDebug.h"
#include "Depuracion/Paginas/RutinasPaginas.h"
#include "Depuracion/Poligonos/CacheGeometriaSectores.h"
#include "Juego/Caminos/CBuscadorCaminos.h"
#include "Juego/Caminos/CGrafoCarreteras.h"
#include "Juego/Caminos/CPathTool.h"
#include "Juego/Caminos/CPathToolFachadas.h"
#include "Juego/Caminos/CRutaFachadas.h"
#include "Juego/Caminos/CRuta.h"
#include "Juego/Geometria/AccesoMovimiento.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CGestorZonasMapa.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Geometria/CSubPoligono.h"
#include "Juego/Contratos/PosicionEstrategica.h"
#include "Juego/Mundo/CMapaMundo.h"
#include "Juego/Volumenes/CInfoValla.h"
#include "Juego/Geometria/PruebasSegmento.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Vehiculos/Rutas/CPeticionRuta.h"
#include "Sonido/CLienzoDebug.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

const uint32_t kColoresZona[6] = {ColorDebug(255, 0, 0),   ColorDebug(0, 255, 0),   ColorDebug(0, 0, 255),
                                  ColorDebug(255, 255, 0), ColorDebug(255, 0, 255), ColorDebug(0, 255, 255)};

// The first zone each form of page 6 shows, kept for the whole run.
int32_t g_primeraZonaIntendencia = 0, g_primeraZonaFisica = 0;

// A sector's closing segments (the ones that part it into its section groups), in the colour.
void DrawSegmentosSector(const CContextoPagina& c, const CSector& s, uint32_t color) {
    for (uint32_t g = 0; s.subpoligonos && g < s.subpoligonos->GetNum(); ++g) {
        const CSubPoligono* sp = (*s.subpoligonos)[g];
        for (int32_t j = 0; sp && sp->cierres && j < sp->numCierres; ++j) {
            const CSegmentoCierre& t = sp->cierres[j];
            const float p0[3] = {t.x0, t.y0, s.GetAltura(t.x0, t.y0)};
            const float p1[3] = {t.x1, t.y1, s.GetAltura(t.x1, t.y1)};
            DrawLineaMundo(c, p0, p1, color);
        }
    }
}

// A sector of a zone: its steps to the neighbours (the higher floor's edge red, the lower's green,
// joined in cyan), filled in the zone's colour, with its closing segments and its water current.
void DrawSectorColor(const CContextoPagina& c, const CSector& s, const CGeometriaSector& g, uint32_t relleno) {
    int32_t centro[2];
    if (!EnPantalla(c, g, centro)) return;
    const uint32_t rojo = ColorDebug(255, 0, 0), verde = ColorDebug(0, 255, 0), cian = ColorDebug(0, 255, 255);
    std::vector<float> contorno;
    for (const CGeometriaSector::CBorde& b : g.bordes) {
        DrawLineaMundo(c, b.p[0], b.p[2], cian);
        DrawLineaMundo(c, b.p[1], b.p[3], cian);
        const bool arriba = b.p[0][2] > b.p[2][2];
        DrawLineaMundo(c, b.p[0], b.p[1], arriba ? rojo : verde);
        DrawLineaMundo(c, b.p[2], b.p[3], arriba ? verde : rojo);
        float p[2];
        if (c.Proyecta(b.p[0], p)) contorno.insert(contorno.end(), {p[0], p[1]});
    }
    if (relleno && contorno.size() >= 6)
        c.lienzo->Poligono(int32_t(contorno.size() / 2), contorno.data(), relleno, 3);
    DrawSegmentosSector(c, s, ColorDebug(255, 255, 0));
    CPunto2D corriente{0, 0};
    s.GetCorriente(&corriente);
    if (corriente.x * corriente.x + corriente.y * corriente.y != 0.0f) {
        const float desde[3] = {s.cx, s.cy, s.cz};
        const float hasta[3] = {s.cx + 30.0f * corriente.x, s.cy + 30.0f * corriente.y, s.cz};
        DrawLineaMundo(c, desde, hasta, ColorDebug(255, 255, 70));
    }
}

// Every sector of one of the scenario's arrays in zone `zona`, drawn in the row's colour; the zone is
// labelled once, at the middle of the first array that holds members of it.
void DrawZonaSectores(const CContextoPagina& c, const CEscenario* e, const std::vector<CGeometriaSector>* g,
                      int32_t zona, int32_t fila, bool& etiquetada, const char* etiqueta) {
    if (!g || zona < 0 || zona >= 64) return;
    float suma[3] = {};
    int32_t n = 0;
    for (const CGeometriaSector& r : *g) {
        const CSector* s = r.sector;
        if (!s || !(s->zonas & (uint64_t(1) << zona))) continue;
        DrawSectorColor(c, *s, r, kColoresZona[fila % 6]);
        suma[0] += s->cx;
        suma[1] += s->cy;
        suma[2] += s->cz;
        ++n;
    }
    if (n == 0 || etiquetada) return;
    const float centro[3] = {suma[0] / float(n), suma[1] / float(n), suma[2] / float(n)};
    if (!etiqueta) {
        const CZonaSectores* z = e->GetZonaPorIndice(uint32_t(zona));
        etiqueta = z ? z->nombre : "";
    }
    int32_t p[2];
    if (c.ProyectaEntero(centro, p)) c.lienzo->Texto(p[0], p[1], ColorDebug(255, 255, 255), etiqueta);
    etiquetada = true;
}

void DrawZonaEnArrays(const CContextoPagina& c, const CEscenario* e, int32_t zona, int32_t fila,
                      const char* etiqueta) {
    bool etiquetada = false;
    DrawZonaSectores(c, e, EnsureGeometriaSectores(c.GetEscenario(), false), zona, fila, etiquetada, etiqueta);
    DrawZonaSectores(c, e, EnsureGeometriaSectores(c.GetEscenario(), true), zona, fila, etiquetada, etiqueta);
}

// The strategic positions of the view's scenario whose target zone is one of the window's: a circle and
// their heading in the zone's colour.
void DrawPosicionesZonas(const CContextoPagina& c, const CEscenario* e, int32_t desde, int32_t hasta) {
    for (const CPosicionEstrategica* p : GetPosicionesEstrategicas()) {
        if (!p || p->escenario != c.GetEscenario() || !p->nombreZona[0]) continue;
        if (p->escenarioZona >= 0 && p->escenarioZona != c.GetEscenario()) continue;
        const int32_t o = e->FindZona(p->nombreZona);
        if (o < desde || o >= hasta) continue;
        const uint32_t color = kColoresZona[o % 6];
        DrawCirculoMundo(c, p->pos, 10.0f, color, 20);
        const float a = float(double(p->angulo) * 3.14159265358979323846 / 2147483648.0);
        const float rumbo[3] = {p->pos[0] + 20.0f * std::cos(a), p->pos[1] + 20.0f * std::sin(a), p->pos[2]};
        DrawLineaMundo(c, p->pos, rumbo, color);
    }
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

namespace {

// The road routes the live route requests follow: every edge but the last as its curve, sampled every 16
// units on the floor found walking from the sector under its start.
void DrawRutasCarreteras(const CContextoPagina& c, const CEscenario& e) {
    const uint32_t blanco = ColorDebug(255, 255, 255);
    for (const CPeticionRuta* p : GetPeticionesRuta()) {
        if (!p || !p->IsActiva()) continue;
        const std::vector<CAristaCarretera*>& aristas = p->GetRuta().aristas;
        for (size_t i = 0; i + 1 < aristas.size(); ++i) {
            const CAristaCarretera* a = aristas[i];
            if (!a || !a->IsCompleta() || a->nodo0->escenario != c.GetEscenario()) continue;
            const float* p0 = a->nodo0->posicion;
            const float* p1 = a->nodo1->posicion;
            CSector* sector = e.GetSectorBajo(p0[0], p0[1], p0[2]);
            const int32_t n = int32_t(std::hypot(p1[0] - p0[0], p1[1] - p0[1]) / 16.0f);
            const CCurvaCubica curva = a->Curva();
            float previo[3] = {p0[0], p0[1], p0[2]};
            for (int32_t k = 0; k < n; ++k) {
                float q[2];
                curva.GetPunto(float(k) / float(n), q, nullptr);
                const CPunto3D desde{previo[0], previo[1], previo[2]}, hasta{q[0], q[1], previo[2]};
                sector = sector ? e.GetSectorDestino(desde, hasta, sector) : nullptr;
                const float punto[3] = {q[0], q[1], sector ? sector->GetAltura(q[0], q[1]) : 0.0f};
                DrawLineaMundo(c, previo, punto, blanco);
                std::copy(punto, punto + 3, previo);
            }
            DrawLineaMundo(c, previo, p1, blanco);
        }
    }
}

// The climbs of the live facade route tools whose creature is in the view's scenario: each leg from the
// point before to its entry, then along the facade to its exit (white on its side, red across).
void DrawRutasFachadas(const CContextoPagina& c) {
    const uint32_t verde = ColorDebug(0, 255, 0), blanco = ColorDebug(255, 255, 255), rojo = ColorDebug(255, 0, 0);
    const int32_t esc = c.GetEscenario();
    for (int32_t i = 0; i < GetNumPathToolsFachadas(); ++i) {
        const CPathToolFachadas* h = GetPathToolFachadas(i);
        const CRutaFachadas* r = h ? h->GetRuta() : nullptr;
        const CBicho* b = h ? h->GetBicho() : nullptr;
        if (!r || !b || !h->IsRutaEnMarcha() || !r->inicializada || b->GetEscenario() != esc) continue;
        DrawCruzMundo(c, r->inicio, esc, verde);
        const float* previo = r->inicio;
        for (int32_t k = 0; k < r->GetNumTramos(); ++k) {
            const CTramoFachada* t = r->GetTramo(k);
            if (!t) continue;
            DrawLineaMundo(c, previo, t->entrada, blanco);
            DrawCruzMundo(c, t->entrada, esc, verde);
            DrawLineaMundo(c, t->entrada, t->salida, t->lado ? blanco : rojo);
            DrawCruzMundo(c, t->salida, esc, verde);
            previo = t->salida;
        }
        DrawLineaMundo(c, previo, r->fin, blanco);
        DrawCruzMundo(c, r->fin, esc, verde);
    }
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
        if (!r || !b || !r->iniciado || r->num == 0 || !r->GetPunto(0).sector) continue;
        bool enEjecucion = false;
        ParaCada(ejecucion, [&](CBicho* x) { enEjecucion |= x == b; });
        if (!enEjecucion) continue;
        // Each point is drawn by its own scenario: a path that goes through a door into another scenario
        // stops at the door, and takes up again once two points in a row lie in the view's.
        const CSector* sectorInicio = r->GetPunto(0).sector;
        int32_t previo = GetEscenarioSector(sectorInicio);
        DrawCruzMundo(c, r->inicio, previo, verde);
        const float suelo[3] = {r->inicio[0], r->inicio[1], sectorInicio->GetAltura(r->inicio[0], r->inicio[1])};
        for (uint32_t k = 1; k < r->num; ++k) {
            const int32_t esc = GetEscenarioSector(r->GetPunto(k).sector);
            if (esc == previo && esc == c.GetEscenario()) {
                DrawLineaMundo(c, k == 1 ? suelo : r->GetPosicion(k - 1), r->GetPosicion(k), blanco);
                DrawCruzMundo(c, r->GetPosicion(k), esc, verde);
            }
            previo = esc;
        }
        if (previo == c.GetEscenario()) {
            DrawLineaMundo(c, r->GetPosicion(r->num - 1), r->fin, blanco);
            DrawCruzMundo(c, r->fin, previo, verde);
        }
    }
    if (const CEscenario* e = mundo->GetEscenario(c.GetEscenario())) DrawRutasCarreteras(c, *e);
    DrawRutasFachadas(c);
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
            DrawZonaEnArrays(c, e, z, z, nullptr);
        DrawPosicionesZonas(c, e, desde, hasta);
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
                DrawZonaEnArrays(c, e, mapa->GetZonaPar(z, par), z, zona ? zona->nombre : "");
    }
    c.lienzo->Printf(300, 0, blanco, "Zonas Intendencia: %d-%d / %d", desde + 1, std::max(desde + 1, hasta),
                     int(total));
}

// The sectors' closing segments (option 1) and, unless option 2 hides them, the fences of the view's
// scenario as their base, their two posts and their top.
void PaginaSegmentos(const CContextoPagina& c) {
    CMundo* mundo = GetMundo();
    CEscenario* e = mundo ? mundo->GetEscenario(c.GetEscenario()) : nullptr;
    if (!e) return;
    if (c.IsOpcion(0))
        for (uint32_t i = 0; i < e->GetNumSectores(); ++i)
            if (const CSector* s = e->GetSectorPorNumero(i)) DrawSegmentosSector(c, *s, ColorDebug(255, 255, 0));
    if (c.IsOpcion(1)) return;
    const uint32_t verde = ColorDebug(0, 255, 0);
    for (const std::unique_ptr<CInfoValla>& v : GetMapaMundo().vallas) {
        if (!v || v->escenario != c.GetEscenario()) continue;
        const float a[3] = {v->posIni[0], v->posIni[1], v->posIni[2] + v->altura};
        const float b[3] = {v->posFin[0], v->posFin[1], v->posFin[2] + v->altura};
        DrawLineaMundo(c, v->posIni, v->posFin, verde);
        DrawLineaMundo(c, v->posIni, a, verde);
        DrawLineaMundo(c, v->posFin, b, verde);
        DrawLineaMundo(c, a, b, verde);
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
    const auto escenario = GetEscenarioSector;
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
        const CTipoMovimiento* mov = GetTipoMovimiento(b->tipoMovimiento);
        c.lienzo->Printf(0, y, i == 0 ? rojo : ColorDebug(255, 255, 255),
                         "<%02d> Src --> %06d/%03d/%01d Dest --> %06d/%03d/%01d Mov --> %s Flags --> %s",
                         int(n - i - 1), b->sectorInicio ? int(b->sectorInicio->numero) : -1,
                         int(escenario(b->sectorInicio)), int(b->grupoInicio),
                         b->sectorFinal ? int(b->sectorFinal->numero) : -1, int(escenario(b->sectorFinal)),
                         int(b->grupoFinal), mov && mov->nombre ? mov->nombre : "?", flags);
    }
}
