// The ledge climb's orders, phases and saved form.
#include "Juego/AccionesUsuario/AUEncaramarse.h"

#include "Juego/UtilesCompor/Unidad/PosicionUnidad.h"

#include "Juego/Caminos/CRuta.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Geometria/OperacionesSector.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Manejables/InfoManejable.h"
#include "Juego/Motores/CMotor.h"
#include "Juego/Movimiento/EstadosMovimiento.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Ordenes/COrdenBicho.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "Plataforma/Traza.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cmath>

namespace {
// The unit's posture code tells its situation: lying and crawling, or lying still; 10 while the
// engine still settles it after a climb.
constexpr int32_t SITUACION_TUMBADO = 11, POSTURA_TUMBADO_QUIETO = 17, SITUACION_ENCARAMADO = 10;
constexpr int32_t MODO_DE_PIE = 0;
// Argument words: each candidate point, then its sector.
constexpr int ARG_A = 0, ARG_B = 4;
// A climb comes down this far across the border.
constexpr float AVANCE_LLEGADA = 15.0f;

bool Tumbado(const CBicho* b) {
    return b->GetPostura() == SITUACION_TUMBADO || b->GetPostura() == POSTURA_TUMBADO_QUIETO;
}
} // namespace

// Takes the nearest point of the border and goes AVANCE_LLEGADA beyond it in the same direction,
// however far away the unit stands. From (97, 46) with nearest point (100, 50), the step is (3, 4)
// of length 5, so the landing is (100 + 9, 50 + 12) = (109, 62). Returns false when there is no
// far sector or no landing inside it; llegada may be partly written by then.
bool AUEncaramarse::GetPuntoLlegada(const CBordeSector* borde, const float* desde, float* llegada) {
    CSector* lejos = borde ? borde->GetVecino() : nullptr;
    if (!lejos || !borde->v0 || !borde->v1) return false;
    CPunto2D x{};
    GetPuntoMasCercanoBorde({desde[0], desde[1]}, borde, &x);
    float dx = x.x - desde[0], dy = x.y - desde[1];
    float l = std::hypot(dx, dy);
    if (!(l > 0.0f)) {
        // Standing on the border itself: across is along the border's normal toward the far sector.
        dx = -(borde->v1->y - borde->v0->y), dy = borde->v1->x - borde->v0->x;
        // For a border from (0, 0) to (10, 0) this gives (0, 10), so the landing lies 15 up the y
        // axis. A border of no length has no normal and is refused.
        l = std::hypot(dx, dy);
        if (!(l > 0.0f)) return false;
    }
    llegada[0] = x.x + AVANCE_LLEGADA * dx / l;
    llegada[1] = x.y + AVANCE_LLEGADA * dy / l;
    // A slanting approach or a narrow sector can put the point outside the far sector. It is
    // pulled toward the centre once and then tested again.
    if (!lejos->ContainsPunto(llegada[0], llegada[1])) lejos->MovePuntoHaciaCentro(&llegada[0], &llegada[1], AVANCE_LLEGADA);
    if (!lejos->ContainsPunto(llegada[0], llegada[1])) return false;
    // The height comes from the far sector, since the landing is on its floor and not on the one
    // the unit leaves.
    llegada[2] = lejos->GetAltura(llegada[0], llegada[1]);
    return true;
}

int32_t AUEncaramarse::Load(CNodoEtiqueta* nodo) {
    m_borde = nullptr;
    m_fase = FASE_QUIETO;
    const int32_t r = CAccionUsuario::Load(nodo);
    // Set only after a successful load; TakeResultado then publishes it, and Serialize saves it
    // with the phase.
    if (r == 0) m_flagsInfo |= PUEDE_ENCARAMARSE;
    return r;
}

void AUEncaramarse::TakeResultado(InfoManejable* info) {
    if (info) info->flagsDesplazamiento |= m_flagsInfo;
}

bool AUEncaramarse::OnNuevaOrden(const COrdenBicho* orden) {
    // A climb under way is not restarted by a second order, but a walk toward the ledge can be
    // redirected.
    if (orden && orden->Verbo == V_ENCARAMATE && m_fase != FASE_ENCARAMANDOSE) Acercate(*orden);
    return true;
}

void AUEncaramarse::Acercate(const COrdenBicho& orden) {
    if (!m_pCompor || !m_pBicho) return;
    // Set before the route is tried; the failures below go through End, which sets it back to 0.
    m_pCompor->SetOcupado(1);
    const CPunto3D pa = orden.GetPunto(ARG_A), pb = orden.GetPunto(ARG_B);
    const float a[3] = {pa.x, pa.y, pa.z}, b[3] = {pb.x, pb.y, pb.z};
    const float* const puntos[2] = {a, b};
    // Each point takes three words, x, y and z, so the sectors are in words 3 and 7.
    CSector* const sectores[2] = {orden.GetRef<CSector>(ARG_A + 3), orden.GetRef<CSector>(ARG_B + 3)};
    int32_t elegido = 0;
    const uint8_t correr = orden.Correr == 1 ? 1 : 0;
    if (m_pCompor->GoToMejorPunto(puntos, sectores, correr, m_pCompor->GetPosturaAproximacion(), &elegido) != 0) {
        plat::Traza("Accion de %s: no llega a ningun lado del escalon", m_pBicho->GetNombre());
        End(FIN_PROPIO);
        return;
    }
    // The order matters: the border must lead from the chosen side to the other, because
    // GetPuntoLlegada takes its neighbour as the far sector. With elegido = 1 the search goes from
    // sectores[1] to sectores[0].
    m_borde = FindBordeHaciaSector(sectores[elegido], sectores[1 - elegido]);
    // The walk has already been started here, so End is needed to stop it as well.
    if (!m_borde) {
        plat::Traza("Accion de %s: los dos puntos no comparten borde", m_pBicho->GetNombre());
        End(FIN_PROPIO);
        return;
    }
    plat::Traza("Accion de %s: va a encaramarse desde (%.1f %.1f)", m_pBicho->GetNombre(),
                double(puntos[elegido][0]), double(puntos[elegido][1]));
    m_fase = FASE_ACERCANDOSE;
}

void AUEncaramarse::Encaramate() {
    CMotor* motor = m_pBicho->GetMotor();
    float inicio[3], fin[3];
    const float* p = m_pBicho->GetPosicion();
    // The climb starts from where the unit really stands, not from the point named in the order.
    inicio[0] = p[0], inicio[1] = p[1], inicio[2] = p[2];
    if (!motor || !m_borde || !GetPuntoLlegada(m_borde, inicio, fin)) {
        End(FIN_PROPIO);
        return;
    }
    plat::Traza("Accion de %s: se encarama al escalon", m_pBicho->GetNombre());
    // From here the action can't be interrupted, and End no longer stops the movement.
    m_fase = FASE_ENCARAMANDOSE;
    motor->StartEncaramarse(intptr_t(m_borde), intptr_t(inicio), intptr_t(fin));
}

void AUEncaramarse::Tick() {
    PreTick();
    if (m_fase == FASE_QUIETO || !m_pCompor || !m_pBicho) return;
    const int32_t estado = m_pCompor->GetEstadoMovimiento();
    switch (m_fase) {
    case FASE_ACERCANDOSE:
    case FASE_LEVANTANDOSE:
        // Getting up reports through the same movement state as the walk. Posture is checked only
        // in FASE_ACERCANDOSE, so the unit is told to stand once, and when that is fulfilled the
        // climb follows.
        if (!m_borde) {
            End(FIN_PROPIO);
        } else if (estado == GESTOR_CUMPLIDO && m_fase == FASE_ACERCANDOSE && Tumbado(m_pBicho)) {
            m_pCompor->CambiarPostura(MODO_DE_PIE, nullptr);
            m_fase = FASE_LEVANTANDOSE;
        } else if (estado == GESTOR_CUMPLIDO) {
            Encaramate();
        } else if (estado != GESTOR_EN_MARCHA) {
            End(FIN_PROPIO);
        }
        break;
    case FASE_ENCARAMANDOSE: {
        CMotor* motor = m_pBicho->GetMotor();
        // A unit without an engine counts as failed, so the phase can't wait for ever.
        const int32_t e = motor ? motor->GetEstado() : ESTADO_MOTOR_FALLIDO;
        // Arrival alone is not enough: while the posture is still SITUACION_ENCARAMADO the action
        // waits for a later tick.
        if (e == ESTADO_MOTOR_LLEGADO && m_pBicho->GetPostura() != SITUACION_ENCARAMADO) {
            plat::Traza("Accion de %s: encaramado", m_pBicho->GetNombre());
            End(FIN_PROPIO);
        } else if (e == ESTADO_MOTOR_FALLIDO) {
            plat::Traza("Accion de %s: no puede encaramarse", m_pBicho->GetNombre());
            End(FIN_PROPIO);
        }
        break;
    }
    default:
        End(FIN_PROPIO);
        break;
    }
}

void AUEncaramarse::End(int32_t /*modo*/) {
    if (m_pCompor) {
        // During a climb the movement is left to the engine; in the other phases a walk or posture
        // change may be pending and is stopped.
        if (m_fase != FASE_ENCARAMANDOSE) m_pCompor->StopMovimiento();
        m_pCompor->SetOcupado(0);
    }
    m_fase = FASE_QUIETO;
    m_borde = nullptr;
}

int32_t AUEncaramarse::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (!bEscribe) {
        m_fase = FASE_QUIETO;
        m_borde = nullptr;
    }
    if (CAccionUsuario::Serialize(bEscribe, flujo) != 0) return 1;
    if (!m_bCargada) return 0;
    // The sequence of these calls is the layout of the saved data, so reordering them would
    // misread existing saves.
    const bool ok = SerializeI32(bEscribe, &m_fase, flujo) == 0 && SerializeU32(bEscribe, &m_flagsInfo, flujo) == 0 &&
                    SerializeRefBorde(bEscribe, &m_borde, flujo) == 0;
    const bool faseValida = m_fase >= FASE_QUIETO && m_fase <= FASE_LEVANTANDOSE;
    // A climb in hand needs its border.
    if (!ok || !faseValida || (m_fase != FASE_QUIETO && !m_borde)) {
        // Only a failed read resets the action and marks it as not loaded; a failed write leaves
        // the running action as it was.
        if (!bEscribe) {
            m_fase = FASE_QUIETO;
            m_borde = nullptr;
            m_bCargada = 0;
        }
        return 1;
    }
    return 0;
}
