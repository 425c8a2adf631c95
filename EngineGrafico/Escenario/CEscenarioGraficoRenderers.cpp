// The graphic scenario's operations on its renderers: creation, the per-frame camera slots and the
// redraw marks.
#include "EngineGrafico/Escenario/CEscenarioGrafico.h"

#include "EngineGrafico/Render/CAmbienteVista.h"
#include "EngineGrafico/Render/CElementoGrafico.h"

#include <new>

namespace {
// Owns the scenario's renderers and runs its per-frame work over them: refresh requests, camera
// slots and the time step. The list is a ring closed by its head node, which ends the walk. The
// walk reads a node's successor only after the callback returns, so a callback may delete the
// renderer but must not remove its node; LiberaRenderers relies on this and clears the nodes
// afterwards.
template <class F> void ParaCadaRenderer(CLista<CElementoGrafico*>& l, F f) {
    for (CNodoListaBase* n = l.GetPrimerNodo(); n != l.GetCabeza(); n = n->m_sig)
        f(static_cast<CNodoLista<CElementoGrafico*>*>(n)->m_item);
}
} // namespace

CElementoGrafico* CEscenarioGrafico::CreateElementoGrafico() {
    auto* r = new (std::nothrow) CElementoGrafico;
    if (!r) return nullptr;
    r->Init(this);
    // The renderer belongs to the list once added; if that fails, nobody else would delete it.
    if (!m_renderers.Add(r)) {
        delete r;
        return nullptr;
    }
    return r;
}

void CEscenarioGrafico::DestroyElementoGrafico(CElementoGrafico* renderer) {
    if (renderer && m_renderers.Remove(renderer)) delete renderer;
}

void CEscenarioGrafico::LiberaRenderers() {
    ParaCadaRenderer(m_renderers, [](CElementoGrafico* r) { delete r; });
    m_renderers.Clear();
    m_conos.Clear();
}

// Only 3D-view scenarios ask their renderers for a refresh; the others return their type number
// unchanged.
int32_t CEscenarioGrafico::MarcaFotogramaNuevo() {
    if (GetTipo() != TIPO_VISTAS) return int32_t(GetTipo());
    ParaCadaRenderer(m_renderers, [](CElementoGrafico* r) { r->PedirRefrescoMosaico(); });
    return 0;
}

void CEscenarioGrafico::CalculaOrdenRenderers(CCamaraEscenario** camaras, int32_t* n) {
    bool primero = true;
    ParaCadaRenderer(m_renderers, [&](CElementoGrafico* r) {
        if (r->GetFlags() & RENDERER_OCULTO) return;
        // Old visibility bits are wiped once, before the first visible renderer prepares its
        // frame. Doing it for each renderer would erase what earlier ones had set.
        if (primero) {
            primero = false;
            auto limpia = [](CLista<CDibujable*>& l) {
                for (CNodoListaBase* x = l.GetPrimerNodo(); x != l.GetCabeza(); x = x->m_sig)
                    static_cast<CNodoLista<CDibujable*>*>(x)->m_item->m_mascaraVisibles = 0;
            };
            for (CLista<CDibujable*>& l : m_capas)
                limpia(l);
            limpia(m_dibujablesConos);
        }
        // The camera list is both input and output, so renderers with the same camera share a
        // slot. With A and B listed, a renderer on C gets slot 2 and *n becomes 3, while one on A
        // gets slot 0.
        int32_t slot = 0;
        while (slot < *n && camaras[slot] != r->GetCamara())
            ++slot;
        // A view slot indexes the drawables' eight part records: views past them share the last.
        if (slot == *n && *n < NUM_CAMARAS_DIBUJO) camaras[(*n)++] = r->GetCamara();
        r->PrepararFrame(slot < NUM_CAMARAS_DIBUJO ? slot : NUM_CAMARAS_DIBUJO - 1);
    });
}

bool CEscenarioGrafico::HayRendererVisible() {
    bool alguno = false;
    ParaCadaRenderer(m_renderers, [&](CElementoGrafico* r) { alguno |= !(r->GetFlags() & RENDERER_OCULTO); });
    return alguno;
}

void CEscenarioGrafico::DibujaDepuracion(int32_t, int32_t, int32_t, int32_t) {}

void CEscenarioGrafico::Update() {
    UpdateDatos();
    // Only the first view's rain makes splashes: they fall in the world, once per step.
    bool primero = true;
    ParaCadaRenderer(m_renderers, [&](CElementoGrafico* r) {
        if (CAmbienteVista* a = r->GetAmbiente()) a->StepTiempo(primero);
        primero = false;
    });
}
