// The sector pages: the scenario's floor as shaded 3D polygons coloured by zone, and its cell grid.
#include "Depuracion/Paginas/DibujoPaginas.h"
#include "Depuracion/Paginas/PaginasDebug.h"
#include "Depuracion/Paginas/RutinasPaginas.h"
#include "Depuracion/Poligonos/CListaPoligonos3D.h"
#include "Depuracion/Poligonos/CacheGeometriaSectores.h"
#include "Interfaz/Visor/CVentanaMundo.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Mundo/CMundo.h"

void PaginaSectores3D(const CContextoPagina& c) {
    CMundo* mundo = GetMundo();
    CEscenario* e = mundo && c.vista ? mundo->GetEscenario(c.GetEscenario()) : nullptr;
    if (!e) return;
    std::vector<CGeometriaSector>* principal = EnsureGeometriaSectores(c.GetEscenario(), false);
    std::vector<CGeometriaSector>* dobles = EnsureGeometriaSectores(c.GetEscenario(), true);
    // Both sets of geometry are needed: if either cannot be had, the page draws nothing rather
    // than half a floor.
    if (!principal || !dobles) return;
    CListaPoligonos3D lista;
    lista.Init([&c](const float mundo[3], float pantalla[2]) { return c.Proyecta(mundo, pantalla); },
               c.vista->GetGiro(), c.vista->GetInclinacion());
    // The options stay at their defaults; the sector trace pages fill the same structure from
    // their page number and switches.
    const COpcionesSector3D opciones;
    for (const CGeometriaSector& g : *principal)
        if (g.sector) AddPoligonosSector(lista, c, *g.sector, g, opciones);
    for (const CGeometriaSector& g : *dobles)
        if (g.sector) AddPoligonosSector(lista, c, *g.sector, g, opciones);
    // Drawing waits until both sets are in the one list, so their polygons are handled together
    // and not one set over the other.
    lista.Draw(c.lienzo);
}

void PaginaCeldas(const CContextoPagina& c) {
    CMundo* mundo = GetMundo();
    const CEscenario* e = mundo ? mundo->GetEscenario(c.GetEscenario()) : nullptr;
    if (!e) return;
    const CRejillaSectores& r = e->rejilla;
    const int32_t lado = CRejillaSectores::GetTamCelda();
    // The whole grid lies flat at the scenario's lowest z, whatever the height of the floor over
    // each cell.
    const float z = e->minZ;
    // One colour for each edge, in the order of the corners below: lightest at y0, pure blue at
    // y1, the same middle blue on both sides.
    const uint32_t colores[4] = {ColorDebug(144, 144, 255), ColorDebug(32, 32, 255), ColorDebug(0, 0, 255),
                                 ColorDebug(32, 32, 255)};
    for (int32_t i = 0; i < r.GetColumnas(); ++i)
        for (int32_t j = 0; j < r.GetFilas(); ++j) {
            const float x0 = r.GetXCelda(i), y0 = r.GetYCelda(j), x1 = x0 + float(lado),
                        y1 = y0 + float(lado);
            const float esquinas[4][3] = {{x0, y0, z}, {x1, y0, z}, {x1, y1, z}, {x0, y1, z}};
            // The remainder closes the outline: k = 3 joins the last corner to corner 0. An edge
            // between two cells is drawn twice, and as rows go upwards in j, the y0 edge of row j
            // + 1 comes after the y1 edge of row j.
            for (int32_t k = 0; k < 4; ++k)
                DrawLineaMundo(c, esquinas[k], esquinas[(k + 1) % 4], colores[k]);
        }
}
