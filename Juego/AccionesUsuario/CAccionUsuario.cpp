// The user action base: binding, results, the impact reaction and the base saved form.
#include "Juego/AccionesUsuario/CAccionUsuario.h"

#include "Juego/Contratos/VozBicho.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Manejables/InfoManejable.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/GrabacionReferencias.h"

CAccionUsuario::~CAccionUsuario() {
    m_bCargada = 0;
    m_pBicho = nullptr;
    m_pCompor = nullptr;
}

void CAccionUsuario::Clear() {
    m_pBicho = nullptr;
    m_pCompor = nullptr;
    m_bCargada = 0;
}

// Reset leaves m_bCargada alone, so the mark set just before it survives.
int32_t CAccionUsuario::Load(CNodoEtiqueta* /*nodo*/) {
    m_bCargada = 1;
    Reset();
    return 0;
}

// Old bindings and results are dropped before the arguments are checked, so a refused call leaves
// the action unbound rather than tied to its former unit.
int32_t CAccionUsuario::Attach(CBicho* bicho, ComporUsuario* compor) {
    Reset();
    if (!bicho || !compor) return 1;
    m_pBicho = bicho;
    m_pCompor = compor;
    return 0;
}

void CAccionUsuario::Detach() {
    m_pBicho = nullptr;
    m_pCompor = nullptr;
}

void CAccionUsuario::Reset() {
    m_pBicho = nullptr;
    m_pCompor = nullptr;
    m_resultado = RESULTADO_NINGUNO;
    m_bResultadoPendiente = 0;
    m_bImpactada = 0;
}

// Only an impact on a bound action is consumed. A unit without life left has its action ended
// first, and since m_pCompor is used again straight after, an override of End must leave that
// pointer set.
bool CAccionUsuario::RecibeMensaje(int32_t codigo, void* datos) {
    if (codigo != MSG_IMPACTO || !m_pCompor) return false;
    if (m_pBicho && m_pBicho->GetVida() <= 0) End(FIN_MUERTE);
    // The behaviour's own handling, not its forwarder: that one hands the impact back to this action.
    m_pCompor->AplicaImpacto(datos);
    m_bImpactada = 1;
    m_pCompor->GetInfo().flagsEstado |= InfoManejable::ESTADO_IMPACTADA;
    return true;
}

// Braking needs both the walking phase and posture mode 0; the phase then changes so that the
// action's later ticks can see it is stopping.
void CAccionUsuario::DejaDeIr(int32_t* fase, int32_t yendo, int32_t frenando) {
    if (*fase == yendo && m_pCompor && m_pCompor->GetModoPostura() == 0) {
        m_pCompor->FrenaMovimiento();
        *fase = frenando;
    } else {
        End(FIN_PROPIO);
    }
}

void CAccionUsuario::PlayVoz(CBicho* bicho, int32_t voz) {
    if (bicho && !m_bImpactada) PlayVozBicho(bicho, voz);
}

// The pending mark makes the handover happen once. A null info returns before the mark is cleared,
// so the result waits for the next call, and m_resultado keeps its value afterwards for
// GetResultadoFin.
void CAccionUsuario::TakeResultado(InfoManejable* info) {
    if (!m_bResultadoPendiente || !info) return;
    m_bResultadoPendiente = 0;
    info->resultadoAccion = m_resultado;
}

// Impact state 2 lifts both the action's mark and the status flag that RecibeMensaje raised. Until
// then PlayVoz stays silent.
void CAccionUsuario::PreTick() {
    if (m_bImpactada && m_pCompor && m_pCompor->GetEstadoImpacto() == 2) {
        m_bImpactada = 0;
        m_pCompor->GetInfo().flagsEstado &= ~InfoManejable::ESTADO_IMPACTADA;
    }
}

void CAccionUsuario::Finish(CBicho* hablante, int32_t voz) {
    if (m_pCompor) m_pCompor->EndOrden(hablante, voz);
    m_bResultadoPendiente = 1;
    m_resultado = RESULTADO_HECHO;
}

// The refusal goes directly to PlayVozBicho, so unlike PlayVoz it is not muted by an impact. The
// result is recorded even when nothing is spoken.
void CAccionUsuario::Fail(CBicho* hablante, int32_t voz) {
    if (hablante && m_pCompor && m_pCompor->GetEstadoMuerte() == 1) PlayVozBicho(hablante, voz);
    m_bResultadoPendiente = 1;
    m_resultado = RESULTADO_FALLIDO;
}

// Reading goes through Reset, which clears m_pCompor, and the record does not hold that pointer,
// so it is bound again once the read succeeds.
int32_t CAccionUsuario::SerializeEnCompor(int32_t bEscribe, CFlujoGrabacion* flujo, ComporUsuario* compor) {
    const int32_t r = Serialize(bEscribe, flujo);
    if (!bEscribe && r == 0) m_pCompor = compor;
    return r;
}

int32_t CAccionUsuario::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (!bEscribe) Reset();
    if (SerializeU8(bEscribe, &m_bCargada, flujo) != 0) return 1;
    // An action that was not loaded takes up just this one byte in the record; reading and writing
    // must both stop here to stay aligned.
    if (!m_bCargada) return 0;
    if (SerializeRefBicho(bEscribe, &m_pBicho, flujo) != 0) {
        m_pBicho = nullptr;
        m_pCompor = nullptr;
        m_bCargada = 0;
        return 1;
    }
    if (SerializeU8(bEscribe, &m_bImpactada, flujo) != 0) return 1;
    if (SerializeI32(bEscribe, &m_resultado, flujo) != 0) return 1;
    return SerializeU8(bEscribe, &m_bResultadoPendiente, flujo) != 0 ? 1 : 0;
}
