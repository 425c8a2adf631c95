// The exchange window's request, handed to the command interface when one listens.
#include "Juego/Contratos/PeticionIntercambio.h"

#include "Juego/Objetos/CBicho.h"
#include "Plataforma/Traza.h"

namespace {
FuncPideIntercambio g_receptor = nullptr;
} // namespace

void PideIntercambio(CBicho* bicho, CBicho* otro) {
    if (!bicho) return;
    if (g_receptor) {
        g_receptor(bicho, otro);
        return;
    }
    plat::Traza("Intercambio: %s lo pide%s%s sin interfaz", bicho->GetNombre(), otro ? " con " : "",
                otro ? otro->GetNombre() : "");
}

void SetReceptorIntercambio(FuncPideIntercambio receptor) {
    g_receptor = receptor;
}
