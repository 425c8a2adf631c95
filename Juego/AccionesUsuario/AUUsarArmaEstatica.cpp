// The static weapon action. The unit's seat record does the sitting down and getting up; the gun's
// behaviour hears the fire orders (24) and says when a shot is over (195).
#include "Juego/AccionesUsuario/AUUsarArmaEstatica.h"

#include "Juego/AccionesUsuario/SituacionUnidad.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Manejables/InfoManejable.h"
#include "Juego/Motores/CMotor.h"
#include "Juego/Movimiento/EstadosMovimiento.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/Ordenes/COrdenBicho.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "Juego/UtilesCompor/Interacciones/Interacciones.h"
#include "Juego/Vehiculos/CDatosVehiculo.h"
#include "Juego/Vehiculos/COcupacionAsiento.h"
#include "Juego/Vehiculos/ComporArmaEstatica.h"
#include "Plataforma/Traza.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cmath>

namespace {

// SituacionUnidad's result for a unit that must change posture before it can be seated; Tick tests
// it when the walk is over.
constexpr int32_t SITUACION_TUMBADO = 11;
// Crouched bit of the unit's state word.
constexpr uint32_t EST_AGACHADO = 0x40;

// The interaction row that tests a gun kind's field of fire; 0 for a kind without one.
int32_t FilaCampoDeTiro(int32_t tipo) {
    // Kinds may share a row: 10 and 15 both give 48, 11 and 19 both give 40. A new gun kind needs
    // a case here, because EnCampoDeTiro refuses every point when the row is 0.
    switch (tipo) {
    case 8:
        return 46;
    case 9:
        return 47;
    case 10:
    case 15:
        return 48;
    case 11:
    case 19:
        return 40;
    default:
        return 0;
    }
}

} // namespace

// Resets this class's own fields and calls nothing on the unit, its seat or its behaviour. Undoing
// an action in progress is the work of End.
void AUUsarArmaEstatica::Limpia() {
    m_fase = FASE_QUIETO;
    m_arma.Set(nullptr);
    m_bDisparando = 0;
}

void AUUsarArmaEstatica::Clear() {
    Limpia();
    CAccionUsuario::Clear();
}

int32_t AUUsarArmaEstatica::Load(CNodoEtiqueta* nodo) {
    Limpia();
    return CAccionUsuario::Load(nodo) != 0 ? 1 : 0;
}

int32_t AUUsarArmaEstatica::Attach(CBicho* bicho, ComporUsuario* compor) {
    // Phase and gun belong to the previous unit, so they go before the base class binds the new
    // one.
    Limpia();
    return CAccionUsuario::Attach(bicho, compor);
}

bool AUUsarArmaEstatica::EnCampoDeTiro(const float* punto) const {
    CBicho* arma = m_arma.Get();
    // The gun's record is a vehicle's, whose first word is its kind.
    const auto* datos = arma && arma->GetTipoObjeto() == TPB_VEHICULO
                            ? static_cast<const CDatosVehiculo*>(arma->GetDatosTipo())
                            : nullptr;
    // The null test on the point has to come before its coordinates are read. Position orders pass
    // their three reals here as they came, so NaN and infinities are turned down before they reach
    // the interaction test.
    if (!datos || !m_pBicho || !punto || !std::isfinite(punto[0]) || !std::isfinite(punto[1]) ||
        !std::isfinite(punto[2]))
        return false;
    // The kind picks the row: a gun of kind 9 is tested with row 47, while kind 12 gets row 0 and
    // is refused without running the test.
    const int32_t fila = FilaCampoDeTiro(datos->tipo);
    // The unit's own character and scenario, as its weapons' fire tests take them.
    return fila != 0 && TestInteraccionPunto(fila, m_pBicho, punto, m_pBicho->GetEscenario(),
                                             m_pBicho->m_numeroPersonaje, 0, 1.0f, 1.0f);
}

// Returns true for each verb this action owns, even when the present phase leaves nothing to do.
// False means a missing order, unit or behaviour, or a verb that is not handled here.
bool AUUsarArmaEstatica::OnNuevaOrden(const COrdenBicho* orden) {
    if (!orden || !m_pBicho || !m_pCompor) return false;
    switch (orden->Verbo) {
    case V_USA_ARMA_ESTATICA:
        // A seated unit swallows a repeated use order and stays at its gun. In other phases the
        // approach starts again towards the gun named by the order.
        if (m_fase != FASE_SENTADO) Usa(*orden);
        return true;
    case V_ARMA_ESTATICA_DISPARA_BICHO: {
        if (!m_arma.Get()) {
            Fail(m_pBicho, VOZ_NEGACION);
            End(FIN_PROPIO);
            return true;
        }
        CBicho* blanco = orden->GetRef<CBicho>(0);
        // One shot at a time: further fire orders are dropped until RecibeMensaje hears that the
        // current one is over.
        if (!blanco || m_bDisparando) return true;
        if (!EnCampoDeTiro(blanco->GetPosicion())) {
            plat::Traza("AUUsarArmaEstatica: %s no puede disparar a %s", m_pBicho->GetNombre(), blanco->GetNombre());
            return true;
        }
        Dispara(blanco->GetPosicion());
        return true;
    }
    case V_ARMA_ESTATICA_DISPARA_POSICION: {
        const float p[3] = {orden->GetReal(0), orden->GetReal(1), orden->GetReal(2)};
        if (!m_arma.Get() || !EnCampoDeTiro(p)) {
            plat::Traza("AUUsarArmaEstatica: %s no puede disparar a (%.0f, %.0f)", m_pBicho->GetNombre(),
                        double(p[0]), double(p[1]));
            Fail(m_pBicho, VOZ_NEGACION);
            End(FIN_PROPIO);
            return true;
        }
        if (!m_bDisparando) Dispara(p);
        return true;
    }
    case V_DEJA_DE_IR:
        if (m_fase == FASE_YENDO) {
            // In posture mode 0 the unit brakes first, and Tick ends the action once the movement
            // reports it is done. In other modes the action ends at once.
            if (m_pCompor->GetModoPostura() == 0) {
                m_fase = FASE_FRENANDO;
                m_pCompor->FrenaMovimiento();
            } else {
                End(FIN_PROPIO);
            }
        } else if (m_fase == FASE_SENTADO && !m_bDisparando) {
            End(FIN_PROPIO);
        }
        return true;
    case V_SAL_DE_VEHICULO:
        // Getting out works in every phase except while a seated unit has a shot in progress.
        if (m_fase != FASE_SENTADO || !m_bDisparando) End(FIN_PROPIO);
        return true;
    default:
        return false;
    }
}

void AUUsarArmaEstatica::Usa(const COrdenBicho& orden) {
    CBicho* arma = orden.GetRef<CBicho>(0);
    m_arma.Set(arma);
    if (!arma) {
        Fail(m_pBicho, VOZ_NEGACION);
        End(FIN_PROPIO);
        return;
    }
    // End sets this mark back to 0, so every failure after this point has to leave through End.
    m_pCompor->SetOcupado(1);
    // The walk ends beside the gun, as it does at a vehicle: the route resolver has no seat mode of its own.
    if (m_pCompor->GoToBicho(arma, orden.Correr == 1 ? 1 : 0, m_pCompor->GetPosturaAproximacion(), 0) != 0) {
        plat::Traza("AUUsarArmaEstatica: %s no llega a %s", m_pBicho->GetNombre(), arma->GetNombre());
        Fail(m_pBicho, VOZ_NEGACION);
        End(FIN_PROPIO);
        return;
    }
    plat::Traza("AUUsarArmaEstatica: %s va al arma %s", m_pBicho->GetNombre(), arma->GetNombre());
    m_fase = FASE_YENDO;
    Finish(m_pBicho, VOZ_EMPEZAR);
}

// Both callers have already found a gun set and the point inside its field of fire, so neither is
// tested again here.
void AUUsarArmaEstatica::Dispara(const float* punto) {
    CBicho* arma = m_arma.Get();
    Finish(m_pBicho, VOZ_EMPEZAR);
    CMensajeDisparoArma m{{punto[0], punto[1], punto[2]}, 0};
    arma->RecibeMensaje(ComporArmaEstatica::MSG_DISPARA, &m);
    // The message starts with acepta at 0 and the gun answers through it. Setting the flag for a
    // refused shot would block later fire orders and the orders to get up, with no shot under way
    // whose end could clear it.
    if (m.acepta) m_bDisparando = 1;
    plat::Traza("AUUsarArmaEstatica: %s dispara %s a (%.0f, %.0f)%s", m_pBicho->GetNombre(),
                arma->GetNombre(), double(punto[0]), double(punto[1]),
                m.acepta ? "" : ": el arma no dispara");
}

void AUUsarArmaEstatica::Sienta() {
    CBicho* arma = m_arma.Get();
    COcupacionAsiento* a = m_pBicho->GetOcupacionAsiento();
    // Only a result of 1 counts as seated. On failure the phase is not yet FASE_SENTADO, so End
    // leaves the seat record alone.
    if (!a || a->EnterVehiculo(arma, false) != 1) {
        plat::Traza("AUUsarArmaEstatica: %s no encuentra asiento en %s", m_pBicho->GetNombre(),
                    arma->GetNombre());
        End(FIN_PROPIO);
        return;
    }
    m_pCompor->StopMovimiento();
    m_fase = FASE_SENTADO;
    plat::Traza("AUUsarArmaEstatica: %s se sienta al arma %s", m_pBicho->GetNombre(), arma->GetNombre());
}

bool AUUsarArmaEstatica::RecibeMensaje(int32_t codigo, void* datos) {
    // The message clears the flag only when a shot is pending, and it is passed on to the base
    // class either way.
    if (codigo == ComporArmaEstatica::MSG_DISPARO_HECHO && m_bDisparando) {
        m_bDisparando = 0;
        if (m_pBicho) plat::Traza("AUUsarArmaEstatica: %s: rafaga terminada", m_pBicho->GetNombre());
    }
    return CAccionUsuario::RecibeMensaje(codigo, datos);
}

void AUUsarArmaEstatica::Tick() {
    PreTick();
    if (!m_pCompor || !m_pBicho || m_fase == FASE_QUIETO) {
        PreTick();
        return;
    }
    CBicho* arma = m_arma.Get();
    const int32_t m = m_pCompor->GetEstadoMovimiento();
    switch (m_fase) {
    case FASE_YENDO:
        // The gun can disappear or be destroyed during the walk, so it is checked each tick before
        // the movement result is used.
        if (!arma || !arma->EstaVivo()) {
            End(FIN_PROPIO);
        } else if (m == GESTOR_CUMPLIDO) {
            if (SituacionUnidad(m_pBicho) == SITUACION_TUMBADO) {
                // The posture change is followed through the same movement state as the walk, so
                // FASE_LEVANTANDOSE waits for its own GESTOR_CUMPLIDO before seating.
                m_pCompor->CambiarPostura(0, nullptr);
                m_fase = FASE_LEVANTANDOSE;
            } else {
                Sienta();
            }
        } else if (m == GESTOR_FALLADO) {
            plat::Traza("AUUsarArmaEstatica: %s no llega a %s", m_pBicho->GetNombre(), arma->GetNombre());
            End(FIN_PROPIO);
        }
        break;
    case FASE_LEVANTANDOSE:
        if (m != GESTOR_CUMPLIDO) break;
        // The gun may have been lost while the unit was standing up, and Sienta uses it without a
        // null test.
        if (!arma || !arma->EstaVivo())
            End(FIN_PROPIO);
        else
            Sienta();
        break;
    case FASE_FRENANDO:
        if (m == GESTOR_CUMPLIDO) End(FIN_PROPIO);
        break;
    default:
        break;
    }
    PreTick();
}

void AUUsarArmaEstatica::End(int32_t) {
    // Leaving the seat depends on both the phase and the gun reference, so this block must run
    // before they are reset below.
    if (m_fase == FASE_SENTADO && m_arma.Get() && m_pBicho) {
        if (COcupacionAsiento* a = m_pBicho->GetOcupacionAsiento()) {
            // The unit leaves the seat in the stance its state word shows: crouched if the bit is
            // set, otherwise standing.
            const bool agachado = (m_pBicho->GetFlags(10) & EST_AGACHADO) != 0;
            a->SetModo(agachado ? MODO_ASIENTO_AGACHADO : MODO_ASIENTO_DE_PIE, false, 1);
        }
        plat::Traza("AUUsarArmaEstatica: %s deja el arma %s", m_pBicho->GetNombre(),
                    m_arma.Get()->GetNombre());
    }
    if (m_pCompor) m_pCompor->SetOcupado(0);
    m_fase = FASE_QUIETO;
    m_arma.Set(nullptr);
}

void AUUsarArmaEstatica::TakeResultado(InfoManejable* info) {
    CAccionUsuario::TakeResultado(info);
    // A seated unit adds nothing to what the base class filled in. In the other phases the bits
    // are OR-ed in, which keeps those already set.
    if (!info || m_fase == FASE_SENTADO) return;
    info->bloque.flagsDesplazamiento |= 0x1u;
    info->bloque.flagsConducir |= 0x10u;
}

int32_t AUUsarArmaEstatica::Serialize(int32_t e, CFlujoGrabacion* f) {
    if (!e) Limpia();
    if (CAccionUsuario::Serialize(e, f) != 0) return 1;
    if (!m_bCargada) return 0;
    const int32_t r = SerializeI32(e, &m_fase, f) | SerializeRefBichoReferencia(e, &m_arma, f) |
                      SerializeU8(e, &m_bDisparando, f);
    // Values outside the known range are rejected: a phase of 5 or a firing flag of 2 clears the
    // whole action and reports failure, so Tick never runs on an unknown phase.
    if (r || m_fase < FASE_QUIETO || m_fase > FASE_FRENANDO || m_bDisparando > 1) {
        Clear();
        return 1;
    }
    return 0;
}
