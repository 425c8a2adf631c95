// The unit's current interface tool, reached through the mission's command interface. Apart from the
// tests that use it: the interface's header and the world's model headers name the same constants.
#include "Interfaz/Mando/CSupraInterfaz.h"
#include "Interfaz/Mando/ControladoresUnidad.h"
#include "Juego/Mision/CMision.h"

// The slot of the unit's tool after taking the one in `slot` (0 keeps it as it is); -1 without a
// controller for the unit.
int32_t HerramientaUnidad(CMision& mision, CBicho* bicho, int32_t slot) {
    auto* interfaz = dynamic_cast<CSupraInterfaz*>(mision.GetInterfaz());
    CControladorMochila* c = interfaz ? interfaz->FindControlador(bicho) : nullptr;
    if (!c) return -1;
    if (slot) c->SetHerramienta(slot);
    return c->GetSlotHerramienta();
}
