// The active controller of the running command interface, as the unit services ask for it.
#include "Interfaz/Mando/CUnidadActivaInterfaz.h"

#include "Interfaz/Mando/CControladorInterfaz.h"
#include "Interfaz/Mando/CSupraInterfaz.h"
#include "Juego/Contratos/ControladoresInterfaz.h"

#include <algorithm>

namespace {

class CUnidadActivaInterfaz : public IControladorUnidad {
public:
    const CSupraInterfaz* interfaz = nullptr;

    CBicho* GetBicho() const override {
        CControladorInterfaz* c = interfaz ? interfaz->GetControladorActivo() : nullptr;
        return c ? c->GetBicho() : nullptr;
    }
    bool HasBicho(const CBicho* bicho) const override {
        CControladorInterfaz* c = interfaz ? interfaz->GetControladorActivo() : nullptr;
        if (!c || !bicho) return false;
        const std::vector<CBicho*> lista = c->GetListaBichos();
        return std::find(lista.begin(), lista.end(), bicho) != lista.end();
    }
    CBicho* GetBichoActual() const override { return GetBicho(); }
    // The interface keeps its own current unit.
    void SetBichoActual(CBicho*, int32_t) override {}
};

CUnidadActivaInterfaz s_unidad;

} // namespace

void ConectaUnidadActiva(const CSupraInterfaz* interfaz) {
    s_unidad.interfaz = interfaz;
    SetControladoresProvisionales(&s_unidad, nullptr, {});
}

void DesconectaUnidadActiva(const CSupraInterfaz* interfaz) {
    if (s_unidad.interfaz != interfaz || GetControladorUnidadActivo() != &s_unidad) return;
    s_unidad.interfaz = nullptr;
    SetControladoresProvisionales(nullptr, nullptr, {});
}
