// The world's list of cables and its steps.
#include "Juego/Objetos/Cables/CablesMundo.h"

#include "Juego/Objetos/Cables/CCable.h"
#include "Juego/Objetos/Cables/CRedCables.h"
#include "Juego/Objetos/CDibujoLineas.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Owns the world's cables and the line drawings made from them, and takes both through load, tick,
// save and restore. A load fills the list, resolves the links, builds the route network and then
// draws, in that order. Reading a saved game only fills the list, so RestauraCablesMundo must
// follow to do the linking, the network and the drawings. Freeing empties the network and the
// registry before the cables are destroyed, since both are given plain pointers.
constexpr int32_t MAX_CABLES = 4096;

std::vector<std::unique_ptr<CCable>>& Cables() {
    static std::vector<std::unique_ptr<CCable>> cables;
    return cables;
}

std::vector<std::unique_ptr<CDibujoLineas>>& Dibujos() {
    static std::vector<std::unique_ptr<CDibujoLineas>> dibujos;
    return dibujos;
}

// Points along each span of the wire: it hangs between its nodes, so a straight line would miss the sag.
constexpr int32_t PASOS_TRAMO = 8;

// Each valid cable is drawn as the line of its wire where its scenario is drawn.
void DibujaCables() {
    // Starting from an empty list lets a restore draw again without doubling the lines.
    Dibujos().clear();
    for (const auto& c : Cables()) {
        if (!c->IsValido()) continue;
        std::vector<float> segmentos;
        for (int32_t i = 0; i + 1 < c->GetNumNodos(); ++i) {
            const float* a = c->GetNodo(i).pos;
            const float* b = c->GetNodo(i + 1).pos;
            float previo[3] = {};
            // Nine samples give eight segments per span: k = 0 only seeds previo, and k = 1 stands
            // at t = 0.125.
            for (int32_t k = 0; k <= PASOS_TRAMO; ++k) {
                const float t = float(k) / float(PASOS_TRAMO);
                float p[3] = {a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, 0.0f};
                // Only the plan position is interpolated above; the height is left to the cable
                // itself.
                c->GetAltura(p, false);
                if (k > 0) segmentos.insert(segmentos.end(), {previo[0], previo[1], previo[2], p[0], p[1], p[2]});
                std::copy(p, p + 3, previo);
            }
        }
        auto d = std::make_unique<CDibujoLineas>();
        if (d->Crea(c->GetEscenario(), segmentos, 40, 36, 32) != 0) continue;
        plat::Traza("Cable %s: dibujado con %d tramos", c->GetNombre(), int(segmentos.size() / 6));
        Dibujos().push_back(std::move(d));
    }
}

CCable* Nuevo() {
    Cables().push_back(std::make_unique<CCable>());
    // Registered before it is read, so FreeCablesMundo can unregister whatever the list holds,
    // even after a failed read.
    RegistraCable(Cables().back().get());
    return Cables().back().get();
}

} // namespace

void FreeCablesMundo() {
    Dibujos().clear();
    CRedCables::Clear();
    for (const auto& c : Cables())
        QuitaCable(c.get());
    Cables().clear();
}

int32_t LoadCablesMundo(const CNodoEtiqueta* nodo) {
    FreeCablesMundo();
    int32_t malos = 0;
    const int32_t n = nodo ? nodo->GetNumItems() : 0;
    for (int32_t i = 0; i < n && i < MAX_CABLES; i++)
        if (Nuevo()->Load(nodo->GetItem(i)) != 0) malos++;
    // Links wait until the whole list is read, so a cable can be linked to one that comes later in
    // the block.
    for (const auto& c : Cables())
        c->ResuelveEnlaces();
    CRedCables::Build();
    DibujaCables();
    if (n > 0) plat::Traza("Cables: %d leidos, %d no validos", n, malos);
    return malos;
}

void TickCablesMundo() {
    for (const auto& c : Cables())
        c->Tick();
}

int32_t SerializeCablesMundo(int32_t e, CFlujoGrabacion* f) {
    int32_t n = int32_t(Cables().size());
    if (SerializeI32(e, &n, f) != 0) return 1;
    if (!e) {
        // The old list goes before the count is checked: a refused count leaves the world with no
        // cables.
        FreeCablesMundo();
        if (n < 0 || n > MAX_CABLES) {
            plat::Traza("Cables: %d cables en la partida", n);
            return 1;
        }
        for (int32_t i = 0; i < n; i++)
            if (Nuevo()->Serialize(0, f) != 0) {
                FreeCablesMundo();
                return 1;
            }
        return 0;
    }
    for (const auto& c : Cables())
        if (c->Serialize(1, f) != 0) return 1;
    return 0;
}

void RestauraCablesMundo() {
    for (const auto& c : Cables())
        c->ResuelveRestauracion();
    CRedCables::Build();
    DibujaCables();
}
