// The close-combat actions' shared walk to the victim and saved tail.
#include "Juego/AccionesUsuario/AcercamientoVictima.h"

#include "Juego/AccionesUsuario/AlcanceCuerpoACuerpo.h"
#include "Juego/AccionesUsuario/CAccionUsuario.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Movimiento/EstadosMovimiento.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Juego/UtilesCompor/Unidad/PosicionUnidad.h"
#include "Plataforma/Traza.h"
#include "utils/Grabacion/SerializacionValores.h"

// The victim passes through the local v and reaches the caller's reference only after a read has
// met the checks, while phase and flag are read straight into the caller's variables. A failed
// read can therefore leave new values in those two, which is why the caller has to clear its
// phase.
int32_t SerializeFaseVictima(CAccionUsuario* accion, int32_t bEscribe, CFlujoGrabacion* flujo, int32_t* fase,
                             int32_t ultimaFase, CRefBicho* victima, uint8_t* flag, EPosicionFlag posicion,
                             const char* nombre) {
    CBicho* v = victima->Get();
    if (SerializeI32(bEscribe, fase, flujo) != 0) return 1;
    if (flag && posicion == FLAG_ANTES_VICTIMA && SerializeU8(bEscribe, flag, flujo) != 0) return 1;
    if (SerializeRefBicho(bEscribe, &v, flujo) != 0) {
        accion->Reset();
        return 1;
    }
    if (flag && posicion == FLAG_TRAS_VICTIMA && SerializeU8(bEscribe, flag, flujo) != 0) return 1;
    if (bEscribe) return 0;
    // Phase 0 is the only one that may come without a victim. With ultimaFase 2, for example,
    // phase 3 is refused, phase 1 with a null victim is refused, and phase 0 with a null victim
    // passes.
    if (*fase < 0 || *fase > ultimaFase || (flag && *flag > 1) || (*fase != 0 && !v)) {
        plat::Traza("%s: fase %d fuera de rango en la partida", nombre, int(*fase));
        return 1;
    }
    victima->Set(v);
    return 0;
}

bool EmpiezaAcercamiento(CAccionUsuario* accion, CBicho* victima, bool viva, CBicho* objeto,
                         const char* nombreObjeto, uint8_t correr, int32_t aprox, const char* hecho) {
    CBicho* unidad = accion->GetBicho();
    ComporUsuario* compor = accion->GetCompor();
    if (viva && !objeto) {
        plat::Traza("Accion de %s: no tiene %s", unidad->GetNombre(), nombreObjeto);
        accion->Fail(unidad, VOZ_NEGACION);
        return false;
    }
    if (viva) unidad->SetObjetoEnUso(objeto, 1);
    // The order of the tests matters: GoToBicho runs only for a living, non-null victim, and the
    // movement state is read after it because a walk can be accepted and already stand at
    // GESTOR_FALLADO.
    if (!viva || !victima ||
        compor->GoToBicho(victima, correr, compor->GetPosturaAproximacion(), aprox) != 0 ||
        compor->GetEstadoMovimiento() == GESTOR_FALLADO) {
        plat::Traza("Accion de %s: no puede %s a %s", unidad->GetNombre(), hecho,
                    victima ? victima->GetNombre() : "nadie");
        accion->Fail(unidad, VOZ_NEGACION);
        return false;
    }
    plat::Traza("Accion de %s: va a %s a %s", unidad->GetNombre(), hecho, victima->GetNombre());
    // The order's result becomes done here, when the walk begins, not when the deed is over; a
    // later Fail replaces it.
    accion->Finish(unidad, VOZ_EMPEZAR);
    compor->SetOcupado(1);
    return true;
}

// Reach is measured only while the unit is still moving. A movement that has completed counts as
// arrival without a distance test, and any other state is a failure.
EPasoAcercamiento PasoAcercamientoLlega(ComporUsuario* compor, CBicho* unidad, CBicho* victima) {
    const int32_t mov = compor->GetEstadoMovimiento();
    if (mov == GESTOR_EN_MARCHA) {
        if (!IsAlAlcance(unidad, victima)) return ACERCAMIENTO_SIGUE;
        compor->StopMovimiento();
        return ACERCAMIENTO_GIRA;
    }
    return mov == GESTOR_CUMPLIDO ? ACERCAMIENTO_GIRA : ACERCAMIENTO_FALLA;
}

void GiraHaciaVictima(ComporUsuario* compor, CBicho* unidad, CBicho* victima) {
    compor->TurnToAngulo(GetAnguloHaciaPunto(unidad->GetPosicion(), victima->GetPosicion()));
}
