// The road graph's rules: search stamps, manoeuvre areas and blocked edges.
#include "Juego/Caminos/CGrafoCarreteras.h"

#include <cstddef>
#include <limits>

namespace {

// A node that meets manoeuvre edges only lets an area spread through it; one with no edge counts too.
bool IsNodoManiobras(const CNodoCarretera* n) {
    if (!n) return false;
    for (const CAristaCarretera* a : n->aristas)
        if (!a->maniobras) return false;
    return true;
}

} // namespace

void CGrafoCarreteras::NuevaMarca() {
    if (marca == std::numeric_limits<uint32_t>::max()) {
        marca = 1;
        for (CAristaCarretera& a : aristas)
            a.marcas[0] = a.marcas[1] = 0;
        return;
    }
    ++marca;
}

void CGrafoCarreteras::EtiquetaManiobras() {
    NuevaMarca();
    // The fill keeps its own stack: an area of a few thousand edges must not run the call stack out.
    std::vector<CAristaCarretera*> pendientes;
    int32_t numero = 0;
    for (CAristaCarretera& inicio : aristas) {
        if (!inicio.maniobras || IsVisitada(inicio, 0) || IsVisitada(inicio, 1)) continue;
        pendientes.assign(1, &inicio);
        while (!pendientes.empty()) {
            CAristaCarretera* e = pendientes.back();
            pendientes.pop_back();
            if (!e->maniobras) continue;
            e->componente = numero;
            MarcaVisitada(*e, 0);
            MarcaVisitada(*e, 1);
            for (const CNodoCarretera* n : {e->nodo0, e->nodo1}) {
                if (!IsNodoManiobras(n)) continue;
                for (CAristaCarretera* f : n->aristas)
                    if (f != e && !IsVisitada(*f, 0) && !IsVisitada(*f, 1)) {
                        // Stamped as it is queued, so that a node's two ends of one edge queue it once.
                        MarcaVisitada(*f, 0);
                        MarcaVisitada(*f, 1);
                        pendientes.push_back(f);
                    }
            }
        }
        ++numero;
    }
}

int32_t CGrafoCarreteras::BloqueaArista(int32_t id) {
    CAristaCarretera* a = FindAristaId(id);
    if (!a || !a->utilizable) return 1;
    bloqueadas.push_back(id);
    a->utilizable = false;
    return 0;
}

void CRedCarreteras::EtiquetaManiobras() {
    for (CGrafoCarreteras& g : grafos)
        g.EtiquetaManiobras();
}
