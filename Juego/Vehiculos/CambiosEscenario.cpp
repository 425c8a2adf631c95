// The scenario-change marks, kept by unit through weak references so a unit that leaves the world
// leaves no mark behind.
#include "Juego/Vehiculos/CambiosEscenario.h"

#include "Juego/Objetos/CBicho.h"
#include "utils/Referencias/CReferencia.h"

#include <algorithm>
#include <vector>

namespace {

struct CMarca {
    CRefBicho bicho;
    uint8_t tipos[2] = {};
};

// Units gone from the world are swept out on every use, so the list stays as short as the rides.
std::vector<CMarca>& Marcas() {
    static std::vector<CMarca> marcas;
    std::erase_if(marcas, [](const CMarca& m) { return !m.bicho.Get(); });
    return marcas;
}

} // namespace

void MarcaCambioEscenario(const CBicho* bicho, ECambioEscenario tipo) {
    if (!bicho) return;
    std::vector<CMarca>& marcas = Marcas();
    for (CMarca& m : marcas)
        if (m.bicho.Get() == bicho) {
            m.tipos[tipo] = 1;
            return;
        }
    CMarca nueva;
    nueva.bicho.Set(const_cast<CBicho*>(bicho));
    nueva.tipos[tipo] = 1;
    marcas.push_back(nueva);
}

bool IsCambioEscenario(const CBicho* bicho, ECambioEscenario tipo) {
    if (!bicho) return false;
    for (const CMarca& m : Marcas())
        if (m.bicho.Get() == bicho) return m.tipos[tipo] != 0;
    return false;
}

void ClearCambioEscenario(const CBicho* bicho) {
    std::erase_if(Marcas(), [bicho](const CMarca& m) { return m.bicho.Get() == bicho; });
}
