// Keeping the way free: detours round the placed objects of the sector, a route point put in front
// of a unit standing in the way, the crossing point of a border moved off a unit standing on it, and
// slowing down behind a unit going the same way. Units are found through the scenario's unit grid.
#include "Juego/Motores/Peaton/GeometriaPeaton.h"
#include "Juego/Motores/Peaton/MotorPeaton.h"

#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CForma.h"
#include "Juego/Geometria/CRejillaCeldas.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Geometria/ContactoFormas.h"
#include "Juego/Geometria/Desvios.h"
#include "Juego/Geometria/SectoresBajoForma.h"
#include "Juego/Objetos/CBicho.h"
#include "Plataforma/Traza.h"

#include <cmath>

using namespace peaton;

namespace {

// Edits a walking unit's route around whatever stands in its way and scales its step when it
// follows another. Nearby units pass a filter (height, sector, what their engine is doing) and
// then a geometric test against the route line, the last route point or the border. A hit changes
// m_ruta, whose front is the next destination and whose back is the goal, and flags the other unit
// through AvisaBloqueo. m_bichoEnCamino is both a result of the searches and a unit the filters
// skip, and m_bichoEmpuje is noted by the filter for FrenaTrasBicho. ReplanDesvio works apart from
// this, on m_puntosDesvio and the sector's obstacles.
constexpr float RADIO_BICHO_PASIVO = 12.0f;
constexpr int32_t MAX_PASADAS_DESVIO = 10;

// Tests the engine's type, not whether it is moving. Null comes back for a null unit and for a
// unit driven by another kind of engine, so callers can pass either.
MotorPeaton* MotorActivo(const CBicho* b) {
    return b ? dynamic_cast<MotorPeaton*>(b->GetMotor()) : nullptr;
}

float AlturaForma(const CBicho* b) {
    const CForma* f = b->GetVolumenColision();
    return f ? f->altura : 0.0f;
}

float RadioForma(const CBicho* b) {
    CForma* f = b->GetVolumenColision();
    return f ? f->GetRadio() : 0.0f;
}

// Where a unit will be: a walker's body centre ahead of it, any other unit a plain circle.
void GetCirculoPrevisto(const CBicho* u, CPunto2D* c, float* r) {
    const float* p = u->GetPosicion();
    if (const MotorPeaton* m = MotorActivo(u)) {
        float co, se;
        GetSenoCoseno(u->GetAngulo(), &co, &se);
        *c = {p[0] + m->m_desplCentroPostura * co, p[1] + m->m_desplCentroPostura * se};
        *r = m->m_radioPostura;
    } else {
        *c = {p[0], p[1]};
        *r = RADIO_BICHO_PASIVO;
    }
}

} // namespace

// Fills rango as first column, first row, last column, last row of the box holding both points,
// widened by one cell on each side and clamped to the grid. Points in columns 4 and 6 give 3 to 7,
// and column 0 stays at 0. The extra ring catches units listed in a neighbouring cell whose circle
// reaches into the box. On false, rango is left unwritten and must not be used.
bool MotorPeaton::GetRangoCeldas(CSector* sector, const float* a, const float* b, int32_t* rango) {
    if (!sector || !sector->escenario) return false;
    CRejillaCeldas& rejilla = sector->escenario->rejillaCeldas;
    if (!rejilla.IsConstruida()) return false;
    int32_t ca, fa, cb, fb;
    rejilla.GetCelda(a[0], a[1], &ca, &fa);
    rejilla.GetCelda(b[0], b[1], &cb, &fb);
    rango[0] = std::max(0, std::min(ca, cb) - 1);
    rango[1] = std::max(0, std::min(fa, fb) - 1);
    rango[2] = std::min(rejilla.GetColumnas() - 1, std::max(ca, cb) + 1);
    rango[3] = std::min(rejilla.GetFilas() - 1, std::max(fa, fb) + 1);
    return true;
}

bool MotorPeaton::IsCorriendoAPie() const {
    return m_corriendo && m_tipoEstado == TEP_LIBRE && m_modoMarcha == 2 &&
           m_estado == ESTADO_MOTOR_MOVIENDOSE;
}

// The unit's engine takes part in avoidance: whether it blocks depends on where it goes.
bool MotorPeaton::IsObstaculoActivo(CBicho* u, MotorPeaton* m) {
    // A unit that is not under way will not clear the path by itself, so it blocks whatever its
    // heading.
    if (m->GetEstado() != ESTADO_MOTOR_MOVIENDOSE) return true;
    // A runner goes round walkers too. It ignores one only when that walker is at least 45 degrees
    // off the runner's target heading and itself heads within 30 degrees of it; at 50 degrees
    // aside and 20 degrees apart it is ignored, at 40 degrees aside it blocks.
    if (IsCorriendoAPie() && !m->IsCorriendoAPie()) {
        const uint32_t hacia = RumboHacia(m_pBicho->GetPosicion(), u->GetPosicion());
        const Angulos& a = GetAngulos();
        const bool deLado = AbsDiferenciaAngulos(hacia, m_anguloObjetivo) >= a.g45;
        const bool mismoRumbo = AbsDiferenciaAngulos(m->m_anguloObjetivo, m_anguloObjetivo) <= a.g30;
        return !(deLado && mismoRumbo);
    }
    // Other moving units do not block, but the first one whose predicted centre falls within the
    // summed radii is remembered for FrenaTrasBicho. This makes the filter more than a plain
    // query: calling it can set m_bichoEmpuje, and one already set is kept.
    if (!m_bichoEmpuje) {
        CPunto2D c;
        float r;
        GetCirculoPrevisto(u, &c, &r);
        const float* p = m_pBicho->GetPosicion();
        const float lim = m->m_radioPostura + RadioForma(m_pBicho);
        if ((c.x - p[0]) * (c.x - p[0]) + (c.y - p[1]) * (c.y - p[1]) < lim * lim) m_bichoEmpuje = u;
    }
    return false;
}

// Skips the unit itself, units without a collision volume and the one already held in
// m_bichoEnCamino.
bool MotorPeaton::IsBichoObstaculo(CBicho* u) {
    if (!u || u == m_bichoEnCamino || u == m_pBicho || !u->GetVolumenColision()) return false;
    const float zc = m_pBicho->GetPosicion()[2], hc = AlturaForma(m_pBicho);
    const float zu = u->GetPosicion()[2], hu = AlturaForma(u);
    MotorPeaton* m = MotorActivo(u);
    // Without a pedestrian engine only height decides, with a fixed 50 above the other unit's base
    // in place of its real height.
    if (!m) return zu - hc < zc && zc < zu + 50.0f;
    // Being in the same sector is enough even when the heights do not overlap; both tests must
    // fail before the unit is dismissed.
    if (!(zu - hc < zc && zc < zu + hu) && u->GetSector() != m_pBicho->GetSector()) return false;
    return IsObstaculoActivo(u, m);
}

bool MotorPeaton::IsBichoObstaculoSegmento(CBicho* u) {
    if (!u || u == m_bichoEnCamino || u == m_pBicho || !u->GetVolumenColision() || !m_segmento) return false;
    const CSector* s0 = m_segmento->sector;
    const CSector* s1 = m_segmento->GetVecino();
    // The limits start inverted, so if neither side of the border has a sector the height test
    // below fails and no unit counts as blocking.
    float bajo = 1e30f, alto = -1e30f;
    for (const CSector* s : {s0, s1}) {
        if (!s) continue;
        for (const CPunto2D* v : {m_segmento->v0, m_segmento->v1}) {
            const float h = s->GetAltura(v->x, v->y);
            bajo = std::min(bajo, h);
            alto = std::max(alto, h);
        }
    }
    const float zu = u->GetPosicion()[2];
    MotorPeaton* m = MotorActivo(u);
    const float margen = m ? AlturaForma(u) : 50.0f;
    if (!(bajo - margen < zu && zu < alto + margen)) return false;
    return !m || IsObstaculoActivo(u, m);
}

bool MotorPeaton::CortaBichoRuta(CBicho* u, const float* s, const float* w, float* mejor, CPunto2D* c,
                                 float* r) {
    CPunto2D centro;
    float r0;
    GetCirculoPrevisto(u, &centro, &r0);
    // The other unit's circle grows by this unit's own radius plus 1, so this unit can be treated
    // as a point moving along the line.
    const float radio = r0 + RadioForma(m_pBicho) + 1.0f;
    double t1 = 0, t2 = 0;
    const int clase = ClaseSegmentoCirculo({s[0], s[1]}, {s[0] + w[0], s[1] + w[1]}, centro, radio, &t1, &t2);
    if (clase != 4 && clase != 5 && clase != 6) return false;
    const float t = float(t1);
    // A later unit replaces the chosen one only if its crossing comes earlier by more than
    // m_radioPostura / 16; near ties keep the first one visited. The outputs are written only on
    // success, so they always describe the best unit so far.
    if (!(*mejor - m_radioPostura / 16.0f > t)) return false;
    *mejor = t;
    *c = centro;
    *r = radio;
    return true;
}

bool MotorPeaton::CalculaPuntoDesvio(CSector* z, const CPunto2D& c, float r, const float* s, const float* w,
                                     CPunto3D* punto) {
    // With the centre inside the sector the circle detour is worked out there. Otherwise the
    // tangent points are tried in order and the first one inside the sector is taken, at the
    // start's height; if neither is inside, there is no detour.
    if (z->ContainsPunto(c)) return CalcDesvioCirculo(z, c, r, P3(s), {w[0], w[1]}, punto);
    CPunto2D t[2];
    if (!GetTangentesCirculo(c, r, {s[0], s[1]}, {w[0], w[1]}, t)) return false;
    for (const CPunto2D& q : t)
        if (z->ContainsPunto(q)) {
            *punto = {q.x, q.y, s[2]};
            return true;
        }
    return false;
}

// Gives m_velSalto the direction of m_destino and the length m_velocidadPedida: an offset of (3,
// 4) at speed 2 gives (1.2, 1.6). A destination equal to the start gives zero speed instead of a
// division by zero.
void MotorPeaton::SetVelSaltoHaciaDestino(const float* s) {
    const float dx = m_destino[0] - s[0], dy = m_destino[1] - s[1];
    const float l = std::sqrt(dx * dx + dy * dy);
    m_velSalto[0] = l > 0 ? dx / l * m_velocidadPedida : 0.0f;
    m_velSalto[1] = l > 0 ? dy / l * m_velocidadPedida : 0.0f;
}

void MotorPeaton::AvisaBloqueo(CBicho* u) {
    if (MotorPeaton* m = MotorActivo(u)) m->m_bloqueoEsteTick = 1;
}

// Looks for the unit that cuts the line from s to the last route point soonest, and puts a point
// before the route to pass it. True means a point was added; false covers both a free way and a
// blocked one with no usable detour.
bool MotorPeaton::EsquivaBichoRuta(CSector* z, const float* s) {
    if (!m_ajusteRuta || !z || m_ruta.empty()) return false;
    const CPunto3D& fin = m_ruta.back();
    const float w[2] = {fin.x - s[0], fin.y - s[1]};
    const float t[2] = {s[0] + w[0], s[1] + w[1]};
    int32_t rango[4];
    CBicho* elegido = nullptr;
    CPunto2D c{0, 0};
    float r = 0;
    if (GetRangoCeldas(z, s, t, rango)) {
        float mejor = 1e8f;
        VisitaCeldas(z->escenario->rejillaCeldas, rango[0], rango[1], rango[2], rango[3],
                     [&](CBicho* u, bool) {
                         // The visitor answers false even on a hit, because a unit visited later
                         // may be cut sooner.
                         if (IsBichoObstaculo(u) && CortaBichoRuta(u, s, w, &mejor, &c, &r)) elegido = u;
                         return false;
                     });
    }
    bool hecho = false;
    if (elegido) {
        CPunto3D punto;
        if (CalculaPuntoDesvio(z, c, r, s, w, &punto)) {
            m_ruta.push_front(punto);
            hecho = true;
        }
        // The unit is told and remembered even when no detour was found, so UpdateRuta goes on
        // flagging it between revisions.
        AvisaBloqueo(elegido);
    }
    m_bichoEsquivado = elegido;
    // The front is the new point if one was added, otherwise the point already next. The speed
    // must be set after this, since it is derived from m_destino.
    Copia3(m_destino, m_ruta.front());
    SetVelSaltoHaciaDestino(s);
    return hecho;
}

bool MotorPeaton::UpdateRuta(CSector* sector, const float* punto) {
    if (!m_ajusteRuta) return true;
    bool respuesta = true;
    // After a detour the count is 4, so the next three calls answer true without looking again and
    // the fourth revises. After any other result it is 1 and the very next call revises.
    if (--m_cuentaRevisionRuta <= 0) {
        // The front point is dropped before looking again, so detours do not pile up. A route of
        // one point is kept, since that point is the goal.
        if (m_ruta.size() >= 2) m_ruta.pop_front();
        respuesta = sector && EsquivaBichoRuta(sector, punto);
        // EsquivaBichoRuta sets the destination itself, but it is not called without a sector, so
        // it is done here.
        if (!sector && !m_ruta.empty()) Copia3(m_destino, m_ruta.front());
        m_cuentaRevisionRuta = respuesta ? 4 : 1;
    }
    AvisaBloqueo(m_bichoEsquivado);
    return respuesta;
}

bool MotorPeaton::FindBichoEnPuntoRuta(CSector* sector) {
    // Cleared before the search because IsBichoObstaculo skips this unit; left set, the unit found
    // last time could not be found again.
    m_bichoEnCamino = nullptr;
    if (!m_ajusteRuta || !sector || m_ruta.empty()) return false;
    const float p[3] = {m_ruta.back().x, m_ruta.back().y, m_ruta.back().z};
    int32_t rango[4];
    if (!GetRangoCeldas(sector, p, p, rango)) return false;
    VisitaCeldas(sector->escenario->rejillaCeldas, rango[0], rango[1], rango[2], rango[3],
                 [&](CBicho* u, bool enArray) {
                     if (!IsBichoObstaculo(u)) return false;
                     CPunto2D c;
                     float r;
                     GetCirculoPrevisto(u, &c, &r);
                     // For units the visit reports with enArray, the present position and a radius
                     // of 12 replace the predicted circle.
                     if (enArray) {
                         c = {u->GetPosicion()[0], u->GetPosicion()[1]};
                         r = 12.0f;
                     }
                     r += m_radioPostura;
                     if ((c.x - p[0]) * (c.x - p[0]) + (c.y - p[1]) * (c.y - p[1]) >= r * r) return false;
                     m_bichoEnCamino = u;
                     AvisaBloqueo(u);
                     // Any unit on the point is enough, so the first hit ends the visit.
                     return true;
                 });
    return m_bichoEnCamino != nullptr;
}

bool MotorPeaton::CortaBichoSegmento(CBicho* u, CPunto3D* nuevo) {
    CPunto2D c;
    float r0;
    GetCirculoPrevisto(u, &c, &r0);
    const float rv = r0 + RadioForma(m_pBicho);
    const float bx = c.x - m_puntoBorde[0], by = c.y - m_puntoBorde[1];
    // Only a unit covering the present crossing point matters; one elsewhere on the border leaves
    // it where it is.
    if (!(bx * bx + by * by < rv * rv)) return false;
    const CPunto2D p0 = *m_segmento->v0;
    const CPunto2D l{m_segmento->v1->x - p0.x, m_segmento->v1->y - p0.y};
    double t0 = 0, t1 = 0;
    // The circle is enlarged by 15 % so that a crossing with it lies clear of the unit: with rv =
    // 20 the new point is 23 from the centre, outside the 20 tested above.
    const int clase = ClaseSegmentoCirculo(p0, {p0.x + l.x, p0.y + l.y}, c, 1.15f * rv, &t0, &t1);
    auto en = [&](double t) { return CPunto2D{float(p0.x + t * l.x), float(p0.y + t * l.y)}; };
    auto d2 = [](const CPunto2D& a, const float* b) {
        return (a.x - b[0]) * (a.x - b[0]) + (a.y - b[1]) * (a.y - b[1]);
    };
    CPunto2D q;
    // Just one crossing need lie on the border here. The fractions are tested strictly, so a
    // corner is not accepted as the new point.
    if (clase == 5 || clase == 6) {
        if (t1 > 0 && t1 < 1)
            q = en(t1);
        else if (t0 > 0 && t0 < 1)
            q = en(t0);
        else
            return false;
    } else if (clase == 4) {
        const float* ref = m_hayPuntoTrasBorde ? m_puntoTrasBorde : m_puntoBorde;
        const CPunto2D a = en(t0), b = en(t1);
        q = d2(a, ref) > d2(b, ref) ? a : b;
    } else if (clase == 7) {
        // No crossing is used in this case, so the choice is between points near the two ends,
        // whichever is farther from the unit. On a border 100 long with the unit at 30, the
        // candidates are 5 and 95, and 95 is taken.
        const CPunto2D a = en(0.05), b = en(0.95);
        const float cc[2] = {c.x, c.y};
        q = d2(a, cc) > d2(b, cc) ? a : b;
    } else {
        return false;
    }
    *nuevo = {q.x, q.y, m_puntoBorde[2]};
    return true;
}

bool MotorPeaton::EsquivaBichoSegmento(CSector* sector) {
    // IsBichoObstaculoSegmento also skips this unit, so it has to be forgotten before the search.
    m_bichoEnCamino = nullptr;
    if (!m_ajusteRuta || !sector || !m_segmento || m_ruta.empty()) return false;
    int32_t rango[4];
    if (!GetRangoCeldas(sector, m_puntoBorde, m_puntoBorde, rango)) return false;
    CPunto3D nuevo{};
    VisitaCeldas(sector->escenario->rejillaCeldas, rango[0], rango[1], rango[2], rango[3],
                 [&](CBicho* u, bool) {
                     if (!IsBichoObstaculoSegmento(u) || !CortaBichoSegmento(u, &nuevo)) return false;
                     m_bichoEnCamino = u;
                     return true;
                 });
    if (!m_bichoEnCamino) return false;
    // The crossing point is the last of the route. m_destino follows it only when it is also the
    // first; otherwise the unit is still heading for an earlier point.
    m_ruta.back() = nuevo;
    if (m_ruta.size() == 1) Copia3(m_destino, nuevo);
    AvisaBloqueo(m_bichoEnCamino);
    return true;
}

// Shortens this tick's step by 8 % when a unit ahead goes much the same way. It is applied once
// however many units qualify, so a step of 10 becomes 9.2.
void MotorPeaton::FrenaTrasBicho() {
    if (!(GetFilaEstado().propiedades & PEP_REVISA_RUTA)) return;
    const uint32_t rumbo = m_pBicho->GetAngulo();
    const float* p = m_pBicho->GetPosicion();
    const Angulos& a = GetAngulos();
    auto delante = [&](CBicho* u, uint32_t limiteRumbo, bool inclusivo) {
        const uint32_t hacia = RumboHacia(p, u->GetPosicion());
        const uint32_t dr = AbsDiferenciaAngulos(u->GetAngulo(), rumbo);
        return AbsDiferenciaAngulos(hacia, rumbo) < a.g60 &&
               (inclusivo ? dr <= limiteRumbo : dr < limiteRumbo);
    };
    bool frena = false;
    // Contacts take precedence: m_bichoEmpuje is consulted only when there are none, even if no
    // contact qualifies.
    if (!GetContactos().empty()) {
        for (CBicho* u : GetContactos()) {
            MotorPeaton* m = MotorActivo(u);
            if (!m || !(m->GetFilaEstado().propiedades & PEP_REVISA_RUTA)) continue;
            // Only a unit whose speed is within 1.5 of the speed asked of this one counts as being
            // followed.
            if (std::fabs(m->GetVelocidad() - m_velocidadPedida) > 1.5f) continue;
            if (delante(u, a.g30, true)) {
                frena = true;
                break;
            }
        }
    } else if (m_bichoEmpuje) {
        frena = delante(m_bichoEmpuje, a.g30, false);
    }
    if (frena) {
        m_paso.dx *= 0.92f;
        m_paso.dy *= 0.92f;
    }
}

// Rebuilds m_puntosDesvio as either the goal alone or a detour point followed by the goal. The
// goal stays last in both cases, which the next call relies on. False means an empty list or no
// way round; a free way gives true.
bool MotorPeaton::ReplanDesvio(CSector* z, const float* s) {
    if (m_puntosDesvio.empty()) return false;
    // The plan aims at the order's destination, the last point of the list.
    const CPunto3D objetivo = m_puntosDesvio.back();
    Copia3(m_destino, objetivo);
    bool falla = false;
    bool hayObstaculo = false;
    // The detour's state is worked on in local copies and stored only if an obstacle was gone
    // round.
    CRefColisionable obstaculo = m_obstaculoDesvio;
    CDesvioPoligono desvio{m_indiceDesvio, m_indiceDesvioFin, m_ladoDesvio};
    if (z && z->obstaculos && z->obstaculos->GetNum() > 0) {
        // A polygon detour moves m_destino, so obstacles already checked in this pass may now lie
        // on the new line; cambio asks for another pass, and the limit stops two obstacles sending
        // the destination back and forth for ever.
        bool cambio = true;
        for (int32_t pasada = 0; pasada < MAX_PASADAS_DESVIO && cambio && !falla; ++pasada) {
            cambio = false;
            for (uint32_t i = 0; i < z->obstaculos->GetNum() && !falla; ++i) {
                const CRefColisionable* d = (*z->obstaculos)[i];
                CForma* f = d ? d->GetForma() : nullptr;
                if (!f || d->bicho == m_pBicho) continue;
                const CPunto3D pos = d->GetPosicion();
                const uint32_t ang = d->GetAngulo();
                // Taken afresh for each obstacle, because an earlier one may have moved m_destino.
                const float w[2] = {m_destino[0] - s[0], m_destino[1] - s[1]};
                const CPunto3D origen = P3(s), via{w[0], w[1], 0};
                float par[2] = {0, 0};
                CCruceArista cruces[2] = {};
                const int k = IntersectaRayoForma(origen, via, f, pos, ang, par, cruces);
                CPunto3D punto{};
                // An empty reference would match an obstacle with neither bicho nor objeto, so the
                // comparison counts only once an obstacle is really held.
                const bool mismo = hayObstaculo || (m_obstaculoDesvio.bicho || m_obstaculoDesvio.objeto);
                if (mismo && obstaculo.bicho == d->bicho && obstaculo.objeto == d->objeto &&
                    f->tipo == CForma::TIPO_POLIGONO) {
                    const int32_t n = f->GetPoligonoMundo(pos, ang).GetNum();
                    const int32_t siguiente = desvio.lado == 0 ? SiguienteIndice(desvio.actual, n)
                                                               : AnteriorIndice(desvio.actual, n);
                    // Going round the same polygon ends when the next corner on the chosen side is
                    // the final one, or when the line no longer crosses the shape.
                    if (siguiente == desvio.fin || k != 2) continue;
                    if (!ContinuaDesvioPoligono(z, f, ang, pos, origen, {w[0], w[1]}, &punto, &desvio)) {
                        falla = true;
                        break;
                    }
                    Copia3(m_destino, punto);
                    hayObstaculo = cambio = true;
                    continue;
                }
                if (k == 1) {
                    // The start lies in the footprint: no way round it from here.
                    falla = true;
                    break;
                }
                if (k != 2) continue;
                bool hecho;
                if (f->tipo == CForma::TIPO_CILINDRO) {
                    hecho = CalcDesvioCirculo(z, {pos.x, pos.y}, f->radio, origen, {w[0], w[1]}, &punto);
                    // A cylinder has no corners, so the indices are reset; otherwise those of an
                    // earlier polygon would be stored with this obstacle.
                    desvio = {-1, -1, 0};
                } else {
                    // Picks the crossing met first as the entry and the other as the exit: par =
                    // {0.7, 0.2} gives e = 1, so the detour runs from the edge in cruces[1] to the
                    // one in cruces[0].
                    const int e = par[0] <= par[1] ? 0 : 1;
                    hecho = CalcDesvioPoligono(z, f, ang, pos, origen, {w[0], w[1]}, &punto, cruces[e].indice,
                                               cruces[1 - e].indice, &desvio);
                    cambio = hecho;
                }
                if (!hecho) {
                    falla = true;
                    break;
                }
                Copia3(m_destino, punto);
                obstaculo = *d;
                hayObstaculo = true;
            }
        }
    }
    if (hayObstaculo) {
        // A new obstacle in the way is told once; the replans round the same one are not.
        if (obstaculo.bicho && obstaculo.bicho != m_obstaculoDesvio.bicho)
            plat::Traza("PEATON %s: rodea %s", m_pBicho->GetNombre(), obstaculo.bicho->GetNombre());
        m_obstaculoDesvio = obstaculo;
        m_obstaculoPendiente = false;
        m_indiceDesvio = desvio.actual;
        m_indiceDesvioFin = desvio.fin;
        m_ladoDesvio = desvio.lado;
    }
    m_puntosDesvio.clear();
    // On failure any detour found so far is discarded and the unit aims straight at the goal
    // again.
    if (falla || !hayObstaculo) {
        Copia3(m_destino, objetivo);
        m_puntosDesvio.push_back(objetivo);
    } else {
        m_puntosDesvio.push_back(P3(m_destino));
        m_puntosDesvio.push_back(objetivo);
    }
    SetVelSaltoHaciaDestino(s);
    return !falla;
}
