// The wall hug's orders, phases and saved form.
#include "Juego/AccionesUsuario/AUIrPegaoAPared.h"

#include "Juego/Caminos/CRuta.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Motores/CMotor.h"
#include "Juego/Movimiento/EstadosMovimiento.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Juego/Ordenes/COrdenBicho.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "Plataforma/Traza.h"
#include "utils/Grabacion/SerializacionValores.h"

namespace {
// Brings the unit to a wall with the walking services, then leaves it to the motor, which presses
// it, slides it or steps it off. OnNuevaOrden sets the phase and Tick follows it, reading
// GetEstadoMovimiento during the approach and the motor's own state in the other active phases. A
// change of wall is a chain: the motor steps off first, then Acercate walks to the destination
// that was copied when the order came.
constexpr int32_t SITUACION_TUMBADO = 11;
} // namespace

int32_t AUIrPegaoAPared::Load(CNodoEtiqueta* nodo) {
    m_pared = nullptr;
    m_sector = nullptr;
    m_fase = FASE_QUIETO;
    m_correr = 0;
    return CAccionUsuario::Load(nodo);
}

// Word 0 of the order is the wall, the point starts at word 1 and the sector is word 4. This has
// to run before Acercate or the motor's slide, which use the copied destination.
void AUIrPegaoAPared::Copia(const COrdenBicho& orden) {
    m_pared = orden.GetRef<CBordeSector>(0);
    const CPunto3D p = orden.GetPunto(1);
    m_destino[0] = p.x, m_destino[1] = p.y, m_destino[2] = p.z;
    m_sector = orden.GetRef<CSector>(4);
}

// Callers must have checked m_pCompor. True means the walk was accepted and its status can be
// followed.
bool AUIrPegaoAPared::Acercate() {
    return m_pCompor->GoToPunto(m_destino, m_sector, m_correr, m_pCompor->GetPosturaAproximacion()) == 0;
}

bool AUIrPegaoAPared::OnNuevaOrden(const COrdenBicho* orden) {
    if (!orden || !m_pCompor || !m_pBicho) return false;
    CMotor* motor = m_pBicho->GetMotor();
    const char* nombre = m_pBicho->GetNombre();
    switch (orden->Verbo) {
    case V_PEGATE_A_PARED:
        // Tested before anything is touched, so an order without a wall leaves the current phase
        // and the busy mark as they were.
        if (!orden->GetRef<CBordeSector>(0)) return false;
        m_pCompor->SetOcupado(1);
        Copia(*orden);
        m_correr = orden->Correr == 1 ? 1 : 0;
        if (!Acercate()) {
            Fail(m_pBicho, VOZ_NEGACION);
            m_pCompor->SetOcupado(0);
            return false;
        }
        Finish(m_pBicho, VOZ_EMPEZAR);
        if (m_pBicho->m_modoMovimiento == SITUACION_TUMBADO) return false;
        m_fase = FASE_ACERCANDOSE;
        plat::Traza("Accion de %s: va a pegarse a la pared en (%.1f %.1f)", nombre, double(m_destino[0]),
                    double(m_destino[1]));
        return true;
    case V_VES_SOBRE_PARED:
        if (!orden->GetRef<CBordeSector>(0) || !motor) return false;
        m_pCompor->SetOcupado(1);
        Copia(*orden);
        // The motor is given the address of the member m_destino, so the copy above must come
        // first.
        motor->GolpearPared(reinterpret_cast<intptr_t>(m_destino));
        m_fase = FASE_MOVIENDOSE;
        Finish(m_pBicho, VOZ_EMPEZAR);
        return true;
    case V_CAMBIA_DE_PARED:
        if (!orden->GetRef<CBordeSector>(0) || !motor) return false;
        m_pCompor->SetOcupado(1);
        Finish(m_pBicho, VOZ_EMPEZAR);
        Copia(*orden);
        m_correr = orden->Correr == 1 ? 1 : 0;
        // Still on the way to the first wall, there is nothing to step off: the walk is aimed at
        // the new spot and the phase stays as it is.
        if (m_fase == FASE_ACERCANDOSE) {
            motor->Stop();
            if (!Acercate()) End(FIN_PROPIO);
        } else {
            // Otherwise the unit leaves its wall first, and Tick starts the walk to the new one
            // once the motor is no longer moving.
            motor->StopPegadoPared();
            m_fase = FASE_CAMBIANDO;
        }
        return true;
    case V_DESPEGATE_DE_PARED:
        if (!motor) return false;
        m_pCompor->SetOcupado(1);
        Finish(m_pBicho, VOZ_EMPEZAR);
        motor->StopPegadoPared();
        m_fase = FASE_DESPEGANDOSE;
        plat::Traza("Accion de %s: se despega de la pared", nombre);
        return true;
    case V_DEJA_DE_IR:
        End(FIN_PROPIO);
        return false;
    default:
        return false;
    }
}

void AUIrPegaoAPared::Tick() {
    PreTick();
    if (m_fase == FASE_QUIETO || !m_pCompor || !m_pBicho) return;
    CMotor* motor = m_pBicho->GetMotor();
    if (!motor) {
        End(FIN_PROPIO);
        return;
    }
    switch (m_fase) {
    case FASE_ACERCANDOSE: {
        const int32_t m = m_pCompor->GetEstadoMovimiento();
        if (m == GESTOR_CUMPLIDO) {
            // From here the motor is in charge, and the movement status is not consulted again
            // until another approach starts.
            motor->StartPegadoPared(reinterpret_cast<intptr_t>(m_pared));
            m_fase = FASE_PEGADO;
            plat::Traza("Accion de %s: se pega a la pared", m_pBicho->GetNombre());
        } else if (m != GESTOR_EN_MARCHA) {
            m_pared = nullptr;
            End(FIN_PROPIO);
        }
        break;
    }
    // A pressed unit also counts as moving for its motor, so both phases last until the motor
    // reports something else.
    case FASE_MOVIENDOSE:
    case FASE_PEGADO:
        if (motor->GetEstado() != ESTADO_MOTOR_MOVIENDOSE) End(FIN_PROPIO);
        break;
    case FASE_DESPEGANDOSE:
    case FASE_CAMBIANDO:
        if (motor->GetEstado() == ESTADO_MOTOR_MOVIENDOSE) break;
        // The walk is tried only when changing walls; if it is refused, the unit is already off
        // the old wall and the action ends like a plain step-off.
        if (m_fase == FASE_CAMBIANDO && Acercate()) {
            m_fase = FASE_ACERCANDOSE;
            break;
        }
        // End does not clear the wall, so it is forgotten here, where the unit no longer has one.
        m_pared = nullptr;
        End(FIN_PROPIO);
        break;
    // Takes phase values that Serialize lets through but no case handles, such as 5, and ends the
    // action.
    default:
        End(FIN_PROPIO);
        break;
    }
}

void AUIrPegaoAPared::End(int32_t /*modo*/) {
    if (m_pCompor && m_pBicho) {
        if (m_fase == FASE_ACERCANDOSE) {
            m_pCompor->StopMovimiento();
        } else if (m_fase != FASE_QUIETO && m_fase != FASE_PEGADO && m_pBicho->GetMotor()) {
            // Pressed flat, the unit stays against the wall when the action is done with it.
            if (m_fase == FASE_MOVIENDOSE && m_pBicho->GetMotor()->GetEstado() == ESTADO_MOTOR_MOVIENDOSE)
                m_pBicho->GetMotor()->Stop();
        }
        m_pCompor->SetOcupado(0);
    }
    // The destination is cleared but m_pared is kept, so GetPared still gives the wall after a
    // press or a side-step ends.
    m_destino[0] = m_destino[1] = m_destino[2] = 0.0f;
    m_sector = nullptr;
    m_fase = FASE_QUIETO;
}

int32_t AUIrPegaoAPared::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (!bEscribe) {
        m_fase = FASE_QUIETO;
        m_pared = nullptr;
        m_sector = nullptr;
    }
    if (CAccionUsuario::Serialize(bEscribe, flujo) != 0) return 1;
    if (!m_bCargada) return 0;
    const bool ok = SerializeRefBorde(bEscribe, &m_pared, flujo) == 0 &&
                    SerializeF32s(bEscribe, m_destino, 3, flujo) == 0 &&
                    SerializeRefEnte(bEscribe, &m_sector, flujo) == 0 && SerializeI32(bEscribe, &m_fase, flujo) == 0 &&
                    SerializeU8(bEscribe, &m_correr, flujo) == 0;
    // Only the approach insists on a wall, because arriving hands m_pared to the motor. A bad read
    // is reset to idle and unloaded; a bad write leaves the running action untouched.
    if (!ok || m_fase < FASE_QUIETO || m_fase > MAX_FASE || (m_fase == FASE_ACERCANDOSE && !m_pared)) {
        if (!bEscribe) {
            m_fase = FASE_QUIETO;
            m_pared = nullptr;
            m_sector = nullptr;
            m_bCargada = 0;
        }
        return 1;
    }
    return 0;
}
