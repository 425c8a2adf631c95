// The wall places a soldier may take cover at: the scenario's cover spots near him, hidden from the
// enemy behind a wall's end, each with the spot round that end from which he sees the enemy; the
// second point of a place is that peeking spot, which gives the wall's direction.
#include "Juego/Contratos/ParedesSoldado.h"

#include "Juego/Geometria/PuntosAguaYCobertura.h"
#include "Juego/Objetos/CBicho.h"

#include <cstring>

bool BuscarParapetos(const float* enemigo, CSector* sectorEnemigo, const float* soldado, CSector* sectorSoldado,
                     std::vector<CCandidatoPared>* lista) {
    if (!enemigo || !sectorEnemigo || !soldado || !lista) return false;
    CLugar objetivo, unidad;
    std::memcpy(objetivo.pos, enemigo, sizeof objetivo.pos);
    objetivo.sector = sectorEnemigo;
    std::memcpy(unidad.pos, soldado, sizeof unidad.pos);
    unidad.sector = sectorSoldado;
    CLista<CPuntoAsomarse> puntos;
    BuscaPuntosAsomarse(objetivo, unidad, puntos);
    for (const CNodoListaBase* n = puntos.GetCabeza()->m_sig; n != puntos.GetCabeza(); n = n->m_sig) {
        const CPuntoAsomarse& p = static_cast<const CNodoLista<CPuntoAsomarse>*>(n)->m_item;
        CCandidatoPared c;
        std::memcpy(c.pos, p.oculto, sizeof c.pos);
        c.sector = p.sectorOculto;
        std::memcpy(c.segundo, p.asomado, sizeof c.segundo);
        // A place covered only crouching, or seeing him only crouching, is no place to fight standing.
        c.excluido[0] = (p.flags & CPuntoAsomarse::SOLO_AGACHADO_OCULTO) ? 1 : 0;
        c.excluido[1] = (p.flags & CPuntoAsomarse::SOLO_AGACHADO_VISTA) ? 1 : 0;
        lista->push_back(c);
    }
    return true;
}
