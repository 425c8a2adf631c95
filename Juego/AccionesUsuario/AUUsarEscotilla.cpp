// The hatch action's order handling, phase machine and saved form.
#include "Juego/AccionesUsuario/AUUsarEscotilla.h"
#include "Juego/AccionesUsuario/AcercamientoVictima.h"

#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Manejables/InfoManejable.h"
#include "Juego/Motores/CMotor.h"
#include "Juego/Movimiento/EstadosMovimiento.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Ordenes/COrdenBicho.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "Plataforma/Traza.h"

namespace {
// Takes a unit out through a hatch in steps: OnNuevaOrden starts the walk, Tick follows it and has
// a lying unit stand up, and PideSalida asks the hatch. From then on the hatch is in charge, and
// its message brings the action to End. m_fase and m_escotilla are the shared state and are
// cleared together.
constexpr int32_t APROX_PUNTO_MANEJO = 2;
constexpr int32_t SIT_TUMBADO = 11;
constexpr uint32_t DESPLAZAMIENTO_ESCOTILLA = 0x8000u;

// A unit without an engine gives 0, which counts as not lying, so it goes straight to asking.
int32_t Situacion(const CBicho* b) {
    CMotor* m = b ? b->GetMotor() : nullptr;
    return m ? m->GetModoMovimiento() : 0;
}
} // namespace

int32_t AUUsarEscotilla::Load(CNodoEtiqueta* nodo) {
    m_fase = FASE_QUIETO;
    m_escotilla.Clear();
    return CAccionUsuario::Load(nodo);
}

// The verb is taken as handled even when the unit cannot reach the hatch; false is for a null
// order or another verb.
bool AUUsarEscotilla::OnNuevaOrden(const COrdenBicho* orden) {
    if (!orden || orden->Verbo != V_SAL_POR_ESCOTILLA) return false;
    if (!m_pBicho || !m_pCompor) return true;
    CBicho* e = orden->GetRef<CBicho>(0);
    // The hatch must be in the unit's own scenario. The movement state is read right after the
    // call because a walk that was accepted may already stand as failed.
    if (!e || e->GetEscenario() != m_pBicho->GetEscenario() ||
        m_pCompor->GoToBicho(e, orden->Correr == 1 ? 1 : 0, m_pCompor->GetPosturaAproximacion(),
                             APROX_PUNTO_MANEJO) != 0 ||
        m_pCompor->GetEstadoMovimiento() == GESTOR_FALLADO) {
        plat::Traza("Accion de %s: no llega a la escotilla %s", m_pBicho->GetNombre(), e ? e->GetNombre() : "-");
        End(FIN_PROPIO);
        return true;
    }
    m_escotilla.Set(e);
    m_pCompor->SetOcupado(1);
    m_fase = FASE_YENDO;
    plat::Traza("Accion de %s: va a salir por %s", m_pBicho->GetNombre(), e->GetNombre());
    return true;
}

// Needs a hatch that still exists: both callers in Tick test the reference first.
void AUUsarEscotilla::PideSalida() {
    CBicho* e = m_escotilla.Get();
    CPeticionSalida p;
    p.unidad = m_pBicho;
    // The hatch writes its reply into p during this call, so the reply can be read on return. Any
    // value but 0 is a refusal and ends the action.
    e->RecibeMensaje(MSG_PIDE_SALIDA, &p);
    if (p.respuesta != 0) {
        plat::Traza("Accion de %s: la escotilla %s no le deja salir", m_pBicho->GetNombre(), e->GetNombre());
        End(FIN_PROPIO);
        return;
    }
    plat::Traza("Accion de %s: sale por %s", m_pBicho->GetNombre(), e->GetNombre());
    m_fase = FASE_SALIENDO;
}

bool AUUsarEscotilla::RecibeMensaje(int32_t codigo, void* datos) {
    if (codigo == MSG_SALIDA_HECHA) {
        if (m_fase != FASE_QUIETO && m_pBicho) plat::Traza("Accion de %s: ha salido", m_pBicho->GetNombre());
        End(FIN_PROPIO);
        return true;
    }
    return CAccionUsuario::RecibeMensaje(codigo, datos);
}

void AUUsarEscotilla::Tick() {
    PreTick();
    if (m_fase == FASE_QUIETO || !m_pCompor || !m_pBicho) return;
    const int32_t mov = m_pCompor->GetEstadoMovimiento();
    CBicho* e = m_escotilla.Get();
    switch (m_fase) {
    case FASE_YENDO:
        if (!e || mov == GESTOR_FALLADO) {
            End(FIN_PROPIO);
        } else if (mov == GESTOR_CUMPLIDO) {
            // A lying unit gets up first. The next phase then waits for the same GESTOR_CUMPLIDO,
            // this time for the change of posture.
            if (Situacion(m_pBicho) == SIT_TUMBADO) {
                m_pCompor->CambiarPostura(0, nullptr);
                m_fase = FASE_LEVANTANDOSE;
            } else {
                PideSalida();
            }
        }
        break;
    case FASE_LEVANTANDOSE:
        // A hatch that went or was destroyed meanwhile is not asked.
        if (mov == GESTOR_CUMPLIDO && e && !(e->GetFlags(11) & EST_INACTIVO)) PideSalida();
        break;
    case FASE_LLEGANDO:
        if (mov == GESTOR_CUMPLIDO) End(FIN_PROPIO);
        break;
    default:
        break;
    }
}

void AUUsarEscotilla::End(int32_t /*modo*/) {
    // The walk is stopped before the phase is reset, as the test depends on it. In the other
    // phases the movement is left alone.
    if (m_fase == FASE_YENDO && m_pCompor) m_pCompor->StopMovimiento();
    m_fase = FASE_QUIETO;
    m_escotilla.Clear();
    if (m_pCompor) m_pCompor->SetOcupado(0);
}

void AUUsarEscotilla::TakeResultado(InfoManejable* info) {
    // The order's outcome is the hatch's: the action hands no result over.
    if (!info) return;
    // The hatch is offered in every phase but the one in which the unit is already going out;
    // there the bit is taken away, even if it was set before.
    if (m_fase != FASE_SALIENDO)
        info->flagsDesplazamiento |= DESPLAZAMIENTO_ESCOTILLA;
    else
        info->flagsDesplazamiento &= ~DESPLAZAMIENTO_ESCOTILLA;
}

int32_t AUUsarEscotilla::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    // Cleared before the base reads, so that an action saved as not loaded comes back idle.
    if (!bEscribe) {
        m_fase = FASE_QUIETO;
        m_escotilla.Clear();
    }
    if (CAccionUsuario::Serialize(bEscribe, flujo) != 0) return 1;
    if (!m_bCargada) return 0;
    if (SerializeFaseVictima(this, bEscribe, flujo, &m_fase, FASE_LLEGANDO, &m_escotilla, nullptr, FLAG_TRAS_VICTIMA,
                             "AUUsarEscotilla") != 0) {
        m_fase = FASE_QUIETO;
        m_escotilla.Clear();
        return 1;
    }
    return 0;
}
