// The invasion map as the walkers read it: its nodes and edges by their index in the graph.
#include "Juego/Caminos/LecturaMapaInvasion.h"

#include "Juego/Caminos/CGrafoRutas.h"
#include "Juego/Objetos/Vallas/ComporAlambrada.h"

#include <algorithm>
#include <cstring>

namespace {

// Adapts the graph to the walkers' contract, where nodes and edges are plain indices. An edge the
// graph does not give answers -1, 0, false, null or an empty name, except in HayPasoAlambrada,
// which then reports a free passage.
class CLecturaMapaInvasion final : public IMapaInvasion {
public:
    explicit CLecturaMapaInvasion(CGrafoRutas& g) : m_g(g) {}
    int32_t GetNumNodos() const override { return int32_t(m_g.GetNumNodos()); }
    int32_t FindNodo(const char* token) const override { return IndiceNodo(m_g.FindNodoToken(token)); }
    int32_t GetNumAristasDe(int32_t nodo) const override {
        const CNodoInvasion* n = m_g.GetNodo(uint32_t(nodo));
        return n ? int32_t(n->aristas.size()) : 0;
    }
    int32_t GetAristaDe(int32_t nodo, int32_t k) const override {
        const CNodoInvasion* n = m_g.GetNodo(uint32_t(nodo));
        // The node's list holds edge pointers, so k, the place in that list, is turned into the
        // edge's index in the whole graph.
        return n && k >= 0 && size_t(k) < n->aristas.size() ? IndiceArista(n->aristas[size_t(k)]) : -1;
    }
    int32_t GetNodoArista(int32_t arista, int32_t lado) const override {
        const CAristaInvasion* a = Arista(arista);
        return a ? IndiceNodo(lado == 0 ? a->nodoA : a->nodoB) : -1;
    }
    int32_t GetIdArista(int32_t arista) const override {
        const CAristaInvasion* a = Arista(arista);
        return a ? a->id : -1;
    }
    // An id is the edge's own number and not its index; this turns the first into the second, and
    // GetIdArista goes the other way.
    int32_t FindArista(int32_t id) const override { return IndiceArista(m_g.FindAristaId(id)); }
    bool IsTransitable(int32_t arista, int32_t sentido) const override {
        const CAristaInvasion* a = Arista(arista);
        return a && a->IsTransitable(sentido);
    }
    int32_t GetTipo(int32_t arista) const override {
        const CAristaInvasion* a = Arista(arista);
        return a ? a->tipo : 0;
    }
    CBicho* GetEntidad(int32_t arista, int32_t sentido) const override {
        const CAristaInvasion* a = Arista(arista);
        return a ? a->GetEntidad(sentido) : nullptr;
    }
    bool HayPasoAlambrada(int32_t arista) const override {
        const CAristaInvasion* a = Arista(arista);
        const CDatosAlambrada* d = a ? GetDatosAlambrada(a->entidad) : nullptr;
        // The passage is closed only when the fence has waiting positions and none is reported
        // free.
        return !d || d->esperas.empty() || d->GetPosEsperaLibre();
    }
    int32_t GetNumPosiciones(int32_t arista) const override {
        const CAristaInvasion* a = Arista(arista);
        // The smaller of the stated count and the stored list, so a count of 5 with 3 stored gives
        // 3 and a caller's loop stays inside the list.
        return a ? int32_t(std::min<size_t>(a->numPosiciones, a->posiciones.size())) : 0;
    }
    CPosicionEstrategica* GetPosicion(int32_t arista, int32_t i) const override {
        const CAristaInvasion* a = Arista(arista);
        return a && i >= 0 ? a->GetPosicion(uint32_t(i)) : nullptr;
    }
    void GetRuta(int32_t arista, char* nombre) const override {
        const CAristaInvasion* a = Arista(arista);
        // The caller's buffer must hold 32 bytes. It is cleared whole and at most 31 are copied,
        // so the name ends in a zero.
        std::memset(nombre, 0, 32);
        if (a) std::memcpy(nombre, a->ruta, 31);
    }
    int32_t BajaRecencia(int32_t arista) override {
        CAristaInvasion* a = Arista(arista);
        // This and RenuevaRecencia act on the graph's own edge, so every reader of the same graph
        // shares the effect.
        return a ? a->BajaRecencia() : -1;
    }
    void RenuevaRecencia(int32_t arista) override {
        if (CAristaInvasion* a = Arista(arista)) a->RenuevaRecencia();
    }
    void GetPosNodo(int32_t nodo, float* pos, CSector** sector) const override {
        const CNodoInvasion* n = m_g.GetNodo(uint32_t(nodo));
        // Both outputs are written even for a missing node, so pos and sector must not be null.
        for (int i = 0; i < 3; ++i)
            pos[i] = n ? n->posicion[i] : 0.0f;
        *sector = n ? n->sector : nullptr;
    }

private:
    CGrafoRutas& m_g;
    // A negative index is stopped before the cast, which would turn -1 into 4294967295. The -1 of
    // the index functions can therefore be passed straight back in.
    CAristaInvasion* Arista(int32_t i) const { return i >= 0 ? m_g.GetArista(uint32_t(i)) : nullptr; }
    int32_t IndiceNodo(const CNodoInvasion* n) const {
        const CNodoInvasion* primero = m_g.GetNodo(0);
        // The index is the distance from node 0, so it relies on the graph keeping its nodes in
        // one contiguous array; the node seven places after the first gives 7. IndiceArista needs
        // the same of the edges.
        return n && primero ? int32_t(n - primero) : -1;
    }
    int32_t IndiceArista(const CAristaInvasion* a) const {
        const CAristaInvasion* primera = m_g.GetArista(0);
        return a && primera ? int32_t(a - primera) : -1;
    }
};
} // namespace

std::unique_ptr<IMapaInvasion> CreaLecturaMapaInvasion(CGrafoRutas& grafo) {
    return std::make_unique<CLecturaMapaInvasion>(grafo);
}
