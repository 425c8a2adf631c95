// The ladder action. Sent to a ladder, the unit walks to the ladder's far end: from the floor below to
// the top, from above to the foot; the route takes the ladder as one of its legs, so the walking engine
// climbs it whole. On the ladder the climbing verbs drive the engine directly.
#include "Juego/AccionesUsuario/AUUsarEscala.h"

#include "Juego/Geometria/CSector.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Motores/CMotor.h"
#include "Juego/Movimiento/EstadosMovimiento.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Contratos/DatosObjetosMapa.h"
#include "Juego/Manejables/InfoManejable.h"
#include "Juego/Manejables/TestsUsabilidad.h"
#include "Juego/Objetos/Escalas/ComporAccesoEscala.h"
#include "Juego/Objetos/Escalas/ComporEscala.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Juego/Ordenes/COrdenBicho.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "Plataforma/Traza.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cmath>

// Drives a unit over a ladder through a phase held in m_fase. Orders start a walk through Usa or
// UsaAcceso, or command the climbing engine through Manda, and Tick watches the walk and the
// engine and closes the action with End. When m_montar is set, arrival leads to Monta, which hands
// the whole ladder to the engine; otherwise the action ends with the walk, since the route itself
// crosses the ladder. This method puts all of that state back to idle, so whatever still needs the
// phase or the references has to run before it.
void AUUsarEscala::Limpia() {
    m_fase = FASE_QUIETO;
    m_escala.Set(nullptr);
    m_acceso.Set(nullptr);
    m_montar = 0;
    m_escenarioInicio = -1;
}

int32_t AUUsarEscala::Load(CNodoEtiqueta* nodo) {
    Limpia();
    return CAccionUsuario::Load(nodo);
}

// The state is cleared before the base attaches, so the unit starts idle, with no ladder or access
// kept from earlier use.
int32_t AUUsarEscala::Attach(CBicho* bicho, ComporUsuario* compor) {
    Limpia();
    return CAccionUsuario::Attach(bicho, compor);
}

// True means that the verb belongs to this action, even when the unit then refuses it; the voice
// and the trace tell of the refusal. V_DEJA_DE_IR is the exception: it returns whether the action
// is still active afterwards.
bool AUUsarEscala::OnNuevaOrden(const COrdenBicho* orden) {
    if (!orden) return false;
    switch (orden->Verbo) {
    case V_USA_ESCALA:
    case V_USA_ESCALA_CON_PAD:
        Usa(*orden);
        return true;
    case V_USA_ACCESO_A_ESCALA:
        UsaAcceso(*orden);
        return true;
    case V_SUBE_ESCALA:
    case V_SUBE_ESCALA_CON_PAD:
    case V_BAJA_ESCALA:
    case V_BAJA_ESCALA_CON_PAD:
    case V_PAUSA_ESCALADA:
        Manda(orden->Verbo);
        return true;
    case V_DEJA_DE_IR:
        // In posture mode 0 the unit brakes, and Tick ends the action once the movement reports
        // done or failed. In other modes the walk is cut at once by End. Outside FASE_YENDO the
        // verb changes nothing here.
        if (m_fase == FASE_YENDO && m_pCompor && m_pCompor->GetModoPostura() == 0) {
            m_fase = FASE_FRENANDO;
            m_pCompor->FrenaMovimiento();
        } else if (m_fase == FASE_YENDO) {
            End(FIN_PROPIO);
        }
        return m_fase != FASE_QUIETO;
    default:
        return false;
    }
}

void AUUsarEscala::Usa(const COrdenBicho& orden) {
    if (!m_pCompor || !m_pBicho) return;
    CBicho* objeto = orden.GetRef<CBicho>(0);
    const CInfoEscala* e = GetInfoEscala(objeto);
    // A new ladder may replace a walk under way, but a unit that is mounting, climbing, held or
    // braking keeps its present action and the order is dropped without a refusal voice.
    if (m_fase != FASE_QUIETO && m_fase != FASE_YENDO) return;
    // Both end sectors are required whichever way the unit will go, because the destination below
    // is taken from one or the other.
    if (!e || !e->utilizable || !e->sectorInferior || !e->sectorSuperior) {
        plat::Traza("AUUsarEscala: %s no puede usar %s", m_pBicho->GetNombre(), objeto ? objeto->GetNombre() : "nada");
        Fail(m_pBicho, VOZ_NEGACION);
        End(FIN_PROPIO);
        return;
    }
    m_escala.Set(objeto);
    m_acceso.Set(nullptr);
    // Over the ladder to its far end: the end farther from the unit, by height. A ladder whose top leads
    // into another scenario is walked to its foot; the engine climbs it from there.
    const float z = m_pBicho->GetPosicion()[2];
    // Mounting needs a ladder that leads up into another scenario and a unit that stands in the
    // ladder's own scenario. From any other scenario the plain walk to the far end applies.
    m_montar = e->GetSectorDestinoSubida() && m_pBicho->GetEscenario() == objeto->GetEscenario() ? 1 : 0;
    // The nearer end by height decides the direction. With the foot at 0 and the top at 300, a
    // unit at 10 compares 10 with 290 and goes up; one at 290 compares 290 with 10 and goes down.
    // Halfway, at 150, the tie goes up.
    const bool sube = !m_montar && std::fabs(z - e->puntoInferior[2]) <= std::fabs(z - e->puntoSuperior[2]);
    const float* destino = sube ? e->puntoSuperior : e->puntoInferior;
    CSector* sector = sube ? e->sectorSuperior : e->sectorInferior;
    const uint8_t correr = orden.Correr == 1 ? 1 : 0;
    // A result other than 0 means that no walk was started. The phase is set after this test, so
    // Tick does not watch a walk that was refused.
    if (m_pCompor->GoToPunto(destino, sector, correr, m_pCompor->GetPosturaAproximacion()) != 0) {
        plat::Traza("AUUsarEscala: %s no llega a %s", m_pBicho->GetNombre(), objeto->GetNombre());
        End(FIN_PROPIO);
        Fail(m_pBicho, VOZ_NEGACION);
        return;
    }
    m_pCompor->SetOcupado(1);
    m_fase = FASE_YENDO;
    if (m_montar)
        plat::Traza("AUUsarEscala: %s va al pie de %s para subir a otro escenario", m_pBicho->GetNombre(),
                    objeto->GetNombre());
    else
        plat::Traza("AUUsarEscala: %s va a %s por %s", m_pBicho->GetNombre(), sube ? "subir" : "bajar",
                    objeto->GetNombre());
    Finish(m_pBicho, VOZ_EMPEZAR);
}

// Same course as Usa, but the walk goes to the access object and the ladder comes from the
// access's map data. Arrival is followed by mounting in every case, whatever the heights.
void AUUsarEscala::UsaAcceso(const COrdenBicho& orden) {
    if (!m_pCompor || !m_pBicho) return;
    if (m_fase != FASE_QUIETO && m_fase != FASE_YENDO) return;
    CBicho* acceso = orden.GetRef<CBicho>(0);
    const CDatosAccesoEscalaMapa* d = GetDatosAccesoEscalaMapa(acceso);
    // The order of the tests matters: d comes first because the ladder is read through it. The
    // access also needs a sector, as the walk is given one as its goal.
    if (!d || !CanUsarAccesoEscala(acceso, m_pBicho) || !GetInfoEscala(d->escala) || !acceso->GetSector()) {
        plat::Traza("AUUsarEscala: %s no puede usar el acceso %s", m_pBicho->GetNombre(),
                    acceso ? acceso->GetNombre() : "nada");
        Fail(m_pBicho, VOZ_NEGACION);
        End(FIN_PROPIO);
        return;
    }
    const uint8_t correr = orden.Correr == 1 ? 1 : 0;
    if (m_pCompor->GoToPunto(acceso->GetPosicion(), acceso->GetSector(), correr,
                             m_pCompor->GetPosturaAproximacion()) != 0) {
        plat::Traza("AUUsarEscala: %s no llega a %s", m_pBicho->GetNombre(), acceso->GetNombre());
        Fail(m_pBicho, VOZ_NEGACION);
        End(FIN_PROPIO);
        return;
    }
    // The references are stored once the walk is accepted. m_acceso is what later makes Monta
    // enter by the access and not by the foot; Usa clears it for that reason.
    m_acceso.Set(acceso);
    m_escala.Set(d->escala);
    m_montar = 1;
    m_pCompor->SetOcupado(1);
    m_fase = FASE_YENDO;
    plat::Traza("AUUsarEscala: %s va al acceso %s de %s", m_pBicho->GetNombre(), acceso->GetNombre(),
                d->escala->GetNombre());
    Finish(m_pBicho, VOZ_EMPEZAR);
}

// Tick calls this when the walk is done, with m_pBicho already checked. A stored access takes
// precedence over the ladder's foot.
void AUUsarEscala::Monta() {
    CMotor* motor = m_pBicho->GetMotor();
    CBicho* acceso = m_acceso.Get();
    CBicho* escala = m_escala.Get();
    if (motor && acceso)
        motor->StartAccesoEscala(intptr_t(acceso), ArgReal(-1.0f));
    else if (motor && escala)
        motor->StartEscala(intptr_t(escala), 1, ArgReal(-1.0f));
    // The start calls give no result here, so success is read from the engine: if it is not moving
    // right after the start, the ladder was not taken and the action ends with a refusal.
    if (!motor || motor->GetEstado() != ESTADO_MOTOR_MOVIENDOSE) {
        plat::Traza("AUUsarEscala: %s no se sube a %s", m_pBicho->GetNombre(), escala ? escala->GetNombre() : "nada");
        Fail(m_pBicho, VOZ_NEGACION);
        End(FIN_PROPIO);
        return;
    }
    m_fase = FASE_MONTANDO;
    m_escenarioInicio = m_pBicho->GetEscenario();
    plat::Traza("AUUsarEscala: %s se sube a %s%s%s", m_pBicho->GetNombre(), escala ? escala->GetNombre() : "",
                acceso ? " por " : "", acceso ? acceso->GetNombre() : "");
}

// Works on the ladder the engine holds, not on the one stored here, so it also serves a unit whose
// action is idle or whose walk is crossing a ladder as part of its route. Off a ladder the command
// does nothing.
void AUUsarEscala::Manda(int32_t verbo) {
    CMotor* motor = m_pBicho ? m_pBicho->GetMotor() : nullptr;
    if (!motor || !motor->GetEscalaActual()) return;
    m_escala.Set(motor->GetEscalaActual());
    if (verbo == V_PAUSA_ESCALADA) {
        // Holding still is its own phase because the engine is stopped: FASE_TREPANDO would take a
        // stopped engine for a finished climb and end the action on the next Tick.
        motor->Stop();
        m_fase = FASE_PARADO;
        PlayVoz(m_pBicho, VOZ_ORDEN_CUMPLIDA);
        plat::Traza("AUUsarEscala: %s se para en la escala", m_pBicho->GetNombre());
        return;
    }
    const bool sube = verbo == V_SUBE_ESCALA || verbo == V_SUBE_ESCALA_CON_PAD;
    if (sube)
        motor->SubirEscala();
    else
        motor->BajarEscala();
    m_fase = FASE_TREPANDO;
    plat::Traza("AUUsarEscala: %s %s por la escala", m_pBicho->GetNombre(), sube ? "sube" : "baja");
    Finish(m_pBicho, VOZ_EMPEZAR);
}

void AUUsarEscala::Tick() {
    PreTick();
    if (!m_pCompor || !m_pBicho || m_fase == FASE_QUIETO) return;
    CMotor* motor = m_pBicho->GetMotor();
    switch (m_fase) {
    case FASE_YENDO:
    case FASE_FRENANDO: {
        const int32_t m = m_pCompor->GetEstadoMovimiento();
        // Mounting follows a completed walk, not a completed braking. A unit told to stop on its
        // way to the foot also reports the movement done, and must then end here without getting
        // on the ladder.
        if (m == GESTOR_CUMPLIDO && m_montar && m_fase == FASE_YENDO)
            Monta();
        else if (m == GESTOR_CUMPLIDO || m == GESTOR_FALLADO)
            End(FIN_PROPIO);
        return;
    }
    case FASE_MONTANDO:
        // The scenario may change while the engine carries the unit. The new one is remembered so
        // that each change is traced once, not on every Tick.
        if (m_pBicho->GetEscenario() != m_escenarioInicio) {
            m_escenarioInicio = m_pBicho->GetEscenario();
            plat::Traza("AUUsarEscala: %s pasa al escenario %d por la escala", m_pBicho->GetNombre(),
                        int(m_escenarioInicio));
        }
        if (!motor || motor->GetEstado() != ESTADO_MOTOR_MOVIENDOSE) {
            plat::Traza("AUUsarEscala: %s deja la escala en el escenario %d (%.1f, %.1f, %.1f)", m_pBicho->GetNombre(),
                        int(m_pBicho->GetEscenario()), double(m_pBicho->GetPosicion()[0]),
                        double(m_pBicho->GetPosicion()[1]), double(m_pBicho->GetPosicion()[2]));
            End(FIN_PROPIO);
        }
        return;
    case FASE_TREPANDO:
        // The climb ends when the engine is off the ladder or holds still on it.
        if (!motor || !motor->GetEscalaActual() || motor->GetEstado() != ESTADO_MOTOR_MOVIENDOSE) End(FIN_PROPIO);
        return;
    default:
        // A held unit stays in this phase for as long as the engine has a ladder, moving or not.
        if (!motor || !motor->GetEscalaActual()) End(FIN_PROPIO);
        return;
    }
}

// What the hand offers the unit: ladders that lead into another scenario and their accesses, unless it
// is climbing one now.
void AUUsarEscala::TakeResultado(InfoManejable* info) {
    // The base fills in its part first; the ladder bits are then added with |=, which leaves the
    // other bits standing.
    CAccionUsuario::TakeResultado(info);
    if (info && m_fase != FASE_TREPANDO && m_fase != FASE_MONTANDO)
        info->bloque.flagsDesplazamiento |= OBJ_TREPABLE | OBJ_ACCESO_ESCALA;
}

void AUUsarEscala::End(int32_t /*modo*/) {
    if (m_pCompor) {
        // The phase must be read before Limpia resets it. In the mounting, climbing and held
        // phases there is no walk to stop, and the engine is left as it is.
        if (m_fase == FASE_YENDO || m_fase == FASE_FRENANDO) m_pCompor->StopMovimiento();
        m_pCompor->SetOcupado(0);
    }
    Limpia();
}

int32_t AUUsarEscala::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    // Loading starts from a clean state, so a record without a loaded action leaves this one idle.
    if (!bEscribe) Limpia();
    if (CAccionUsuario::Serialize(bEscribe, flujo) != 0) return 1;
    if (!m_bCargada) return 0;
    // The order of the calls is the layout of the saved data and must be the same for both
    // directions. The first failure skips the rest, and the phase and m_montar are then checked
    // against their ranges.
    if (SerializeI32(bEscribe, &m_fase, flujo) != 0 || SerializeRefBichoReferencia(bEscribe, &m_escala, flujo) != 0 ||
        SerializeRefBichoReferencia(bEscribe, &m_acceso, flujo) != 0 || SerializeU8(bEscribe, &m_montar, flujo) != 0 ||
        SerializeI32(bEscribe, &m_escenarioInicio, flujo) != 0 || m_fase < FASE_QUIETO || m_fase > FASE_PARADO ||
        m_montar > 1) {
        // A failed write leaves the running action as it was; only a bad read is dropped.
        if (!bEscribe) {
            Limpia();
            Clear();
        }
        return 1;
    }
    return 0;
}
