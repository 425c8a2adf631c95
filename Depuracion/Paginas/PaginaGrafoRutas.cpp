// The invasion map's page: every edge as a straight line coloured by how recently a walker chose it,
// with that recency as a number, the strategic positions an edge hands out and every node's token.
#include "Depuracion/Paginas/DibujoPaginas.h"
#include "Depuracion/Paginas/PaginasDebug.h"
#include "Depuracion/Paginas/RutinasPaginas.h"
#include "Juego/Caminos/CGrafoRutas.h"
#include "Juego/Contratos/PosicionEstrategica.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Mundo/MapaInvasionMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Sonido/CLienzoDebug.h"

#include <algorithm>

namespace {

struct CExtremo {
    float pos[3];
    int32_t escenario;
};

CExtremo DeNodo(CMundo& mundo, const CNodoInvasion* n) {
    return {{n->posicion[0], n->posicion[1], n->posicion[2]}, n->sector ? mundo.GetEscenarioSector(n->sector) : -1};
}

// An end outside the view's scenario is drawn at the crossing that leads into it.
void PorTransfer(CExtremo& e, const CBicho* entidad, int32_t esc) {
    if (e.escenario == esc || !entidad) return;
    const float* p = entidad->GetPosicion();
    e = {{p[0], p[1], p[2]}, entidad->GetEscenario()};
}

} // namespace

void PaginaGrafoRutas(const CContextoPagina& c) {
    CMundo* mundo = GetMundo();
    CGrafoRutas* grafo = GetGrafoInvasion();
    if (!mundo || !grafo || !c.lienzo) return;
    const int32_t esc = c.GetEscenario();
    for (uint32_t i = grafo->GetNumAristas(); i-- > 0;) {
        const CAristaInvasion* a = grafo->GetArista(i);
        if (!a || !a->nodoA || !a->nodoB) continue;
        CExtremo ea = DeNodo(*mundo, a->nodoA), eb = DeNodo(*mundo, a->nodoB);
        if (a->tipo == CAristaInvasion::TRANSFER) {
            PorTransfer(ea, a->GetEntidad(1), esc);
            PorTransfer(eb, a->entidad, esc);
        }
        if (ea.escenario != esc || eb.escenario != esc) continue;
        // A blocked edge (-1) reads as idle; the recency never passes its maximum.
        const int32_t peso = a->recencia < 0 ? 0 : std::min(a->recencia, CAristaInvasion::RECENCIA_MAXIMA);
        const auto d = uint8_t(255 - peso * 255 / CAristaInvasion::RECENCIA_MAXIMA);
        const uint32_t color = ColorDebug(255, d, d);
        DrawLineaMundo(c, ea.pos, eb.pos, color);
        if (a->tipo == CAristaInvasion::POSICIONES)
            for (uint32_t k = 0; k < a->numPosiciones; ++k)
                if (const CPosicionEstrategica* p = a->GetPosicion(k); p && p->escenario == eb.escenario)
                    DrawLineaMundo(c, eb.pos, p->pos, ColorDebug(0, 250, 100));
        float sa[2], sb[2];
        if (c.Proyecta(ea.pos, sa) && c.Proyecta(eb.pos, sb))
            c.lienzo->Printf(int32_t((sa[0] + sb[0]) * 0.5f), int32_t((sa[1] + sb[1]) * 0.5f), color, "%d",
                             int(a->recencia));
    }
    // Tokens are the mission's text: printed as text, never as a format.
    for (uint32_t i = 0; i < grafo->GetNumNodos(); ++i) {
        const CNodoInvasion* n = grafo->GetNodo(i);
        int32_t s[2];
        if (n && !n->token.empty() && c.ProyectaEntero(n->posicion, s))
            c.lienzo->Printf(s[0], s[1], ColorDebug(255, 0, 0), "%s", n->token.c_str());
    }
}
