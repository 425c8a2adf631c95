// Zone culling of drawables by view yaw and volume.
#include "EngineGrafico/Render/CZonaGrafica.h"

#include "EngineGrafico/Engine/CDibujable.h"

namespace {

// The list is a ring closed by its head node, so the walk ends on coming back to the head. The
// next link is read after f returns: f must not unlink or free the node it is given.
template <class F> void ParaCada(CLista<CDibujable*>* lista, F f) {
    for (CNodoListaBase* n = lista->GetPrimerNodo(); n != lista->GetCabeza(); n = n->m_sig)
        f(static_cast<CNodoLista<CDibujable*>*>(n)->m_item);
}

} // namespace

bool IsZonaUsada(const CZonaGrafica& zona, uint32_t yaw) {
    if (!zona.bRango) return true;
    if (zona.anguloDesde <= zona.anguloHasta) return zona.anguloDesde <= yaw && yaw <= zona.anguloHasta;
    // The arc passes through angle 0. From 0xF0000000 to 0x10000000, yaws 0xF8000000 and
    // 0x08000000 pass and 0x80000000 fails.
    return yaw >= zona.anguloDesde || yaw <= zona.anguloHasta;
}

bool VisibleEnZona(CDibujable* d, const CZonaGrafica& zona, const CProyeccion* proyeccion, int32_t camara,
                   CLista<CDibujable*>* lista) {
    bool dentro = !zona.volumen || zona.volumen->IsDentro(d->m_posDibujo, proyeccion, camara);
    // Reached only with a volume, since a zone without one has already passed; the second test
    // below therefore needs no null check.
    if (!dentro) {
        float p[3] = {d->m_posDibujo[0], d->m_posDibujo[1], d->m_posDibujo[2]};
        const CContornoBase& c = d->m_contorno;
        bool otra = true;
        if (c.GetTipo() == CContornoBase::TIPO_CILINDRO) {
            p[2] += c.GetAlturaCilindro();
        } else if (c.GetTipo() == CContornoBase::TIPO_POLIGONO && c.GetPlano()[2] != 0.0f) {
            const float* pl = c.GetPlano();
            p[2] = p[2] - (pl[0] * p[0] + pl[1] * p[1] + pl[3]) / pl[2];
        } else {
            otra = false; // other outlines (and a plane without a normal) keep the first answer
        }
        dentro = otra && zona.volumen->IsDentro(p, proyeccion, camara);
    }
    // Add runs only for a drawable that passed, and its own failure also makes the answer false.
    return dentro && lista->Add(d);
}

void SeleccionaListas(CLista<CDibujable*>* salida[NUM_LISTAS_DIBUJO],
                      CLista<CDibujable*>* const propias[NUM_LISTAS_DIBUJO], const CZonaGrafica* zonas,
                      int32_t numZonas, uint32_t yaw, bool noche, const CProyeccion* proyeccion,
                      int32_t camara) {
    for (int32_t i = 0; i < NUM_LISTAS_DIBUJO; ++i) {
        if (!salida[i] || !propias[i] || (i == 6 && !noche)) continue;
        ParaCada(propias[i], [&](CDibujable* d) { salida[i]->Add(d); });
    }
    // Zones come after the scenario's own lists, so their drawables stand behind those in each
    // output list.
    for (int32_t z = 0; z < numZonas; ++z) {
        const CZonaGrafica& zona = zonas[z];
        if (!IsZonaUsada(zona, yaw)) continue;
        // With a layer word of 5 (bits 0 and 2), only lists 0 and 2 of the zone are taken.
        for (int32_t i = 0; i < 6; ++i)
            if (salida[i] && zona.listas[i] && (!zona.capasEncendidas || (*zona.capasEncendidas & (1u << i))))
                ParaCada(zona.listas[i],
                         [&](CDibujable* d) { VisibleEnZona(d, zona, proyeccion, camara, salida[i]); });
        // The night list skips both the volume and the layer bits; the yaw test above still
        // applies to it.
        if (noche && salida[6] && zona.listas[6])
            ParaCada(zona.listas[6], [&](CDibujable* d) { salida[6]->Add(d); });
    }
}
