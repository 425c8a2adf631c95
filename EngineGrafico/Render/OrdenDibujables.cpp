// Grouping and depth ordering of drawables: overlapping drawables gather into groups, each group is
// ordered from back to front, and the groups are chained in group order.
#include "EngineGrafico/Render/OrdenDibujables.h"

#include <algorithm>

namespace {

CNodoOrden s_nodos[kMaxNodosOrden];
CNodoOrden* s_grupo[kMaxNodosOrden]; // scratch: the members of the group being ordered

bool GrupoSolapa(const CNodoOrden* cabeza, const CNodoOrden* n, const IRelacionOrden& r) {
    for (const CNodoOrden* m = cabeza; m; m = m->siguiente)
        if (r.Solapan(m->dibujable, n->dibujable)) return true;
    return false;
}

// A group of at most kMaxGrupoPrecedencia nodes: precedence bits between every overlapping pair, then
// repeated picks of a node with no predecessor left (or the least bad one when the order has a cycle).
void OrdenaPorPrecedencia(int32_t n, const IRelacionOrden& r, CNodoOrden**& cola) {
    for (int32_t i = 0; i < n; ++i) {
        s_grupo[i]->numero = i;
        s_grupo[i]->precedencia = 0;
        s_grupo[i]->cuenta = 0;
    }
    for (int32_t i = 0; i < n; ++i)
        for (int32_t j = i + 1; j < n; ++j) {
            CNodoOrden *a = s_grupo[i], *b = s_grupo[j];
            if (!r.Solapan(a->dibujable, b->dibujable)) continue;
            int32_t c = r.Compara(a->dibujable, b->dibujable);
            if (c == -1) {
                b->precedencia |= 1u << a->numero;
                ++b->cuenta;
            } else if (c == 1) {
                a->precedencia |= 1u << b->numero;
                ++a->cuenta;
            }
        }
    int32_t quedan = n;
    while (quedan > 0) {
        CNodoOrden* candidato = nullptr;
        int32_t posCandidato = -1;
        for (int32_t k = 0; k < quedan; ++k) {
            CNodoOrden* x = s_grupo[k];
            if (candidato) {
                if (x->cuenta > candidato->cuenta) continue;
                if (x->precedencia & (1u << candidato->numero)) continue;
                if (x->cuenta != 0) {
                    bool todos = true;
                    for (CNodoOrden* p = candidato->reemplazado; p && todos; p = p->reemplazado)
                        todos = (p->precedencia & (1u << x->numero)) != 0;
                    if (!todos) continue;
                }
            }
            x->reemplazado = candidato;
            candidato = x;
            posCandidato = k;
        }
        // Removing keeps the group order of the rest.
        std::copy(s_grupo + posCandidato + 1, s_grupo + quedan, s_grupo + posCandidato);
        --quedan;
        *cola = candidato;
        cola = &candidato->siguiente;
        for (int32_t k = 0; k < quedan; ++k)
            if (s_grupo[k]->precedencia & (1u << candidato->numero)) --s_grupo[k]->cuenta;
    }
}

// A larger group: every pair scores, the node behind loses a point and the one in front gains one;
// the nodes then follow by ascending score, equal scores in group order.
void OrdenaPorPuntos(int32_t n, const IRelacionOrden& r, CNodoOrden**& cola) {
    for (int32_t i = 0; i < n; ++i)
        s_grupo[i]->cuenta = 0;
    for (int32_t i = 0; i < n; ++i)
        for (int32_t j = i + 1; j < n; ++j) {
            int32_t c = r.Compara(s_grupo[i]->dibujable, s_grupo[j]->dibujable);
            s_grupo[i]->cuenta += c;
            s_grupo[j]->cuenta -= c;
        }
    std::stable_sort(s_grupo, s_grupo + n,
                     [](const CNodoOrden* a, const CNodoOrden* b) { return a->cuenta < b->cuenta; });
    for (int32_t i = 0; i < n; ++i) {
        *cola = s_grupo[i];
        cola = &s_grupo[i]->siguiente;
    }
}

} // namespace

CNodoOrden* OrdenaDibujables(CDibujable* const* dibujables, int32_t n, const IRelacionOrden& r) {
    n = std::clamp(n, 0, kMaxNodosOrden);
    CNodoOrden* cadena = nullptr; // first node of the first group
    for (int32_t i = 0; i < n; ++i) {
        CNodoOrden* nodo = &s_nodos[i];
        *nodo = CNodoOrden{dibujables[i], nullptr, nullptr, nodo, 0, 0, 0, nullptr};
        CNodoOrden** enlace = &cadena;
        while (*enlace && !GrupoSolapa(*enlace, nodo, r))
            enlace = &(*enlace)->sigGrupo;
        if (!*enlace) {
            nodo->sigGrupo = cadena;
            cadena = nodo;
            continue;
        }
        // The node heads the first group it overlaps; every later group it overlaps joins right after it,
        // ahead of the earlier members.
        CNodoOrden* grupo = *enlace;
        nodo->siguiente = grupo;
        nodo->ultimo = grupo->ultimo;
        nodo->sigGrupo = grupo->sigGrupo;
        *enlace = nodo;
        CNodoOrden** otro = &nodo->sigGrupo;
        while (*otro) {
            CNodoOrden* g = *otro;
            if (!GrupoSolapa(g, nodo, r)) {
                otro = &g->sigGrupo;
                continue;
            }
            *otro = g->sigGrupo;
            g->ultimo->siguiente = nodo->siguiente;
            nodo->siguiente = g;
        }
    }
    CNodoOrden* resultado = nullptr;
    CNodoOrden** cola = &resultado;
    for (CNodoOrden* g = cadena; g;) {
        CNodoOrden* sigGrupo = g->sigGrupo;
        int32_t m = 0;
        for (CNodoOrden* x = g; x; x = x->siguiente)
            s_grupo[m++] = x;
        for (int32_t k = 0; k < m; ++k)
            s_grupo[k]->siguiente = nullptr;
        if (m <= kMaxGrupoPrecedencia)
            OrdenaPorPrecedencia(m, r, cola);
        else
            OrdenaPorPuntos(m, r, cola);
        g = sigGrupo;
    }
    *cola = nullptr;
    return resultado;
}
