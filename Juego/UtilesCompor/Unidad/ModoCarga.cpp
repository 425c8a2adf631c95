// The carrying mode through the unit's walking engine.
#include "Juego/UtilesCompor/Unidad/ModoCarga.h"

#include "Juego/Motores/CMotor.h"
#include "Juego/Motores/Peaton/MotorPeaton.h"
#include "Juego/Objetos/CBicho.h"

namespace {
constexpr int32_t SITUACION_A_PIE = 1;
}

// The situation is updated even when the unit has no engine. Only the heavy gun's situation is put
// back to on foot, so a mode change leaves any other situation as it was.
void SetModoCarga(CBicho* bicho, int32_t modo) {
    if (!bicho || modo < 0 || modo > 10) return;
    CMotor* motor = bicho->GetMotor();
    if (motor) motor->SetModoMovimientoAnim(modo);
    if (modo == MODO_CARGA_METRALLON) {
        bicho->m_modoMovimiento = SITUACION_CON_METRALLON;
        return;
    }
    if (bicho->m_modoMovimiento == SITUACION_CON_METRALLON) bicho->m_modoMovimiento = SITUACION_A_PIE;
    // The cast gives null both for no engine and for an engine of another kind.
    if (modo == MODO_CARGA_NINGUNA)
        if (auto* peaton = dynamic_cast<MotorPeaton*>(motor)) peaton->Levantate();
}
