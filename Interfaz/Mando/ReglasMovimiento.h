// The movement rules the hand and go tools share: leaving a hiding place, sticking to a wall, and the
// release order of button 2.
#pragma once

#include "Interfaz/Visor/CSeleccionMundo.h"
#include "Juego/Contratos/FuenteManejables.h"
#include "Juego/Ordenes/COrdenBicho.h"

class CBicho;

namespace ReglasMovimiento {

// A unit in one of these movement states takes no order from either tool.
bool IsEstadoSinOrden(int32_t modo);
// State bit 18: the order that leaves the hiding place, towards the picked point when it lies in the
// hiding place's scenario and `conAngulo` is set.
void SalDelEscondite(COrdenBicho* orden, const CEstadoManejable& e, const CSeleccionMundo* pick,
                     bool conAngulo);
// A wall border under the cursor in movement states 1 and 13; false when the rule does not apply.
bool PegaAPared(COrdenBicho* orden, const CBicho* bicho, const CSeleccionMundo& pick);
// The release order of button 2 common to both tools; `conGiro` lets control turn the unit on the spot
// towards a point of its scenario (the go tool). Verb 0: nothing to release.
void Soltar(COrdenBicho* orden, const CBicho* bicho, const CEstadoManejable& e,
            const CEntradaInterfaz& entrada, bool conGiro);

// The start every button event takes in both tools: reads the unit's record into `e`, clears the order
// and sets its run flag, and for a release of button 2 sends the release order (with `verboSoltar` in
// place of the plain stop). True when the event is a click for which the tool builds its order.
bool EmpiezaPulsacion(const CEntradaInterfaz& entrada, CBicho* bicho, CEstadoManejable* e, COrdenBicho* orden,
                      bool conGiro, int32_t verboSoltar);

} // namespace ReglasMovimiento
