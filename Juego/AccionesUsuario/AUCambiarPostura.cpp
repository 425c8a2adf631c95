// The posture orders, the wait on the transition program and the posture's saved form.
#include "Juego/AccionesUsuario/AUCambiarPostura.h"

#include "Juego/Geometria/CSector.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Manejables/InfoManejable.h"
#include "Juego/Movimiento/CGestorMovimiento.h"
#include "Juego/Movimiento/EstadosMovimiento.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Ordenes/COrdenBicho.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "Plataforma/Traza.h"
#include "utils/Grabacion/SerializacionValores.h"

namespace {

// Movement situations in which a posture change is animated: on foot, lying, against a wall.
constexpr int32_t SITUACION_DE_PIE = 1, SITUACION_TUMBADO = 11, SITUACION_PARED = 13;
constexpr uint32_t ESTADO2_CAMBIA_POSTURA = 0x100000;
// The unit's state word, which holds its crouched mark.
constexpr int PALABRA_ESTADO = 10;

// In any other situation CambiaA sets the posture directly, with no transition to wait for.
bool IsAnimable(int32_t situacion) {
    return situacion == SITUACION_DE_PIE || situacion == SITUACION_TUMBADO || situacion == SITUACION_PARED;
}

// A lying unit stands up only where a standing man fits: never in a crouch-only sector.
bool PuedeLevantarse(const CBicho* b) {
    // A unit without a sector counts as able to stand.
    return !(b->GetSector() && b->GetSector()->HasFlags(FlagSector::SOLOAGACHADO));
}

} // namespace

int32_t AUCambiarPostura::Load(CNodoEtiqueta* nodo) {
    m_fase = FASE_QUIETO;
    m_posturaObjetivo = POSTURA_DE_PIE;
    return CAccionUsuario::Load(nodo);
}

bool AUCambiarPostura::OnNuevaOrden(const COrdenBicho* orden) {
    if (!orden) return false;
    const int32_t v = orden->Verbo;
    // Other verbs are answered with false, meaning the order was not taken.
    if (v != V_AGACHATE && v != V_LEVANTATE && v != V_AGACHA_LEVANTA) return false;
    // A change under way swallows every posture order.
    if (m_fase == FASE_CAMBIANDO || !m_pBicho || !m_pCompor) return true;
    // The toggle order follows the crouched mark: set, it stands the unit up; clear, it crouches
    // it.
    const bool agachado = (m_pBicho->GetFlags(PALABRA_ESTADO) & EST_AGACHADO) != 0;
    if (v == V_AGACHATE || (v == V_AGACHA_LEVANTA && !agachado))
        Agacha();
    else
        Levanta();
    return true;
}

void AUCambiarPostura::Agacha() {
    // If the posture mode is already right no change is started, but the target and the mark are
    // still brought into line.
    if (m_pCompor->GetModoPostura() != POSTURA_AGACHADA) CambiaA(POSTURA_AGACHADA);
    m_posturaObjetivo = POSTURA_AGACHADA;
    // The mark changes as soon as the order is accepted, not when the animation ends.
    m_pBicho->Flags(PALABRA_ESTADO) |= EST_AGACHADO;
}

void AUCambiarPostura::Levanta() {
    // This test comes before any change, so a refusal leaves mode, target and mark untouched. It
    // applies to lying units only.
    if (m_pBicho->m_modoMovimiento == SITUACION_TUMBADO && !PuedeLevantarse(m_pBicho)) {
        plat::Traza("Accion de %s: no cabe de pie aqui", m_pBicho->GetNombre());
        return;
    }
    if (m_pCompor->GetModoPostura() != POSTURA_DE_PIE) CambiaA(POSTURA_DE_PIE);
    m_posturaObjetivo = POSTURA_DE_PIE;
    m_pBicho->Flags(PALABRA_ESTADO) &= ~EST_AGACHADO;
}

void AUCambiarPostura::CambiaA(int32_t postura) {
    if (IsAnimable(m_pBicho->m_modoMovimiento)) {
        plat::Traza("Accion de %s: cambia a la postura %d", m_pBicho->GetNombre(), int(postura));
        m_pCompor->CambiarPostura(postura, nullptr);
        // The unit stays busy until End releases it, whether the transition succeeds, fails or is
        // cut short.
        m_pCompor->SetOcupado(1);
        m_fase = FASE_CAMBIANDO;
        return;
    }
    plat::Traza("Accion de %s: toma la postura %d sin animar", m_pBicho->GetNombre(), int(postura));
    // The phase stays idle on this path, so Tick has nothing to finish.
    m_pCompor->GetEstadoPostura().SetModo(postura, nullptr);
}

void AUCambiarPostura::Tick() {
    PreTick();
    if (m_fase != FASE_CAMBIANDO || !m_pCompor) return;
    const int32_t mov = m_pCompor->GetEstadoMovimiento();
    // Only a completed transition gets the voice. A failed one ends silently, and in any other
    // state the action keeps waiting.
    if (mov == GESTOR_CUMPLIDO) {
        PlayVoz(m_pBicho, VOZ_ORDEN_CUMPLIDA);
        End(FIN_PROPIO);
    } else if (mov == GESTOR_FALLADO) {
        End(FIN_PROPIO);
    }
}

void AUCambiarPostura::End(int32_t /*modo*/) {
    // Cut short, the posture the order asked for is taken at once.
    if (m_pCompor && m_fase == FASE_CAMBIANDO && m_pCompor->GetEstadoMovimiento() == GESTOR_EN_MARCHA) {
        // Movement and animation are stopped first, then the manager is given the target posture.
        // After a normal finish the movement is no longer under way, so this block is skipped.
        m_pCompor->StopMovimiento();
        m_pCompor->StopAnimacion();
        if (CGestorMovimiento* g = m_pCompor->GetGestorMovimiento())
            g->RunCambiarPosturaASaco(m_posturaObjetivo, nullptr);
    }
    if (m_pCompor) m_pCompor->SetOcupado(0);
    // The phase is cleared last because the test above depends on it.
    m_fase = FASE_QUIETO;
}

void AUCambiarPostura::TakeResultado(InfoManejable* info) {
    if (!info) return;
    CAccionUsuario::TakeResultado(info);
    info->flagsEstado2 |= ESTADO2_CAMBIA_POSTURA;
}

int32_t AUCambiarPostura::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    // Reading starts from idle and standing, so an early return leaves no old values behind.
    if (!bEscribe) {
        m_fase = FASE_QUIETO;
        m_posturaObjetivo = POSTURA_DE_PIE;
    }
    if (CAccionUsuario::Serialize(bEscribe, flujo) != 0) return 1;
    if (!m_bCargada) return 0;
    // The chain stops at the first failure. Phase and posture are checked only when reading, once
    // both values are in.
    if (SerializeI32(bEscribe, &m_fase, flujo) != 0 ||
        SerializeI32(bEscribe, &m_posturaObjetivo, flujo) != 0 ||
        (!bEscribe && ((m_fase != FASE_QUIETO && m_fase != FASE_CAMBIANDO) ||
                       (m_posturaObjetivo != POSTURA_DE_PIE && m_posturaObjetivo != POSTURA_AGACHADA)))) {
        if (!bEscribe) plat::Traza("AUCambiarPostura: registro no valido en la partida");
        // Unlike the loaded mark, which stays as it is, phase and target go back to their defaults
        // after a failed write as well as a failed read.
        m_fase = FASE_QUIETO;
        m_posturaObjetivo = POSTURA_DE_PIE;
        return 1;
    }
    return 0;
}
