// What the water actions share: the doors they swim or dive through and their saved layouts' reserved bytes.
#include "Juego/AccionesUsuario/AccionesAgua.h"

#include "Juego/Manejables/AproximacionVista.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Motores/CMotor.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/Puertas/ComporPuerta.h"
#include "Plataforma/Traza.h"
#include "utils/Grabacion/SerializacionValores.h"

namespace {
// These are the engine's placement codes, not the door's entry modes: a door whose entry mode is 2
// (diving) is passed with code 6, one with mode 3 (crouched) with 11.
constexpr int32_t COLOCA_ANDANDO = 1, COLOCA_BUCEANDO = 6, COLOCA_AGACHADO = 11;

// Null stands both for no object and for an object whose behaviour is not a door's, so callers
// need only this one test.
const CDatosPuerta* Registro(const CBicho* puerta) {
    const auto* c = puerta ? dynamic_cast<const ComporPuerta*>(puerta->GetComportamiento()) : nullptr;
    return c ? &c->GetDatos() : nullptr;
}
} // namespace

bool IsTransferAguaLibre(const CBicho* puerta) {
    const CDatosPuerta* d = Registro(puerta);
    return d && !d->ocupada;
}

bool VaATransferAgua(ComporUsuario* compor, CBicho* puerta, uint8_t correr) {
    // The order to walk comes last because it is the only term with an effect: a missing behaviour
    // or a door in use stops the chain before the unit is set moving.
    return compor && IsTransferAguaLibre(puerta) &&
           compor->GoToPunto(puerta->GetPosicion(), puerta->GetSector(), correr, compor->GetPosturaAproximacion()) == 0;
}

bool UsaTransferAgua(CBicho* unidad, CBicho* puerta) {
    const CDatosPuerta* d = Registro(puerta);
    CMotor* motor = unidad ? unidad->GetMotor() : nullptr;
    // The use mark is read again on arrival, since the door may have been taken while the unit was
    // on his way.
    if (!d || d->ocupada || !motor || !d->salidaDada || !d->sectorSalida) return false;
    int32_t modo = 0;
    switch (d->modoEntrada) {
    case MODO_PUERTA_ANDAR: modo = COLOCA_ANDANDO; break;
    case MODO_PUERTA_BUCEAR: {
        // The engine takes the point's address as an integer, so the point is copied to a local
        // array. A zero answer refuses the door before the unit has been moved.
        float p[3] = {d->puntoSalida[0], d->puntoSalida[1], d->puntoSalida[2]};
        if (motor->GetSectorSuelo(reinterpret_cast<intptr_t>(p), d->escenarioSalida) == 0) return false;
        modo = COLOCA_BUCEANDO;
        break;
    }
    case MODO_PUERTA_AGACHARSE: modo = COLOCA_AGACHADO; break;
    default: return false;
    }
    if (!motor->Teletransporta(d->sectorSalida, d->puntoSalida, d->anguloSalida, 1, modo)) {
        plat::Traza("Accion de %s: no cabe al otro lado de %s", unidad->GetNombre(), puerta->GetNombre());
        return false;
    }
    plat::Traza("Accion de %s: pasa por %s al escenario %d", unidad->GetNombre(), puerta->GetNombre(),
                unidad->GetEscenario());
    PlanAcercamientoObjeto(unidad, puerta, false);
    return true;
}

int32_t SerializeCeros(int32_t bEscribe, int32_t n, CFlujoGrabacion* flujo) {
    // On reading, each byte is consumed whatever its value, which keeps the fields after the
    // reserve in place.
    for (int32_t i = 0; i < n; ++i) {
        uint8_t b = 0;
        if (SerializeU8(bEscribe, &b, flujo) != 0) return 1;
    }
    return 0;
}
