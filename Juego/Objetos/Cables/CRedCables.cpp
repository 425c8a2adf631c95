// Building the cable network and the A* search of routes along it.
#include "Juego/Objetos/Cables/CRedCables.h"

#include "Juego/Motores/Peaton/CRutaCable.h"
#include "Juego/Objetos/Cables/CCable.h"
#include "Plataforma/Traza.h"

#include <cmath>
#include <list>
#include <memory>
#include <vector>

namespace {

// Builds a graph with one node for each registered cable, joined where cables share a post, and
// searches it for a way from a point on one cable to a point on another. Build needs the posts
// already resolved, and has to run again when the cables change, since nodes and cables point at
// each other. A search keeps its own entries, chained backwards by anterior, but marks visits in
// the shared nodes, so two searches cannot run at once.
struct CNodoBusqueda {
    int32_t tipo = 2;
    CNodoBusqueda* anterior = nullptr;
    // Plan distance from the far end of the cable to the goal, 0 on the goal's cable.
    float estimacion = 0.0f;
    // Length of the way up to and including this cable.
    float coste = 0.0f;
    CNodoRedCable* nodo = nullptr;
    // 1 when the route comes in at the cable's first node and so leaves by its last.
    uint8_t entradaInicio = 1;
};

// Held by pointer so that a node keeps its address while the list grows; the cables store that
// address.
std::vector<std::unique_ptr<CNodoRedCable>>& Nodos() {
    static std::vector<std::unique_ptr<CNodoRedCable>> nodos;
    return nodos;
}

float Dist3(const float* a, const float* b) {
    const float dx = b[0] - a[0], dy = b[1] - a[1], dz = b[2] - a[2];
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

float Plano(const float* a, const float* b) {
    const float dx = b[0] - a[0], dy = b[1] - a[1];
    return std::sqrt(dx * dx + dy * dy);
}

bool Contiene(CCable* const* enlaces, int32_t n, const CCable* c) {
    for (int32_t i = 0; i < n; i++)
        if (enlaces[i] == c) return true;
    return false;
}

void Enlaza(CNodoRedCable& n, bool inicio, CCable* otro) {
    CCable** enlaces = inicio ? n.enlacesInicio : n.enlacesFin;
    int32_t& cuenta = inicio ? n.numInicio : n.numFin;
    if (cuenta >= CNodoRedCable::MAX_ENLACES) {
        // Links past the limit are dropped, and only the first one dropped for a node is reported.
        if (n.rechazados++ == 0)
            plat::Traza("RedCables: %s tiene mas de %d cables en un poste", n.cable->GetNombre(),
                        CNodoRedCable::MAX_ENLACES);
        return;
    }
    enlaces[cuenta++] = otro;
}

// A wire point of a node: its z raised by the wire's height.
void PuntoCable(const CCable* c, int32_t i, float* p) {
    const CCable::CNodo& k = c->GetNodo(i);
    p[0] = k.pos[0];
    p[1] = k.pos[1];
    p[2] = k.AlturaCable();
}

} // namespace

namespace CRedCables {

void Clear() {
    // Reads each node's cable, so it must run while those cables still exist. A cable that already
    // points to another node is left alone.
    for (const auto& n : Nodos())
        if (n->cable && n->cable->GetNodoRed() == n.get()) n->cable->SetNodoRed(nullptr);
    Nodos().clear();
}

void Build() {
    Clear();
    for (CCable* c : GetCables()) {
        auto n = std::make_unique<CNodoRedCable>();
        n->cable = c;
        // Straight length between the end nodes; the nodes between them do not count.
        if (c->GetNumNodos() > 1)
            n->longitud = Dist3(c->GetNodo(0).pos, c->GetNodo(c->GetNumNodos() - 1).pos);
        c->SetNodoRed(n.get());
        Nodos().push_back(std::move(n));
    }
    for (const auto& n : Nodos()) {
        CCable* c = n->cable;
        // A cable without both posts keeps its node but gets no links, so it can only be the whole
        // of a route.
        if (!c->posteInicio || !c->posteFin) continue;
        for (CCable* h : GetCables()) {
            if (h == c || !h->posteInicio || !h->posteFin) continue;
            // With A between posts P1 and P2 and B between P2 and P3, A gets B on its end side and
            // B gets A on its start side. A cable that shares both posts is linked on the start
            // side only.
            if (h->posteInicio == c->posteInicio || h->posteFin == c->posteInicio)
                Enlaza(*n, true, h);
            else if (h->posteInicio == c->posteFin || h->posteFin == c->posteFin)
                Enlaza(*n, false, h);
        }
    }
}

int32_t GetNumNodos() {
    return int32_t(Nodos().size());
}

const CNodoRedCable* GetNodo(int32_t i) {
    return i >= 0 && i < GetNumNodos() ? Nodos()[size_t(i)].get() : nullptr;
}

// Creates the route when it is null and otherwise reuses it; no pointer to it is kept here. The
// points are stored backwards, the goal first. On false the route exists but has no points.
bool BuscaRuta(const float* inicio, CCable* cableInicio, const float* fin, CCable* cableFin,
               CRutaCable*& ruta) {
    if (!ruta) ruta = new CRutaCable;
    ruta->puntos.clear();
    for (int k = 0; k < 3; k++)
        ruta->puntoActual[k] = inicio[k];
    for (const auto& n : Nodos())
        n->visitado = 0;
    CNodoRedCable* nodoInicio = cableInicio ? cableInicio->GetNodoRed() : nullptr;
    CNodoRedCable* nodoFin = cableFin ? cableFin->GetNodoRed() : nullptr;
    if (!nodoInicio || !nodoFin) return false;
    std::vector<std::unique_ptr<CNodoBusqueda>> todos;
    std::list<CNodoBusqueda*> abierta;
    auto nuevo = [&todos]() {
        todos.push_back(std::make_unique<CNodoBusqueda>());
        return todos.back().get();
    };
    CNodoBusqueda* primero = nuevo();
    primero->tipo = 0;
    primero->estimacion = Dist3(inicio, fin);
    primero->nodo = nodoInicio;
    // A cable is marked when it enters the open list, not when it is taken out, so it enters once,
    // by the first way that reaches it.
    nodoInicio->visitado = 1;
    abierta.push_back(primero);
    CNodoBusqueda* meta = nullptr;
    while (!abierta.empty()) {
        CNodoBusqueda* n = abierta.front();
        abierta.pop_front();
        if (n->nodo == nodoFin) {
            meta = n;
            break;
        }
        CNodoRedCable* rn = n->nodo;
        for (int lado = 0; lado < 2; lado++) {
            CCable* const* enlaces = lado == 0 ? rn->enlacesFin : rn->enlacesInicio;
            const int32_t cuenta = lado == 0 ? rn->numFin : rn->numInicio;
            for (int32_t i = 0; i < cuenta; i++) {
                CCable* l = enlaces[i];
                CNodoRedCable* ln = l ? l->GetNodoRed() : nullptr;
                if (!ln || ln->visitado || l->GetNumNodos() < 2) continue;
                CNodoBusqueda* m = nuevo();
                m->anterior = n;
                m->nodo = ln;
                m->coste = n->coste + ln->longitud;
                ln->visitado = 1;
                // The side on which the neighbour lists the cable we come from tells at which end
                // it is entered. If neither side lists it, the default stands: the first node.
                if (Contiene(ln->enlacesInicio, ln->numInicio, rn->cable))
                    m->entradaInicio = 1;
                else if (Contiene(ln->enlacesFin, ln->numFin, rn->cable))
                    m->entradaInicio = 0;
                const int32_t ultimo = l->GetNumNodos() - 1;
                const float* lejos = l->GetNodo(m->entradaInicio ? ultimo : 0).pos;
                const float* entrada = l->GetNodo(m->entradaInicio ? 0 : ultimo).pos;
                m->estimacion = Plano(lejos, fin);
                // On the goal's cable only the part from the entry to the goal counts, so the
                // whole length added above is replaced.
                if (ln == nodoFin) {
                    m->estimacion = 0.0f;
                    m->coste = n->coste + Plano(entrada, fin);
                } else if (n->tipo == 0) {
                    m->coste += Plano(inicio, entrada);
                }
                // Keeps the list sorted by cost plus estimate, so its front is the most promising
                // entry; equal ones stay in order of arrival.
                auto it = abierta.begin();
                while (it != abierta.end() && (*it)->coste + (*it)->estimacion <= m->coste + m->estimacion)
                    ++it;
                abierta.insert(it, m);
            }
        }
    }
    if (!meta) return false;
    CPuntoRutaCable p;
    for (int k = 0; k < 3; k++)
        p.pos[k] = fin[k];
    p.cable = cableFin;
    ruta->puntos.push_back(p);
    // On the same cable the goal is the only point: there is no change of cable.
    if (cableInicio == cableFin) return true;
    // Adds for each earlier cable the point where the route leaves it. If the start cable A ends
    // at the post where the goal's cable B begins, the list is the goal on B, then the last node
    // of A.
    for (CNodoBusqueda* n = meta->anterior; n; n = n->anterior) {
        CCable* c = n->nodo->cable;
        const int32_t ultimo = c->GetNumNodos() - 1;
        int32_t nodoSalida;
        if (n->tipo == 0) {
            // The start cable's entry is decided only now: by the post it shares with the next cable.
            const CCable* siguiente = nullptr;
            for (CNodoBusqueda* s = meta; s; s = s->anterior)
                if (s->anterior == n) siguiente = s->nodo->cable;
            nodoSalida = Contiene(n->nodo->enlacesInicio, n->nodo->numInicio, siguiente) ? 0 : ultimo;
        } else {
            // A cable is left at the end opposite to the one it was entered by.
            nodoSalida = n->entradaInicio ? ultimo : 0;
        }
        PuntoCable(c, nodoSalida, p.pos);
        p.cable = c;
        ruta->puntos.push_back(p);
    }
    return true;
}

} // namespace CRedCables
