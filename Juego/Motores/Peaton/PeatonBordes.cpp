// The walking steps toward a point or a target border, the operations on that border, the braking
// tests and where a braking creature stops, and the pedestrian auto-transfer.
#include "Juego/Motores/Peaton/GeometriaPeaton.h"
#include "Juego/Motores/Peaton/MotorPeaton.h"

#include "Juego/Caminos/CPasosCamino.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Objetos/CBicho.h"
#include "Plataforma/Traza.h"

#include <cmath>

using namespace peaton;

namespace {

// Without this bit a runner neither slides in TestFrenadaComun nor has its stopping point moved
// ahead by GetPuntoParada.
constexpr uint32_t CAP_CORRER_FRENADA = 0x200;
// Squared step lengths above which a stop slides: 3 units a tick swimming, 5.5 running.
constexpr float FRENADA_NADANDO2 = 9.0f, FRENADA_CORRIENDO2 = 30.25f;
constexpr float DISTANCIA_FRENADA_NADANDO = 37.2f, DISTANCIA_FRENADA_CORRIENDO = 55.0f;

CSector* SectorTrasBorde(const CBordeSector* b) {
    return b ? b->GetVecino() : nullptr;
}

// The parameter at which a ray leaves the sector, or a negative value when it does not.
float SalidaSector(const CSector* s, const float* desde, float dx, float dy) {
    // A ray with no direction has no exit. The result counts in lengths of (dx, dy), as the
    // callers multiply it by the step: 0.5 means the sector ends halfway along it.
    if (!s || (dx == 0 && dy == 0)) return -1.0f;
    const float c = GetSalidaSector(s, {desde[0], desde[1]}, {dx, dy}, nullptr);
    return c >= 0 ? c : -1.0f;
}

} // namespace

// The flag alone is not enough: a transfer with a destination must be registered too.
// UseAutoTransfer relies on this when it reads the transfer's fields without testing them.
bool IsSectorConTransfer(const CSector* s) {
    if (!s || !s->HasFlags(FlagSector::AUTOTRANSFER_PEATONES)) return false;
    const CTransferCamino* t = GetPasosCamino().GetTransfer(s);
    return t && t->destino;
}

// Builds the proposed step in m_paso without moving the creature: direction, facing, slope and
// braking first, then the line test that gives the end point and its sector. A step left with a
// null sector found no place to end, so callers must look at the sector before using it.
void MotorPeaton::CalcPasoHaciaDestinoComun(bool sinMezcla, bool hastaBorde) {
    const float* p = m_pBicho->GetPosicion();
    float dx = m_destino[0] - p[0], dy = m_destino[1] - p[1];
    const float l = std::sqrt(dx * dx + dy * dy);
    // A creature on its destination proposes no step rather than a direction out of nothing.
    if (l > 0) {
        dx = dx / l * m_velocidadPedida;
        dy = dy / l * m_velocidadPedida;
    } else {
        dx = dy = 0;
    }
    // The mix with the last velocity only bends the direction, because the scaling by facing below
    // sets the length anew.
    if (m_primerTick && !sinMezcla) {
        dx = 0.4f * dx + 0.6f * m_velocidad[0];
        dy = 0.4f * dy + 0.6f * m_velocidad[1];
    }
    const float q = dx * dx + dy * dy;
    if (q > 0) {
        float c, s;
        GetSenoCoseno(m_pBicho->GetAngulo(), &c, &s);
        // The new length is the requested speed times the cosine of the angle between the facing
        // and the way. At speed 4 and 60 degrees off, the step is 2 long; at 90 degrees or more it
        // is zero, so the creature never walks backwards while it turns.
        const float f = m_velocidadPedida * (c * dx + s * dy) / q;
        dx = f > 0 ? dx * f : 0;
        dy = f > 0 ? dy * f : 0;
    }
    CSector* sector = m_pBicho->GetSector();
    if (sector && !sector->HasFlags(FlagSector::PLANO) && (dx != 0 || dy != 0)) {
        // Off flat ground the step is shortened so that its length along the slope matches the
        // flat one. A step of 3 with a height change of 4 gives k = 3/5, so 1.8 across the ground
        // and 3 along the slope. The test for a nonzero step above keeps the division defined.
        const float dz = p[2] - sector->GetAltura(p[0] + dx, p[1] + dy);
        const float d2 = dx * dx + dy * dy;
        const float k = std::sqrt(d2) / std::sqrt(dz * dz + d2);
        dx *= k;
        dy *= k;
    }
    m_paso.dx = dx;
    m_paso.dy = dy;
    // The step must be in m_paso before this call and the position is worked out from m_paso after
    // it, so that a step slowed here also ends nearer.
    FrenaTrasBicho();
    m_paso.pos[0] = p[0] + m_paso.dx;
    m_paso.pos[1] = p[1] + m_paso.dy;
    m_paso.pos[2] = p[2];
    // Cleared before the early return, so a creature without a sector or scenario cannot keep the
    // sector of an earlier step.
    m_paso.sector = nullptr;
    if (hastaBorde) m_bordeAlcanzado = 0;
    if (!sector || !sector->escenario) return;
    CSector* fin = nullptr;
    // The stopping point starts as the proposed one, so copying it back changes nothing if the
    // line test leaves it alone.
    CPunto3D parada{m_paso.pos[0], m_paso.pos[1], p[2]};
    const CPunto3D objetivo = parada;
    bool libre;
    if (hastaBorde) {
        bool alcanzado = false;
        libre = sector->escenario->TestSegmentoHastaBorde(P3(p), objetivo, sector, 15, 15, m_segmento,
                                                          &alcanzado, &fin, &parada);
        m_bordeAlcanzado = alcanzado ? 1 : 0;
    } else {
        libre = sector->escenario->IsLineaLibre(P3(p), objetivo, sector, 15, 15, &fin, &parada, nullptr);
    }
    // A walk that reaches the target border gives the point kept on its far side.
    if (!libre || m_bordeAlcanzado) {
        m_paso.pos[0] = parada.x;
        m_paso.pos[1] = parada.y;
    }
    // Only the position was cut back by the line test; dx and dy still hold the step as proposed.
    m_paso.sector = fin;
    if (fin) m_paso.pos[2] = fin->GetAltura(m_paso.pos[0], m_paso.pos[1]);
}

void MotorPeaton::CalcPasoHaciaDestino(bool sinMezcla) {
    CalcPasoHaciaDestinoComun(sinMezcla, false);
}

void MotorPeaton::CalcPasoHaciaDestinoBorde(bool sinMezcla) {
    CalcPasoHaciaDestinoComun(sinMezcla, true);
}

// Proposes a sidestep at right angles to the facing and returns whether the line was free. It also
// returns false, with a null sector, when the creature has no sector or scenario.
bool MotorPeaton::CalcPasoLateral() {
    const float* p = m_pBicho->GetPosicion();
    float c, s;
    // The two offsets lie half the unsigned range apart, so the sides are opposite, and the sum
    // may wrap: 0x50000000 + 0xC0000000 becomes 0x10000000, the same as subtracting 0x40000000.
    GetSenoCoseno(m_pBicho->GetAngulo() + (m_pasoLateralIzq ? 0x40000000u : 0xC0000000u), &c, &s);
    m_paso.dx = c * m_velocidadPedida;
    m_paso.dy = s * m_velocidadPedida;
    m_paso.pos[0] = p[0] + m_paso.dx;
    m_paso.pos[1] = p[1] + m_paso.dy;
    m_paso.sector = nullptr;
    CSector* sector = m_pBicho->GetSector();
    if (!sector || !sector->escenario) return false;
    CPunto3D parada;
    CSector* fin = nullptr;
    const bool libre = sector->escenario->IsLineaLibre(P3(p), {m_paso.pos[0], m_paso.pos[1], p[2]}, sector,
                                                       15, 15, &fin, &parada, nullptr);
    if (!libre) {
        m_paso.pos[0] = parada.x;
        m_paso.pos[1] = parada.y;
    }
    m_paso.sector = fin;
    return libre;
}

// Puts the step just beyond the target segment, at fraction t of its length. With no segment or no
// sector behind it, only the sector is set, to null.
void MotorPeaton::CalcPasoBorde(float t) {
    // The fraction is held between 0.02 and 0.98 to keep off the end vertices: 1.3 becomes 0.98
    // and -0.5 becomes 0.02. The negated comparisons also catch a NaN, which ends as 0.98.
    if (!(t < 1)) t = 0.98f;
    if (!(t > 0)) t = 0.02f;
    if (t > 0.98f) t = 0.98f;
    if (t < 0.02f) t = 0.02f;
    CSector* lejos = SectorTrasBorde(m_segmento);
    m_paso.sector = lejos;
    if (!m_segmento || !lejos) return;
    const CPunto2D& a = *m_segmento->v0;
    const CPunto2D& b = *m_segmento->v1;
    float x = a.x + t * (b.x - a.x), y = a.y + t * (b.y - a.y);
    // The point lies exactly on the shared border until this moves it toward the far sector's
    // centre; the height is read after that, at the final point.
    lejos->MovePuntoHaciaCentro(&x, &y, 0.2f);
    const float* p = m_pBicho->GetPosicion();
    m_paso.pos[0] = x;
    m_paso.pos[1] = y;
    m_paso.pos[2] = lejos->GetAltura(x, y);
    m_paso.dx = x - p[0];
    m_paso.dy = y - p[1];
}

// The step onto the target segment ends the walk there, the velocity kept: arrived, or failed when
// the step may not stand.
void MotorPeaton::TerminaEnSegmento(float t) {
    CalcPasoBorde(t);
    if (IsPasoPermitido(&m_paso)) {
        SetPosicionSector(m_paso.pos, m_paso.sector);
        SetReposo();
    } else {
        FailOrden();
    }
}

// Near means less than 2 units from the closest point of the segment. The fraction handed back is
// not clamped: with a border from (0,0) to (10,0) and the creature at (11,1), t is 1.1, the
// closest point is the end (10,0) and the squared distance 2 counts as near.
bool MotorPeaton::IsCercaBorde(float* t) {
    if (t) *t = 0;
    if (!m_segmento) return false;
    const float* p = m_pBicho->GetPosicion();
    const float a[2] = {m_segmento->v0->x, m_segmento->v0->y};
    const float l[2] = {m_segmento->v1->x - a[0], m_segmento->v1->y - a[1]};
    const float f = GetFraccionProyeccion(p, a, l);
    if (t) *t = f;
    float q[2];
    if (f < 0) {
        q[0] = a[0], q[1] = a[1];
    } else if (f > 1) {
        q[0] = a[0] + l[0], q[1] = a[1] + l[1];
    } else {
        q[0] = a[0] + f * l[0], q[1] = a[1] + f * l[1];
    }
    return Distancia2(p, q) < 4.0f;
}

// Finishes a walk that reached the target border by placing the creature in the far sector. It
// does nothing unless CalcPasoHaciaDestinoComun has set m_bordeAlcanzado.
void MotorPeaton::CruzaBorde() {
    if (!m_bordeAlcanzado) return;
    CSector* lejos = SectorTrasBorde(m_segmento);
    const float* p = m_pBicho->GetPosicion();
    if (lejos && m_paso.sector != lejos) {
        const float c = SalidaSector(lejos, m_destino, m_paso.dx, m_paso.dy);
        float x = m_destino[0], y = m_destino[1];
        if (c > 0) {
            // Takes the middle of the stretch the step's line runs inside the far sector: for a
            // step of (2,0) and an exit at 3, the point lies 3 past the destination, halfway along
            // 6.
            x += 0.5f * c * m_paso.dx;
            y += 0.5f * c * m_paso.dy;
        } else {
            lejos->MovePuntoHaciaCentro(&x, &y, 0.2f);
        }
        m_paso.sector = lejos;
        m_paso.pos[0] = x;
        m_paso.pos[1] = y;
        m_paso.pos[2] = lejos->GetAltura(x, y);
    }
    const float b[2] = {m_paso.pos[0] - m_destino[0], m_paso.pos[1] - m_destino[1]};
    // If the way past the destination meets a shape, the creature goes only half as far as the
    // contact: a hit at 0.4 ends the step at 0.2 of that way.
    const float f = CastPasoFormas(&m_paso, b);
    if (f >= 0 && f < 1 && m_paso.sector) {
        m_paso.pos[0] = m_destino[0] + 0.5f * f * b[0];
        m_paso.pos[1] = m_destino[1] + 0.5f * f * b[1];
        m_paso.pos[2] = m_paso.sector->GetAltura(m_paso.pos[0], m_paso.pos[1]);
    }
    // The step is measured again from the creature's own position, so it agrees with the moved end
    // point when ApplyPaso uses it.
    m_paso.dx = m_paso.pos[0] - p[0];
    m_paso.dy = m_paso.pos[1] - p[1];
    ApplyPaso();
}

// Pulls a step that ended in another sector back into the creature's own.
void MotorPeaton::VuelveASector() {
    CSector* propio = m_pBicho->GetSector();
    if (!propio || m_paso.sector == propio) return;
    const float* p = m_pBicho->GetPosicion();
    const float dx = m_paso.pos[0] - p[0], dy = m_paso.pos[1] - p[1];
    const float c = SalidaSector(propio, p, dx, dy);
    // Half the way to the exit stays inside the sector, and the cap at 1 keeps it within the step:
    // an exit at 0.6 gives 0.3, one at 4 gives 0.5, and none gives 0, which leaves the creature in
    // place.
    const float k = c > 0 ? 0.5f * (c < 1 ? c : 1.0f) : 0.0f;
    m_paso.sector = propio;
    m_paso.pos[0] = p[0] + k * dx;
    m_paso.pos[1] = p[1] + k * dy;
    m_paso.pos[2] = propio->GetAltura(m_paso.pos[0], m_paso.pos[1]);
}

void MotorPeaton::RecortaPasoDestino() {
    const float* p = m_pBicho->GetPosicion();
    const float d[2] = {m_paso.pos[0] - p[0], m_paso.pos[1] - p[1]};
    // A fraction between 0 and 1 means the step passes the destination, so it is cut level with
    // it, not moved onto it: a step of 4 toward a point 3 ahead and 1 aside ends 3 ahead.
    // Otherwise the step stays whole.
    const float b = GetFraccionProyeccion(m_destino, p, d);
    if (b > 0 && b < 1) {
        m_paso.pos[0] = p[0] + b * d[0];
        m_paso.pos[1] = p[1] + b * d[1];
        if (m_paso.sector) m_paso.pos[2] = m_paso.sector->GetAltura(m_paso.pos[0], m_paso.pos[1]);
    }
}

// State 34 after an accepted step: turn toward the way, and walk on in 36 once facing it.
void MotorPeaton::ContinuaPasoBorde() {
    CSector* propio = m_pBicho->GetSector();
    const float* p = m_pBicho->GetPosicion();
    if (m_paso.sector == propio) {
        // Within 2 units of the current destination the route advances, but not from its last
        // point. The heading is taken after this, so it follows the destination as the route
        // leaves it.
        if (m_ruta.size() >= 2 && Distancia2(m_paso.pos, m_destino) < 4.0f) {
            UpdateRuta(m_paso.sector, m_paso.pos);
            m_primerTick = 1;
        }
        m_anguloObjetivo = RumboHacia(p, m_destino);
        if (AbsDiferenciaAngulos(m_pBicho->GetAngulo(), m_anguloObjetivo) < GetAngulos().g15) {
            EntraAndarDesdeGiro(EP_ANDAR_RUTA_BORDE);
            if (m_ruta.size() >= 2) m_primerPaso = 1;
        }
        ApplyPaso();
        ApplyGiroPaso();
        return;
    }
    // Reaching the border ends the walk. CruzaBorde is needed only when the step stopped short of
    // the far sector.
    if (m_bordeAlcanzado) {
        if (m_paso.sector != SectorTrasBorde(m_segmento)) CruzaBorde();
        SetPosicionSector(m_paso.pos, m_paso.sector);
        EnterReposo();
        return;
    }
    // The step ended in another sector before the border. The route is brought up to date from
    // there, but the step itself is not applied on this path, and clearing m_primerTick keeps the
    // old velocity out of the next one.
    UpdateRuta(m_paso.sector, m_paso.pos);
    m_primerTick = 0;
    if (AbsDiferenciaAngulos(m_pBicho->GetAngulo(), m_anguloObjetivo) < GetAngulos().g15) {
        EntraAndarDesdeGiro(EP_ANDAR_RUTA_BORDE);
        m_primerPaso = 1;
    }
}

// Tells whether stopping from this step needs a slide. Thresholds are compared squared: a swimming
// step of (1.8, 2.4) gives 9 and just qualifies. A runner must also be off stairs and face its way
// closely enough.
bool MotorPeaton::TestFrenadaComun(const CPasoMotor* r, bool giro) {
    const float q = r->dx * r->dx + r->dy * r->dy;
    if (m_frenando || !r->sector || (giro && m_noGirarAntes)) return false;
    if (m_modoMarcha == 1) return q >= FRENADA_NADANDO2;
    if (m_modoMarcha != 2) return false;
    if (m_variacionAndar != 0 || !m_corriendo || !(m_capacidades & CAP_CORRER_FRENADA) ||
        q < FRENADA_CORRIENDO2 || r->sector->HasFlags(FlagSector::ESCALERA) ||
        AbsDiferenciaAngulos(m_anguloObjetivo, r->angulo) >= GetAngulos().g30 || m_modoDerribarPuerta)
        return false;
    // When braking for a turn, a runner must also have a journey of more than 25 units; a swimmer
    // has returned before this test.
    return !giro || Distancia2_3D(m_origen, m_destino) > 625.0f;
}

bool MotorPeaton::TestFrenadaGiro(CPasoMotor* r) {
    return TestFrenadaComun(r, true);
}

bool MotorPeaton::TestFrenada(CPasoMotor* r) {
    return TestFrenadaComun(r, false);
}

// Replaces the given position and sector with where the creature would come to rest, using its
// actual velocity. They stay unchanged when it is too slow to slide, has no scenario or the line
// test gives no sector.
void MotorPeaton::GetPuntoParada(float* pos, CSector** sector) {
    const float v2 = m_velocidad[0] * m_velocidad[0] + m_velocidad[1] * m_velocidad[1];
    float distancia = 0;
    if (m_modoMarcha == 1 && v2 >= FRENADA_NADANDO2)
        distancia = DISTANCIA_FRENADA_NADANDO;
    else if (m_modoMarcha == 2 && (m_capacidades & CAP_CORRER_FRENADA) && v2 >= FRENADA_CORRIENDO2)
        distancia = DISTANCIA_FRENADA_CORRIENDO;
    if (distancia == 0 || !*sector || !(*sector)->escenario) return;
    // A nonzero distance implies a squared speed of at least 9, so this never divides by zero.
    // Velocity (6,0) when running gives k = 55/6 and a point 55 ahead.
    const float k = distancia / std::sqrt(v2);
    const CPunto3D desde = P3(pos);
    CPunto3D hasta{pos[0] + k * m_velocidad[0], pos[1] + k * m_velocidad[1], pos[2]};
    CSector* fin = nullptr;
    CPunto3D parada;
    if (!(*sector)->escenario->IsLineaLibre(desde, hasta, *sector, 15, 15, &fin, &parada, nullptr))
        hasta = parada;
    if (!fin) return;
    pos[0] = hasta.x;
    pos[1] = hasta.y;
    pos[2] = fin->GetAltura(hasta.x, hasta.y);
    *sector = fin;
}

// The integer carries the address of a CPosicionSector, which is changed in place; zero is
// ignored.
void MotorPeaton::UpdateEvitacion(intptr_t posicion) {
    if (auto* r = reinterpret_cast<CPosicionSector*>(posicion)) GetPuntoParada(r->pos, &r->sector);
}

// Returns the frozen value untouched for a frozen creature, 2 when the transfer is taken, and
// otherwise the state row's conManejador, read after FailOrden has run.
int32_t MotorPeaton::UseAutoTransfer() {
    if (m_congelado) return m_congelado;
    m_paradaPedida = 0;
    CSector* s = m_pBicho->GetSector();
    if (IsSectorConTransfer(s)) {
        const CTransferCamino* t = GetPasosCamino().GetTransfer(s);
        m_paso.sector = t->destino;
        Copia3(m_paso.pos, t->punto);
        m_paso.angulo = m_pBicho->GetAngulo();
        m_pBicho->SetPosicion(m_paso.pos, m_paso.sector, m_paso.angulo);
        LeaveTipo();
        m_estado = ESTADO_MOTOR_LLEGADO;
        m_sectorTemporal = t->destino;
        m_flagsSectorTemporal |= 1;
        m_ticksSectorTemporal = 2;
        plat::Traza("MotorPeaton: %s toma el transfer automatico", m_pBicho->GetNombre());
        return 2;
    }
    FailOrden();
    return GetFilaEstado().conManejador;
}
