// The push's order handling, phase machine and saved form.
#include "Juego/AccionesUsuario/AUEmpujar.h"
#include "Juego/AccionesUsuario/AcercamientoVictima.h"
#include "Juego/AccionesUsuario/AlcanceCuerpoACuerpo.h"

#include "Juego/Animaciones/CTablaAnimaciones.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Manejables/InfoManejable.h"
#include "Juego/Movimiento/EstadosMovimiento.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Juego/Objetos/RelacionesBandos.h"
#include "Juego/Ordenes/COrdenBicho.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "Plataforma/Traza.h"
#include "utils/Grabacion/SerializacionValores.h"

namespace {
constexpr int32_t APROX_PUNTO_MANEJO = 2;
constexpr uint32_t OBJETOS_EMPUJAR = 0x4000;
} // namespace

int32_t AUEmpujar::Load(CNodoEtiqueta* nodo) {
    m_fase = FASE_QUIETO;
    m_victima.Clear();
    return CAccionUsuario::Load(nodo);
}

// An empty victim reference counts as not an enemy, so after a true answer the callers use the
// victim pointer without a null test of their own.
bool AUEmpujar::IsEnemigo() const {
    CBicho* v = m_victima.Get();
    return v && m_pBicho && IsBichoEnemigo(v, m_pBicho);
}

// The result says whether the order was taken, not whether it worked: a refused victim or a failed
// approach also returns true. False is kept for verbs other than V_DEJA_DE_IR and V_EMPUJA.
bool AUEmpujar::OnNuevaOrden(const COrdenBicho* orden) {
    if (!orden) return true;
    if (orden->Verbo == V_DEJA_DE_IR) {
        End(FIN_PROPIO);
        return true;
    }
    if (orden->Verbo != V_EMPUJA) return false;
    if (!m_pBicho || !m_pCompor) return true;
    CBicho* v = orden->GetRef<CBicho>(0);
    // Stored before the test because IsEnemigo reads m_victima; on refusal End empties it again.
    m_victima.Set(v);
    if (!IsEnemigo()) {
        plat::Traza("Accion de %s: no empuja a %s, que no es enemigo", m_pBicho->GetNombre(),
                    v ? v->GetNombre() : "nadie");
        Fail(m_pBicho, VOZ_NEGACION);
        End(FIN_PROPIO);
        return true;
    }
    // The movement state is read only if GoToBicho returned 0, and it catches a walk that was
    // accepted but has already failed.
    if (m_pCompor->GoToBicho(v, orden->Correr == 1 ? 1 : 0, m_pCompor->GetPosturaAproximacion(),
                             APROX_PUNTO_MANEJO) != 0 ||
        m_pCompor->GetEstadoMovimiento() == GESTOR_FALLADO) {
        plat::Traza("Accion de %s: no llega a %s", m_pBicho->GetNombre(), v->GetNombre());
        End(FIN_PROPIO);
        return true;
    }
    plat::Traza("Accion de %s: va a empujar a %s", m_pBicho->GetNombre(), v->GetNombre());
    // Reached only once the walk is accepted. From here SetOcupado(0) comes from End, so leaving
    // the push by another way would keep the unit occupied.
    m_pCompor->SetOcupado(1);
    m_fase = FASE_ACERCANDOSE;
    v->RecibeMensaje(MSG_VIENE, nullptr);
    Finish(m_pBicho, VOZ_EMPEZAR);
    return true;
}

void AUEmpujar::Tick() {
    PreTick();
    if (m_fase == FASE_QUIETO || !m_pCompor || !m_pBicho) return;
    const int32_t mov = m_pCompor->GetEstadoMovimiento();
    CBicho* v = m_victima.Get();
    switch (m_fase) {
    case FASE_ACERCANDOSE:
        // This test also covers a null v, which the lines below use directly.
        if (!IsEnemigo() || mov == GESTOR_FALLADO) {
            End(FIN_PROPIO);
            break;
        }
        // The walk is cut short as soon as the victim is within reach. A walk that has stopped by
        // itself goes straight to the turn, without the reach test.
        if (mov == GESTOR_EN_MARCHA) {
            if (!IsAlAlcance(m_pBicho, v)) break;
            m_pCompor->StopMovimiento();
        }
        m_pCompor->TurnToPunto(v->GetPosicion());
        m_fase = FASE_GIRANDO;
        break;
    case FASE_GIRANDO:
        // The turn reports through the same movement state as the walk. The victim is tested again
        // because he may have changed or gone during the turn.
        if (mov == GESTOR_EN_MARCHA) break;
        if (mov == GESTOR_FALLADO || !IsEnemigo()) {
            End(FIN_PROPIO);
            break;
        }
        plat::Traza("Accion de %s: empuja a %s", m_pBicho->GetNombre(), v->GetNombre());
        m_pCompor->PlayAnimacion(ANIM_EMPUJAR);
        v->RecibeMensaje(MSG_EMPUJON, nullptr);
        // From here IsInterrumpible answers false, until the animation is over.
        m_fase = FASE_EMPUJANDO;
        break;
    case FASE_EMPUJANDO:
        // State 1 holds the phase; another value ends the push.
        if (m_pCompor->GetEstadoAnimacion() == 1) break;
        m_fase = FASE_QUIETO;
        End(FIN_PROPIO);
        break;
    default:
        break;
    }
}

void AUEmpujar::End(int32_t modo) {
    if (m_pCompor && modo != FIN_MUERTE) m_pCompor->StopAnimacion();
    // Sent before the reference is cleared, and in whatever phase the action ends, so the victim
    // hears MSG_FIN even if the blow never came.
    if (CBicho* v = m_victima.Get()) v->RecibeMensaje(MSG_FIN, nullptr);
    if (m_pCompor) {
        m_pCompor->SetOcupado(0);
        m_pCompor->StopMovimiento();
    }
    m_fase = FASE_QUIETO;
    m_victima.Clear();
}

void AUEmpujar::TakeResultado(InfoManejable* info) {
    CAccionUsuario::TakeResultado(info);
    if (info) info->flagsObjetos |= OBJETOS_EMPUJAR;
}

int32_t AUEmpujar::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    // Reading starts from idle, so an early return below leaves no old phase or victim behind.
    if (!bEscribe) {
        m_fase = FASE_QUIETO;
        m_victima.Clear();
    }
    if (CAccionUsuario::Serialize(bEscribe, flujo) != 0) return 1;
    if (!m_bCargada) return 0;
    if (SerializeFaseVictima(this, bEscribe, flujo, &m_fase, FASE_EMPUJANDO, &m_victima, nullptr,
                             FLAG_TRAS_VICTIMA, "AUEmpujar") != 0) {
        m_fase = FASE_QUIETO;
        m_victima.Clear();
        return 1;
    }
    return 0;
}
