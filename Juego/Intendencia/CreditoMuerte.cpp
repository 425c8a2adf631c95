// The credit of a death, as the statistics count it.
#include "Juego/Intendencia/CreditoMuerte.h"

#include "Juego/Comportamientos/Objetos/ComporExplosivos.h"
#include "Juego/Mision/CEstadisticasMision.h"
#include "Juego/Mision/EstadisticasRedInterna.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/Vehiculos/COcupacionVehiculo.h"
#include "Red/CPropietariosRed.h"

// Settles who gets the credit by replacing one candidate in a fixed order, killer or last
// attacker, then a mine's armer or owner, then a vehicle's driver, so that a vehicle standing
// behind a mine still passes the credit to its driver.
CBicho* AsesinoAcreditado(const CBicho* muerto, CBicho* asesino) {
    CBicho* k = asesino ? asesino : muerto ? muerto->GetUltimoAtacante() : nullptr;
    if (k && (k->GetTipoObjeto() == TPB_MINA || k->GetTipoObjeto() == TPB_MINACONTRACARRO)) {
        // The one who armed the mine; one never armed is its carrier's.
        const auto* d = static_cast<const CDatosExplosivo*>(k->GetDatosTipo());
        k = d && d->armador ? d->armador : k->GetPropietario();
    }
    // A vehicle with no driver keeps the credit itself.
    if (const COcupacionVehiculo* o = k ? k->GetOcupacionVehiculo() : nullptr)
        if (const COcupanteVehiculo* c = o->GetConductor())
            if (CBicho* conductor = c->unidad.Get()) k = conductor;
    return k;
}

int32_t JugadorAcreditado(const CBicho* acreditado) {
    if (!acreditado || acreditado->GetTipoObjeto() != TPB_MANEJABLE) return -1;
    // Outside a network game the owner is not consulted.
    if (!GetPropietariosRed().IsRed()) return CEstadisticasMision::kJugadorLocal;
    return JugadorPropietario(acreditado);
}
