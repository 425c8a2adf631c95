// Against the wall: the creature presses its back flat to a wall border (turning to face away from it
// first, states 127 and 128), side-steps along it following the wall round its corners (129) and steps
// off it; and at a wall corner it presses itself to the corner, peeks round it, hides back and leaves
// (states 185 to 191).
#include "Juego/Motores/Peaton/GeometriaPeaton.h"
#include "Juego/Motores/Peaton/MotorPeaton.h"

#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Geometria/ContactoFormas.h"
#include "Juego/Geometria/OperacionesSector.h"
#include "Juego/Motores/Peaton/AnimacionesPeaton.h"
#include "Juego/Objetos/CBicho.h"
#include "Plataforma/Traza.h"

#include <cmath>

using namespace peaton;

namespace {
// Posture codes passed to SetPosturaUnidad: pressed flat to a wall, held at a wall corner, and
// back on its feet after leaving either.
constexpr int32_t POSTURA_PEGADO = 13, POSTURA_ESQUINA_PARED = 28, POSTURA_DE_PIE_PARED = 1;
constexpr int32_t QUIETO_PEGADO = 6;
// A wall has at most this many borders round the corners a side-step follows in one tick.
constexpr int32_t MAX_BORDES_PASO = 16;
// The creature stands this far out from the wall it presses to.
constexpr float SEPARACION_PARED = 0.1f;

// Fails on a null border or one missing a vertex. Callers that go on to use v0 and v1 rely on this
// test having passed.
bool Direccion(const CBordeSector* e, float* d) {
    if (!e || !e->v0 || !e->v1) return false;
    return Unitario(e->v1->x - e->v0->x, e->v1->y - e->v0->y, d);
}

// The border after (or before) this one round its sector's outline.
CBordeSector* Contiguo(CBordeSector* e, bool siguiente) {
    // Picks the neighbour through the shared vertex: v1 gives the next border, v0 the previous
    // one. The result is null when the border or its sector is missing.
    return e && e->sector ? e->sector->GetBordeContiguo(e, siguiente ? e->v1 : e->v0) : nullptr;
}

// Where along the border the point's projection falls (0 at its start, 1 at its end).
float Fraccion(const float* q, const CBordeSector* e) {
    // The vertices are read untested, so Direccion must have accepted the border first. The result
    // may fall outside 0 to 1, and CalcPasoPared uses that to see which end was passed.
    const float inicio[2] = {e->v0->x, e->v0->y}, vector[2] = {e->v1->x - e->v0->x, e->v1->y - e->v0->y};
    return GetFraccionProyeccion(q, inicio, vector);
}

} // namespace

// Sets the walking direction and the outward offset for one border. m_ladoPared must already be
// set, since it picks the sign of the direction but not of the normal. With a border from (0, 0)
// to (10, 0) and side 0, the direction is (-1, 0) and the offset (0, 0.1), so the creature faces
// away from the wall whichever way it walks.
void MotorPeaton::OrientaPared(const CBordeSector* e) {
    float d[2] = {1.0f, 0.0f};
    Direccion(e, d);
    const float s = m_ladoPared ? 1.0f : -1.0f;
    m_dirPared[0] = d[0] * s;
    m_dirPared[1] = d[1] * s;
    m_normalPared[0] = -d[1] * SEPARACION_PARED;
    m_normalPared[1] = d[0] * SEPARACION_PARED;
    m_anguloObjetivo = AnguloDesdeDireccion(m_normalPared[0], m_normalPared[1]);
}

void MotorPeaton::QuietoPegadoPared() {
    SetEstado(EP_PEGADO_PARED);
    m_contactosActivos = 0;
    m_peticion.SetAvance(0);
    m_peticion.SetQuieto(QUIETO_PEGADO);
    SetPosturaUnidad(POSTURA_PEGADO);
    m_estado = ESTADO_MOTOR_LLEGADO;
}

// Moves the creature to the wall first and turns it afterwards. The nearest point on the border is
// pushed out by SEPARACION_PARED and takes its height from the floor of the border's sector.
// Returns true both when a turn is started and when none is needed.
bool MotorPeaton::LeanPared(CBordeSector* e) {
    if (m_congelado) return false;
    m_paradaPedida = 0;
    CBicho* b = m_pBicho;
    float d[2];
    if (!b || !e || !e->HasFlag(FlagBorde::PARED_AGRUPABLE) || m_tipoEstado != TEP_LIBRE || !e->sector ||
        !Direccion(e, d)) {
        FallaOrden("StartPegadoPared", !e ? "sin pared" : "pared o estado");
        // A refused order reports whether the motor's step flag is set, so the result here is not
        // a plain failure value.
        return (m_flags & FLAG_MOTOR_PASO) != 0;
    }
    m_bordeActual = e;
    CPunto2D x{};
    GetPuntoMasCercanoBorde({b->GetPosicion()[0], b->GetPosicion()[1]}, e, &x);
    CPunto3D y{};
    GetPuntoPerpendicularBorde(e, {x.x, x.y, b->GetPosicion()[2]}, SEPARACION_PARED, &y);
    m_paso.pos[0] = y.x;
    m_paso.pos[1] = y.y;
    m_paso.pos[2] = e->sector->GetAltura(y.x, y.y);
    m_paso.sector = e->sector;
    SetPosicionSector(m_paso.pos, m_paso.sector);
    const uint32_t rumbo = AnguloDesdeDireccion(-d[1], d[0]);
    plat::Traza("PEATON %s: se pega a la pared en (%.1f, %.1f)", b->GetNombre(), double(y.x), double(y.y));
    // A heading already within g1 of the target skips the turning state and goes straight to rest.
    if (AbsDiferenciaAngulos(b->GetAngulo(), rumbo) > GetAngulos().g1) {
        m_velGiro = m_velAngularMax;
        m_anguloObjetivo = rumbo;
        SetEstado(EP_GIRAR_HACIA_PARED);
        StartGiroEnSitio(rumbo);
        m_estado = ESTADO_MOTOR_MOVIENDOSE;
        return true;
    }
    QuietoPegadoPared();
    return true;
}

void MotorPeaton::UpdateGiroPared() {
    // Turning in place at the wall he stands by: no step to test.
    if (GiraHaciaObjetivo(false)) QuietoPegadoPared();
}

// Does nothing and returns false when the motor is frozen or the creature is not pressed to a
// wall.
bool MotorPeaton::LeavePared() {
    if (m_congelado || m_tipoEstado != TEP_PEGADO_PARED) return false;
    m_tipoEstado = TEP_LIBRE;
    SetPosturaUnidad(POSTURA_DE_PIE_PARED);
    EnterLibre();
    m_estado = ESTADO_MOTOR_LLEGADO;
    plat::Traza("PEATON %s: se separa de la pared", m_pBicho->GetNombre());
    return true;
}

// Starts a side-step toward t along the border chosen by LeanPared. The target need not lie on the
// wall: it gives the side to walk to, and UpdateAndarPared measures arrival against it.
void MotorPeaton::MovePared(const float* t) {
    if (m_congelado) return;
    m_paradaPedida = 0;
    CBicho* b = m_pBicho;
    CBordeSector* e = m_bordeActual;
    float d[2];
    if (!t || m_tipoEstado != TEP_PEGADO_PARED || !Direccion(e, d)) {
        FallaOrden("GolpearPared", "no esta pegado a una pared");
        return;
    }
    const float* c = b->GetPosicion();
    const float ex = e->v1->x - e->v0->x, ey = e->v1->y - e->v0->y;
    // The sign of the dot product picks the side: 1 walks toward v1, 0 toward v0, and a target
    // square to the creature gives 0. On a border from (0, 0) to (10, 0), a creature at (4, 0.1)
    // sent to (9, 3) gets 5 * 10 = 50, so side 1. This must precede OrientaPared, which reads it.
    m_ladoPared = (t[0] - c[0]) * ex + (t[1] - c[1]) * ey > 0.0f ? 1 : 0;
    Copia3(m_origen, c);
    Copia3(m_destino, t);
    // The cross product tells whether the target lies to the left of the border's line, or on it.
    // In the same example it is 10 * 3 = 30, so 1.
    m_destinoALaIzquierda = ex * (t[1] - e->v0->y) - ey * (t[0] - e->v0->x) >= 0.0f ? 1 : 0;
    OrientaPared(e);
    const float w = Fraccion(c, e);
    // The tracked point lies on the wall line itself, without the separation: here the fraction is
    // 0.4 and the point (4, 0).
    m_puntoPared[0] = e->v0->x + w * ex;
    m_puntoPared[1] = e->v0->y + w * ey;
    EnterAndarPared();
    m_estado = ESTADO_MOTOR_MOVIENDOSE;
    plat::Traza("PEATON %s: se mueve pegado a la pared hacia (%.1f, %.1f)", b->GetNombre(), double(t[0]),
                double(t[1]));
}

// Advances the wall point by one unit and finds the border that now holds it, then fills m_paso
// with that point pushed out from the wall. It moves nothing: UpdateAndarPared tests and applies
// the step. Returns false when no wall border can be reached within MAX_BORDES_PASO tries.
bool MotorPeaton::CalcPasoPared() {
    CBordeSector* e = m_bordeActual;
    const CSector* inicio = e ? e->sector : nullptr;
    float q[2] = {m_puntoPared[0] + m_dirPared[0], m_puntoPared[1] + m_dirPared[1]};
    // Cleared first so that a failed search leaves no sector from an earlier step.
    m_paso.sector = nullptr;
    bool encontrado = false;
    for (int32_t n = 0; e && n < MAX_BORDES_PASO && !encontrado; ++n) {
        if (!e->HasFlag(FlagBorde::PARED)) {
            // An opening in the wall: the wall goes on round the neighbouring sector's outline.
            CBordeSector* g = e->gemelo;
            e = g ? Contiguo(g, m_ladoPared != 0) : nullptr;
            // Coming back to the sector where the step began means the outline offers no wall to
            // follow through the opening, so the step fails.
            if (!e || e->GetVecino() == inicio) return false;
            OrientaPared(e);
            continue;
        }
        // A border of no length leads nowhere.
        float d[2];
        if (!Direccion(e, d)) break;
        const float qq[3] = {q[0], q[1], 0.0f};
        const float w = Fraccion(qq, e);
        // Example: from (9.5, 0) on a border (0, 0) to (10, 0), side 1, q is (10.5, 0) and the
        // fraction 1.05, so the loop moves to the next border. If that runs from (10, 0) to (10,
        // 10), the fraction is 0 and the step ends at the corner (10, 0).
        if (w >= 0.0f && w <= 1.0f) {
            encontrado = true;
            break;
        }
        const bool siguiente = w > 1.0f;
        CBordeSector* otro = Contiguo(e, siguiente);
        if (!otro || otro == e) break;
        e = otro;
        OrientaPared(e);
        // Round an inner corner the new border is reached at its start: the step stops there.
        if (siguiente != (m_ladoPared != 0)) {
            CPunto2D x{};
            GetPuntoMasCercanoBorde({q[0], q[1]}, e, &x);
            q[0] = x.x;
            q[1] = x.y;
            encontrado = true;
        }
    }
    if (!encontrado || !e || !e->sector) return false;
    m_bordeActual = e;
    CPunto2D x{};
    GetPuntoMasCercanoBorde({q[0], q[1]}, e, &x);
    // Kept without the offset, so the next step starts from the wall line and the separation does
    // not add up from tick to tick.
    m_puntoPared[0] = x.x;
    m_puntoPared[1] = x.y;
    m_paso.pos[0] = m_puntoPared[0] + m_normalPared[0];
    m_paso.pos[1] = m_puntoPared[1] + m_normalPared[1];
    m_paso.sector = e->sector;
    m_paso.pos[2] = e->sector->GetAltura(m_paso.pos[0], m_paso.pos[1]);
    m_paso.dx = m_paso.pos[0] - m_pBicho->GetPosicion()[0];
    m_paso.dy = m_paso.pos[1] - m_pBicho->GetPosicion()[1];
    return true;
}

void MotorPeaton::UpdateAndarPared() {
    CBicho* b = m_pBicho;
    const float antes[2] = {m_puntoPared[0], m_puntoPared[1]};
    const bool hay = CalcPasoPared();
    // Worked out after the step, because rounding a corner makes OrientaPared change
    // m_anguloObjetivo.
    CalcGiroPaso();
    if (!hay || !IsPasoPermitido(&m_paso) || TestColisionPaso(&m_paso, 0)) {
        FallaOrden("GolpearPared", "paso bloqueado");
        return;
    }
    const float c = Distancia2(m_destino, m_puntoPared);
    const float dx = m_destino[0] - antes[0], dy = m_destino[1] - antes[1];
    // Goes on while the target is at least 2 units away and, for a target on the left, the
    // distance is not growing. For (9, 3) and a wall along y = 0, the squared distance is 10 at x
    // = 8, 9 at x = 9 and 10 again at x = 10, so it stops. That last step is not applied: the
    // creature rests at x = 9. A target on the right lets the walk continue even while the
    // distance grows.
    if (c >= 4.0f && (c <= dx * dx + dy * dy || !m_destinoALaIzquierda)) {
        SetPosicionSector(m_paso.pos, m_paso.sector);
        m_deltaGiro = m_paso.giro;
        b->SetAngulo(m_paso.angulo);
        return;
    }
    QuietoPegadoPared();
    plat::Traza("PEATON %s: llega pegado a la pared a (%.1f, %.1f)", b->GetNombre(), double(b->GetPosicion()[0]),
                double(b->GetPosicion()[1]));
}

// ---- Wall corners ----
void MotorPeaton::StartEnganche(const float* punto, const float* pivote, bool derecha) {
    // Only a free, unfrozen creature may start. It is placed at punto at once, and the points
    // stored here are the ones PeekEnganche and HideEnganche work from later.
    if (m_congelado || m_tipoEstado != TEP_LIBRE || !punto || !pivote || !m_pBicho) return;
    m_paradaPedida = 0;
    CBicho* b = m_pBicho;
    CSector* propio = b->GetSector();
    const CEscenario* esc = propio ? propio->escenario : nullptr;
    CSector* s = esc ? esc->GetSectorDestino(P3(b->GetPosicion()), P3(punto), propio) : nullptr;
    if (!s) {
        FallaOrden("StartEnganche", "sin sitio en la esquina");
        return;
    }
    m_tipoEstado = TEP_PARED;
    Copia3(m_paso.pos, punto);
    m_paso.sector = s;
    // ApplyPasoYGiro takes the angle from the step too, so the present one is copied in to leave
    // the turn to the following ticks.
    m_paso.angulo = b->GetAngulo();
    ApplyPasoYGiro();
    Copia3(m_puntoEnganche, punto);
    Copia3(m_pivotePared, pivote);
    m_estado = ESTADO_MOTOR_MOVIENDOSE;
    m_ladoDerecho = derecha ? 1 : 0;
    SetPosturaUnidad(POSTURA_ESQUINA_PARED);
    m_esquivaActiva = false;
    m_anguloPared = m_anguloObjetivo = RumboHacia(punto, pivote);
    m_velGiro = m_velAngularMax;
    SetEstado(EP_GIRAR_ANTES_PARED);
    StartGiroEnSitio(m_anguloObjetivo);
    plat::Traza("PEATON %s: se pega a la esquina en (%.1f, %.1f)", b->GetNombre(), double(punto[0]),
                double(punto[1]));
}

// Spreads the peek over the frames of its animation: the body goes from the hook point to the
// pivot while its heading turns from a0 to a1, the direction from the pivot to r. PasoAsomar
// applies one share a tick.
void MotorPeaton::PeekEnganche(const float* r) {
    if (m_congelado || m_tipoEstado != TEP_PARED || !r) return;
    const AnimPeaton cual = m_ladoDerecho ? AP_ASOMATE_ENGANCHADO_PARED_DER : AP_ASOMATE_ENGANCHADO_PARED_IZQ;
    // At least 1, because n divides every share below.
    const int32_t n = int32_t(std::max<uint32_t>(1u, FramesAnim(IdAnimPeaton(cual))));
    const uint32_t a0 = RumboHacia(m_puntoEnganche, m_pivotePared), a1 = RumboHacia(m_pivotePared, r);
    m_anguloEnganche = a0;
    // Reading the unsigned difference as signed keeps turns the other way small: from 1000 to 700
    // over 10 frames is -30 a tick. The wrapped result still adds correctly to an unsigned angle.
    m_giroAsomar = uint32_t(int32_t(a1 - a0) / n);
    m_despAsomar[0] = (m_pivotePared[0] - m_puntoEnganche[0]) / float(n);
    m_despAsomar[1] = (m_pivotePared[1] - m_puntoEnganche[1]) / float(n);
    const uint32_t s = m_ladoDerecho ? uint32_t(0) - GetAngulos().g90 : GetAngulos().g90;
    // PasoAsomar subtracts this while peeking, so the drawn angle starts at a0 and ends near a1 -
    // s, a quarter turn off the real heading, to a side that depends on m_ladoDerecho.
    m_giroDibujoAsomar = uint32_t(int32_t(a0 + s - a1) / n);
    m_anguloDibujo = a0;
    EnterAsomateEnganchado();
    m_estado = ESTADO_MOTOR_MOVIENDOSE;
    plat::Traza("PEATON %s: se asoma por la esquina", m_pBicho->GetNombre());
}

// Builds the way back from where the creature really stands, not from the pivot, since a peek may
// have been held halfway or had steps blocked. PasoAsomar subtracts these shares.
void MotorPeaton::HideEnganche() {
    if (m_congelado || m_tipoEstado != TEP_PARED) return;
    CBicho* b = m_pBicho;
    const AnimPeaton cual = m_ladoDerecho ? AP_ESCONDETE_ENGANCHADO_PARED_DER : AP_ESCONDETE_ENGANCHADO_PARED_IZQ;
    const int32_t n = int32_t(std::max<uint32_t>(1u, FramesAnim(IdAnimPeaton(cual))));
    // k counts the frames the peek never played. Held at a fraction of 0.25 with n = 20, k is 15
    // and m is 5, so the short way back is split in 5 shares. After a full peek k is 0 and m
    // equals n.
    const int32_t k = int32_t((1.0f - m_fraccionAsomado) * float(n));
    const int32_t m = std::max(1, n - k);
    m_despAsomar[0] = (b->GetPosicion()[0] - m_puntoEnganche[0]) / float(m);
    m_despAsomar[1] = (b->GetPosicion()[1] - m_puntoEnganche[1]) / float(m);
    m_giroAsomar = uint32_t(int32_t(b->GetAngulo() - m_anguloEnganche) / m);
    const uint32_t s = m_ladoDerecho ? uint32_t(0) - GetAngulos().g90 : GetAngulos().g90;
    const uint32_t f = m_anguloEnganche + s - b->GetAngulo();
    // Starts the drawn angle where a full peek left it; adding f over n ticks brings it back to
    // m_anguloEnganche.
    m_anguloDibujo = m_anguloEnganche - f;
    m_giroDibujoAsomar = uint32_t(int32_t(f) / n);
    // After a partial peek the drawn angle is simply held at the hook heading instead.
    if (k != 0) {
        m_giroDibujoAsomar = 0;
        m_anguloDibujo = m_anguloEnganche;
    }
    EnterEscondeteEnganchado();
    m_estado = ESTADO_MOTOR_MOVIENDOSE;
}

// With enSeguida the creature is free on return. Otherwise the leaving animation runs first and
// UpdateDesenganchatePared frees it. Returns the state kind in force, untouched if it was not at a
// corner.
int32_t MotorPeaton::EndEnganche(bool enSeguida) {
    if (m_tipoEstado != TEP_PARED) return m_tipoEstado;
    CancelManiobra();
    if (enSeguida) {
        m_tipoEstado = TEP_LIBRE;
        if (!m_congelado) m_peticion.StopAnimacion();
        SetPosturaUnidad(POSTURA_DE_PIE_PARED);
        StartAnimacionMarcha();
        m_estado = ESTADO_MOTOR_LLEGADO;
        EnterLibre();
        return m_tipoEstado;
    }
    EnterDesenganchatePared();
    m_estado = ESTADO_MOTOR_MOVIENDOSE;
    return m_tipoEstado;
}

// Stops a peek in progress and records how far it got, which HideEnganche needs to size the
// return.
void MotorPeaton::HoldAsomado() {
    if (m_tipoEstado != TEP_PARED || m_estadoPeaton != EP_ASOMATE_ENGANCHADO) return;
    const AnimPeaton cual = m_ladoDerecho ? AP_ASOMATE_ENGANCHADO_PARED_DER : AP_ASOMATE_ENGANCHADO_PARED_IZQ;
    const uint32_t n = std::max<uint32_t>(1u, FramesAnim(IdAnimPeaton(cual)));
    // The tick counter runs down, so 15 left of 20 gives 5 / 20 = 0.25. The min keeps the unsigned
    // subtraction from wrapping if the counter exceeds n.
    m_fraccionAsomado = float(n - std::min(n, m_ticksAnimacion)) / float(n);
    m_estado = ESTADO_MOTOR_LLEGADO;
    if (!m_congelado) m_peticion.StopAnimacion();
    EnterAsomadoEnganchado();
}

void MotorPeaton::UpdateGirarAntesPared() {
    CalcGiroPaso();
    if (!IsPasoPermitido(&m_paso) || TestColisionPaso(&m_paso, 0)) {
        FailOrden();
        return;
    }
    if (AbsDiferenciaAngulos(m_paso.angulo, m_anguloObjetivo) <= GetAngulos().g1) {
        ClearAnimacionGiro();
        SetEstado(EP_ENGANCHATE_PARED);
        const AnimPeaton cual = m_ladoDerecho ? AP_ENGANCHATE_PARED_DER : AP_ENGANCHATE_PARED_IZQ;
        const int32_t anim = IdAnimPeaton(cual);
        if (!m_congelado) m_peticion.PlayAnimacion(anim);
        m_ticksAnimacion = FramesAnim(anim);
        // Snaps away the last small difference; the angle is still applied below in this same
        // tick.
        m_paso.angulo = m_anguloPared;
    }
    m_deltaGiro = m_paso.giro;
    m_pBicho->SetAngulo(m_paso.angulo);
}

void MotorPeaton::UpdateEnganchatePared() {
    // Ends on the call that finds 1 tick left, so a count of 3 finishes on the third call. A count
    // of 0 or above MAX_TICKS_ANIMACION ends at once rather than waiting.
    if (m_ticksAnimacion > 1 && m_ticksAnimacion <= MAX_TICKS_ANIMACION) {
        m_ticksAnimacion--;
        return;
    }
    m_ticksAnimacion = 0;
    m_estado = ESTADO_MOTOR_LLEGADO;
    EnterEnganchadoPared();
    m_estado = ESTADO_MOTOR_LLEGADO;
}

// One tick of the peek, with signo 1 going out and -1 coming back. A position with no sector gets
// no height and is not applied.
void MotorPeaton::PasoAsomar(float signo) {
    CBicho* b = m_pBicho;
    const float* p = b->GetPosicion();
    m_paso.pos[0] = p[0] + signo * m_despAsomar[0];
    m_paso.pos[1] = p[1] + signo * m_despAsomar[1];
    CSector* propio = b->GetSector();
    const CEscenario* esc = propio ? propio->escenario : nullptr;
    m_paso.sector = esc ? esc->GetSectorDestino(P3(p), P3(m_paso.pos), propio) : nullptr;
    if (m_paso.sector) m_paso.pos[2] = m_paso.sector->GetAltura(m_paso.pos[0], m_paso.pos[1]);
    m_paso.angulo = signo > 0 ? b->GetAngulo() + m_giroAsomar : b->GetAngulo() - m_giroAsomar;
    m_anguloDibujo = signo > 0 ? m_anguloDibujo - m_giroDibujoAsomar : m_anguloDibujo + m_giroDibujoAsomar;
    b->SetAnguloAnimacion(m_anguloDibujo);
    // A blocked step leaves body and heading where they are, yet the drawn angle has already
    // advanced and the caller still counts the tick, so the lost distance is not made up.
    if (m_paso.sector && IsPasoPermitido(&m_paso) && !TestColisionPaso(&m_paso, 0)) ApplyPasoYGiro();
}

void MotorPeaton::UpdateAsomateEnganchado() {
    // Runs down to 0 rather than 1, so a count of n gives n steps, matching the n shares of
    // PeekEnganche.
    if (m_ticksAnimacion > 0 && m_ticksAnimacion <= MAX_TICKS_ANIMACION) {
        PasoAsomar(1.0f);
        m_ticksAnimacion--;
        return;
    }
    m_ticksAnimacion = 0;
    // A finished peek counts as whole, which makes HideEnganche use the full animation length.
    m_fraccionAsomado = 1.0f;
    m_pBicho->ClearPosOrdAnimacion();
    m_pBicho->ClearAnguloAnimacion();
    EnterAsomadoEnganchado();
    m_estado = ESTADO_MOTOR_LLEGADO;
    plat::Traza("PEATON %s: asomado por la esquina", m_pBicho->GetNombre());
}

void MotorPeaton::UpdateEscondeteEnganchado() {
    if (m_ticksAnimacion > 0 && m_ticksAnimacion <= MAX_TICKS_ANIMACION) {
        PasoAsomar(-1.0f);
        m_ticksAnimacion--;
        return;
    }
    m_ticksAnimacion = 0;
    // The drawing overrides end with the manoeuvre; left in place, they would outlive the steps
    // that update them.
    m_pBicho->ClearPosOrdAnimacion();
    m_pBicho->ClearAnguloAnimacion();
    EnterEnganchadoPared();
    m_estado = ESTADO_MOTOR_LLEGADO;
}

// Finishes the slow exit begun by EndEnganche, with the same release steps as its immediate branch
// once the animation has run out.
void MotorPeaton::UpdateDesenganchatePared() {
    if (m_ticksAnimacion > 1 && m_ticksAnimacion <= MAX_TICKS_ANIMACION) {
        m_ticksAnimacion--;
        return;
    }
    m_ticksAnimacion = 0;
    m_tipoEstado = TEP_LIBRE;
    if (!m_congelado) m_peticion.StopAnimacion();
    SetPosturaUnidad(POSTURA_DE_PIE_PARED);
    StartAnimacionMarcha();
    m_estado = ESTADO_MOTOR_LLEGADO;
    EnterLibre();
    plat::Traza("PEATON %s: deja la esquina", m_pBicho->GetNombre());
}
