// The sector trace pages, the strategic positions, the exit points, the remembered point and the
// hittable walls.
#include "Depuracion/Paginas/DibujoPaginas.h"
#include "Depuracion/Paginas/PaginasDebug.h"
#include "Depuracion/Paginas/RutinasPaginas.h"
#include "Depuracion/Poligonos/CListaPoligonos3D.h"
#include "Depuracion/Poligonos/CacheGeometriaSectores.h"
#include "EngineGrafico/Engine/CDibujable.h"
#include "EngineGrafico/Engine/CProyeccion.h"
#include "EngineGrafico/Escenario/CEscenarioGrafico.h"
#include "EngineGrafico/Render/CElementoGrafico.h"
#include "Interfaz/Visor/CVentanaMundo.h"
#include "Juego/Contratos/PosicionEstrategica.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Mundo/CMapaMundo.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Mundo/ListasMundo.h"
#include "Juego/Volumenes/CInfoValla.h"
#include "Sonido/CLienzoDebug.h"

#include <cmath>

namespace {

// The sector flags the trace's options 2 to 6 pick out: fences, footprints, crouching only, burying and
// ladders.
constexpr uint64_t kResaltados[5] = {FlagSector::SECTOR_VALLA, FlagSector::DEJAN_HUELLAS,
                                     FlagSector::SOLOAGACHADO, FlagSector::ENTERRABLE, FlagSector::ESCALERA};

} // namespace

CPosicionRecordada& GetPuntoRecordadoDebug() {
    static CPosicionRecordada punto;
    return punto;
}

// Pages 2 and 3: the scenario's sectors by zone, flat or with the steps between them; the sectors of
// the chosen kinds in green, alone with option 1.
namespace {

// The scenario's shown drawables whose footprint falls in the view, sorted in among the floors; the
// footprint is projected apart so that the drawables' own parts stay the renderer's.
void AddDibujablesEscena(CListaPoligonos3D& lista, CElementoGrafico* renderer) {
    CEscenarioGrafico* escena = renderer ? renderer->GetEscenario() : nullptr;
    const CProyeccion* proyeccion = renderer ? renderer->GetProyeccion() : nullptr;
    if (!escena || !proyeccion) return;
    CContextoCamara contexto;
    proyeccion->GetYaw(&contexto.yaw);
    proyeccion->GetPitch(&contexto.pitch);
    contexto.proyeccion = proyeccion;
    const CRectPantalla rect = renderer->GetRectPantalla();
    for (int32_t capa = 0; capa < CEscenarioGrafico::NUM_CAPAS; ++capa) {
        const CLista<CDibujable*>* dibujables = escena->GetCapa(capa);
        if (!dibujables) continue;
        ParaCada(*dibujables, [&](CDibujable* d) {
            if (!d || (d->m_flags & CDibujable::FL_OCULTO)) return;
            CParteDibujable parte;
            if (d->m_contorno.Proyecta(&parte, d->m_pos, d->m_angulo, contexto, &rect, nullptr) == 0)
                lista.AddDibujable(d);
        });
    }
}

} // namespace

void PaginaTrazaSectores(const CContextoPagina& c) {
    CMundo* mundo = GetMundo();
    if (!mundo || !c.vista || !mundo->GetEscenario(c.GetEscenario())) return;
    COpcionesSector3D o;
    o.paredes = c.pagina == 3;
    for (int32_t i = 0; i < 5; ++i)
        if (c.IsOpcion(i + 1)) o.mascaraResaltado |= uint32_t(kResaltados[i]);
    o.soloResaltados = c.IsOpcion(0);
    CListaPoligonos3D lista;
    lista.Init([&c](const float m[3], float p[2]) { return c.Proyecta(m, p); }, c.vista->GetGiro(),
               c.vista->GetInclinacion());
    for (const bool dobles : {false, true})
        if (std::vector<CGeometriaSector>* registros = EnsureGeometriaSectores(c.GetEscenario(), dobles))
            for (const CGeometriaSector& g : *registros)
                if (g.sector) AddPoligonosSector(lista, c, *g.sector, g, o);
    CElementoGrafico* renderer = c.vista->GetRenderer();
    AddDibujablesEscena(lista, renderer);
    lista.Draw(c.lienzo, [&](CDibujable* d) {
        // Only a scenario over a 3D background draws its models apart from the picture.
        if (c.superficie && renderer->HasFondo3D()) renderer->DrawDibujable(c.superficie, d, 0);
    });
}

namespace {

// A dashed riser along the view plane's y axis from the position, `largo` plane units, and the text at
// its end: the plane's y grows down the screen.
void DrawRiserPosicion(const CContextoPagina& c, const CPosicionEstrategica& p, float largo, const char* texto) {
    int32_t s[2];
    if (!c.ProyectaEntero(p.pos, s)) return;
    const uint32_t color = ColorDebug(250, 250, 250);
    const float zoom = c.GetZoom();
    for (float y = 0; y < largo; y += 5.0f)
        c.lienzo->Linea(s[0], s[1] + int32_t(y * zoom), s[0], s[1] + int32_t((y + 1.0f) * zoom), color);
    c.lienzo->Texto(s[0], s[1] + int32_t(largo * zoom), color, texto);
}

} // namespace

void PaginaPosiciones(const CContextoPagina& c) {
    const int32_t esc = c.GetEscenario();
    if (!c.lienzo || esc < 0) return;
    for (const CPosicionEstrategica* p : GetPosicionesEstrategicas()) {
        if (!p || p->escenario != esc) continue;
        const uint32_t color = p->ocupante       ? ColorDebug(250, 200, 0)
                               : p->reservadaPor ? ColorDebug(150, 0, 150)
                                                 : ColorDebug(0, 250, 100);
        DrawCirculoMundo(c, p->pos, 10.0f, color, 20);
        const float a = float(double(p->angulo) * 3.14159265358979323846 / 2147483648.0);
        const float rumbo[3] = {p->pos[0] + 20.0f * std::cos(a), p->pos[1] + 20.0f * std::sin(a), p->pos[2]};
        DrawLineaMundo(c, p->pos, rumbo, color);
    }
    // The target zones' risers first, then the names', so a name stands over its zone.
    for (const CPosicionEstrategica* p : GetPosicionesEstrategicas())
        if (p && p->escenario == esc && c.IsOpcion(1) && p->nombreZona[0]) DrawRiserPosicion(c, *p, 50.0f, p->nombreZona);
    for (const CPosicionEstrategica* p : GetPosicionesEstrategicas())
        if (p && p->escenario == esc && c.IsOpcion(0) && p->tieneNombre) DrawRiserPosicion(c, *p, 40.0f, p->nombre);
}

void PaginaPuntosSalida(const CContextoPagina& c) {
    CMundo* mundo = GetMundo();
    const CEscenario* e = mundo ? mundo->GetEscenario(c.GetEscenario()) : nullptr;
    if (!e || !c.lienzo) return;
    const std::vector<CPosicionMundo>& puntos = mundo->GetListasMundo().puntosSalida;
    for (size_t i = 0; i < puntos.size(); ++i) {
        if (!puntos[i].sector || puntos[i].sector->escenario != e) continue;
        DrawCruzPunto(c, puntos[i].pos, ColorDebug(255, 255, 255), false, 0);
        int32_t s[2];
        if (c.ProyectaEntero(puntos[i].pos, s))
            c.lienzo->Printf(s[0] + int32_t(10.0f * c.GetZoom()), s[1], ColorDebug(0, 255, 255), "%d",
                             int(i));
    }
}

void PaginaPuntoRecordado(const CContextoPagina& c) {
    const CPosicionRecordada& p = GetPuntoRecordadoDebug();
    if (p.escenario >= 0 && p.escenario == c.GetEscenario())
        DrawCruzPunto(c, p.pos, ColorDebug(255, 255, 255), false, 0);
}

void PaginaParedesGolpeables(const CContextoPagina& c) {
    for (const std::unique_ptr<CInfoParedGolpeable>& p : GetMapaMundo().paredes)
        if (p && p->valido) DrawLineaMundo(c, p->baseIzquierda, p->baseDerecha, ColorDebug(255, 255, 255));
}
