// The command interface's controllers as the unit services ask for them: the active one, and the
// multiple-selection one, which is also the active one while several units are selected, and each
// unit's own backpack controller.
#include "Interfaz/Mando/CUnidadActivaInterfaz.h"

#include "Interfaz/Mando/CControladorInterfaz.h"
#include "Interfaz/Mando/CControladorMultiple.h"
#include "Interfaz/Mando/CSupraInterfaz.h"
#include "Interfaz/Mando/ControladoresUnidad.h"
#include "Juego/Contratos/ControladoresInterfaz.h"
#include "Juego/Objetos/CBicho.h"

#include <algorithm>
#include <memory>

namespace {

// Adapters that let the unit services query the command interface through IControladorUnidad
// without holding its controllers. One static object stands for the active controller, one for the
// multiple selection, one takes script notices, and a rebuilt list holds one adapter per backpack
// controller. Connecting points the static ones at an interface and registers them; a change of
// active controller registers them again with the right one in first place; disconnecting clears
// the pointers and the registration.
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
        // The controller's whole list is searched, so when the multiple selection is active each
        // of its units counts, not just the one GetBicho returns.
        return std::find(lista.begin(), lista.end(), bicho) != lista.end();
    }
    CBicho* GetBichoActual() const override { return GetBicho(); }
    // The interface keeps its own current unit.
    void SetBichoActual(CBicho*, int32_t) override {}
};

class CMultipleInterfaz : public IControladorUnidad {
public:
    const CSupraInterfaz* interfaz = nullptr;

    // Asked of the interface on each use, so the adapter follows the controller's creation and
    // removal; the methods below treat null as an empty selection.
    CControladorMultiple* Multiple() const { return interfaz ? interfaz->GetControladorMultiple() : nullptr; }
    // A selection has no unit of its own.
    CBicho* GetBicho() const override { return nullptr; }
    bool HasBicho(const CBicho* bicho) const override { return Multiple() && Multiple()->Contiene(bicho); }
    CBicho* GetBichoActual() const override { return Multiple() ? Multiple()->GetBichoActual() : nullptr; }
    void SetBichoActual(CBicho* bicho, int32_t escenario) override {
        if (CControladorMultiple* m = Multiple()) m->SetBichoActual(bicho, escenario);
    }
};

// One unit's backpack controller, as the unit services find it by its unit.
class CMochilaInterfaz : public IControladorUnidad {
public:
    CRefBicho bicho;

    CBicho* GetBicho() const override { return bicho.Get(); }
    // The test on b keeps a null argument from matching an adapter whose own reference is empty.
    bool HasBicho(const CBicho* b) const override { return b && b == bicho.Get(); }
    CBicho* GetBichoActual() const override { return bicho.Get(); }
    void SetBichoActual(CBicho*, int32_t) override {}
};

// A script's notices: the unit leaves the selection, or its own controller is selected.
class CAvisosInterfaz : public IAvisosControladores {
public:
    CSupraInterfaz* interfaz = nullptr;

    void QuitaBicho(CBicho* bicho) override {
        if (interfaz) interfaz->QuitaBicho(bicho);
    }
    void ActivaControladorBicho(CBicho* bicho) override {
        // A unit without a backpack controller in this interface gives null, and the selection
        // then stays as it was.
        CControladorMochila* c = interfaz ? interfaz->FindControlador(bicho) : nullptr;
        if (c) interfaz->SelectControlador(c, true, false);
    }
};

CUnidadActivaInterfaz s_unidad;
CMultipleInterfaz s_multiple;
CAvisosInterfaz s_avisos;
// Owns the backpack adapters whose raw pointers are handed to the registration, so they must stay
// here as long as they are registered.
std::vector<std::unique_ptr<CMochilaInterfaz>> s_mochilas;

// The backpack controllers the interface holds now.
std::vector<IControladorUnidad*> Mochilas(const CSupraInterfaz* interfaz) {
    // This destroys the adapters returned by the previous call. The new list must therefore be
    // registered straight away, as both callers do, to replace the old pointers.
    s_mochilas.clear();
    std::vector<IControladorUnidad*> todos;
    // A null interface fails the loop condition at once and yields an empty list.
    for (int32_t i = 0; interfaz && i < interfaz->GetNumControladores(); ++i) {
        s_mochilas.push_back(std::make_unique<CMochilaInterfaz>());
        s_mochilas.back()->bicho.Set(interfaz->GetControlador(i)->GetBicho());
        todos.push_back(s_mochilas.back().get());
    }
    return todos;
}

bool IsConectada() {
    // Being connected takes both an interface and one of these two adapters registered as the
    // active one. If other code has registered its own controller, the functions below leave it
    // alone.
    return s_unidad.interfaz &&
           (GetControladorUnidadActivo() == &s_unidad || GetControladorUnidadActivo() == &s_multiple);
}

} // namespace

void ConectaUnidadActiva(CSupraInterfaz* interfaz) {
    s_unidad.interfaz = interfaz;
    s_multiple.interfaz = interfaz;
    s_avisos.interfaz = interfaz;
    // The single-unit adapter goes in first because the notice on the next line does nothing until
    // IsConectada holds; that call then swaps in the multiple adapter if several units are already
    // selected.
    SetControladoresInterfaz(&s_unidad, &s_multiple, Mochilas(interfaz), &s_avisos);
    AvisaCambioControladorActivo(interfaz);
}

void AvisaCambioControladorActivo(const CSupraInterfaz* interfaz) {
    // Notices from an interface other than the connected one are ignored.
    if (!interfaz || s_unidad.interfaz != interfaz || !IsConectada()) return;
    CControladorMultiple* m = interfaz->GetControladorMultiple();
    const bool multiple = m && interfaz->GetControladorActivo() == m;
    // The cast gives both branches of the conditional a common type, since the two adapter classes
    // are unrelated. The backpack list is rebuilt here too, so it follows controllers added or
    // removed since the last notice.
    SetControladoresInterfaz(multiple ? static_cast<IControladorUnidad*>(&s_multiple) : &s_unidad, &s_multiple,
                             Mochilas(interfaz), &s_avisos);
}

void DesconectaUnidadActiva(const CSupraInterfaz* interfaz) {
    // An interface that is no longer the connected one must not cut off its successor. The check
    // has to come before the pointers are cleared, because IsConectada reads one of them.
    if (s_unidad.interfaz != interfaz || !IsConectada()) return;
    s_unidad.interfaz = nullptr;
    s_multiple.interfaz = nullptr;
    s_avisos.interfaz = nullptr;
    SetControladoresInterfaz(nullptr, nullptr, {}, nullptr);
    // Freed only after the empty registration above has replaced the list that pointed to these
    // adapters.
    s_mochilas.clear();
}
