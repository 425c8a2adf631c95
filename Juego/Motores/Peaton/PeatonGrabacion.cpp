// The walking engine's saved record, its tail and the relinking after a load.
#include "Juego/Motores/Peaton/MotorPeaton.h"

#include "Juego/Motores/Peaton/CRutaCable.h"
#include "Juego/Objetos/GrabacionReferencias.h"

int32_t MotorPeaton::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (!bEscribe) ClearCampos();
    if (CMotor::Serialize(bEscribe, flujo) != 0) return 1;
    if (!m_bEnganchado) return 0;
    if (SerializeCola(bEscribe, flujo) == 0) return 0;
    ReleaseListas();
    CMotor::Reset();
    return 1;
}

int32_t MotorPeaton::SerializeCola(int32_t, CFlujoGrabacion*) {
    return 0;
}

void MotorPeaton::ResolveReferencias() {}
