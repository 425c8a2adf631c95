// The command interface's side of the village tank's tests, apart from the tests' own headers (the
// interface's names and the picture library's meet badly in one file).
#include "Interfaz/Mando/CSupraInterfaz.h"
#include "Interfaz/Mando/ControladoresUnidad.h"
#include "Interfaz/Mando/RegistroHerramientas.h"
#include "Juego/Mision/CMision.h"

// The unit's controller with the weapon modifier held: its tool slot (-1 without a controller).
int32_t TomaArmaVehiculo(CMision& mision, CBicho* bicho) {
    auto* interfaz = dynamic_cast<CSupraInterfaz*>(mision.GetInterfaz());
    CControladorMochila* c = interfaz ? interfaz->FindControlador(bicho) : nullptr;
    if (!c) return -1;
    c->SetModificador1(true, true, nullptr);
    return c->GetSlotHerramienta();
}
