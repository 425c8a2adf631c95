// Test helper: the command interface's mapper set through the mission's interface contract.
#include "Interfaz/Mando/CSupraInterfaz.h"

namespace prueba {

bool DaAccionesInterfaz(ISupraInterfaz* interfaz, const IAccionesMapeadas* acciones) {
    auto* supra = dynamic_cast<CSupraInterfaz*>(interfaz);
    if (supra) supra->SetAcciones(acciones);
    return supra != nullptr;
}

} // namespace prueba
