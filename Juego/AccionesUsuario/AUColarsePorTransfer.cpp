// The squeeze action. The squeeze itself is the walking engine's move; the action only brings the unit
// there, keeps the window out of use while the unit is in it and ends when the engine is done.
#include "Juego/AccionesUsuario/AUColarsePorTransfer.h"

#include "Juego/Manejables/AproximacionVista.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Manejables/InfoManejable.h"
#include "Juego/Manejables/TestsUsabilidad.h"
#include "Juego/Motores/CMotor.h"
#include "Juego/Movimiento/EstadosMovimiento.h"
#include "Juego/Movimiento/GrabacionMovimiento.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/Ventanas/CInfoVentana.h"
#include "Juego/Objetos/Ventanas/ComporVentana.h"
#include "Juego/Ordenes/COrdenBicho.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "Plataforma/Traza.h"
#include "utils/Grabacion/SerializacionValores.h"

namespace {

// The handling point's kind the walk to a window ends at.
constexpr int32_t PUNTO_MANEJO_VENTANA = 2;
// Third status word: the unit may squeeze through windows (what the window tests of the interface read).
constexpr uint32_t EST3_COLARSE = 0x100;

} // namespace

// Forgets the window without enabling it again, so it is no substitute for End while a window is
// held out of use.
void AUColarsePorTransfer::Limpia() {
    m_fase = FASE_QUIETO;
    m_ultimoEscenario = -1;
    m_bInhabilitada = 0;
    m_ventana.Set(nullptr);
}

int32_t AUColarsePorTransfer::Load(CNodoEtiqueta* nodo) {
    Limpia();
    return CAccionUsuario::Load(nodo);
}

int32_t AUColarsePorTransfer::Attach(CBicho* bicho, ComporUsuario* compor) {
    Limpia();
    return CAccionUsuario::Attach(bicho, compor);
}

// Asked on the order, on arrival and again just before the squeeze, since the answer may change
// while the unit walks and turns.
bool AUColarsePorTransfer::Admite() const {
    return m_pBicho && GetBichoEnVentana(m_ventana.Get(), m_pBicho);
}

bool AUColarsePorTransfer::OnNuevaOrden(const COrdenBicho* orden) {
    // During the squeeze IsInterrumpible is false, so neither a new window nor the stop order has
    // any effect until the engine is done.
    if (!orden || !IsInterrumpible()) return false;
    if (orden->Verbo == V_CUELATE_POR_TRANSFER) {
        Cuela(*orden);
    } else if (orden->Verbo == V_DEJA_DE_IR && m_fase != FASE_QUIETO) {
        if (m_fase == FASE_YENDO && m_pCompor && m_pCompor->GetModoPostura() == 0) {
            m_fase = FASE_FRENANDO;
            m_pCompor->FrenaMovimiento();
        } else {
            End(FIN_PROPIO);
        }
    }
    // The order is left to the unit's other handlers as well.
    return false;
}

void AUColarsePorTransfer::Cuela(const COrdenBicho& orden) {
    if (!m_pCompor || !m_pBicho) return;
    CBicho* ventana = orden.GetRef<CBicho>(0);
    // The earlier run is closed before the new window is stored: End enables the window held by
    // m_ventana and then clears it, which would wipe the new one.
    if (m_fase != FASE_QUIETO) End(FIN_OTRA_ORDEN);
    m_ventana.Set(ventana);
    if (!ventana || !Admite()) {
        plat::Traza("AUColarsePorTransfer: %s no puede colarse por %s", m_pBicho->GetNombre(),
                    ventana ? ventana->GetNombre() : "-");
        End(FIN_PROPIO);
        return;
    }
    // The starting value for the scene comparison in FASE_COLANDOSE, taken from the window and not
    // from the unit.
    m_ultimoEscenario = ventana->GetEscenario();
    const uint8_t correr = orden.Correr == 1 ? 1 : 0;
    if (m_pCompor->GoToBicho(ventana, correr, m_pCompor->GetPosturaAproximacion(), PUNTO_MANEJO_VENTANA) != 0) {
        plat::Traza("AUColarsePorTransfer: %s no llega a %s", m_pBicho->GetNombre(), ventana->GetNombre());
        End(FIN_PROPIO);
        return;
    }
    m_pCompor->SetOcupado(1);
    m_fase = FASE_YENDO;
    plat::Traza("AUColarsePorTransfer: %s va a %s", m_pBicho->GetNombre(), ventana->GetNombre());
}

// The phases do not run in numeric order: walking (1), standing up (3), turning (2), squeezing
// (4). The numbers go into the saved form, so they cannot be renumbered to match.
void AUColarsePorTransfer::Tick() {
    PreTick();
    if (!m_pCompor || !m_pBicho || m_fase == FASE_QUIETO) return;
    const int32_t m = m_pCompor->GetEstadoMovimiento();
    CBicho* ventana = m_ventana.Get();
    switch (m_fase) {
    case FASE_YENDO:
        if (m == GESTOR_CUMPLIDO) {
            if (!Admite()) {
                End(FIN_PROPIO);
                return;
            }
            // The unit may arrive in another posture, so standing is asked for every time; the
            // next phase waits for that change through the same movement state.
            m_pCompor->CambiarPostura(0, nullptr);
            m_fase = FASE_LEVANTANDOSE;
        } else if (m == GESTOR_FALLADO) {
            End(FIN_PROPIO);
        }
        return;
    case FASE_LEVANTANDOSE:
        if (m == GESTOR_CUMPLIDO) {
            // The heading is asked of the window itself, so a lost window ends the action here.
            // Adding half a turn wraps in unsigned arithmetic: 0xC0000000 becomes 0x40000000.
            if (!ventana) {
                End(FIN_PROPIO);
                return;
            }
            // Faced as the engine will put it in the window: the window's own heading turned round.
            m_pCompor->TurnToAngulo(ventana->GetAngulo() + 0x80000000u);
            m_fase = FASE_ESPERANDO;
        } else if (m == GESTOR_FALLADO) {
            End(FIN_PROPIO);
        }
        return;
    case FASE_ESPERANDO: {
        if (!Admite()) {
            End(FIN_PROPIO);
            return;
        }
        if (m == GESTOR_FALLADO) {
            End(FIN_PROPIO);
            return;
        }
        if (m != GESTOR_CUMPLIDO) return;
        // Both are fetched before anything changes, so a missing one ends the action with the
        // window still in use.
        CMotor* motor = m_pBicho->GetMotor();
        CInfoVentana* info = GetInfoVentana(ventana);
        if (!motor || !info) {
            End(FIN_PROPIO);
            return;
        }
        motor->ColarsePorVentana(reinterpret_cast<intptr_t>(ventana));
        // The engine's answer shows at once in its state: anything but moving means it refused.
        // The window is disabled only after this test, so a refusal leaves nothing to undo.
        if (motor->GetEstado() != ESTADO_MOTOR_MOVIENDOSE) {
            plat::Traza("AUColarsePorTransfer: %s no cabe por %s", m_pBicho->GetNombre(), ventana->GetNombre());
            End(FIN_PROPIO);
            return;
        }
        info->Disable();
        // Remembers that this action did the disabling; End enables the window only when this is
        // set.
        m_bInhabilitada = 1;
        ventana->RecibeMensaje(MSG_VENTANA_MIRAR, m_pBicho);
        m_fase = FASE_COLANDOSE;
        plat::Traza("AUColarsePorTransfer: %s se cuela por %s", m_pBicho->GetNombre(), ventana->GetNombre());
        return;
    }
    case FASE_COLANDOSE: {
        // The approach is planned once for each change of scene, not on every tick, because the
        // new scene is stored first.
        if (m_pBicho->GetEscenario() != m_ultimoEscenario) {
            m_ultimoEscenario = m_pBicho->GetEscenario();
            if (ventana) PlanAcercamientoObjeto(m_pBicho, ventana, false);
        }
        CMotor* motor = m_pBicho->GetMotor();
        // The engine's own state is read here, not the movement manager's, as the move was given
        // straight to the engine. A missing engine counts as failed, so the phase cannot hang.
        const int32_t e = motor ? motor->GetEstado() : ESTADO_MOTOR_FALLIDO;
        if (e == ESTADO_MOTOR_LLEGADO || e == ESTADO_MOTOR_FALLIDO) {
            plat::Traza("AUColarsePorTransfer: %s %s %s", m_pBicho->GetNombre(),
                        e == ESTADO_MOTOR_LLEGADO ? "pasa por" : "no pasa por", ventana ? ventana->GetNombre() : "-");
            End(FIN_PROPIO);
        }
        return;
    }
    case FASE_FRENANDO:
        if (m == GESTOR_CUMPLIDO) End(FIN_PROPIO);
        return;
    default:
        End(FIN_PROPIO);
        return;
    }
}

void AUColarsePorTransfer::End(int32_t /*modo*/) {
    if (m_pCompor) {
        m_pCompor->StopMovimiento();
        m_pCompor->SetOcupado(0);
    }
    // Whatever ends the action, the window it held out of use is offered again.
    if (m_bInhabilitada)
        if (CInfoVentana* info = GetInfoVentana(m_ventana.Get())) info->Enable();
    // Cleared only now, because the lookup above still needs the window. m_ultimoEscenario can
    // stay as it is: the next order overwrites it before use.
    m_fase = FASE_QUIETO;
    m_bInhabilitada = 0;
    m_ventana.Set(nullptr);
}

void AUColarsePorTransfer::TakeResultado(InfoManejable* info) {
    // The ability is offered in every phase but the squeeze itself, when the unit could not accept
    // another window anyway.
    if (info && m_fase != FASE_COLANDOSE) info->flagsUnidad |= EST3_COLARSE;
}

int32_t AUColarsePorTransfer::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (!bEscribe) Limpia();
    if (CAccionUsuario::Serialize(bEscribe, flujo) != 0) return 1;
    if (!m_bCargada) return 0;
    // The disabled mark is saved with the phase, so an action restored in the middle of a squeeze
    // still enables its window when it ends.
    if (SerializeI32(bEscribe, &m_fase, flujo) != 0 || SerializeI32(bEscribe, &m_ultimoEscenario, flujo) != 0 ||
        SerializeU8(bEscribe, &m_bInhabilitada, flujo) != 0)
        return 1;
    // The tests run left to right: a phase outside 0 to 5 or a mark above 1 stops before the
    // window reference is handled, and everything is cleared so that no half-read action goes on.
    if (m_fase < FASE_QUIETO || m_fase > FASE_FRENANDO || m_bInhabilitada > 1 ||
        SerializeRefBichoReferencia(bEscribe, &m_ventana, flujo) != 0) {
        Limpia();
        Clear();
        return 1;
    }
    return 0;
}
