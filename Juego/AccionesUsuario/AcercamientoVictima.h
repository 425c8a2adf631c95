// What the close-combat actions share: walking up to a victim (starting the walk with the item in
// hand, and each tick of it until he is within arm's reach), and the saved tail of phase, victim and
// one flag byte with its check on reading.
#pragma once

#include "utils/Referencias/CReferencia.h"

#include <cstdint>

class CAccionUsuario;
class CBicho;
class CFlujoGrabacion;
class ComporUsuario;

// Where the flag byte lies in the saved tail: after the victim reference, or before it.
enum EPosicionFlag : int32_t { FLAG_TRAS_VICTIMA = 0, FLAG_ANTES_VICTIMA = 1 };

// The phase (a 32-bit word), the victim reference and the flag byte (none when flag is null) in the
// order the action's saved record keeps them. Reading checks the phase against 0..ultimaFase, the flag
// against 0..1 and that a running phase has its victim, then sets the victim. 1 on failure: the caller
// clears its phase and victim; an unreadable reference has already reset the action's result.
int32_t SerializeFaseVictima(CAccionUsuario* accion, int32_t bEscribe, CFlujoGrabacion* flujo, int32_t* fase,
                             int32_t ultimaFase, CRefBicho* victima, uint8_t* flag, EPosicionFlag posicion,
                             const char* nombre);

// Starts the walk up to a living victim with the item the deed needs in hand (its name for the
// trace). False, traced and reported failed with a refusal, when the victim is gone or dead, the item
// is missing or the walk cannot start; the caller then ends the action. On success the order is
// reported started and the unit is busy.
bool EmpiezaAcercamiento(CAccionUsuario* accion, CBicho* victima, bool viva, CBicho* objeto,
                         const char* nombreObjeto, uint8_t correr, int32_t aprox, const char* hecho);

// One tick of the walk up to a victim. A unit still walking stops once the victim is within arm's
// reach; arrived, he turns to the victim when valida() holds.
enum EPasoAcercamiento : int32_t { ACERCAMIENTO_SIGUE = 0, ACERCAMIENTO_GIRA = 1, ACERCAMIENTO_FALLA = 2 };
EPasoAcercamiento PasoAcercamientoLlega(ComporUsuario* compor, CBicho* unidad, CBicho* victima);
void GiraHaciaVictima(ComporUsuario* compor, CBicho* unidad, CBicho* victima);

template <class FValida>
EPasoAcercamiento PasoAcercamiento(ComporUsuario* compor, CBicho* unidad, CBicho* victima, FValida valida) {
    const EPasoAcercamiento paso = PasoAcercamientoLlega(compor, unidad, victima);
    if (paso != ACERCAMIENTO_GIRA) return paso;
    if (!victima || !valida()) return ACERCAMIENTO_FALLA;
    GiraHaciaVictima(compor, unidad, victima);
    return ACERCAMIENTO_GIRA;
}
