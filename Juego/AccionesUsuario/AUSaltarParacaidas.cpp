// The parachute jump's order, its falling and landed phases and its saved form.
#include "Juego/AccionesUsuario/AUSaltarParacaidas.h"

#include "Juego/Animaciones/Animador.h"
#include "Juego/Comportamientos/Soldado/Paracaidas/CParacaidas.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Motores/CMotor.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Ordenes/COrdenBicho.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "Plataforma/Traza.h"
#include "utils/Grabacion/SerializacionValores.h"

namespace {
constexpr int ARG_PUNTO = 0, ARG_SECTOR = 3;

// The unit's own animation has reached its last frame (or it plays none).
bool AnimacionAcabada(CBicho* b) {
    // Frames count from 0, so one is added before comparing. With 20 frames, frame 18.5 gives 19.5
    // and is not finished, while frame 19 gives 20 and is. A missing unit or animator counts as
    // finished, so the landing cannot wait on it.
    const Animador* a = b ? b->GetAnimador() : nullptr;
    if (!a) return true;
    return a->GetFrameActual() + 1.0f >= float(a->GetNumFramesActual());
}
} // namespace

int32_t AUSaltarParacaidas::Load(CNodoEtiqueta* nodo) {
    m_fase = FASE_QUIETO;
    return CAccionUsuario::Load(nodo);
}

// Only the jump verb is taken. With no unit or behaviour the order is swallowed without effect.
bool AUSaltarParacaidas::OnNuevaOrden(const COrdenBicho* orden) {
    if (!orden || orden->Verbo != V_VE_A_PUNTO_EN_PARACAIDAS) return false;
    if (!m_pCompor || !m_pBicho) return true;
    CMotor* motor = m_pBicho->GetMotor();
    const CPunto3D p = orden->GetPunto(ARG_PUNTO);
    CSector* sector = orden->GetRef<CSector>(ARG_SECTOR);
    m_fase = FASE_CAYENDO;
    m_pCompor->SetOcupado(1);
    plat::Traza("Accion de %s: salta en paracaidas hacia (%.1f %.1f %.1f)", m_pBicho->GetNombre(), double(p.x),
                double(p.y), double(p.z));
    // The motor takes plain integer arguments, so the coordinates go through ArgReal and the
    // sector as a pointer value.
    if (motor) motor->StartParacaidas(ArgReal(p.x), ArgReal(p.y), ArgReal(p.z), intptr_t(sector));
    if (CMundo* mundo = GetMundo()) mundo->RemoveBichoListas(m_pBicho, CMundo::LISTAS_PARACAIDISTA);
    // The tests run in this order so that the parachute is opened only when a motor exists and has
    // accepted the drop.
    if (!motor || motor->GetEstado() == ESTADO_MOTOR_FALLIDO || !m_pCompor->AbreParacaidas()) {
        plat::Traza("Accion de %s: el salto en paracaidas no empieza", m_pBicho->GetNombre());
        // A drop that never started leaves the unit where it stood, back in every list.
        if (CMundo* mundo = GetMundo()) mundo->AddBichoListas(m_pBicho, CMundo::LISTAS_PARACAIDISTA);
        End(FIN_PROPIO);
    }
    return true;
}

void AUSaltarParacaidas::Tick() {
    if (m_fase != FASE_QUIETO && m_pCompor && m_pBicho) {
        CMotor* motor = m_pBicho->GetMotor();
        // Landing and finishing sit in separate branches, so the end is tested on a later tick at
        // the earliest.
        if (m_fase == FASE_CAYENDO && motor && motor->IsParacaidas()) {
            m_pCompor->AterrizaParacaidas();
            m_fase = FASE_ATERRIZADO;
            plat::Traza("Accion de %s: aterriza en paracaidas", m_pBicho->GetNombre());
        } else if (m_fase == FASE_ATERRIZADO) {
            const CParacaidas* p = m_pCompor->GetParacaidas();
            // The active state is read again just below, after this call, so the jump can end in
            // the same tick that closes the parachute. Both the parachute and the unit's animation
            // must be over.
            if (p && p->IsTerminado() && m_pCompor->IsParacaidasActivo()) m_pCompor->FinParacaidas();
            if (AnimacionAcabada(m_pBicho) && !m_pCompor->IsParacaidasActivo()) {
                plat::Traza("Accion de %s: acaba el salto en paracaidas", m_pBicho->GetNombre());
                End(FIN_PROPIO);
            }
        }
    }
    PreTick();
}

void AUSaltarParacaidas::End(int32_t modo) {
    if (m_pCompor) {
        // On death the animation is left alone; movement and the busy mark are released in every
        // case.
        if (modo != FIN_MUERTE) m_pCompor->StopAnimacion();
        m_pCompor->StopMovimiento();
        m_pCompor->SetOcupado(0);
    }
    m_fase = FASE_QUIETO;
}

int32_t AUSaltarParacaidas::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (!bEscribe) m_fase = FASE_QUIETO;
    if (CAccionUsuario::Serialize(bEscribe, flujo) != 0) return 1;
    if (!m_bCargada) return 0;
    // The range is checked when writing too, so a phase such as -1 is reported as a failure either
    // way. Only a failed read resets the action and marks it as not loaded.
    if (SerializeI32(bEscribe, &m_fase, flujo) != 0 || m_fase < FASE_QUIETO || m_fase > FASE_ATERRIZADO) {
        if (!bEscribe) {
            m_fase = FASE_QUIETO;
            m_bCargada = 0;
        }
        return 1;
    }
    return 0;
}
