// The soldier's moves at a wall corner, asked of his walking engine: pressing to the corner, peeking
// round it, hiding back and leaving it. A creature without a walking engine makes none of them, and the
// state it reports is a failure, so that its activity ends.
#include "Juego/Contratos/ParedesSoldado.h"

#include "Juego/Motores/Peaton/MotorPeaton.h"
#include "Juego/Objetos/CBicho.h"

namespace {

MotorPeaton* Peaton(const CBicho* b) {
    return b ? dynamic_cast<MotorPeaton*>(b->GetMotor()) : nullptr;
}

} // namespace

void EngancharPared(CBicho* bicho, CGestorMovimiento* /*gestor*/, const float* pos, const float* segundo, bool lado) {
    if (MotorPeaton* m = Peaton(bicho); m && pos && segundo) m->StartEnganche(pos, segundo, lado);
}

void AsomarseEnganchado(CBicho* bicho, CGestorMovimiento* /*gestor*/, const float* punto) {
    if (MotorPeaton* m = Peaton(bicho); m && punto) m->PeekEnganche(punto);
}

void EsconderseEnganchado(CBicho* bicho, CGestorMovimiento* /*gestor*/) {
    if (MotorPeaton* m = Peaton(bicho)) m->HideEnganche();
}

void DesengancharPared(CBicho* bicho, CGestorMovimiento* /*gestor*/, bool yaMismo) {
    if (MotorPeaton* m = Peaton(bicho)) m->EndEnganche(yaMismo);
}

int32_t GetEstadoPared(const CBicho* bicho, const CGestorMovimiento* /*gestor*/) {
    MotorPeaton* m = Peaton(bicho);
    if (!m) return 3;
    switch (m->GetEstado()) {
    case ESTADO_MOTOR_LLEGADO:
        return 2;
    case ESTADO_MOTOR_MOVIENDOSE:
        return 0;
    default:
        return 3;
    }
}
