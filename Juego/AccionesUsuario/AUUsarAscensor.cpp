// The lift action. The unit's seat record does the boarding and the getting off; the lift's behaviour
// hears the trips as messages 27 (up) and 28 (down).
#include "Juego/AccionesUsuario/AUUsarAscensor.h"

#include "Juego/Comportamientos/Objetos/ComporAscensor.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Motores/CMotor.h"
#include "Juego/Movimiento/EstadosMovimiento.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/Ordenes/COrdenBicho.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "Juego/UtilesCompor/Unidad/PosicionUnidad.h"
#include "Juego/Vehiculos/COcupacionAsiento.h"
#include "Plataforma/Traza.h"
#include "utils/Grabacion/SerializacionValores.h"

namespace {

// Crouched bit of the unit's state word: a crouched rider gets off crouched.
constexpr uint32_t EST_AGACHADO = 0x40;
// How far off the unit's facing the platform may lie for the unit to step on without turning.
constexpr float GRADOS_DELANTE = 2.0f;

// Accepts both lift types, the ordinary one and the one between scenarios. Null gives false, so
// callers need no test of their own.
bool IsAscensor(const CBicho* b) {
    return b && (b->GetTipoObjeto() == TPB_ASCENSOR || b->GetTipoObjeto() == TPB_ASCENSOR_INTERESCENARIOS);
}

} // namespace

void AUUsarAscensor::Limpia() {
    m_fase = FASE_QUIETO;
    m_ascensor.Set(nullptr);
}

void AUUsarAscensor::Clear() {
    Limpia();
    CAccionUsuario::Clear();
}

int32_t AUUsarAscensor::Load(CNodoEtiqueta* nodo) {
    Limpia();
    return CAccionUsuario::Load(nodo);
}

// A null lift or one without an engine counts as standing still. Tick relies on this to bring
// FASE_VIAJANDO to an end even when the seat no longer names a vehicle.
bool AUUsarAscensor::IsAscensorEnMarcha(CBicho* ascensor) const {
    CMotor* m = ascensor ? ascensor->GetMotor() : nullptr;
    return m && m->IsMoviendose();
}

bool AUUsarAscensor::OnNuevaOrden(const COrdenBicho* orden) {
    if (!orden || !m_pBicho || !m_pCompor) return false;
    // Taken before the switch because Sal can end the action and reset the phase; the exit order
    // still has to be reported as handled afterwards.
    const bool dentro = m_fase == FASE_DENTRO || m_fase == FASE_VIAJANDO;
    switch (orden->Verbo) {
    case V_USA_ASCENSOR:
        if (!dentro) Aproxima(orden->GetRef<CBicho>(0));
        return true;
    case V_SUBE_ASCENSOR:
    case V_BAJA_ASCENSOR:
        // Trips start only from a platform at rest. During a trip another up or down order is
        // accepted but sends no message.
        if (m_fase == FASE_DENTRO) {
            if (CBicho* a = m_ascensor.Get()) {
                Finish(m_pBicho, VOZ_EMPEZAR);
                plat::Traza("AUUsarAscensor: %s pide %s a %s", m_pBicho->GetNombre(),
                            orden->Verbo == V_SUBE_ASCENSOR ? "subir" : "bajar", a->GetNombre());
                a->RecibeMensaje(orden->Verbo == V_SUBE_ASCENSOR ? MSG_ASCENSOR_SUBE : MSG_ASCENSOR_BAJA, nullptr);
                // Nothing here checks that the lift obeyed. If it is not moving on the next tick,
                // Tick puts the phase back to FASE_DENTRO and the rider can ask again.
                m_fase = FASE_VIAJANDO;
            }
        }
        return true;
    case V_SAL_DE_VEHICULO:
        // During a trip the order is answered true but the rider stays on; he can get off once the
        // phase is FASE_DENTRO again.
        if (m_fase == FASE_DENTRO) Sal();
        return dentro;
    case V_DEJA_DE_IR:
        if (m_fase == FASE_YENDO) DejaDeIr(&m_fase, FASE_YENDO, FASE_FRENANDO);
        return true;
    default:
        return false;
    }
}

void AUUsarAscensor::Aproxima(CBicho* ascensor) {
    // A target that is not a lift is dropped before any state changes, so the present phase and
    // lift are kept.
    if (!IsAscensor(ascensor)) return;
    m_pCompor->SetOcupado(1);
    m_ascensor.Set(ascensor);
    // The lift's handling point sends the unit to the access of the stop where the platform stands.
    if (m_pCompor->GoToBicho(ascensor, 0, m_pCompor->GetPosturaAproximacion(), 0) != 0) {
        plat::Traza("AUUsarAscensor: %s no llega a %s", m_pBicho->GetNombre(), ascensor->GetNombre());
        Fail(m_pBicho, VOZ_NEGACION);
        return;
    }
    plat::Traza("AUUsarAscensor: %s va a %s", m_pBicho->GetNombre(), ascensor->GetNombre());
    Finish(m_pBicho, VOZ_EMPEZAR);
    m_fase = FASE_YENDO;
}

void AUUsarAscensor::Entra(CBicho* ascensor) {
    COcupacionAsiento* asiento = m_pBicho->GetOcupacionAsiento();
    // Anything but 1 means no place was obtained. The phase is still walking or turning at this
    // point, so End also stops the movement.
    if (!asiento || asiento->EnterVehiculo(ascensor, false) != 1) {
        plat::Traza("AUUsarAscensor: %s no cabe en %s", m_pBicho->GetNombre(), ascensor->GetNombre());
        End(FIN_PROPIO);
        return;
    }
    // An inter-scenario lift would hand the view to the rider; the command interface follows the
    // selected unit into the other scenario all the same.
    m_pCompor->StopMovimiento();
    plat::Traza("AUUsarAscensor: %s sube a la plataforma de %s", m_pBicho->GetNombre(), ascensor->GetNombre());
    m_fase = FASE_DENTRO;
}

void AUUsarAscensor::Sal() {
    COcupacionAsiento* asiento = m_pBicho->GetOcupacionAsiento();
    // The lift is needed only for the trace texts; getting off goes through the seat record and
    // works without the reference.
    CBicho* a = m_ascensor.Get();
    const int32_t modo = (m_pBicho->GetFlags(10) & EST_AGACHADO) ? MODO_ASIENTO_AGACHADO : MODO_ASIENTO_DE_PIE;
    // If the seat refuses, the phase stays FASE_DENTRO and the unit remains aboard, free to try
    // again.
    if (!asiento || asiento->SetModo(modo, false, 1) != 1) {
        plat::Traza("AUUsarAscensor: %s no puede bajar de %s", m_pBicho->GetNombre(), a ? a->GetNombre() : "");
        Fail(m_pBicho, VOZ_NEGACION);
        return;
    }
    plat::Traza("AUUsarAscensor: %s baja de %s", m_pBicho->GetNombre(), a ? a->GetNombre() : "");
    PlayVoz(m_pBicho, VOZ_ORDEN_CUMPLIDA);
    End(FIN_PROPIO);
}

void AUUsarAscensor::Tick() {
    PreTick();
    if (!m_pCompor || !m_pBicho || m_fase == FASE_QUIETO) return;
    CBicho* a = m_ascensor.Get();
    const int32_t m = m_pCompor->GetEstadoMovimiento();
    switch (m_fase) {
    case FASE_YENDO:
    case FASE_GIRANDO:
        // A lift that starts moving is leaving the stop the unit was sent to, so the approach is
        // given up. This test also guarantees a non-null lift for the branches below.
        if (!a || IsAscensorEnMarcha(a)) {
            plat::Traza("AUUsarAscensor: %s deja %s: %s", m_pBicho->GetNombre(), a ? a->GetNombre() : "-",
                        a ? "se mueve" : "ya no esta");
            End(FIN_PROPIO);
        } else if (m == GESTOR_CUMPLIDO) {
            // The facing is tested only after the walk. With the limit at 2 degrees, a platform 30
            // degrees off makes the unit turn first; when the turn is done it boards without a
            // second test, so it cannot keep turning forever.
            if (m_fase == FASE_YENDO && !IsBichoDelante(m_pBicho, a, GRADOS_DELANTE)) {
                m_pCompor->TurnToPunto(a->GetPosicion());
                m_fase = FASE_GIRANDO;
            } else {
                Entra(a);
            }
        } else if (m == GESTOR_FALLADO) {
            plat::Traza("AUUsarAscensor: %s no llega a %s", m_pBicho->GetNombre(), a->GetNombre());
            End(FIN_PROPIO);
        }
        return;
    case FASE_VIAJANDO: {
        const COcupacionAsiento* asiento = m_pBicho->GetOcupacionAsiento();
        // The trip is followed on the vehicle the seat record names, not on m_ascensor.
        CBicho* v = asiento ? asiento->GetVehiculo() : nullptr;
        if (!IsAscensorEnMarcha(v)) {
            plat::Traza("AUUsarAscensor: %s llega con %s", m_pBicho->GetNombre(), v ? v->GetNombre() : "-");
            m_fase = FASE_DENTRO;
        }
        return;
    }
    case FASE_FRENANDO:
        if (m == GESTOR_CUMPLIDO) End(FIN_PROPIO);
        return;
    default:
        return;
    }
}

void AUUsarAscensor::End(int32_t modo) {
    // Must come before the phase is reset, since the phase tells whether a walk or turn is still
    // running.
    if (m_pCompor && (m_fase == FASE_YENDO || m_fase == FASE_GIRANDO)) m_pCompor->StopMovimiento();
    m_fase = FASE_QUIETO;
    m_ascensor.Set(nullptr);
    if (m_pCompor) {
        m_pCompor->SetOcupado(0);
        // On death the current animation is left to play on; every other ending stops it.
        if (modo != FIN_MUERTE) m_pCompor->StopAnimacion();
    }
}

int32_t AUUsarAscensor::Serialize(int32_t e, CFlujoGrabacion* f) {
    // A read starts from a clean state, so an early return leaves no phase or lift from before.
    if (!e) Limpia();
    if (CAccionUsuario::Serialize(e, f) != 0) return 1;
    if (!m_bCargada) return 0;
    // The phase goes first and is checked before the lift reference is handled; the order is the
    // same for writing and reading. A phase outside FASE_QUIETO to FASE_FRENANDO clears the action
    // and returns 1.
    if (SerializeI32(e, &m_fase, f) != 0 || m_fase < FASE_QUIETO || m_fase > FASE_FRENANDO ||
        SerializeRefBichoReferencia(e, &m_ascensor, f) != 0) {
        Clear();
        return 1;
    }
    return 0;
}
