// The world's list of cables and its steps.
#include "Juego/Objetos/Cables/CablesMundo.h"

#include "Juego/Objetos/Cables/CCable.h"
#include "Juego/Objetos/Cables/CRedCables.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <memory>
#include <vector>

namespace {

constexpr int32_t MAX_CABLES = 4096;

std::vector<std::unique_ptr<CCable>>& Cables() {
    static std::vector<std::unique_ptr<CCable>> cables;
    return cables;
}

CCable* Nuevo() {
    Cables().push_back(std::make_unique<CCable>());
    RegistraCable(Cables().back().get());
    return Cables().back().get();
}

} // namespace

void FreeCablesMundo() {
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
    for (const auto& c : Cables())
        c->ResuelveEnlaces();
    CRedCables::Build();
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
}
