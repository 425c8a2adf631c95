// The world's list of facades and its steps.
#include "Juego/Objetos/Fachadas/FachadasMundo.h"

#include "Juego/Objetos/Fachadas/CInfoFachada.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <memory>
#include <vector>

namespace {

// One list owns the world's facades, and loading, saving, lookup and grouping all work on it.
// Loading keeps the valid facades and then runs the linking steps over the whole list; restoring a
// saved game swaps in a complete new list, whose connections are resolved by a later call. Lookups
// hand out plain pointers that the list still owns, so they die when it is freed, loaded again or
// replaced.
constexpr int32_t MAX_FACHADAS = 4096;

std::vector<std::unique_ptr<CInfoFachada>>& Fachadas() {
    static std::vector<std::unique_ptr<CInfoFachada>> fachadas;
    return fachadas;
}

// Groups: the list position of the first facade of each set joined by connections.
void MarcaGrupos() {
    // Raising the shared counter makes the stamps of earlier walks out of date, so no facade has
    // to be reset first.
    int32_t& contador = ContadorVisitasFachadas();
    // New facades carry stamp 0, which a counter from 1 up never equals.
    contador = contador < 1 ? 1 : contador + 1;
    for (size_t i = 0; i < Fachadas().size(); i++) {
        CInfoFachada* f = Fachadas()[i].get();
        // A facade already reached from an earlier one keeps that one's group: with 0 and 2
        // connected and 1 alone, the groups are 0, 1 and 0.
        if (f->IsVisitada()) continue;
        f->MarcaVisitada();
        f->MarcaGrupo(int32_t(i));
    }
}

} // namespace

void FreeFachadasMundo() {
    Fachadas().clear();
}

int32_t LoadFachadasMundo(const CNodoEtiqueta* nodo) {
    FreeFachadasMundo();
    const int32_t n = nodo ? nodo->GetNumItems() : 0;
    int32_t malas = 0;
    for (int32_t i = 0; i < n; i++) {
        if (int32_t(Fachadas().size()) >= MAX_FACHADAS) {
            // The items left over count as dropped: with 4100 valid items the loop stops at i =
            // 4096 and adds 4.
            malas += n - i;
            break;
        }
        auto f = std::make_unique<CInfoFachada>();
        if (f->Load(nodo->GetItem(i)) != 0) {
            malas++;
            continue;
        }
        Fachadas().push_back(std::move(f));
    }
    // Each pass covers the whole list before the next begins, so no step meets a neighbour that
    // still lacks the one before. Groups come last and use positions in the final list, without
    // the dropped items.
    for (const auto& f : Fachadas())
        f->ResuelveAsociaciones();
    for (const auto& f : Fachadas())
        f->CalculaEsquinas();
    MarcaGrupos();
    if (n > 0) plat::Traza("Fachadas: %d leidas, %d no validas", int(n), int(malas));
    return malas;
}

int32_t SerializeFachadasMundo(int32_t e, CFlujoGrabacion* f) {
    int32_t n = int32_t(Fachadas().size());
    if (SerializeI32(e, &n, f) != 0) return 1;
    if (e) {
        for (const auto& x : Fachadas())
            if (x->Serialize(1, f) != 0) return 1;
        return 0;
    }
    if (n < 0 || n > MAX_FACHADAS) {
        plat::Traza("partida: %d fachadas", int(n));
        return 1;
    }
    // The whole list is read before it replaces the world's.
    std::vector<std::unique_ptr<CInfoFachada>> leidas;
    for (int32_t i = 0; i < n; i++) {
        auto x = std::make_unique<CInfoFachada>();
        // One facade that fails or comes back inactive refuses the whole list.
        if (x->Serialize(0, f) != 0 || !x->activa) {
            plat::Traza("partida: la fachada %d no se lee", int(i));
            return 1;
        }
        leidas.push_back(std::move(x));
    }
    Fachadas() = std::move(leidas);
    return 0;
}

void RestauraFachadasMundo() {
    for (const auto& x : Fachadas())
        x->ResuelveConexiones();
}

int32_t GetNumFachadasMundo() {
    return int32_t(Fachadas().size());
}

CInfoFachada* GetFachadaMundo(int32_t i) {
    return i >= 0 && i < GetNumFachadasMundo() ? Fachadas()[size_t(i)].get() : nullptr;
}

int32_t GetIndiceFachadaMundo(const CInfoFachada* fachada) {
    // Gives the position in the list, not the facade's numero; a null or unlisted pointer gives
    // -1.
    for (size_t i = 0; i < Fachadas().size(); i++)
        if (Fachadas()[i].get() == fachada) return int32_t(i);
    return -1;
}

CInfoFachada* FindFachadaMundo(int32_t id) {
    // If two facades share a numero, the earlier one in the list is found.
    for (const auto& f : Fachadas())
        if (f->numero == id) return f.get();
    return nullptr;
}
