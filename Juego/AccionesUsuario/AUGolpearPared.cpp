// The wall knock's orders, phases, noise and saved form.
#include "Juego/AccionesUsuario/AUGolpearPared.h"

#include "Juego/Animaciones/CTablaAnimaciones.h"
#include "Juego/Caminos/CRuta.h"
#include "Juego/Comportamientos/Soldado/Actividades/Codigos.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Motores/CMotor.h"
#include "Juego/Movimiento/EstadosMovimiento.h"
#include "Juego/Mundo/FachadaSonido.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Juego/Ordenes/COrdenBicho.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "Plataforma/Traza.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cmath>

namespace {
// Turns a knock order into one of two paths: a walk, a turn and the knock animation, or a slide by
// the motor that goes straight to the animation. OnNuevaOrden copies the wall, spot and sector and
// picks the path, and Tick advances m_fase from the movement, motor or animation status. Golpea
// raises the noise and m_golpeado keeps it to one per order. End uses the phase to decide what to
// stop, so it resets the state last.
constexpr int32_t MODO_DE_PIE = 0, MODO_AGACHADO = 4;
// Compared with m_modoMovimiento in End: a unit in this situation is not released from its busy
// mark there.
constexpr int32_t SITUACION_TUMBADO = 11;
// Argument words: the wall, then the spot and its sector.
constexpr int ARG_PARED = 0, ARG_PUNTO = 1, ARG_SECTOR = 4;
} // namespace

// Headings are fractions of a turn over 32 bits, so pi maps to 2^31. A wall from (0,0) to (0,10)
// gives 0; one from (0,0) to (10,0) gives -pi/2, about -2^30, which wraps to about 3221225472. The
// cast through int64_t makes that wrap well defined for negative angles. Swapping v0 and v1 turns
// the heading by half a turn, so their order decides which way the unit faces. A null wall or
// vertex gives 0, which is also a valid heading.
uint32_t AUGolpearPared::GetRumboPared(const CBordeSector* pared) {
    if (!pared || !pared->v0 || !pared->v1) return 0;
    const double a = std::atan2(-(double(pared->v1->x) - pared->v0->x), double(pared->v1->y) - pared->v0->y);
    return uint32_t(int64_t(float(a) * 2147483648.0 * 0.31830987f));
}

// The state is cleared before the base loads, so a failed load still leaves the action idle.
int32_t AUGolpearPared::Load(CNodoEtiqueta* nodo) {
    Limpia();
    return CAccionUsuario::Load(nodo);
}

void AUGolpearPared::Limpia() {
    m_fase = FASE_QUIETO;
    m_punto[0] = m_punto[1] = m_punto[2] = 0.0f;
    m_sector = nullptr;
    m_pared = nullptr;
    m_rumbo = 0;
    m_golpeado = m_fuerte = m_desdePared = 0;
}

// Asked when the unit arrives and again after the turn, not when the order comes, so a wall
// without the flag at that moment ends the action without a knock.
bool AUGolpearPared::IsGolpeable() const {
    return m_pared && m_pared->HasFlag(FlagBorde::PARED_GOLPEABLE);
}

// Gives -1 for other postures or without m_pCompor; Tick checks for that before it looks up the
// time mark.
int32_t AUGolpearPared::GetAnimacion() const {
    if (m_desdePared) return IndexOfAnimacion("GOLPEAR_PARED_DESDE_PARED");
    const int32_t modo = m_pCompor ? m_pCompor->GetModoPostura() : -1;
    if (modo == MODO_DE_PIE) return IndexOfAnimacion("GOLPEAR_PARED");
    if (modo == MODO_AGACHADO) return IndexOfAnimacion("GOLPEAR_PARED_EN_TIERRA");
    return -1;
}

void AUGolpearPared::Golpea() {
    // Set before the checks, so a knock that cannot sound for want of a sector still counts as
    // done and is not tried again.
    m_golpeado = 1;
    // A noise never rises outside every sector.
    if (!m_sector || !m_pBicho) return;
    AddRuido(Codigo4(m_fuerte ? "PUFU" : "PUNE"), m_punto, m_sector, m_pBicho);
    plat::Traza("Accion de %s: golpea la pared%s en (%.1f %.1f)", m_pBicho->GetNombre(), m_fuerte ? " fuerte" : "",
                double(m_punto[0]), double(m_punto[1]));
}

bool AUGolpearPared::OnNuevaOrden(const COrdenBicho* orden) {
    if (!orden) return true;
    if (!m_pCompor || !m_pBicho) return false;
    const bool andando = orden->Verbo == V_GOLPEA_PARED || orden->Verbo == V_GOLPEA_FUERTE_PARED;
    const bool desdePared = orden->Verbo == V_GOLPEA_PARED_DESDE_PARED || orden->Verbo == V_GOLPEA_FUERTE_PARED_DESDE_PARED;
    if (orden->Verbo == V_DEJA_DE_IR) {
        if (m_fase == FASE_ANDANDO && m_pCompor->GetModoPostura() == MODO_DE_PIE) {
            m_pCompor->StopMovimiento();
            m_fase = FASE_PARANDO;
        } else {
            // End stops the movement only for the walking, turning and braking phases, so a slide
            // has to be stopped here on the motor itself.
            if (m_fase == FASE_DESLIZANDO && m_pBicho->GetMotor()) m_pBicho->GetMotor()->Stop();
            End(FIN_PROPIO);
        }
        return true;
    }
    if (!andando && !desdePared) return false;
    // A new order during the knock drops the old one without passing through End, so a noise still
    // pending from it does not sound.
    if (m_fase == FASE_GOLPEANDO) m_pCompor->StopAnimacion();
    m_fase = FASE_QUIETO;
    m_golpeado = 0;
    m_fuerte = orden->Verbo == V_GOLPEA_FUERTE_PARED || orden->Verbo == V_GOLPEA_FUERTE_PARED_DESDE_PARED ? 1 : 0;
    m_desdePared = desdePared ? 1 : 0;
    m_pared = orden->GetRef<CBordeSector>(ARG_PARED);
    const CPunto3D p = orden->GetPunto(ARG_PUNTO);
    m_punto[0] = p.x, m_punto[1] = p.y, m_punto[2] = p.z;
    m_sector = orden->GetRef<CSector>(ARG_SECTOR);
    m_rumbo = GetRumboPared(m_pared);
    CMotor* motor = m_pBicho->GetMotor();
    // The phase is already idle here, so End makes no noise and stops no movement; it only stops
    // the animation, releases the unit and clears the data.
    if (!m_pared || (desdePared && !motor)) {
        Fail(m_pBicho, VOZ_NEGACION);
        End(FIN_PROPIO);
        return true;
    }
    if (desdePared) {
        // The motor receives the address of the member m_punto, which outlives this call, and not
        // of the local p.
        motor->GolpearPared(reinterpret_cast<intptr_t>(m_punto));
        m_pCompor->SetOcupado(1);
        m_fase = FASE_DESLIZANDO;
        Finish(m_pBicho, VOZ_EMPEZAR);
        return true;
    }
    const uint8_t correr = orden->Correr == 1 ? 1 : 0;
    if (m_pCompor->GoToPunto(m_punto, m_sector, correr, m_pCompor->GetPosturaAproximacion()) != 0) {
        Fail(m_pBicho, VOZ_NEGACION);
        End(FIN_PROPIO);
        return true;
    }
    Finish(m_pBicho, VOZ_EMPEZAR);
    m_pCompor->SetOcupado(1);
    m_fase = FASE_ANDANDO;
    plat::Traza("Accion de %s: va a golpear la pared en (%.1f %.1f)", m_pBicho->GetNombre(), double(m_punto[0]),
                double(m_punto[1]));
    return true;
}

void AUGolpearPared::Tick() {
    PreTick();
    if (m_fase == FASE_QUIETO || !m_pCompor || !m_pBicho) return;
    const int32_t m = m_pCompor->GetEstadoMovimiento();
    switch (m_fase) {
    case FASE_ANDANDO:
        // Arriving at a wall that is not knockable falls to the next branch, since an arrived walk
        // is no longer running.
        if (m == GESTOR_CUMPLIDO && IsGolpeable()) {
            m_pCompor->TurnToAngulo(m_rumbo);
            m_fase = FASE_GIRANDO;
        } else if (m != GESTOR_EN_MARCHA) {
            End(FIN_PROPIO);
        }
        break;
    case FASE_DESLIZANDO: {
        // The slide was started on the motor, so its progress is read there and not from m; a
        // motor that has gone counts as failed.
        const int32_t e = m_pBicho->GetMotor() ? m_pBicho->GetMotor()->GetEstado() : ESTADO_MOTOR_FALLIDO;
        if (e == ESTADO_MOTOR_LLEGADO && IsGolpeable()) {
            m_pCompor->PlayAnimacion(GetAnimacion());
            m_fase = FASE_GOLPEANDO;
        } else if (e != ESTADO_MOTOR_MOVIENDOSE) {
            End(FIN_PROPIO);
        }
        break;
    }
    // TurnToAngulo reports through the same movement status as the walk, so running here means
    // still turning.
    case FASE_GIRANDO:
        if (m == GESTOR_EN_MARCHA) break;
        if (m == GESTOR_CUMPLIDO && IsGolpeable()) {
            m_pCompor->PlayAnimacion(GetAnimacion());
            m_fase = FASE_GOLPEANDO;
        } else {
            End(FIN_PROPIO);
        }
        break;
    case FASE_GOLPEANDO: {
        const int32_t anim = GetAnimacion();
        const int32_t estado = m_pCompor->GetEstadoAnimacion();
        if (estado == 1) {
            const bool marca = anim >= 0 && m_pBicho->GetMarcaTiempo(anim, "GOLPE") >= 0;
            // While the animation plays, the noise waits for the frame of its "GOLPE" mark; an
            // animation without the mark, or index -1, knocks on the first such tick.
            if (!m_golpeado && (!marca || m_pBicho->EstaEnFrame(anim, m_pBicho->GetMarcaTiempo(anim, "GOLPE"))))
                Golpea();
            break;
        }
        // If the animation finishes without any tick landing on the marked frame, the knock sounds
        // now, before End.
        if (!m_golpeado) Golpea();
        End(FIN_PROPIO);
        break;
    }
    case FASE_PARANDO:
        if (m != GESTOR_EN_MARCHA) End(FIN_PROPIO);
        break;
    default:
        End(FIN_PROPIO);
        break;
    }
}

void AUGolpearPared::End(int32_t modo) {
    // Cut short while knocking, the knock still sounds once.
    if (m_fase == FASE_GOLPEANDO && !m_golpeado) Golpea();
    if (m_pCompor) {
        // On death the animation in progress is left alone.
        if (modo != FIN_MUERTE) m_pCompor->StopAnimacion();
        if (!m_pBicho || m_pBicho->m_modoMovimiento != SITUACION_TUMBADO) m_pCompor->SetOcupado(0);
        if (m_fase == FASE_ANDANDO || m_fase == FASE_GIRANDO || m_fase == FASE_PARANDO) m_pCompor->StopMovimiento();
    }
    // Must come last, because the tests above still need the phase and Golpea needs the spot and
    // sector.
    Limpia();
}

int32_t AUGolpearPared::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (!bEscribe) Limpia();
    if (CAccionUsuario::Serialize(bEscribe, flujo) != 0) return 1;
    if (!m_bCargada) return 0;
    const bool ok = SerializeI32(bEscribe, &m_fase, flujo) == 0 && SerializeF32s(bEscribe, m_punto, 3, flujo) == 0 &&
                    SerializeRefEnte(bEscribe, &m_sector, flujo) == 0 &&
                    SerializeRefBorde(bEscribe, &m_pared, flujo) == 0 && SerializeU32(bEscribe, &m_rumbo, flujo) == 0 &&
                    SerializeU8(bEscribe, &m_golpeado, flujo) == 0 && SerializeU8(bEscribe, &m_fuerte, flujo) == 0 &&
                    SerializeU8(bEscribe, &m_desdePared, flujo) == 0;
    // An active phase needs a wall, and a phase past 5 is rejected. A failed read leaves the
    // action idle and unloaded, while a failed write only reports the error and keeps the live
    // state.
    if (!ok || m_fase < FASE_QUIETO || m_fase > FASE_PARANDO || (m_fase != FASE_QUIETO && !m_pared)) {
        if (!bEscribe) {
            Limpia();
            m_bCargada = 0;
        }
        return 1;
    }
    return 0;
}
