// Cables: taking hold of a cable from the ground (states 92, 93), hanging at rest (98, 99), moving hand
// over hand along the cable network or to a point (94, 95), turning round on it (96, 97), steering
// along it by a held direction (172, 173), dropping off (134), falling off wounded (20-22) and tripping
// over a cable on the ground (179).
#include "Juego/Motores/Peaton/ComunPosteCable.h"

#include "Juego/Animaciones/Animador.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Motores/Peaton/AnimacionesPeaton.h"
#include "Juego/Motores/Peaton/CRutaCable.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/Cables/CCable.h"
#include "Juego/Objetos/Cables/CRedCables.h"
#include "Plataforma/Traza.h"

#include <algorithm>
#include <cmath>

using namespace peaton;
using namespace postecable;

namespace {
constexpr int32_t POSTURA_CABLE = 3, POSTURA_CAYENDO = 8;
constexpr int32_t AVANCE_CABLE = 36, QUIETO_CABLE = 13, QUIETO_GIRO_CABLE = 14, GIRO_CABLE = 11;
// Plan distance that one StepRutaCable call covers along the route.
constexpr float PASO_CABLE = 2.0f;
constexpr float VEL_TROPIEZO = 1.5f;

// The result points into the cable's own node, so use it at once and don't keep it past the
// cable's lifetime.
const float* Primero(const CCable* c) {
    return c->GetNodo(0).pos;
}
// Needs a cable with nodes, because an empty one would give index -1. The hang and move orders
// refuse cables of fewer than two nodes before they get here.
const float* Ultimo(const CCable* c) {
    return c->GetNodo(c->GetNumNodos() - 1).pos;
}
// The fraction along the chord (first to last node, in plan) of the point's projection.
float FraccionCuerda(const CCable* c, const float* p) {
    // Dot product over squared length. With ends (0, 0) and (100, 0), the point (25, 40) gives
    // 2500 / 10000 = 0.25. The result is not clamped: below 0 lies before the first node and above
    // 1 past the last, which GetPuntoAgarreCable relies on. A chord of no length gives 0 instead
    // of a division by zero.
    const float* a = Primero(c);
    const float* b = Ultimo(c);
    const float dx = b[0] - a[0], dy = b[1] - a[1], l2 = dx * dx + dy * dy;
    return l2 > 0.0f ? ((p[0] - a[0]) * dx + (p[1] - a[1]) * dy) / l2 : 0.0f;
}
// Behind along the chord: toward the first node.
bool HaciaPrimero(const CCable* c, const float* desde, const float* hacia) {
    const float* a = Primero(c);
    const float* b = Ultimo(c);
    // Without movement there is no direction to compare, so the answer is true just when the point
    // is the first node itself.
    if (desde[0] == hacia[0] && desde[1] == hacia[1]) return desde[0] == a[0] && desde[1] == a[1];
    // The sign of the dot product decides. On a cable from (0, 0) to (100, 0), going from x = 60
    // to x = 20 gives -40 * 100, negative, hence toward the first node. A move square to the chord
    // gives 0 and counts as toward the last.
    return (hacia[0] - desde[0]) * (b[0] - a[0]) + (hacia[1] - desde[1]) * (b[1] - a[1]) < 0.0f;
}
// A route of one waypoint on the cable, from where the unit hangs.
void RutaUnPunto(CRutaCable*& ruta, CCable* cable, const float* desde, const float* punto) {
    // The pointer comes by reference so that the route made on first use stays with the caller;
    // later calls empty and reuse it.
    if (!ruta) ruta = new CRutaCable;
    ruta->puntos.clear();
    CPuntoRutaCable w;
    Copia3(w.pos, punto);
    w.cable = cable;
    ruta->puntos.push_back(w);
    // StepRutaCable advances from puntoActual and not from the creature's position, so a stale
    // value here would make the unit jump.
    Copia3(ruta->puntoActual, desde);
}
} // namespace

// ---- Cable geometry ----

float MotorPeaton::GetAlturaEnCable(const CCable* cable, const float* punto) const {
    // A copy, since GetAltura writes the cable's height into the third coordinate and the caller's
    // point must stay as it was.
    float q[3] = {punto[0], punto[1], punto[2]};
    cable->GetAltura(q, false);
    // The creature's position lies below the cable by the height of its hands; BAJO_CABLE stands
    // in while that height is not set.
    return q[2] - (m_alturaManos > 0.0f ? m_alturaManos : CCable::BAJO_CABLE);
}

// The cable's heading runs from first to last node. Adding 0x80000000 is half a turn, and unsigned
// wrap-around keeps it valid: 0xC0000000 becomes 0x40000000.
uint32_t MotorPeaton::GetRumboCable(const CCable* cable, uint8_t haciaPrimero) const {
    const uint32_t r = RumboHacia(Primero(cable), Ultimo(cable));
    return haciaPrimero ? r + 0x80000000u : r;
}

// Projects the creature onto the cable in plan. The sector handed back can be null, so callers
// must keep one of their own to fall back on.
void MotorPeaton::GetPuntoAgarreCable(const CCable* cable, float* punto, CSector** sector) {
    CBicho* b = m_pBicho;
    const float* p = b->GetPosicion();
    const float t = FraccionCuerda(cable, p);
    if (t > 1.0f || t < 0.0f) {
        // Past either end the grab point is the end node itself, with the sector stored in that
        // node.
        const CCable::CNodo& n = cable->GetNodo(t > 1.0f ? cable->GetNumNodos() - 1 : 0);
        punto[0] = n.pos[0];
        punto[1] = n.pos[1];
        *sector = n.sector;
    } else {
        const float* a = Primero(cable);
        const float* c = Ultimo(cable);
        punto[0] = a[0] + t * (c[0] - a[0]);
        punto[1] = a[1] + t * (c[1] - a[1]);
        // Between the ends the sector is found by tracing from the creature's own sector to the
        // grab point at the creature's height.
        CSector* s = b->GetSector();
        *sector = s && s->escenario ? s->escenario->GetSectorDestino(P3(p), {punto[0], punto[1], p[2]}, s) : nullptr;
    }
    // Both callers put their own height in place of this one: EmpiezaColgarse takes the floor's,
    // PasaACableEnlazado the one from GetAlturaEnCable.
    punto[2] = p[2] - GetAlturaSalPaloArriba();
}

// ---- The orders ----

void MotorPeaton::HangFromCable(CCable* cable) {
    // While frozen, the order is dropped without reporting a failure. StartCableCaerHerido sets
    // this flag, so orders can't break into a wounded fall.
    if (m_congelado) return;
    m_paradaPedida = 0;
    CancelManiobra();
    CBicho* b = m_pBicho;
    // With fewer than two nodes there is no chord, and so no heading to hang along.
    if (!b || m_tipoEstado != TEP_LIBRE || !cable || cable->GetNumNodos() < 2) {
        FallaOrden("HangFromCable", !cable ? "sin cable" : "estado");
        return;
    }
    StopAnimacionMovimiento();
    m_cable = cable;
    const float* p = b->GetPosicion();
    // 1 means facing the first node, 0 facing the last. The creature faces the farther end: near
    // the last node it gets 1. At equal distances it gets 0.
    m_sentidoCable = Distancia2_3D(p, Ultimo(cable)) < Distancia2_3D(p, Primero(cable)) ? 1 : 0;
    m_anguloObjetivo = GetRumboCable(cable, m_sentidoCable);
    m_estado = ESTADO_MOTOR_MOVIENDOSE;
    plat::Traza("PEATON %s: se cuelga del cable %s", b->GetNombre(), cable->GetNombre());
    // Hanging starts only when the body is in line with the cable. Otherwise the turn comes first,
    // and UpdateGirarHaciaCable calls EmpiezaColgarse when it is done.
    if (!Alineado(b->GetAngulo(), m_anguloObjetivo)) {
        m_velGiro = m_velAngularMax;
        SetEstado(EP_GIRAR_HACIA_CABLE);
        StartGiroEnSitio(m_anguloObjetivo);
        return;
    }
    EmpiezaColgarse();
}

// Puts the creature on the floor under the grab point and plays the reach upward. It is not yet
// registered on the cable or raised to it; UpdateColgarseCable does both when the animation ends.
void MotorPeaton::EmpiezaColgarse() {
    CBicho* b = m_pBicho;
    SetEstado(EP_COLGARSE_CABLE);
    SetPosturaUnidad(POSTURA_CABLE);
    float p[3];
    CSector* s = nullptr;
    GetPuntoAgarreCable(m_cable, p, &s);
    if (!s) s = b->GetSector();
    p[2] = s ? s->GetAltura(p[0], p[1]) : b->GetPosicion()[2];
    Copia3(m_paso.pos, p);
    m_paso.sector = s;
    m_paso.dx = m_paso.dy = 0.0f;
    SetPosicionSector(p, s);
    PlayAnimacionDuracion(AP_COLGARSE_BARRA);
}

// A turn round on the cable under way ends at once.
void MotorPeaton::TerminaGiroEnCable() {
    // m_sentidoCable was already flipped when the turn began, so the angle has to jump to its
    // goal; stopping halfway would leave body and direction in disagreement.
    m_pBicho->SetAngulo(m_anguloObjetivo);
    ClearAnimacionGiro();
    m_peticion.SetQuieto(QUIETO_CABLE);
    m_estado = ESTADO_MOTOR_LLEGADO;
}

// The caller must set m_sentidoCable to the new direction first, because the target heading is
// derived from it. The state passed in decides what UpdateCableGirar goes on to after the turn.
void MotorPeaton::GirarEnCable(int32_t estado) {
    m_velGiro = GetAngulos().g10;
    m_anguloObjetivo = GetRumboCable(m_cable, m_sentidoCable);
    SetEstado(estado);
    m_peticion.SetGiro(GIRO_CABLE, 0x80000000u, m_anguloObjetivo);
    // No advance during the turn, so the creature stays in place until UpdateCableGirar asks for
    // it again.
    m_peticion.SetAvance(0);
    m_peticion.SetQuieto(0);
}

void MotorPeaton::MoveAlongCableToPunto(const float* punto) {
    if (m_congelado) return;
    m_paradaPedida = 0;
    CancelManiobra();
    CBicho* b = m_pBicho;
    if (!b || m_tipoEstado != TEP_CABLE || !m_cable || !punto) {
        FallaOrden("MoveAlongCableToPunto", "no esta en un cable");
        return;
    }
    StopAnimacionMovimiento();
    // A turn in progress is finished before directions are compared, so that the new move starts
    // from a body that really faces m_sentidoCable.
    if (m_estadoPeaton == EP_CABLE_GIRAR_RUTA || m_estadoPeaton == EP_CABLE_GIRAR_A_PUNTO) TerminaGiroEnCable();
    // The target is brought onto this cable and never past its ends. With ends (0, 0) and (200,
    // 0), the point (250, 30) gives 1.25, clamped to 1, so the destination is (200, 0).
    const float t = std::clamp(FraccionCuerda(m_cable, punto), 0.0f, 1.0f);
    const float* a = Primero(m_cable);
    const float* c = Ultimo(m_cable);
    m_destino[0] = a[0] + t * (c[0] - a[0]);
    m_destino[1] = a[1] + t * (c[1] - a[1]);
    m_destino[2] = punto[2];
    // The move keeps a route of one waypoint: the target on this cable.
    RutaUnPunto(m_rutaCable, m_cable, b->GetPosicion(), m_destino);
    const uint8_t haciaPrimero = HaciaPrimero(m_cable, b->GetPosicion(), m_destino) ? 1 : 0;
    m_estado = ESTADO_MOTOR_MOVIENDOSE;
    if (haciaPrimero == m_sentidoCable) {
        // Already exactly there: the order ends as arrived without taking a step.
        if (Distancia2(b->GetPosicion(), m_destino) == 0.0f) {
            EnterParadoEnCable();
            m_estado = ESTADO_MOTOR_LLEGADO;
            return;
        }
        SetEstado(EP_CABLE_AVANZAR_A_PUNTO);
        m_peticion.SetAvance(AVANCE_CABLE);
    } else {
        // Must be stored before GirarEnCable, which reads it to work out the heading.
        m_sentidoCable = haciaPrimero;
        GirarEnCable(EP_CABLE_GIRAR_A_PUNTO);
    }
    plat::Traza("PEATON %s: avanza por el cable %s hasta (%.0f, %.0f)", b->GetNombre(), m_cable->GetNombre(),
                double(m_destino[0]), double(m_destino[1]));
}

void MotorPeaton::MoveAlongCableToFraccion(CCable* cable, float fraccion) {
    if (m_congelado) return;
    m_paradaPedida = 0;
    CancelManiobra();
    CBicho* b = m_pBicho;
    // The finite check matters because a NaN would pass through clamp unchanged and spoil the
    // target.
    if (!b || !cable || cable->GetNumNodos() < 2 || !std::isfinite(fraccion)) {
        FallaOrden("MoveAlongCableToFraccion", "sin cable");
        return;
    }
    fraccion = std::clamp(fraccion, 0.0f, 1.0f);
    const CCable::CNodo& n0 = cable->GetNodo(0);
    const CCable::CNodo& n1 = cable->GetNodo(cable->GetNumNodos() - 1);
    // Straight interpolation between the end nodes, heights included: ends at x = 0 and x = 80
    // with fraction 0.25 give x = 20.
    const float objetivo[3] = {n0.pos[0] + fraccion * (n1.pos[0] - n0.pos[0]),
                               n0.pos[1] + fraccion * (n1.pos[1] - n0.pos[1]),
                               n0.AlturaCable() + fraccion * (n1.AlturaCable() - n0.AlturaCable())};
    // The route search gets the current cable only if the creature is hanging from one.
    CCable* actual = m_tipoEstado == TEP_CABLE ? m_cable : nullptr;
    const bool hay = CRedCables::BuscaRuta(b->GetPosicion(), actual, objetivo, cable, m_rutaCable);
    if (m_tipoEstado != TEP_CABLE || !m_cable) {
        FallaOrden("MoveAlongCableToFraccion", "no esta en un cable");
        return;
    }
    StopAnimacionMovimiento();
    if (m_estadoPeaton == EP_CABLE_GIRAR_RUTA || m_estadoPeaton == EP_CABLE_GIRAR_A_PUNTO) TerminaGiroEnCable();
    // Having no route ends the order as arrived, not as failed.
    if (!hay || m_rutaCable->puntos.empty()) {
        m_estado = ESTADO_MOTOR_LLEGADO;
        plat::Traza("PEATON %s: no hay camino por los cables hasta %s", b->GetNombre(), cable->GetNombre());
        return;
    }
    // The target may be on another cable, so m_destino keeps its projection on the present one,
    // clamped to the ends.
    const float t = std::clamp(FraccionCuerda(m_cable, objetivo), 0.0f, 1.0f);
    const float* a = Primero(m_cable);
    const float* c = Ultimo(m_cable);
    m_destino[0] = a[0] + t * (c[0] - a[0]);
    m_destino[1] = a[1] + t * (c[1] - a[1]);
    m_destino[2] = objetivo[2];
    // Waypoints are used up from the back of the list, so back() is the next one and sets the
    // direction to start in.
    const uint8_t haciaPrimero = HaciaPrimero(m_cable, b->GetPosicion(), m_rutaCable->puntos.back().pos) ? 1 : 0;
    m_estado = ESTADO_MOTOR_MOVIENDOSE;
    if (haciaPrimero == m_sentidoCable) {
        SetEstado(EP_CABLE_AVANZAR_RUTA);
        m_peticion.SetAvance(AVANCE_CABLE);
    } else {
        m_sentidoCable = haciaPrimero;
        GirarEnCable(EP_CABLE_GIRAR_RUTA);
    }
    plat::Traza("PEATON %s: avanza por los cables hasta %s (%.2f)", b->GetNombre(), cable->GetNombre(),
                double(fraccion));
}

void MotorPeaton::AvanzarCableA(intptr_t) {
    // If the cable is not found, the null pointer is turned away by the called order's own check.
    MoveAlongCableToFraccion(FindCable("CABLE_PT5"), 0.5f);
}

bool MotorPeaton::IsEnCable() {
    const CSector* s = m_pBicho ? m_pBicho->GetSector() : nullptr;
    // Hanging is not enough: the sector the creature is in must also be one it can walk on and is
    // allowed in. Over other ground this is false even while it hangs.
    return m_tipoEstado == TEP_CABLE && Andable(s) && IsSectorPermitidoCanijo(s);
}

bool MotorPeaton::IsEnPoste() {
    const CSector* s = m_pBicho ? m_pBicho->GetSector() : nullptr;
    return m_tipoEstado == TEP_CANALON && Andable(s) && IsSectorPermitidoCanijo(s);
}

// ---- Dropping off ----

bool MotorPeaton::FindAterrizajeCable() {
    const float l = m_cable->GetLongitud();
    // Written as a negation so that a NaN length is refused along with zero and negative ones.
    if (!(l > 0.0f)) return false;
    // (c, d) is the cable's direction scaled to 80 units. A chord of (100, 0) with length 100
    // gives c = 80 and d = 0.
    const float c = (Ultimo(m_cable)[0] - Primero(m_cable)[0]) * 80.0f / l;
    const float d = (Ultimo(m_cable)[1] - Primero(m_cable)[1]) * 80.0f / l;
    // The order is a preference, as the first usable probe wins: to both sides of the cable, then
    // ahead, then behind. For c = 80, d = 0 they are (0, 80), (0, -80), (80, 0) and (-80, 0).
    const float sondas[4][2] = {{-d, c}, {d, -c}, {c, d}, {-c, -d}};
    // The start speed of -1 has to match the m_velVertical that LetGoCable sets, or the plan step
    // would be spread over the wrong number of ticks.
    return BuscaAterrizaje(sondas, 4, -1.0f);
}

// The first probe (an offset in plan from the creature) whose line lands on a floor the creature may
// stand on: the landing point and sector, and the plan step a tick that reaches it as the fall, starting
// at vertical speed v and gaining 3 a tick, reaches its floor.
bool MotorPeaton::BuscaAterrizaje(const float (*sondas)[2], int32_t numSondas, float v0) {
    // On failure the landing fields and m_velSalto keep their former values, so callers must heed
    // the result before using them.
    CBicho* b = m_pBicho;
    const float* p = b->GetPosicion();
    CSector* s0 = b->GetSector();
    if (!s0 || !s0->escenario) return false;
    for (int32_t i = 0; i < numSondas; ++i) {
        const float* o = sondas[i];
        float q[3] = {p[0] + o[0], p[1] + o[1], p[2]};
        CSector* s = s0->escenario->GetSectorDestino(P3(p), P3(q), s0);
        if (!Andable(s) || !IsSectorPermitidoCanijo(s)) continue;
        // Off the sector's border toward its centre, onto its floor.
        const float dx = s->cx - q[0], dy = s->cy - q[1], d2 = dx * dx + dy * dy;
        // The nudge is at most 0.2 and shrinks near the centre so as not to overshoot it: at
        // distance 0.2, d2 is 0.04 and the nudge 0.02.
        const float paso = d2 < 0.2f ? d2 / 2.0f : 0.2f;
        if (d2 > 0.0f) {
            const float dl = std::sqrt(d2);
            q[0] += dx / dl * paso;
            q[1] += dy / dl * paso;
        }
        q[2] = s->GetAltura(q[0], q[1]);
        // Plays the fall out in the same order as UpdateSoltarCable: move first, then gain speed.
        // From 12 above the floor at -1, the heights are 11, 7 and 0, so n = 3, and a probe 80
        // away needs about 26.7 a tick.
        float z = p[2], v = v0;
        int32_t n = 0;
        while (z > q[2] && n < 1000) {
            z += v;
            v -= 3.0f;
            n++;
        }
        // If the floor is level with the creature or higher, the loop does not run; this keeps the
        // divisions below from dividing by zero.
        n = std::max(n, 1);
        m_velSalto[0] = (q[0] - p[0]) / float(n);
        m_velSalto[1] = (q[1] - p[1]) / float(n);
        Copia3(m_puntoAterrizaje, q);
        m_sectorAterrizaje = s;
        return true;
    }
    return false;
}

void MotorPeaton::LetGoCable() {
    if (m_congelado) return;
    m_paradaPedida = 0;
    CancelManiobra();
    CBicho* b = m_pBicho;
    if (!b || m_tipoEstado != TEP_CABLE || !m_cable) {
        PedirParada();
        return;
    }
    CSector* s = b->GetSector();
    const float* p = b->GetPosicion();
    // With usable floor right underneath, the drop is vertical and no probing is needed.
    if (Andable(s) && IsSectorPermitidoCanijo(s)) {
        m_velSalto[0] = m_velSalto[1] = 0.0f;
        Copia3(m_puntoAterrizaje, p);
        m_puntoAterrizaje[2] = s->GetAltura(p[0], p[1]);
        m_sectorAterrizaje = s;
    } else if (!FindAterrizajeCable()) {
        // Nowhere to land: the creature stays registered on the cable and is merely asked to stop.
        plat::Traza("PEATON %s: no hay donde caer desde el cable %s", b->GetNombre(), m_cable->GetNombre());
        PedirParada();
        return;
    }
    StopAnimacionMovimiento();
    plat::Traza("PEATON %s: se suelta del cable %s", b->GetNombre(), m_cable->GetNombre());
    // Deregister before clearing the pointer. FindAterrizajeCable also reads m_cable, so the
    // landing must be settled by now.
    m_cable->RemoveColgado(b);
    m_cable = nullptr;
    m_velVertical = -1.0f;
    m_peticion.PlayAnimacion(IdAnimPeaton(AP_SALTO_BARANDA_T3));
    SetManiobraEspecial(true);
    SalDelCable();
}

void MotorPeaton::SalDelCable() {
    SetEstado(EP_SOLTAR_CABLE);
    m_modoSalto = 1;
    // Cleared for each drop so that UpdateSoltarCable can start the landing animation ahead of the
    // floor once.
    m_avisoAterrizaje = 0;
    SetPosturaUnidad(POSTURA_CAYENDO);
    m_peticion.SetGiro(0, 0, 0);
    m_peticion.SetAvance(0);
    m_peticion.SetQuieto(0);
    m_estado = ESTADO_MOTOR_MOVIENDOSE;
    // The height of the drop is measured from here when landing is judged.
    m_zInicioCaida = m_pBicho->GetPosicion()[2];
}

void MotorPeaton::UpdateSoltarCable() {
    CBicho* b = m_pBicho;
    const float* p = b->GetPosicion();
    // One tick of the fall toward the point chosen beforehand: plan movement at the constant
    // m_velSalto, vertical speed growing by 3 after it has been used.
    m_paso.pos[0] = p[0] + m_velSalto[0];
    m_paso.pos[1] = p[1] + m_velSalto[1];
    m_paso.pos[2] = p[2] + m_velVertical;
    m_paso.dx = m_velSalto[0];
    m_paso.dy = m_velSalto[1];
    m_velVertical -= 3.0f;
    CSector* s = b->GetSector();
    CSector* r = s && s->escenario ? s->escenario->GetSectorDestino(P3(p), P3(m_paso.pos), s) : nullptr;
    m_paso.sector = r ? r : s;
    m_bichoBloqueante = nullptr;
    if (TestColisionPaso(&m_paso, 0)) {
        // Another creature below: straight down beside it instead of into it.
        m_paso.pos[0] = p[0];
        m_paso.pos[1] = p[1];
        m_paso.dx = m_paso.dy = 0.0f;
        m_velSalto[0] = m_velSalto[1] = 0.0f;
        m_paso.sector = s;
    }
    // The whole drop from release to the chosen floor, not the part fallen so far, so it stays the
    // same through the fall.
    const float caida = std::fabs(m_zInicioCaida - m_puntoAterrizaje[2]);
    // The step would reach or pass the floor: it is replaced by the exact landing point and
    // sector, which keeps the body from sinking in.
    if (m_puntoAterrizaje[2] >= m_paso.pos[2]) {
        Copia3(m_paso.pos, m_puntoAterrizaje);
        if (m_sectorAterrizaje) m_paso.sector = m_sectorAterrizaje;
        m_paso.dx = m_paso.dy = 0.0f;
        m_velVertical = 0.0f;
        if (AguaOSumergido(m_paso.sector)) {
            // The step is applied before entering the water so that the creature is already at the
            // landing point.
            ApplyPaso();
            CaeAlAgua(false);
            return;
        }
        if (m_paso.sector && TestCaidaConRuido(caida, m_paso)) {
            PlayAnimacionDuracion(AP_CAIDA_GRANDE);
            if (m_ticksAnimacion > 0) m_ticksAnimacion--;
        } else if (!m_avisoAterrizaje) {
            PlayAnimacionDuracion(AP_SALTO_BARANDA_T4);
        }
        ApplyPaso();
        EnterAterrizaje();
        plat::Traza("PEATON %s: cae del cable a (%.0f, %.0f, %.0f)", b->GetNombre(), double(m_paso.pos[0]),
                    double(m_paso.pos[1]), double(m_paso.pos[2]));
        return;
    }
    // Looks one tick ahead with the speed already updated, so the landing animation begins just
    // before contact. At height 7 above the floor with speed -7 the next step gives 0, and it
    // starts now. Drops of GetAlturaCaidaMaxima or more are left out.
    if (!m_avisoAterrizaje && m_paso.pos[2] + m_velVertical <= m_puntoAterrizaje[2] && caida < GetAlturaCaidaMaxima()) {
        PlayAnimacionDuracion(AP_SALTO_BARANDA_T4);
        m_avisoAterrizaje = 1;
    }
    ApplyPaso();
}

// ---- Hanging and moving ----

void MotorPeaton::UpdateGirarHaciaCable() {
    // While the turn goes on nothing else happens; the tick that completes it starts the hanging.
    if (GiraHaciaObjetivo(true)) EmpiezaColgarse();
}

void MotorPeaton::UpdateColgarseCable() {
    if (!Cuenta(m_ticksAnimacion)) return;
    CBicho* b = m_pBicho;
    const float* p = b->GetPosicion();
    m_paso.pos[0] = p[0];
    m_paso.pos[1] = p[1];
    // The creature has been standing on the floor during the animation; this is where it is raised
    // to hanging height.
    m_paso.pos[2] = GetAlturaEnCable(m_cable, p);
    m_paso.sector = b->GetSector();
    m_paso.dx = m_paso.dy = 0.0f;
    // From here the cable lists the creature. The paths that leave a cable, by letting go, by
    // passing to another or by a wounded fall, must pair this with RemoveColgado.
    m_cable->AddColgado(b);
    EnterParadoEnCable();
    StopAnimacionMovimiento();
    m_estado = ESTADO_MOTOR_LLEGADO;
    ApplyPaso();
    plat::Traza("PEATON %s: cuelga del cable %s", b->GetNombre(), m_cable->GetNombre());
}

// One step along the route; true when it passed onto another cable.
bool MotorPeaton::StepRutaCable() {
    // Fills m_paso but does not move the creature; the caller tests the step and applies it. The
    // route's own position and waypoints do advance here, as does the change of cable.
    CBicho* b = m_pBicho;
    const float* p = b->GetPosicion();
    bool cambio = false;
    CRutaCable* r = m_rutaCable;
    if (r && !r->puntos.empty()) {
        float* actual = r->puntoActual;
        const CPuntoRutaCable& w = r->puntos.back();
        const float dx = w.pos[0] - actual[0], dy = w.pos[1] - actual[1];
        const float d = std::sqrt(dx * dx + dy * dy);
        // A waypoint within one step is taken exactly and removed. With 5 units left, the calls
        // leave 3, then 1, then 0.
        if (d <= PASO_CABLE) {
            actual[0] = w.pos[0];
            actual[1] = w.pos[1];
            r->puntos.pop_back();
        } else {
            actual[0] += dx / d * PASO_CABLE;
            actual[1] += dy / d * PASO_CABLE;
        }
        // Each waypoint names its cable, so when the next one belongs to another cable the
        // creature changes over now.
        CCable* siguiente = r->puntos.empty() ? nullptr : r->puntos.back().cable;
        if (siguiente && siguiente != m_cable && siguiente->GetNumNodos() > 1) {
            if (m_cable) m_cable->RemoveColgado(b);
            m_cable = siguiente;
            // The creature enters at the nearer end and faces the other: close to the last node
            // gives 1, toward the first.
            m_sentidoCable = Distancia2(actual, Primero(siguiente)) > Distancia2(actual, Ultimo(siguiente)) ? 1 : 0;
            m_anguloObjetivo = GetRumboCable(siguiente, m_sentidoCable);
            b->SetAngulo(m_anguloObjetivo);
            m_cable->AddColgado(b);
            cambio = true;
            plat::Traza("PEATON %s: pasa al cable %s", b->GetNombre(), siguiente->GetNombre());
        }
        m_paso.pos[0] = actual[0];
        m_paso.pos[1] = actual[1];
    } else {
        m_paso.pos[0] = p[0];
        m_paso.pos[1] = p[1];
    }
    m_paso.dx = m_paso.pos[0] - p[0];
    m_paso.dy = m_paso.pos[1] - p[1];
    m_paso.angulo = b->GetAngulo();
    m_paso.giro = 0;
    // Height is worked out after any change of cable, so it follows the cable the creature now
    // hangs from.
    m_paso.pos[2] = m_cable ? GetAlturaEnCable(m_cable, m_paso.pos) : p[2];
    CSector* s = b->GetSector();
    CSector* h = s && s->escenario ? s->escenario->GetSectorDestino(P3(p), P3(m_paso.pos), s) : nullptr;
    // Prefers the sector found below a point 50 above the hanging height; if there is none, the
    // traced sector stays.
    if (h && h->escenario)
        if (CSector* bajo = h->escenario->GetSectorBajo(m_paso.pos[0], m_paso.pos[1], m_paso.pos[2] + 50.0f)) h = bajo;
    // May be null when the way leads nowhere, so callers check it before testing or applying the
    // step.
    m_paso.sector = h;
    return cambio;
}

void MotorPeaton::UpdateCableAvanzarRuta() {
    if (m_rutaCable && !m_rutaCable->puntos.empty()) StepRutaCable();
    // Tested after the step, since that step may have used up the last waypoint.
    if (!m_rutaCable || m_rutaCable->puntos.empty()) {
        EnterParadoEnCable();
        m_estado = ESTADO_MOTOR_LLEGADO;
        plat::Traza("PEATON %s: llega por el cable", m_pBicho->GetNombre());
        return;
    }
    if (!m_paso.sector || TestColisionPaso(&m_paso, 0)) {
        FallaOrden("Cable", "paso bloqueado");
        return;
    }
    ApplyPaso();
}

void MotorPeaton::UpdateCableAvanzarAPunto() {
    CBicho* b = m_pBicho;
    StepRutaCable();
    if (!m_paso.sector || TestColisionPaso(&m_paso, 0)) {
        FallaOrden("Cable", "paso bloqueado");
        return;
    }
    const float d2 = Distancia2(m_paso.pos, m_destino);
    // Goes on only while more than 2 units remain (4 is the square) and the step does not lead
    // away from the target. Otherwise the creature is set on the target below, which rules out
    // swinging back and forth around it.
    if (d2 > 4.0f && d2 <= Distancia2(b->GetPosicion(), m_destino)) {
        ApplyPaso();
        return;
    }
    m_paso.pos[0] = m_destino[0];
    m_paso.pos[1] = m_destino[1];
    // Height and sector were computed for the step just replaced, so both are worked out again for
    // the exact target.
    m_paso.pos[2] = GetAlturaEnCable(m_cable, m_paso.pos);
    if (m_paso.sector->escenario)
        if (CSector* s = m_paso.sector->escenario->GetSectorBajo(m_paso.pos[0], m_paso.pos[1], m_paso.pos[2] + 50.0f))
            m_paso.sector = s;
    m_paso.dx = m_paso.dy = 0.0f;
    EnterParadoEnCable();
    m_estado = ESTADO_MOTOR_LLEGADO;
    ApplyPaso();
    plat::Traza("PEATON %s: llega por el cable %s", b->GetNombre(), m_cable->GetNombre());
}

void MotorPeaton::UpdateCableGirar() {
    CBicho* b = m_pBicho;
    const uint32_t h = b->GetAngulo(), t = m_anguloObjetivo;
    bool cruzado = false;
    const uint32_t n = GiroUnSentido(h, t, m_velGiro, &cruzado);
    Copia3(m_paso.pos, b->GetPosicion());
    m_paso.sector = b->GetSector();
    m_paso.dx = m_paso.dy = 0.0f;
    m_paso.angulo = n;
    // Unsigned subtraction gives the right turn across the zero heading too: from 0xFFFFFFF0 to
    // 0x10 it is 0x20.
    m_paso.giro = n - h;
    if (!IsPasoPermitido(&m_paso) || TestColisionPaso(&m_paso, 0)) {
        FallaOrden("Cable", "giro bloqueado");
        return;
    }
    ApplyGiroPaso();
    if (n != t) return;
    ClearAnimacionGiro();
    // A requested stop waits for the turn to finish, so the creature is left facing along the
    // cable.
    if (m_paradaPedida) {
        FailOrden();
        return;
    }
    if (m_estadoPeaton == EP_CABLE_GIRAR_RUTA) {
        SetEstado(EP_CABLE_AVANZAR_RUTA);
        m_peticion.SetQuieto(QUIETO_CABLE);
    } else {
        SetEstado(EP_CABLE_AVANZAR_A_PUNTO);
    }
    m_peticion.SetAvance(AVANCE_CABLE);
}

// ---- Passing onto a linked cable at the end reached ----

bool MotorPeaton::PasaACableEnlazado() {
    CBicho* b = m_pBicho;
    // Facing the first node means that end was reached, so its link is cableInicio; otherwise it
    // is cableFin.
    CCable* enlazado = m_sentidoCable ? m_cable->cableInicio : m_cable->cableFin;
    // Read before m_cable changes, because the flag belongs to the cable being left.
    const bool porPrimero = m_sentidoCable ? m_cable->IsInicioPorPrimero() : m_cable->IsFinPorPrimero();
    if (!enlazado || enlazado->GetNumNodos() < 2) return false;
    m_cable->RemoveColgado(b);
    m_cable = enlazado;
    // Entering by the linked cable's first node means travelling toward its last, hence 0;
    // entering by the other end gives 1.
    m_sentidoCable = porPrimero ? 0 : 1;
    m_anguloObjetivo = GetRumboCable(enlazado, m_sentidoCable);
    b->SetAngulo(m_anguloObjetivo);
    m_paso.angulo = m_anguloObjetivo;
    float p[3];
    CSector* s = nullptr;
    // The entry point is the creature's own projection on the new cable, held to its ends. If no
    // sector comes back, the one already in m_paso stays.
    GetPuntoAgarreCable(enlazado, p, &s);
    m_paso.pos[0] = p[0];
    m_paso.pos[1] = p[1];
    m_paso.pos[2] = GetAlturaEnCable(enlazado, p);
    if (s) m_paso.sector = s;
    enlazado->AddColgado(b);
    plat::Traza("PEATON %s: pasa al cable %s", b->GetNombre(), enlazado->GetNombre());
    return true;
}

// ---- Steered along the cable ----

void MotorPeaton::GoToDireccionCable(uint32_t rumbo, float velocidad, bool correr) {
    // Steering starts only from rest on the cable. Once under way, further calls just renew
    // heading and speed, and in other states the call does nothing.
    if (m_estadoPeaton == EP_PARADO_EN_CABLE || m_estadoPeaton == EP_COLGADO_DE_CABLE) {
        if ((GetFilaEstado().propiedades & PEP_ANIMACION_UNICA) && !m_congelado) m_peticion.StopAnimacion();
        SetEstado(EP_DIRECCION_CABLE);
        m_peticion.SetAvance(AVANCE_CABLE);
        m_acel = 0.8f;
        m_corriendo = correr ? 1 : 0;
        m_giroRapido = 1;
        m_estado = ESTADO_MOTOR_MOVIENDOSE;
        plat::Traza("PEATON %s: avanza guiado por el cable %s", m_pBicho->GetNombre(), m_cable ? m_cable->GetNombre() : "-");
    } else if (m_estadoPeaton != EP_DIRECCION_CABLE) {
        return;
    }
    m_anguloObjetivo = rumbo;
    m_velocidadPedida = velocidad;
    // UpdateDireccionCable clears this mark as it runs, so the direction has to be given again
    // before the next update or the creature stops.
    m_direccionRenovada = 1;
}

void MotorPeaton::UpdateDireccionCable() {
    CBicho* b = m_pBicho;
    if (!m_cable) {
        FailOrden();
        return;
    }
    if (!m_direccionRenovada) {
        EnterParadoEnCable();
        UpdatePresentacion();
        return;
    }
    m_direccionRenovada = 0;
    const uint32_t c = RumboHacia(Primero(m_cable), Ultimo(m_cable));
    // The held heading is reduced to one of the cable's two directions: more than a quarter turn
    // from its first-to-last heading means toward the first node. If that heading is 0, holding
    // 0x60000000 goes to the first node and 0x30000000 to the last.
    const bool haciaPrimero = AbsDiferenciaAngulos(m_anguloObjetivo, c) > GetAngulos().g90;
    m_anguloObjetivo = c;
    // Reversing takes a turn of its own, run by UpdateGiroCable, and no step is made this tick.
    if (uint8_t(haciaPrimero) != m_sentidoCable) {
        m_sentidoCable = haciaPrimero ? 1 : 0;
        if (haciaPrimero) m_anguloObjetivo = c + 0x80000000u;
        m_velGiro = GetAngulos().g10;
        SetEstado(EP_GIRO_CABLE);
        m_peticion.SetGiro(GIRO_CABLE, 0x80000000u, m_anguloObjetivo);
        m_peticion.SetAvance(0);
        m_peticion.SetQuieto(0);
        UpdatePresentacion();
        return;
    }
    // Toward the end ahead: a route of one waypoint to its node.
    const float* nodo = m_sentidoCable ? Primero(m_cable) : Ultimo(m_cable);
    // Rebuilt at each step from the creature's real position, so a step refused below is not
    // carried over into the next.
    RutaUnPunto(m_rutaCable, m_cable, b->GetPosicion(), nodo);
    StepRutaCable();
    const float d2 = Distancia2(m_paso.pos, nodo);
    // At the end node, or when moving away from it, a linked cable is tried. PasaACableEnlazado
    // then rewrites m_paso with the entry point; without a link the creature comes to rest.
    if ((d2 <= 4.0f || d2 > Distancia2(b->GetPosicion(), nodo)) && !PasaACableEnlazado()) {
        m_paso.dx = m_paso.dy = 0.0f;
        EnterParadoEnCable();
    }
    if (m_paso.sector && !TestColisionPaso(&m_paso, 0)) ApplyPaso();
    UpdatePresentacion();
}

void MotorPeaton::UpdateGiroCable() {
    CBicho* b = m_pBicho;
    const uint32_t h = b->GetAngulo(), t = m_anguloObjetivo;
    bool cruzado = false;
    const uint32_t n = GiroUnSentido(h, t, m_velGiro, &cruzado);
    // Until the target heading is crossed, the turn advances by m_velGiro and nothing else
    // changes.
    if (!cruzado) {
        m_paso.angulo = n;
        m_paso.giro = n - h;
        ApplyGiroPaso();
        UpdatePresentacion();
        return;
    }
    // On crossing, the angle is set to the exact target with no turn left over, so the body ends
    // in line with the cable.
    m_paso.angulo = t;
    m_paso.giro = 0;
    ClearAnimacionGiro();
    b->SetAngulo(t);
    if (m_paradaPedida) {
        FailOrden();
    } else {
        m_peticion.SetQuieto(QUIETO_GIRO_CABLE);
        // Back to rest, from where GoToDireccionCable can start the advance again in the new
        // direction.
        EnterParadoEnCable();
    }
    ApplyGiroPaso();
    UpdatePresentacion();
}

// ---- Falling off wounded ----

void MotorPeaton::StartCableCaerHerido(bool directoT2) {
    // Leaves the cable first so that it no longer lists the creature, then starts the fall at its
    // first stage, or at the second if directoT2 is set.
    CBicho* b = m_pBicho;
    if (m_cable) {
        m_cable->RemoveColgado(b);
        m_cable = nullptr;
    }
    SetEstado(directoT2 ? EP_CABLE_CAER_HERIDO_T2 : EP_CABLE_CAER_HERIDO_T1);
    if (Animador* a = b->GetAnimador()) a->ClearHerido();
    m_peticion.SetAvance(0);
    // Freezing makes the hang, move and let-go orders return at once for as long as it lasts.
    m_congelado = 1;
    m_contactosActivos = 0;
    m_flags |= FLAG_MOTOR_CONGELADO;
    SetPosturaUnidad(POSTURA_CAYENDO);
    PlayAnimacionDuracion(directoT2 ? AP_CABLE_CAERSE_HERIDO_T2 : AP_CABLE_CAERSE_HERIDO_T1, true);
    // A duration of zero is raised to one tick so that the countdown has something to count.
    if (m_ticksAnimacion == 0) m_ticksAnimacion = 1;
    m_velocidad[0] = m_velocidad[1] = 0.0f;
    m_velVertical = 0.0f;
    m_estado = ESTADO_MOTOR_MOVIENDOSE;
    plat::Traza("PEATON %s: cae herido del cable", b->GetNombre());
}

void MotorPeaton::UpdateCableCaerHeridoT1() {
    // The first stage only waits for its animation; the body starts to descend in the second.
    if (!Cuenta(m_ticksAnimacion)) return;
    SetEstado(EP_CABLE_CAER_HERIDO_T2);
    PlayAnimacionDuracion(AP_CABLE_CAERSE_HERIDO_T2, true);
}

void MotorPeaton::UpdateCableCaerHeridoT2() {
    CBicho* b = m_pBicho;
    m_bichoBloqueante = nullptr;
    CalcPasoCaidaFrenada();
    // A forbidden step or a collision ends the fall where the creature is, and skips the floor and
    // water checks.
    bool fin = !IsPasoPermitido(&m_paso) || TestColisionPaso(&m_paso, 0);
    if (!fin) {
        const float suelo = m_paso.sector->GetAltura(m_paso.pos[0], m_paso.pos[1]);
        // Still above the floor: take the step and stay in this stage.
        if (suelo < m_paso.pos[2]) {
            ApplyPaso();
            return;
        }
        // The step reached the floor or went below it, so it is set level before being applied.
        m_paso.pos[2] = suelo;
        ApplyPaso();
        if (AguaOSumergido(b->GetSector())) {
            CreateSalpicadura(b->GetPosicion(), b->GetSector());
            EnterMuertoEnAgua();
            // The fall ends in the water: whoever waits on it hears so.
            m_estado = ESTADO_MOTOR_LLEGADO;
            return;
        }
    }
    // Reached after landing on dry floor and after a blocked step alike.
    SetEstado(EP_CABLE_CAER_HERIDO_T3);
    PlayAnimacionDuracion(AP_CABLE_CAERSE_HERIDO_T3, true);
    if (m_ticksAnimacion == 0) m_ticksAnimacion = 1;
}

void MotorPeaton::UpdateCableCaerHeridoT3() {
    if (!Cuenta(m_ticksAnimacion)) return;
    // The creature ends lying down, and only then does the fall count as finished.
    EnterTumbado();
    m_estado = ESTADO_MOTOR_LLEGADO;
}

// ---- Tripping over a cable on the ground ----

void MotorPeaton::TripOverCable() {
    CBicho* b = m_pBicho;
    if (!b) return;
    SetEstado(EP_CAER_TROPEZADO_CABLE);
    m_peticion.SetAvance(0);
    m_peticion.SetQuieto(0);
    PlayAnimacionDuracion(AP_CAER_TROPEZADO_CABLE);
    // Keeps the stumble at least one tick long, so UpdateTropezadoCable has a count to finish.
    if (m_ticksAnimacion == 0) m_ticksAnimacion = 1;
    m_estado = ESTADO_MOTOR_MOVIENDOSE;
    plat::Traza("PEATON %s: tropieza con un cable", b->GetNombre());
}

void MotorPeaton::UpdateTropezadoCable() {
    CBicho* b = m_pBicho;
    // The stumble ends with the animation, whatever distance was covered, and its speed is cleared
    // before the creature is free again.
    if (Cuenta(m_ticksAnimacion)) {
        m_velocidad[0] = m_velocidad[1] = 0.0f;
        EnterLibre();
        m_estado = ESTADO_MOTOR_LLEGADO;
        return;
    }
    float c = 1.0f, s = 0.0f;
    GetSenoCoseno(b->GetAngulo(), &c, &s);
    // Carries the creature forward along its heading by VEL_TROPIEZO a tick; facing along x, that
    // is (1.5, 0).
    m_velocidad[0] = VEL_TROPIEZO * c;
    m_velocidad[1] = VEL_TROPIEZO * s;
    const float* p = b->GetPosicion();
    float q[3] = {p[0] + m_velocidad[0], p[1] + m_velocidad[1], p[2]};
    CSector* s0 = b->GetSector();
    CSector* r = s0 && s0->escenario ? s0->escenario->GetSectorDestino(P3(p), P3(q), s0) : nullptr;
    // With no passable ground ahead the creature stays put, while the animation and its countdown
    // run on.
    if (!Transitable(r)) return;
    // Takes the height of the floor at the new point, so the stumble follows slopes.
    q[2] = r->GetAltura(q[0], q[1]);
    SetPosicionSector(q, r);
}
