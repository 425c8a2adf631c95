// The sea mine's and the detonator's disarming: order handling, phase machines and saved forms.
#include "Juego/AccionesUsuario/AccionesDesactivar.h"

#include "Juego/Animaciones/CTablaAnimaciones.h"
#include "Juego/Comportamientos/Objetos/ComporDetonables.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Manejables/InfoManejable.h"
#include "Juego/Manejables/TestsUsabilidad.h"
#include "Juego/Movimiento/EstadosMovimiento.h"
#include "Juego/Movimiento/GrabacionMovimiento.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Ordenes/COrdenBicho.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "Juego/UtilesCompor/Unidad/PosicionUnidad.h"
#include "Plataforma/Traza.h"
#include "utils/Grabacion/SerializacionValores.h"
#include "Juego/UtilesCompor/Unidad/SituacionUnidad.h"

namespace {

// Runs two disarming actions as phase machines. OnNuevaOrden checks the target and starts the
// walk, Tick reads the movement and animation state of m_pCompor to go from walking through
// turning to the disarm animation, and End stops the unit, settles with the target and resets. The
// target is held as a reference and tested again on the way, since it can stop being active while
// the unit walks. Both actions mark the unit as occupied when they start, so a running action has
// to leave through End, which frees it.
constexpr int32_t PUNTO_MANEJO = 2;
constexpr int32_t MSG_OPERADO = 46, MSG_DESACTIVA_MINA = 124, MSG_VIENE = 125, MSG_NO_VIENE = 126;
constexpr int32_t SITUACION_BUCEANDO = 6;
// What the unit's record shows: the third status word's bits the interface offers the orders by, and
// the diving unit's movement bit.
constexpr uint32_t UNIDAD_MINA_MARINA = 0x8000000, UNIDAD_DETONADOR = 0x200000, DESPLAZA_BUCEO = 0x20000;

const char* Nombre(const CBicho* b) {
    return b ? b->GetNombre() : "-";
}

// Saves or loads a phase. A written value isn't checked, but a loaded one must lie in 0 to max:
// with max 3, a stored 4 returns false and the caller rejects the record. This relies on the
// phases being consecutive.
bool LeeFase(int32_t bEscribe, int32_t* fase, int32_t max, CFlujoGrabacion* f) {
    return SerializeI32(bEscribe, fase, f) == 0 && (bEscribe || (*fase >= 0 && *fase <= max));
}

} // namespace

// --- the sea mine ------------------------------------------------------------------------------

void AUDesactivarMinaMarina::Limpia() {
    // Only resets the fields. The mine gets no message and the unit stays occupied, so a running
    // action needs End, which does both before calling this.
    m_fase = FASE_QUIETO;
    m_mina.Set(nullptr);
    m_bAvisada = 0;
}

int32_t AUDesactivarMinaMarina::Load(CNodoEtiqueta* nodo) {
    Limpia();
    return CAccionUsuario::Load(nodo);
}

bool AUDesactivarMinaMarina::Activa() const {
    return IsMinaSubmarinaActiva(m_mina.Get(), m_pBicho);
}

bool AUDesactivarMinaMarina::OnNuevaOrden(const COrdenBicho* orden) {
    if (!orden) return true;
    if (orden->Verbo == V_DEJA_DE_IR || orden->Verbo == V_PARA_BUCEAR) {
        End(FIN_PROPIO);
        return true;
    }
    // Accepted without touching the phase, so steering by keyboard doesn't end a disarm that is
    // under way.
    if (orden->Verbo == V_BUCEA_SEGUN_TECLADO) return true;
    if (orden->Verbo != V_DESACTIVA_MINA_MARINA) return false;
    // Read before m_mina is overwritten, because the test further down has to tell the mine in
    // progress from the ordered one.
    CBicho* anterior = m_mina.Get();
    CBicho* mina = orden->GetRef<CBicho>(0);
    m_mina.Set(mina);
    if (!m_pCompor || !m_pBicho || !Activa()) {
        plat::Traza("AUDesactivarMinaMarina: %s no puede desactivar %s", Nombre(m_pBicho), Nombre(mina));
        End(FIN_PROPIO);
        return true;
    }
    // Ordering the same mine again during the animation changes nothing. With a different mine the
    // animation is stopped and a new walk begins.
    if (m_fase == FASE_DESACTIVANDO && anterior) {
        if (anterior == mina) return true;
        m_pCompor->StopAnimacion();
    }
    if (m_pCompor->GoToBicho(mina, orden->Correr == 1 ? 1 : 0, m_pCompor->GetPosturaAproximacion(), PUNTO_MANEJO) != 0) {
        End(FIN_PROPIO);
        return true;
    }
    // The mine is told only once the walk has started. m_bAvisada records this, so that End knows
    // it owes the mine a MSG_NO_VIENE if the disarm never begins.
    mina->RecibeMensaje(MSG_VIENE, m_pBicho);
    m_pCompor->SetOcupado(1);
    m_bAvisada = 1;
    m_fase = FASE_YENDO;
    plat::Traza("AUDesactivarMinaMarina: %s va a %s", m_pBicho->GetNombre(), mina->GetNombre());
    return true;
}

void AUDesactivarMinaMarina::Tick() {
    PreTick();
    if (m_fase == FASE_QUIETO || !m_pCompor || !m_pBicho) return;
    CBicho* mina = m_mina.Get();
    const int32_t mov = m_pCompor->GetEstadoMovimiento();
    switch (m_fase) {
    case FASE_YENDO:
        // Tested before the movement state, so reaching a mine that has just stopped being active
        // counts as a failure and not as an arrival.
        if (!Activa()) {
            // Gone off, disarmed by someone else or gone from the world: the walk ends as a failure.
            plat::Traza("AUDesactivarMinaMarina: %s deja %s, ya no esta activa", m_pBicho->GetNombre(), Nombre(mina));
            Fail(nullptr, VOZ_NEGACION);
            End(FIN_PROPIO);
        } else if (mov == GESTOR_CUMPLIDO) {
            m_pCompor->TurnToPunto(mina->GetPosicion());
            m_fase = FASE_GIRANDO;
        } else if (mov == GESTOR_FALLADO) {
            End(FIN_PROPIO);
        }
        return;
    case FASE_GIRANDO:
        // Only a turn still in progress waits. A finished and a failed turn both go on to the
        // animation, provided the mine is still active.
        if (mov == GESTOR_EN_MARCHA) return;
        if (!Activa()) {
            End(FIN_PROPIO);
            return;
        }
        m_pCompor->PlayAnimacion(IndexOfAnimacion("DESACTIVAR_MINA_SUBMARINA"));
        m_fase = FASE_DESACTIVANDO;
        return;
    case FASE_DESACTIVANDO:
        // State 1 keeps the phase waiting, as long as the mine stays active. End is called with
        // the phase still at FASE_DESACTIVANDO, which is what makes it send the disarm message.
        if (m_pCompor->GetEstadoAnimacion() == 1 && Activa()) return;
        End(FIN_PROPIO);
        return;
    default:
        End(FIN_PROPIO);
        return;
    }
}

// The disarm is delivered whenever the action leaves the disarm animation, finished or cut short.
void AUDesactivarMinaMarina::End(int32_t modo) {
    // A dead unit's animation and movement are left alone, but the mine still gets its message
    // below and the unit is still freed.
    if (m_pCompor && modo != FIN_MUERTE) {
        m_pCompor->StopAnimacion();
        m_pCompor->StopMovimiento();
    }
    if (CBicho* mina = m_mina.Get()) {
        // At most one message goes out: the disarm if the animation had begun, otherwise the
        // cancellation if the mine had been told that the unit was coming. Both tests read fields
        // that Limpia wipes, so the reset comes last.
        if (m_fase == FASE_DESACTIVANDO) {
            mina->RecibeMensaje(MSG_DESACTIVA_MINA, m_pBicho);
            plat::Traza("AUDesactivarMinaMarina: %s desactiva %s", Nombre(m_pBicho), mina->GetNombre());
        } else if (m_bAvisada) {
            mina->RecibeMensaje(MSG_NO_VIENE, m_pBicho);
        }
    }
    if (m_pCompor) m_pCompor->SetOcupado(0);
    Limpia();
}

void AUDesactivarMinaMarina::TakeResultado(InfoManejable* info) {
    // The order is offered only to a unit whose situation is diving; any other gets neither bit.
    if (!info || !m_pBicho || GetSituacionUnidad(m_pBicho) != SITUACION_BUCEANDO) return;
    info->bloque.flagsUnidad |= UNIDAD_MINA_MARINA;
    info->bloque.flagsDesplazamiento |= DESPLAZA_BUCEO;
}

int32_t AUDesactivarMinaMarina::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    // Loading starts from a clean state, so a record whose m_bCargada is 0 leaves the action idle
    // and not half filled with old values.
    if (!bEscribe) Limpia();
    if (CAccionUsuario::Serialize(bEscribe, flujo) != 0) return 1;
    if (!m_bCargada) return 0;
    // The order of the fields is the saved format: phase, mine, notice flag. Reading stops at the
    // first failure, and a loaded flag above 1 is rejected like a bad phase.
    if (!LeeFase(bEscribe, &m_fase, FASE_DESACTIVANDO, flujo) ||
        SerializeRefBichoReferencia(bEscribe, &m_mina, flujo) != 0 || SerializeU8(bEscribe, &m_bAvisada, flujo) != 0 ||
        (!bEscribe && m_bAvisada > 1)) {
        if (!bEscribe) plat::Traza("AUDesactivarMinaMarina: registro no valido en la partida");
        Limpia();
        return 1;
    }
    return 0;
}

// --- the detonator ------------------------------------------------------------------------------

bool AUDesactivarDetonador::IsVivo(const CBicho* detonador) {
    // A null entity, one without behaviour and one whose behaviour is of another class all give a
    // null pointer here, and so count as not live.
    const auto* c = detonador ? dynamic_cast<const ComporDetonadorAlicates*>(detonador->GetComportamiento()) : nullptr;
    return c && c->m_activo;
}

void AUDesactivarDetonador::Limpia() {
    m_fase = FASE_QUIETO;
    m_bHecho = 0;
    m_detonador.Set(nullptr);
}

int32_t AUDesactivarDetonador::Load(CNodoEtiqueta* nodo) {
    Limpia();
    return CAccionUsuario::Load(nodo);
}

void AUDesactivarDetonador::Desactiva() {
    CBicho* d = m_detonador.Get();
    if (!d) return;
    d->RecibeMensaje(MSG_OPERADO, nullptr);
    // Set here so that the End which Tick calls right after doesn't deliver the disarm a second
    // time. If the detonator is gone the flag stays 0 and nothing is sent.
    m_bHecho = 1;
    PlayVoz(m_pBicho, VOZ_ORDEN_CUMPLIDA);
    plat::Traza("AUDesactivarDetonador: %s desactiva %s", Nombre(m_pBicho), d->GetNombre());
}

bool AUDesactivarDetonador::OnNuevaOrden(const COrdenBicho* orden) {
    if (!orden) return true;
    if (orden->Verbo == V_DEJA_DE_IR) {
        // The phase is passed by pointer so that the helper can change it. Once it is
        // FASE_FRENANDO, Tick ends the action when the movement is no longer under way.
        DejaDeIr(&m_fase, FASE_YENDO, FASE_FRENANDO);
        return true;
    }
    if (orden->Verbo != V_DESACTIVA_DETONADOR) return false;
    CBicho* d = orden->GetRef<CBicho>(0);
    // An order without a target is accepted but has no effect, and an action already running goes
    // on.
    if (!d || !m_pCompor || !m_pBicho) return true;
    // Done before the target is tested. The failure path below is still balanced, because it goes
    // through End, which clears the mark.
    m_pCompor->SetOcupado(1);
    m_detonador.Set(d);
    if (IsVivo(d) &&
        m_pCompor->GoToBicho(d, orden->Correr == 1 ? 1 : 0, m_pCompor->GetPosturaAproximacion(), PUNTO_MANEJO) == 0) {
        m_fase = FASE_YENDO;
        Finish(m_pBicho, VOZ_EMPEZAR);
        plat::Traza("AUDesactivarDetonador: %s va a %s", m_pBicho->GetNombre(), d->GetNombre());
        return true;
    }
    plat::Traza("AUDesactivarDetonador: %s no puede desactivar %s", m_pBicho->GetNombre(), d->GetNombre());
    Fail(m_pBicho, VOZ_NEGACION);
    End(FIN_PROPIO);
    return true;
}

void AUDesactivarDetonador::Tick() {
    PreTick();
    if (m_fase == FASE_QUIETO || !m_pCompor || !m_pBicho) return;
    CBicho* d = m_detonador.Get();
    const int32_t mov = m_pCompor->GetEstadoMovimiento();
    // A detonator that left the world or was disarmed by someone else ends the action untouched.
    if (m_fase != FASE_FRENANDO && !IsVivo(d)) {
        plat::Traza("AUDesactivarDetonador: %s deja %s, ya no esta activo", m_pBicho->GetNombre(), Nombre(d));
        Fail(m_pBicho, VOZ_NEGACION);
        End(FIN_PROPIO);
        return;
    }
    switch (m_fase) {
    case FASE_YENDO:
        if (mov == GESTOR_FALLADO) {
            End(FIN_PROPIO);
        } else if (mov == GESTOR_CUMPLIDO) {
            // Switched off for the work at the detonator; End switches it back on, whatever the
            // reason for ending.
            m_pBicho->SetMotorAutomatico(false);
            // A unit that already has the detonator in front of it skips the turn and starts the
            // animation at once.
            if (IsBichoDelante(m_pBicho, d, 5.0f)) {
                m_pCompor->PlayAnimacion(IndexOfAnimacion("DESACTIVAR_EXPLOSIVO"));
                m_fase = FASE_DESACTIVANDO;
            } else {
                m_pCompor->TurnToPunto(d->GetPosicion());
                m_fase = FASE_GIRANDO;
            }
        }
        return;
    case FASE_GIRANDO:
        if (mov == GESTOR_EN_MARCHA) return;
        m_pCompor->PlayAnimacion(IndexOfAnimacion("DESACTIVAR_EXPLOSIVO"));
        m_fase = FASE_DESACTIVANDO;
        return;
    case FASE_DESACTIVANDO:
        if (m_pCompor->GetEstadoAnimacion() == 1) return;
        Desactiva();
        End(FIN_PROPIO);
        return;
    case FASE_FRENANDO:
        if (mov != GESTOR_EN_MARCHA) End(FIN_PROPIO);
        return;
    default:
        End(FIN_PROPIO);
        return;
    }
}

// Cut short during its animation, the disarm still happens.
void AUDesactivarDetonador::End(int32_t modo) {
    // Unlike the sea mine's End, this one stops the movement even on death; only the animation is
    // then left alone.
    if (m_pCompor) {
        m_pCompor->StopMovimiento();
        if (modo != FIN_MUERTE) m_pCompor->StopAnimacion();
    }
    // Runs before Limpia because it needs the phase and the reference. m_bHecho keeps a disarm
    // already delivered from being repeated, and IsVivo skips a detonator that someone else
    // disarmed during the animation.
    if (!m_bHecho && m_fase == FASE_DESACTIVANDO && IsVivo(m_detonador.Get())) Desactiva();
    if (m_pBicho) m_pBicho->SetMotorAutomatico(true);
    if (m_pCompor) m_pCompor->SetOcupado(0);
    Limpia();
}

void AUDesactivarDetonador::TakeResultado(InfoManejable* info) {
    if (!info) return;
    CAccionUsuario::TakeResultado(info);
    info->bloque.flagsUnidad |= UNIDAD_DETONADOR;
}

int32_t AUDesactivarDetonador::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (!bEscribe) Limpia();
    if (CAccionUsuario::Serialize(bEscribe, flujo) != 0) return 1;
    if (!m_bCargada) return 0;
    // The saved order is phase, done flag, detonator, so the flag comes before the reference,
    // unlike in the mine's record. The highest valid phase is FASE_FRENANDO, 4.
    if (!LeeFase(bEscribe, &m_fase, FASE_FRENANDO, flujo) || SerializeU8(bEscribe, &m_bHecho, flujo) != 0 ||
        (!bEscribe && m_bHecho > 1) || SerializeRefBichoReferencia(bEscribe, &m_detonador, flujo) != 0) {
        if (!bEscribe) plat::Traza("AUDesactivarDetonador: registro no valido en la partida");
        Limpia();
        return 1;
    }
    return 0;
}
