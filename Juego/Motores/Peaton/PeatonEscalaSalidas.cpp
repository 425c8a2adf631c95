// Ladders, getting off and falling off: the exits the climb starts at its end (at the top, state 51,
// or onto the top destination, 52; at the foot, 59, or onto the foot destination, 60), stepping off
// beside the top, and the five states of a wounded creature falling off a ladder (9-13).
#include "Juego/Motores/Peaton/GeometriaPeaton.h"
#include "Juego/Motores/Peaton/MotorPeaton.h"

#include "Juego/Animaciones/Animador.h"
#include "Juego/Animaciones/CTablaAnimaciones.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Geometria/OperacionesSector.h"
#include "Juego/Motores/Peaton/AnimacionesPeaton.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/Escalas/ComporAccesoEscala.h"
#include "Juego/Objetos/Escalas/ComporEscala.h"
#include "Plataforma/Traza.h"

#include <cmath>

using namespace peaton;

namespace {
// Used twice: as the step away from the top border, and as the distance behind the top destination
// at which the animation is anchored.
constexpr float AVANCE_SALIDA_ARRIBA = 22.0f;
constexpr int32_t POSTURA_DE_PIE_ESCALA = 1, POSTURA_DERRIBADO = 8;

// Takes one tick off and tells whether the count has run out. 2 becomes 1 and gives false; 1 and 0
// both give true. A count beyond the limit is taken as zero, so the move ends rather than hangs.
bool Cuenta(uint32_t& ticks) {
    if (ticks > MAX_TICKS_ANIMACION) ticks = 0;
    if (ticks > 0) ticks--;
    return ticks == 0;
}
} // namespace

// ---- Entered by the climb at its end ----

void MotorPeaton::StartSalidaArriba() {
    CBicho* b = m_pBicho;
    const CInfoEscala* e = GetInfoEscalaActual();
    const float R = GetAlturaSalidaArriba();
    SetPosturaUnidad(POSTURA_DE_PIE_ESCALA);
    // The animation is anchored at the height of the top plus the exit height, while the creature
    // itself rises there tick by tick.
    const float fijo[3] = {m_paso.pos[0], m_paso.pos[1], m_destino[2] + R};
    b->SetPosOrdAnimacion(fijo);
    SetEstado(EP_SAL_ESCALA_POR_ARRIBA);
    PlayAnimacionEscala(AP_SAL_ESCALA_POR_ARRIBA);
    // Follows the start of the animation because it divides by its tick count. With R = 30 and 15
    // ticks the rise is 2 per tick; the fifteenth tick ends the move without rising, and the
    // ending then sets the final height.
    m_velVertical = m_ticksAnimacion > 0 ? R / float(m_ticksAnimacion) : 0.0f;
    // The climber's count passes from going up to standing still, and the endings at the top give
    // back USO_QUIETO accordingly.
    if (e) DesregistraEnEscala(USO_SUBIENDO), RegistraEnEscala(USO_QUIETO);
    plat::Traza("PEATON %s: sale de la escala por arriba", b->GetNombre());
}

// The creature is already free in type while the animation plays, but it stays counted as
// USO_BAJANDO until EndSalEscalaPorAbajo.
void MotorPeaton::StartSalidaAbajo() {
    CBicho* b = m_pBicho;
    SetEstado(EP_SAL_ESCALA_POR_ABAJO);
    m_tipoEstado = TEP_LIBRE;
    m_modoMarcha = 2;
    SetPosturaUnidad(POSTURA_DE_PIE_ESCALA);
    PlayAnimacionEscala(AP_SAL_ESCALA_POR_ABAJO);
    plat::Traza("PEATON %s: sale de la escala por abajo", b->GetNombre());
}

// ---- At the top ----

void MotorPeaton::UpdateSalEscalaPorArriba() {
    const CInfoEscala* e = GetInfoEscalaActual();
    // With a top destination the creature changes place at the change tick. The count is not
    // touched, so the rest of the animation plays out at the destination.
    if (int32_t(m_ticksAnimacion) == m_tickCambio && e && e->GetSectorDestinoSubida()) {
        StartSalEscalaADestino();
        return;
    }
    if (Cuenta(m_ticksAnimacion)) {
        EndSalEscalaPorArriba();
        return;
    }
    const float* p = m_pBicho->GetPosicion();
    Copia3(m_paso.pos, p);
    m_paso.pos[2] += m_velVertical;
    m_paso.sector = m_pBicho->GetSector();
    ApplyPaso();
}

// Also reached when the exit is cut short. If the destination was not entered yet, the passage is
// started and ended in the same call, so the creature still arrives there.
void MotorPeaton::EndSalEscalaPorArriba() {
    const CInfoEscala* e = GetInfoEscalaActual();
    if (e && e->GetSectorDestinoSubida()) {
        StartSalEscalaADestino();
        EndSalEscalaADestino();
        return;
    }
    StopAnimacionMovimiento();
    StepOffEscalaArriba();
}

void MotorPeaton::StepOffEscalaArriba() {
    CBicho* b = m_pBicho;
    const CInfoEscala* e = GetInfoEscalaActual();
    // Without ladder data the top border is taken as the twin of the border being climbed.
    const CBordeSector* arriba = e ? e->bordeSuperior : (m_bordeActual ? m_bordeActual->gemelo : nullptr);
    if (!b || !arriba || !arriba->v0 || !arriba->v1 || !arriba->sector) {
        // With no usable top border there is nowhere to step to, and the creature is released
        // without being moved.
        ReleaseEscala();
        SalidaComunEscala();
        return;
    }
    float pos[3];
    GetPuntoSobreBorde(arriba, pos);
    CSector* s = arriba->sector;
    b->ClearPosOrdAnimacion();
    b->ClearPosRefAnimacion();
    SetPosicionSector(pos, s);
    DesregistraEnEscala(USO_QUIETO);
    ReleaseEscala();
    SalidaComunEscala();
    plat::Traza("PEATON %s: arriba de la escala en (%.1f, %.1f, %.1f)", b->GetNombre(), double(pos[0]),
                double(pos[1]), double(pos[2]));
}

// Finds the landing point beside the top, kept inside the sector of the top border and set on its
// floor. On false, pos is left unwritten.
bool MotorPeaton::GetPuntoSobreBorde(const CBordeSector* arriba, float* pos) const {
    if (!m_pBicho || !arriba || !arriba->v0 || !arriba->v1 || !arriba->sector) return false;
    float n[2] = {};
    // The normal points to the left of v0 to v1: a border from (0, 0) to (10, 0) gives (0, 1), so
    // a creature at (5, 0) lands at (5, 22).
    Unitario(-(arriba->v1->y - arriba->v0->y), arriba->v1->x - arriba->v0->x, n);
    const float* p = m_pBicho->GetPosicion();
    pos[0] = p[0] + AVANCE_SALIDA_ARRIBA * n[0];
    pos[1] = p[1] + AVANCE_SALIDA_ARRIBA * n[1];
    CSector* s = arriba->sector;
    if (!s->ContainsPunto(pos[0], pos[1])) {
        // Pulled back to where the normal leaves the sector, then a little toward its centre.
        CPunto2D x{};
        GetPuntoMasCercanoBorde({p[0], p[1]}, arriba, &x);
        const float t = GetSalidaSector(s, x, {n[0], n[1]}, nullptr);
        // A positive t is how far the sector reaches along the normal from the border: with t = 8
        // the landing is 8 units in, not 22. Otherwise the nearest point of the border itself is
        // used.
        if (t > 0.0f) {
            pos[0] = x.x + t * n[0];
            pos[1] = x.y + t * n[1];
        } else {
            pos[0] = x.x;
            pos[1] = x.y;
        }
        const float dx = s->cx - pos[0], dy = s->cy - pos[1];
        const float d2 = dx * dx + dy * dy;
        // The pull is 0.2, or half the squared distance when that is under 0.2: a squared distance
        // of 0.1 gives 0.05, so a point almost at the centre is barely moved.
        s->MovePuntoHaciaCentro(&pos[0], &pos[1], d2 < 0.2f ? d2 * 0.5f : 0.2f);
    }
    pos[2] = s->GetAltura(pos[0], pos[1]);
    return true;
}

void MotorPeaton::StartSalEscalaADestino() {
    CBicho* b = m_pBicho;
    const CInfoEscala* e = GetInfoEscalaActual();
    SetEstado(EP_SAL_ESCALA_A_DESTINO_SUBIDA);
    // Without ladder data only the state changes; EndSalEscalaADestino checks for the data again
    // before placing the creature.
    if (!e) return;
    AbreTapasEscala(m_escala);
    plat::Traza("PEATON %s: sale de la escala %s a otro escenario", b->GetNombre(), m_escala->GetNombre());
    b->SetPosicion(e->puntoDestinoSubida, e->GetSectorDestinoSubida(), e->anguloDestinoSubida);
    const float h = AnguloARadianesPeaton(e->anguloDestinoSubida);
    // Anchored 22 units behind the destination along its heading: for a destination at (100, 50)
    // and h = 0, at (78, 50).
    const float fijo[3] = {e->puntoDestinoSubida[0] - AVANCE_SALIDA_ARRIBA * std::cos(h),
                           e->puntoDestinoSubida[1] - AVANCE_SALIDA_ARRIBA * std::sin(h), e->puntoDestinoSubida[2]};
    b->SetPosOrdAnimacion(fijo);
}

void MotorPeaton::UpdateSalEscalaADestino() {
    if (Cuenta(m_ticksAnimacion)) EndSalEscalaADestino();
}

void MotorPeaton::EndSalEscalaADestino() {
    CBicho* b = m_pBicho;
    const CInfoEscala* e = GetInfoEscalaActual();
    StopAnimacionMovimiento();
    b->ClearPosOrdAnimacion();
    b->ClearPosRefAnimacion();
    if (e && e->GetSectorDestinoSubida()) SetPosicionSector(e->puntoDestinoSubida, e->GetSectorDestinoSubida());
    // The count given back must be the one held: the exit at the top had already changed it to
    // USO_QUIETO, while a creature arriving in another state is still counted as going up.
    DesregistraEnEscala(m_estadoPeaton == EP_SAL_ESCALA_A_DESTINO_SUBIDA ? USO_QUIETO : USO_SUBIENDO);
    ReleaseEscala();
    SalidaComunEscala();
}

// ---- At the foot ----

void MotorPeaton::UpdateSalEscalaPorAbajo() {
    const CInfoEscala* e = GetInfoEscalaActual();
    // As at the top, the passage happens at the change tick and leaves the count alone, so the
    // remaining ticks run in the destination state.
    if (int32_t(m_ticksAnimacion) == m_tickCambio && e && e->sectorDestinoBajada) {
        SetEstado(EP_SAL_ESCALA_A_DESTINO_BAJADA);
        SetPosturaUnidad(POSTURA_DE_PIE_ESCALA);
        m_pBicho->SetPosicion(e->puntoDestinoBajada, e->sectorDestinoBajada, e->anguloDestinoBajada);
        m_pBicho->SetPosOrdAnimacion(e->puntoDestinoBajada);
        return;
    }
    if (Cuenta(m_ticksAnimacion)) EndSalEscalaPorAbajo();
}

void MotorPeaton::EndSalEscalaPorAbajo() {
    CBicho* b = m_pBicho;
    // A creature that does not face ladders takes the ladder's own angle. This is read before the
    // ladder is released.
    if (!m_encaraEscalas && m_escala) b->SetAngulo(m_escala->GetAngulo());
    DesregistraEnEscala(USO_BAJANDO);
    ReleaseEscala();
    StopAnimacionMovimiento();
    SalidaComunEscala();
    plat::Traza("PEATON %s: al pie de la escala en (%.1f, %.1f, %.1f)", b->GetNombre(), double(b->GetPosicion()[0]),
                double(b->GetPosicion()[1]), double(b->GetPosicion()[2]));
}

void MotorPeaton::UpdateSalEscalaADestinoBajada() {
    if (!Cuenta(m_ticksAnimacion)) return;
    CBicho* b = m_pBicho;
    const CInfoEscala* e = GetInfoEscalaActual();
    StopAnimacionMovimiento();
    b->ClearPosOrdAnimacion();
    b->ClearPosRefAnimacion();
    if (e && e->sectorDestinoBajada) SetPosicionSector(e->puntoDestinoBajada, e->sectorDestinoBajada);
    // This state does not tell which way the creature was counted, so m_subiendo decides.
    DesregistraEnEscala(m_subiendo ? USO_SUBIENDO : USO_BAJANDO);
    ReleaseEscala();
    SalidaComunEscala();
}

// ---- Falling off wounded ----

void MotorPeaton::StartEscalaCaerHerido(bool inclinada) {
    CBicho* b = m_pBicho;
    if (m_escala) {
        // The hands leave the ladder: its counts no longer hold this creature.
        if (m_estadoPeaton == EP_ESCALA_QUIETO || m_estadoPeaton == EP_ORDEN_FALLIDA)
            DesregistraEnEscala(USO_QUIETO);
        else
            DesregistraEnEscala(m_subiendo ? USO_SUBIENDO : USO_BAJANDO);
    }
    // Set only now, because the choice of count above reads the state the creature was in on the
    // ladder.
    SetEstado(inclinada ? EP_ESCALA_INCLINADA_CAER_HERIDO_T1 : EP_ESCALA_CAER_HERIDO_T1);
    if (Animador* a = b->GetAnimador()) a->ClearHerido();
    m_peticion.SetAvance(0);
    // From here the creature ignores new orders that test m_congelado, and TestEscalaPerdida
    // cannot start the fall a second time.
    m_congelado = 1;
    m_contactosActivos = 0;
    m_flags |= FLAG_MOTOR_CONGELADO;
    SetPosturaUnidad(POSTURA_DERRIBADO);
    PlayAnimacionEscala(AP_ESCALA_CAERSE_HERIDO_T1, true);
    b->ClearPosOrdAnimacion();
    plat::Traza("PEATON %s: cae herido de la escala", b->GetNombre());
}

void MotorPeaton::UpdateEscalaCaerHeridoT1() {
    if (!Cuenta(m_ticksAnimacion)) return;
    const bool inclinada = m_estadoPeaton == EP_ESCALA_INCLINADA_CAER_HERIDO_T1;
    SetEstado(inclinada ? EP_ESCALA_INCLINADA_CAER_HERIDO_T2 : EP_ESCALA_CAER_HERIDO_T2);
    if (m_pBicho->HasAnimacion(IdAnimPeaton(AP_ESCALA_CAERSE_HERIDO_T2)))
        PlayAnimacionEscala(AP_ESCALA_CAERSE_HERIDO_T2, true);
    else
        m_ticksAnimacion = 1;
    // A fall from an upright ladder has no sideways speed; only the inclined case below gives it
    // one.
    m_paso.dx = m_paso.dy = 0.0f;
    m_paso.sector = m_pBicho->GetSector();
    if (!inclinada) return;
    m_velVertical = 0.0f;
    const CInfoEscala* e = GetInfoEscalaActual();
    if (!e || !(e->altura > 0.0f)) return;
    // Height above the foot of the ladder, never negative, so the root below is defined.
    const float h = std::max(0.0f, m_pBicho->GetPosicion()[2] - e->puntoInferior[2]);
    // Ticks needed to fall h when the drops are 0, 3, 6 and so on, which add up to 3n(n - 1)/2.
    // For h = 90 the formula gives 8.26, so n = 9: eight ticks drop only 84, nine drop 108. For h
    // = 0 it gives 1, so the division is valid.
    const float n = std::ceil((std::sqrt(8.0f * h / 3.0f + 1.0f) + 1.0f) / 2.0f);
    // The slope still below the creature is spread over those ticks, so it reaches the foot as it
    // lands. With an inclination of 40, half the height left and n = 9, that is 20 / 9, about 2.2
    // per tick.
    m_paso.dx = e->inclinacion[0] * (h / e->altura) / n;
    m_paso.dy = e->inclinacion[1] * (h / e->altura) / n;
}

// With mover false the pending step is dropped and the creature stays where it was, as when the
// fall is blocked; with true the landing step is applied first.
void MotorPeaton::EndCaidaEscalaHerido(bool mover) {
    if (mover) ApplyPaso();
    SetEstado(EP_ESCALA_CAER_HERIDO_T3);
    if (m_pBicho->HasAnimacion(IdAnimPeaton(AP_ESCALA_CAERSE_HERIDO_T3)))
        PlayAnimacionEscala(AP_ESCALA_CAERSE_HERIDO_T3, true);
    else
        m_ticksAnimacion = 1;
}

void MotorPeaton::UpdateEscalaCaerHeridoT2() {
    CBicho* b = m_pBicho;
    // Cleared before the collision test so that no blocker from an earlier tick remains.
    m_bichoBloqueante = nullptr;
    const bool inclinada = m_estadoPeaton == EP_ESCALA_INCLINADA_CAER_HERIDO_T2;
    if (inclinada) {
        const float* p = b->GetPosicion();
        m_paso.pos[0] = p[0] + m_paso.dx;
        m_paso.pos[1] = p[1] + m_paso.dy;
        m_paso.pos[2] = p[2] + m_velVertical;
        // Lowered after the step, so the first tick drops nothing and the second 3, the series the
        // tick count n was worked out from.
        m_velVertical -= 3.0f;
        CSector* s = b->GetSector();
        if (s && s->escenario)
            if (CSector* r = s->escenario->GetSectorDestino(P3(p), P3(m_paso.pos), s)) m_paso.sector = r;
    } else {
        // The upright fall hands its sideways speed to CalcPasoCaidaFrenada, which works out the
        // step.
        m_velocidad[0] = m_paso.dx;
        m_velocidad[1] = m_paso.dy;
        CalcPasoCaidaFrenada();
    }
    if (!m_paso.sector || TestColisionPaso(&m_paso, 0)) {
        EndCaidaEscalaHerido(false);
        return;
    }
    // The floor under the creature in its scenario, or the step's sector's at the step's point.
    CSector* bajo = nullptr;
    if (CSector* s = b->GetSector(); s && s->escenario) bajo = s->escenario->GetSector(m_paso.pos[0], m_paso.pos[1]);
    const float suelo = (bajo ? bajo : m_paso.sector)->GetAltura(m_paso.pos[0], m_paso.pos[1]);
    // Landing is tested on the planned step before it is applied: with the floor at 6 and the step
    // at 4, the creature is set at 6 rather than sinking below it.
    if (suelo >= m_paso.pos[2]) {
        m_paso.pos[2] = suelo;
        if (bajo) m_paso.sector = bajo;
        EndCaidaEscalaHerido(true);
        return;
    }
    ApplyPaso();
}

void MotorPeaton::UpdateEscalaCaerHeridoT3() {
    if (!Cuenta(m_ticksAnimacion)) return;
    const int32_t id = IndexOfAnimacion("ESCALA_MUERTO_QUIETO");
    if (id >= 0) m_peticion.PlayAnimacion(id);
    // The ladder is held through the whole fall and released only here, before the creature is
    // left lying.
    ReleaseEscala();
    EnterTumbado();
    m_estado = ESTADO_MOTOR_LLEGADO;
}

// ---- Interrupted ----

// An order that comes while the creature is on a ladder: a climb holds still where it is, a move at
// the top steps off beside the top, one at the foot or at a destination ends there.
bool MotorPeaton::LeaveTipoEscala() {
    switch (m_estadoPeaton) {
    case EP_ESCALA_TREPAR:
    case EP_ESCALA_SUBIR_HASTA_ALTURA:
        // The count changes from moving to still, since the creature keeps its place on the
        // ladder.
        DesregistraEnEscala(m_subiendo ? USO_SUBIENDO : USO_BAJANDO);
        RegistraEnEscala(USO_QUIETO);
        m_peticion.SetAvance(0);
        m_peticion.SetQuieto(QuietoEscala());
        EnterQuietoEnEscala();
        return true;
    // Already holding still, so there is nothing to stop and the counts stay as they are.
    case EP_ESCALA_QUIETO:
    case EP_ORDEN_FALLIDA:
        return true;
    case EP_INC_ESCALA_DESDE_ARRIBA:
    case EP_INC_ESCALA_POR_VALLA:
        DesregistraEnEscala(USO_BAJANDO);
        StopAnimacionMovimiento();
        StepOffEscalaArriba();
        return true;
    case EP_SAL_ESCALA_POR_ARRIBA:
        StopAnimacionMovimiento();
        // A ladder with a top destination finishes there even when interrupted; without one the
        // creature steps off beside the top.
        if (const CInfoEscala* e = GetInfoEscalaActual(); e && e->GetSectorDestinoSubida()) {
            StartSalEscalaADestino();
            EndSalEscalaADestino();
        } else {
            StepOffEscalaArriba();
        }
        return true;
    case EP_SAL_ESCALA_A_DESTINO_SUBIDA:
        EndSalEscalaADestino();
        return true;
    case EP_INC_ESCALA_DESDE_ABAJO:
    case EP_INC_ESCALA_DESDE_ABAJO_ACCESO:
        // Not on it yet: back on the floor where it stands.
        DesregistraEnEscala(m_seguirTrepando ? USO_SUBIENDO : USO_QUIETO);
        StopAnimacionMovimiento();
        ReleaseEscala();
        SalidaComunEscala();
        return true;
    case EP_INC_ESCALA_DESDE_ARRIBA_ACCESO:
        DesregistraEnEscala(USO_BAJANDO);
        StopAnimacionMovimiento();
        ReleaseEscala();
        SalidaComunEscala();
        return true;
    case EP_SAL_ESCALA_POR_ABAJO:
        EndSalEscalaPorAbajo();
        return true;
    case EP_SAL_ESCALA_A_DESTINO_BAJADA:
        // A count of 1 makes the update below run its ending in this same call.
        m_ticksAnimacion = 1;
        UpdateSalEscalaADestinoBajada();
        return true;
    default:
        // Tells the caller that this state is not one of the ladder's and nothing was done.
        return false;
    }
}

// The early end of a ladder move in progress: what its natural end does, at once.
void MotorPeaton::CancelManiobraEscala() {
    switch (m_estadoPeaton) {
    case EP_INC_ESCALA_DESDE_ABAJO:
    case EP_INC_ESCALA_DESDE_ABAJO_ACCESO:
        // The count is cleared first, so the ending runs with no ticks of the animation pending.
        m_ticksAnimacion = 0;
        EndIncEscalaDesdeAbajo();
        break;
    case EP_INC_ESCALA_DESDE_ARRIBA:
    case EP_INC_ESCALA_DESDE_ARRIBA_ACCESO:
        m_ticksAnimacion = 0;
        EndIncEscalaDesdeArriba();
        break;
    case EP_SAL_ESCALA_POR_ARRIBA:
        m_ticksAnimacion = 0;
        EndSalEscalaPorArriba();
        break;
    case EP_SAL_ESCALA_A_DESTINO_SUBIDA:
        m_ticksAnimacion = 0;
        EndSalEscalaADestino();
        break;
    case EP_SAL_ESCALA_POR_ABAJO:
        m_ticksAnimacion = 0;
        EndSalEscalaPorAbajo();
        break;
    case EP_SAL_ESCALA_A_DESTINO_BAJADA:
        // One and not zero is enough here, because this ending sits inside an update that takes
        // off the last tick itself.
        m_ticksAnimacion = 1;
        UpdateSalEscalaADestinoBajada();
        break;
    default:
        break;
    }
}

// A ladder destroyed, taken away or no longer climbable under a creature on it: the creature falls off
// wounded rather than hang in the air.
void MotorPeaton::TestEscalaPerdida() {
    // Applies only to a creature held by a ladder and not yet frozen; the fall freezes it, so it
    // starts once.
    if (m_tipoEstado != TEP_ESCALA || !m_escala || m_congelado) return;
    const CInfoEscala* e = GetInfoEscalaActual();
    if (e && e->utilizable && m_escala->EstaVivo()) return;
    plat::Traza("PEATON %s: la escala %s ya no esta", m_pBicho->GetNombre(), m_escala->GetNombre());
    StartEscalaCaerHerido(false);
    // Dropped only after the fall has begun, because the trace and the return of the counts still
    // use it. When the data exists, the pointer is kept until the fall ends, where the inclined
    // fall and the release may need it.
    if (!e) m_escala = nullptr;
}
