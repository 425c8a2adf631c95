/*
 * Downcasts the mission's interface afresh on each call, keeping no pointer to it.
 */
#include "AccesoSupraInterfaz.h"

#include "Interfaz/Mando/CSupraInterfaz.h"
#include "Juego/Mision/CMision.h"

namespace prueba {

// Null if the interface is absent or of another type.
CDescripcionInterfaz* GetTerminalMision(CMision& mision) {
    auto* supra = dynamic_cast<CSupraInterfaz*>(mision.GetInterfaz());
    return supra ? supra->GetTerminal() : nullptr;
}

// Without that interface the press is silently dropped.
void PulsaItemMision(CMision& mision, int32_t dueno, int32_t item) {
    if (auto* supra = dynamic_cast<CSupraInterfaz*>(mision.GetInterfaz())) supra->PulsaItem(dueno, item);
}

} // namespace prueba
