// The animal engine's orders, its per-tick walk and turn steps and its save record.
#include "Juego/Motores/MotorAnimal.h"

#include "Juego/Animaciones/CTablaAnimaciones.h"
#include "Juego/Animaciones/VariacionesAndar.h"
#include "Juego/Caminos/CRuta.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CForma.h"
#include "Juego/Geometria/CRefColisionable.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Geometria/AnguloBinario.h"
#include "utils/Grabacion/Serializacion.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cmath>

namespace {

// Angles are unsigned 32-bit fractions of a full turn, 2^32 being 360 degrees, so 45 degrees is
// 2^32 / 8 = 536870912. Sums and differences wrap by themselves, and a difference read as int32_t
// gives the shorter way round with its sign.
constexpr uint32_t GRADOS_15 = 178956970;
constexpr uint32_t GRADOS_45 = 536870912;
constexpr uint32_t GRADOS_60 = 715827883;
constexpr uint32_t GRADOS_91 = 1085672288;
constexpr uint32_t GRADOS_110 = 1312351119;
constexpr float DISTANCIA_LLEGADA = 2.0f;
constexpr float LIMITE_ALTURA = 15.0f;
constexpr float SENO_15 = 0.2617994f;

// Heading 0 points along +x and grows towards +y, the same convention PasoAnimal uses when it
// turns the unit's angle into a cosine and sine. Height plays no part.
uint32_t RumboHacia(const float* desde, const float* hasta) {
    return AnguloDesdeRadianes(float(std::atan2(hasta[1] - desde[1], hasta[0] - desde[0])));
}

CFilaAndar Fila() {
    return GetFilaVariacion(0);
}

// Stays squared to save the root, so callers must compare it with a squared limit: 2 units means
// 4.
float Distancia2D2(const float* a, const float* b) {
    const float dx = a[0] - b[0], dy = a[1] - b[1];
    return dx * dx + dy * dy;
}

CEscenario* EscenarioDe(const CSector* s) {
    return s ? s->escenario : nullptr;
}

} // namespace

MotorAnimal::~MotorAnimal() {
    m_bEnganchado = 0;
    m_peticiones.Clear();
}

// Puts back the engine's own fields and leaves the base class ones alone, which is why Init and
// Serialize pair it with the CMotor calls.
void MotorAnimal::ClearPropio() {
    // Assigning a new block, unlike Clear, also forgets the bound unit and the applied values, so
    // Init has to bind the requests again afterwards.
    m_peticiones = CPeticionAnimacion{};
    m_estadoAnimal = REPOSO;
    m_registro = CRegistroMovimiento{};
    m_animaciones = 0;
    for (float& f : m_objetivo)
        f = 0.0f;
    m_reservadoF[0] = m_reservadoF[1] = 1.0f;
    m_bordeCruzado = 0;
    m_velocidad = 0.0f;
    m_reservadoI[0] = m_reservadoI[1] = 0;
    m_rumboObjetivo = m_pasoGiro = m_velocidadGiro = 0;
    m_velAngular = 1.0f;
    m_suavizado = m_byteCorrer = 0;
    m_pasoAnterior[0] = m_pasoAnterior[1] = 0.0f;
    // Serialize rejects a loaded record holding any value but -1 here.
    m_segmentoBorde = -1;
    m_arranqueGiro = m_primerPaso = m_correr = m_reservadoB = m_ordenEnMarcha = 0;
    for (int i = 0; i < 3; i++)
        m_puntoFinal[i] = m_puntoDireccion[i] = 0.0f;
    m_hayDireccion = 0;
    m_ladoDireccion = 0;
    m_pBichoChocado = nullptr;
    m_pBorde = nullptr;
    m_sectorPendiente = 0;
}

int32_t MotorAnimal::Reset() {
    return CMotor::Reset();
}

// Returns 0 on success and 1 on failure. The requests are bound after the base has taken the unit,
// because they are given m_pBicho, and IrAReposo comes after both so that its idle notes land in a
// bound block.
int32_t MotorAnimal::Init(CNodoEtiqueta* config, CBicho* bicho) {
    Reset();
    ClearPropio();
    if (CMotor::Init(config, bicho) != 0) {
        CMotor::Reset();
        return 1;
    }
    if (m_peticiones.Init(m_pBicho) != 0) {
        CMotor::Reset();
        return 1;
    }
    m_velAngular = config ? config->GetFloat("VELANGULAR", 1.0f) : 1.0f;
    IrAReposo();
    m_tipo = TIPO_MOTOR;
    return 0;
}

void MotorAnimal::SetAnguloGiroGrados(float grados) {
    SetAnguloGiro(GradosAAnguloMotor(grados));
}

// Size of the turn still to make, from 0 to 180 degrees, without its side; PasoGiro works out the
// side itself.
uint32_t MotorAnimal::DiferenciaRumbo() const {
    return AbsDiferenciaAngulos(m_rumboObjetivo, m_pBicho->GetAngulo());
}

// Notes the change to idle without flushing it, and leaves m_estado to the caller. Rejected orders
// pass false so that no new idle mode is requested. Forgetting the previous step keeps old
// movement out of the next smoothed walk.
void MotorAnimal::IrAReposo(bool conQuieto) {
    m_peticiones.SetGiro(0, 0, 0);
    if (m_pBicho) m_pBicho->ActivaControlArticulaciones(false);
    m_peticiones.SetAvance(0);
    if (conQuieto) m_peticiones.SetQuieto(Fila().quieto);
    m_pasoAnterior[0] = m_pasoAnterior[1] = 0.0f;
    m_estadoAnimal = REPOSO;
}

// Replaces turn and idle with a forward animation. A running animal whose m_byteCorrer is set gets
// no new forward note, so the one already held stands.
void MotorAnimal::AnimarAndar() {
    m_peticiones.SetGiro(0, 0, 0);
    m_pBicho->ActivaControlArticulaciones(false);
    m_peticiones.SetQuieto(0);
    const CFilaAndar f = Fila();
    if (!m_correr) {
        m_peticiones.SetAvance(f.avance);
    } else if (!m_byteCorrer) {
        // After a start made with a turn, the first step uses the walk animation once; clearing
        // m_primerPaso lets the following call pick the run.
        if (m_primerPaso && m_arranqueGiro) {
            m_primerPaso = 0;
            m_peticiones.SetAvance(f.avance);
        } else {
            m_peticiones.SetAvance(f.correr);
        }
    }
}

// Chooses how to set off towards a heading. Without the turning clips the animal simply walks and
// m_arranqueGiro stays as it was, so with 0 there the turn states also move it while it turns.
void MotorAnimal::AnimarArranque(uint32_t rumbo) {
    if (!(m_animaciones & ANIM_ARRANQUE_GIRO)) {
        m_peticiones.SetGiro(0, 0, 0);
        m_pBicho->ActivaControlArticulaciones(false);
        m_peticiones.SetQuieto(0);
        AnimarAndar();
        return;
    }
    // The plain difference keeps the side of the turn and goes to the animator as a parameter; the
    // absolute one only selects the clip.
    const uint32_t d = rumbo - m_pBicho->GetAngulo();
    const uint32_t absoluto = AbsDiferenciaAngulos(rumbo, m_pBicho->GetAngulo());
    const CFilaAndar f = Fila();
    if (absoluto <= GRADOS_45) {
        m_peticiones.SetGiro(0, 0, 0);
        m_pBicho->ActivaControlArticulaciones(false);
        m_peticiones.SetAvance(0);
        m_peticiones.SetQuieto(f.quieto);
        return;
    }
    // With this set, the turn states skip PasoAnimal and the animal turns on the spot.
    m_arranqueGiro = 1;
    // A turn of 100 degrees takes giroAndar90 and one of 150 takes giroAndar180. A row with 0 for
    // that clip falls back to the forward animation.
    const int32_t anim = absoluto < GRADOS_110 ? f.giroAndar90 : f.giroAndar180;
    if (anim) {
        m_peticiones.SetAvance(0);
        m_peticiones.SetGiro(anim, d, 0);
    } else {
        m_peticiones.SetAvance(f.avance);
        m_peticiones.SetGiro(0, 0, 0);
    }
}

// Ends the order as failed and leaves the animal where it stands. The notes reach the animator at
// the next Flush, which Update does at its end.
void MotorAnimal::Falla() {
    m_estado = ESTADO_MOTOR_FALLIDO;
    m_peticiones.SetGiro(0, 0, 0);
    m_pBicho->ActivaControlArticulaciones(false);
    m_peticiones.SetAvance(0);
    m_peticiones.StopAnimacion();
    m_estadoAnimal = FALLIDO;
}

// Makes the record match where the unit stands, so that a turning tick without PasoAnimal tests
// and applies the same place. The angle is not copied; PasoGiro fills it.
void MotorAnimal::TomaPosicionUnidad() {
    const float* p = m_pBicho->GetPosicion();
    for (int i = 0; i < 3; i++)
        m_registro.pos[i] = p[i];
    m_registro.sector = m_pBicho->GetSector();
}

// Position, sector and angle go to the unit together, so the record must hold all three before
// this call.
void MotorAnimal::Aplica() {
    m_pBicho->SetPosicion(m_registro.pos, m_registro.sector, m_registro.angulo);
}

// The forward animation is not removed here. The next Update finds LLEGADO and goes to idle, so an
// order given in between can carry on without an idle pause.
void MotorAnimal::Llega() {
    m_peticiones.StopAnimacion();
    m_estadoAnimal = LLEGADO;
    m_estado = ESTADO_MOTOR_LLEGADO;
}

// Moves only the record; Aplica must follow for the unit to get there. Without any sector the old
// height stays.
void MotorAnimal::PonEnObjetivo() {
    CSector* s = m_registro.sector ? m_registro.sector : m_pBicho->GetSector();
    m_registro.pos[0] = m_objetivo[0];
    m_registro.pos[1] = m_objetivo[1];
    if (s) m_registro.pos[2] = s->GetAltura(m_objetivo[0], m_objetivo[1]);
}

// Turns the unit by at most m_pasoGiro the shorter way. From 350 to 10 degrees with a step of 15,
// the first tick gives 5, and the second would give 20, so it is cut to land on 10.
void MotorAnimal::PasoGiro() {
    const uint32_t rumbo = m_pBicho->GetAngulo();
    uint32_t cambio = 0;
    if (rumbo != m_rumboObjetivo) {
        const bool negativo = int32_t(m_rumboObjetivo - rumbo) < 0;
        cambio = negativo ? 0u - m_pasoGiro : m_pasoGiro;
        const uint32_t nuevo = rumbo + cambio;
        // Past the target by a small remainder: the step lands on it exactly.
        const bool cruzado = (int32_t(m_rumboObjetivo - nuevo) < 0) != negativo || m_rumboObjetivo == nuevo;
        // The snap needs the overshoot to be under a quarter turn (0x40000000); a step that passes
        // the target by more is kept whole.
        if (cruzado && AbsDiferenciaAngulos(m_rumboObjetivo, nuevo) < 0x40000000u) cambio = m_rumboObjetivo - rumbo;
    }
    m_registro.angulo = rumbo + cambio;
    m_registro.giro = cambio;
    // The angle is written at once, before the step is tested. PasoAnimal then measures against
    // the new heading, and a blocked tick still leaves the animal turned.
    m_pBicho->SetAngulo(m_registro.angulo);
    m_velocidadGiro = cambio;
}

// Works out the next position into m_registro and does not move the unit; the caller checks the
// record and then applies it. PasoGiro must run first, since the step depends on the new heading.
void MotorAnimal::PasoAnimal(Modo modo) {
    const float* p = m_pBicho->GetPosicion();
    const float v = GetVelocidadPaso();
    float d[2] = {m_objetivo[0] - p[0], m_objetivo[1] - p[1]};
    const float l = std::sqrt(d[0] * d[0] + d[1] * d[1]);
    if (l > 0.0f) {
        d[0] = d[0] / l * v;
        d[1] = d[1] / l * v;
    }
    // Blending 40% of the new step with 60% of the last one rounds off changes of direction. It
    // relies on m_pasoAnterior being updated after each applied step.
    if (m_suavizado) {
        d[0] = 0.4f * d[0] + 0.6f * m_pasoAnterior[0];
        d[1] = 0.4f * d[1] + 0.6f * m_pasoAnterior[1];
    }
    // An animal facing away from its target does not move; one at an angle moves at speed x cos.
    const double a = double(m_pBicho->GetAngulo()) * (3.14159265358979323846 / 2147483648.0);
    const float c = float(std::cos(a)), s = float(std::sin(a));
    // Dividing by the squared length cancels the length of d, so the result measures v times the
    // cosine even when blending has shortened it. With v = 4, d of length 2.5 and 60 degrees off,
    // k is 4 * 1.25 / 6.25 = 0.8 and the step is 2.
    const float k = v * (c * d[0] + s * d[1]) / (d[0] * d[0] + d[1] * d[1]);
    // A zero d gives 0 / 0 above; the finite test turns that into a step of zero instead of
    // letting NaN reach the position.
    if (k > 0.0f && std::isfinite(k)) {
        d[0] *= k;
        d[1] *= k;
    } else {
        d[0] = d[1] = 0.0f;
    }
    // These keep the wanted step, before the sector tests below can shorten it. Smoothing and
    // EntraSector use this value, not the distance really covered.
    m_registro.dx = d[0];
    m_registro.dy = d[1];
    m_registro.longitud = std::sqrt(d[0] * d[0] + d[1] * d[1]);
    const CPunto3D desde{p[0], p[1], p[2]};
    CPunto3D hasta{p[0] + d[0], p[1] + d[1], p[2]};
    CSector* inicio = m_pBicho->GetSector();
    CSector* sector = inicio;
    CEscenario* esc = EscenarioDe(inicio);
    bool alcanzado = false;
    // Only a border walk asks whether m_pBorde was reached, so in PUNTO mode m_bordeCruzado ends
    // up 0. Without a scene the wanted end point is taken as it is, in the unit's own sector.
    if (esc && modo == Modo::BORDE) {
        esc->TestSegmentoHastaBorde(desde, hasta, inicio, LIMITE_ALTURA, LIMITE_ALTURA, m_pBorde, &alcanzado,
                                    &sector, &hasta);
    } else if (esc) {
        CBordeSector* borde = nullptr;
        esc->IsLineaLibre(desde, hasta, inicio, LIMITE_ALTURA, LIMITE_ALTURA, &sector, &hasta, &borde);
    }
    m_bordeCruzado = alcanzado ? 1 : 0;
    m_registro.pos[0] = hasta.x;
    m_registro.pos[1] = hasta.y;
    m_registro.sector = sector;
    m_registro.pos[2] = sector ? sector->GetAltura(hasta.x, hasta.y) : p[2];
}

// Tests the record's position against the obstacles of its sector. In plan the animal counts as a
// point; its shape serves only for its height. A missing sector, shape or obstacle list means not
// blocked.
bool MotorAnimal::BloqueadoPorObjeto(const CRegistroMovimiento& r) {
    m_pBichoChocado = nullptr;
    CSector* propio = m_pBicho->GetSector();
    CForma* forma = m_pBicho->GetVolumenColision();
    if (!propio || !forma || !r.sector || !r.sector->obstaculos) return false;
    const CArrayPunteros<CRefColisionable>& lista = *r.sector->obstaculos;
    for (uint32_t i = 0; i < lista.GetNum(); i++) {
        const CRefColisionable* ref = lista[i];
        if (!ref || ref->bicho) continue; // this engine never reports another unit
        const CObjetoVolumen* o = ref->objeto;
        // Objects without bit 0x1, without a sector or shape, or from another scene do not block.
        if (!o || !(o->flags & 0x1u) || !o->sector || o->sector->escenario != propio->escenario || !o->forma)
            continue;
        if (!CForma::ContainsPunto({r.pos[0], r.pos[1]}, o->forma, o->posicion, o->angulo)) continue;
        // The vertical spans must meet, and touching counts: an object from z 0 to 10 blocks an
        // animal standing at 10 but not one at 11.
        if (o->posicion.z + o->forma->altura >= r.pos[2] && o->posicion.z <= r.pos[2] + forma->altura) return true;
    }
    return false;
}

// Tells whether the unit is under 2 units from m_pBorde, which must be set with both ends. t is
// the unclamped place along the edge: for (0,0)-(10,0) and a unit at (5,1.5), t is 0.5 and the
// distance 15 / 10 = 1.5, so it is near.
bool MotorAnimal::CercaDelBorde(float* t) const {
    const float* p = m_pBicho->GetPosicion();
    const CPunto2D a = *m_pBorde->v0, b = *m_pBorde->v1;
    const float ex = b.x - a.x, ey = b.y - a.y;
    const float l2 = ex * ex + ey * ey;
    const float px = p[0] - a.x, py = p[1] - a.y;
    *t = l2 > 0.0f ? (px * ex + py * ey) / l2 : 0.0f;
    if (*t >= 0.0f && *t <= 1.0f) {
        const float cruz = px * ey - py * ex;
        // The cross product over the edge length is the perpendicular distance. An edge of zero
        // length is never near.
        return l2 > 0.0f && std::fabs(cruz) / std::sqrt(l2) < DISTANCIA_LLEGADA;
    }
    // Beyond an end, the distance to that vertex counts: at (-1,1) on the same edge, t is -0.1 and
    // 2 < 4, so it is near.
    const CPunto2D& e = *t < 0.0f ? a : b;
    const float dx = p[0] - e.x, dy = p[1] - e.y;
    return dx * dx + dy * dy < DISTANCIA_LLEGADA * DISTANCIA_LLEGADA;
}

// Places the record just inside the neighbouring sector, which must exist. A t at or beyond an end
// is pulled in to 0.02 or 0.98 so that the crossing point does not sit on a vertex.
void MotorAnimal::CruzaBorde(float t) {
    if (t >= 1.0f) t = 0.98f;
    if (t <= 0.0f) t = 0.02f;
    const CPunto2D a = *m_pBorde->v0, b = *m_pBorde->v1;
    CSector* otro = m_pBorde->GetVecino();
    float x = a.x + t * (b.x - a.x), y = a.y + t * (b.y - a.y);
    otro->MovePuntoHaciaCentro(&x, &y, 0.2f);
    m_registro.pos[0] = x;
    m_registro.pos[1] = y;
    m_registro.pos[2] = otro->GetAltura(x, y);
    m_registro.sector = otro;
    const float* p = m_pBicho->GetPosicion();
    // The wanted step is replaced by the real displacement, because this move does not come from
    // PasoAnimal.
    m_registro.dx = x - p[0];
    m_registro.dy = y - p[1];
}

// The last step of a border walk: across the border and arrived, unless the far side is taken.
bool MotorAnimal::CruzaBordeYLlega(float t) {
    CruzaBorde(t);
    // On false the record already holds the far side, but the unit has not moved; both callers
    // then end the order as failed.
    if (!IsPosicionLibre(&m_registro)) return false;
    m_pasoAnterior[0] = m_registro.dx;
    m_pasoAnterior[1] = m_registro.dy;
    Aplica();
    m_estadoAnimal = LLEGADO;
    m_estado = ESTADO_MOTOR_LLEGADO;
    return true;
}

// Applies a step that crossed m_pBorde. If it ended in some sector other than the neighbour, the
// position is drawn back into the neighbour first.
void MotorAnimal::EntraSector() {
    CSector* otro = m_pBorde ? m_pBorde->GetVecino() : nullptr;
    if (m_bordeCruzado && otro && m_registro.sector != otro) {
        CBordeSector* salida = nullptr;
        const float t = GetSalidaSector(otro, {m_objetivo[0], m_objetivo[1]}, {m_registro.dx, m_registro.dy},
                                        &salida);
        if (t != SIN_PARAMETRO) {
            // Half of the exit parameter stops midway between the target and the exit: t = 0.6
            // puts the animal 0.3 of a step past the target.
            m_registro.pos[0] = m_objetivo[0] + 0.5f * t * m_registro.dx;
            m_registro.pos[1] = m_objetivo[1] + 0.5f * t * m_registro.dy;
            m_registro.sector = otro;
            m_registro.pos[2] = otro->GetAltura(m_registro.pos[0], m_registro.pos[1]);
        }
    }
    m_pasoAnterior[0] = m_registro.dx;
    m_pasoAnterior[1] = m_registro.dy;
    Aplica();
}

// GoToPunto accepts only targets in the unit's own sector, so a step that ends outside is cut to
// half the way to the exit. If no exit is found the record stays as it was.
void MotorAnimal::RetraeASector() {
    CSector* propio = m_pBicho->GetSector();
    if (!propio || m_registro.sector == propio) return;
    const float* p = m_pBicho->GetPosicion();
    const float dx = m_registro.pos[0] - p[0], dy = m_registro.pos[1] - p[1];
    CBordeSector* salida = nullptr;
    const float t = GetSalidaSector(propio, {p[0], p[1]}, {dx, dy}, &salida);
    if (t == SIN_PARAMETRO) return;
    m_registro.pos[0] = p[0] + 0.5f * t * dx;
    m_registro.pos[1] = p[1] + 0.5f * t * dy;
    m_registro.sector = propio;
    m_registro.pos[2] = propio->GetAltura(m_registro.pos[0], m_registro.pos[1]);
}

// Moves the record onto the straight line from the unit to the target. With the unit at (0,0), the
// target at (10,0) and the record at (9.5,3), it becomes (9.5,0). Projections outside the segment
// leave it alone.
void MotorAnimal::ProyectaEnLinea() {
    const float* p = m_pBicho->GetPosicion();
    const float ex = m_objetivo[0] - p[0], ey = m_objetivo[1] - p[1];
    const float l2 = ex * ex + ey * ey;
    if (l2 <= 0.0f) return;
    const float t = ((m_registro.pos[0] - p[0]) * ex + (m_registro.pos[1] - p[1]) * ey) / l2;
    if (!(t > 0.0f && t < 1.0f)) return;
    m_registro.pos[0] = p[0] + t * ex;
    m_registro.pos[1] = p[1] + t * ey;
    if (m_registro.sector) m_registro.pos[2] = m_registro.sector->GetAltura(m_registro.pos[0], m_registro.pos[1]);
}

// Chooses between turning first and setting off at once, from m_rumboObjetivo, which the caller
// must have set. giro and andar are the two states of the same kind of walk.
void MotorAnimal::Arranca(uint32_t flags, Estado giro, Estado andar) {
    const uint32_t d = DiferenciaRumbo();
    // A walking animal may always turn first; a running one needs flag 0x4 and m_ordenEnMarcha,
    // and otherwise sets off and turns on the way.
    const bool puedeGirar = ((flags & 0x4u) && m_ordenEnMarcha) || !m_correr;
    if (d > GRADOS_91 && puedeGirar) {
        if (giro == GIRO_A_BORDE) m_suavizado = 0;
        TomaPosicionUnidad();
        m_estadoAnimal = giro;
        if (m_correr) m_pasoGiro = GRADOS_15;
        AnimarArranque(m_rumboObjetivo);
    } else if (d > GRADOS_45 && puedeGirar && (m_animaciones & ANIM_ARRANQUE_GIRO)) {
        m_arranqueGiro = 1;
        const int32_t anim = Fila().giroAndar90;
        m_peticiones.SetGiro(anim, anim ? m_rumboObjetivo - m_pBicho->GetAngulo() : 0, 0);
        m_peticiones.SetAvance(0);
        TomaPosicionUnidad();
        m_estadoAnimal = giro;
    } else {
        m_suavizado = 1;
        m_peticiones.SetGiro(0, 0, 0);
        m_pBicho->ActivaControlArticulaciones(false);
        m_peticiones.SetQuieto(0);
        if (m_correr)
            AnimarAndar();
        else
            m_peticiones.SetAvance(Fila().avance);
        m_estadoAnimal = andar;
    }
}

// Orders a walk inside the current sector. punto is read as three floats and copied, so it need
// not outlive the call; a null one is ignored and leaves the current order untouched.
void MotorAnimal::GoToPunto(intptr_t punto, intptr_t velocidad, intptr_t flags) {
    if (!m_bEnganchado || !m_pBicho || !punto) return;
    const float* P = reinterpret_cast<const float*>(punto);
    const float v = RealDeArg(velocidad);
    const float* p = m_pBicho->GetPosicion();
    CSector* propio = m_pBicho->GetSector();
    CEscenario* esc = EscenarioDe(propio);
    CSector* destino = esc ? esc->GetSectorDestino({p[0], p[1], p[2]}, {P[0], P[1], P[2]}, propio) : nullptr;
    // Written as a negated test so that a NaN speed is refused as well as zero and negative ones.
    if (!(v > 0.0f) || !destino || destino != propio) {
        m_estado = ESTADO_MOTOR_FALLIDO;
        IrAReposo(false);
        m_peticiones.StopAnimacion();
        m_estadoAnimal = FALLIDO;
        return;
    }
    m_correr = (flags & ORDEN_RUTA_CORRER) ? 1 : 0;
    m_velocidad = v;
    SetAnguloGiroGrados(m_velAngular);
    // Already within 2 units in plan: it reports arrival without touching the target or the
    // animations, and the next Update goes to idle.
    if (Distancia2D2(P, p) < DISTANCIA_LLEGADA * DISTANCIA_LLEGADA) {
        m_estadoAnimal = LLEGADO;
        m_estado = ESTADO_MOTOR_LLEGADO;
        return;
    }
    for (int i = 0; i < 3; i++)
        m_objetivo[i] = P[i];
    m_suavizado = m_byteCorrer = m_reservadoB = m_arranqueGiro = 0;
    // Must be read before Arranca replaces the state. An order given right on arrival gets 0; one
    // given from idle or in mid-walk gets 1.
    m_ordenEnMarcha = m_estadoAnimal != LLEGADO ? 1 : 0;
    m_rumboObjetivo = RumboHacia(p, P);
    Arranca(uint32_t(flags), GIRO_A_PUNTO, A_PUNTO);
    m_peticiones.Flush();
    m_estado = ESTADO_MOTOR_MOVIENDOSE;
}

// Orders a walk to a border of the current sector and through it. The point and the optional
// direction are copied, but the border is kept by pointer and read again on later ticks.
void MotorAnimal::GoToPuntoOrientado(intptr_t punto, intptr_t borde, intptr_t velocidad, intptr_t direccion,
                                     intptr_t flags) {
    if (!m_bEnganchado || !m_pBicho || !punto) return;
    const float* P = reinterpret_cast<const float*>(punto);
    auto* b = reinterpret_cast<CBordeSector*>(borde);
    const float v = RealDeArg(velocidad);
    auto rechaza = [this] {
        m_estado = ESTADO_MOTOR_FALLIDO;
        IrAReposo(false);
        m_peticiones.StopAnimacion();
        m_estadoAnimal = FALLIDO;
    };
    // The later steps use both ends and the neighbour of the border without testing them, so a
    // border lacking any of these must be refused here.
    if (!b || !b->gemelo || !b->GetVecino() || !(v > 0.0f) || b->sector != m_pBicho->GetSector() || !b->v0 ||
        !b->v1) {
        rechaza();
        return;
    }
    m_correr = (flags & ORDEN_RUTA_CORRER) ? 1 : 0;
    m_peticiones.StopAnimacion();
    m_pBorde = b;
    m_segmentoBorde = -1;
    for (int i = 0; i < 3; i++)
        m_objetivo[i] = P[i];
    float t = 0.0f;
    // Close enough already, the animal crosses within the order itself. Its angle is copied first
    // because Aplica writes it along with the position.
    if (CercaDelBorde(&t)) {
        m_registro.angulo = m_pBicho->GetAngulo();
        m_registro.giro = 0;
        if (!CruzaBordeYLlega(t)) rechaza();
        return;
    }
    for (int i = 0; i < 3; i++)
        m_puntoFinal[i] = P[i];
    m_hayDireccion = direccion ? 1 : 0;
    m_ladoDireccion = 0;
    if (direccion) {
        const float* D = reinterpret_cast<const float*>(direccion);
        const float* p = m_pBicho->GetPosicion();
        for (int i = 0; i < 3; i++)
            m_puntoDireccion[i] = D[i];
        const float ax = P[0] - p[0], ay = P[1] - p[1], dx = D[0] - P[0], dy = D[1] - P[1];
        const float n = std::sqrt((ax * ax + ay * ay) * (dx * dx + dy * dy));
        const float c = n > 0.0f ? (ax * dx + ay * dy) / n : 0.0f;
        // Compares the approach with the direction asked for: roughly at right angles gives 0,
        // onwards 1, back 2. Approaching along (1,0), a direction of (0,1) gives 0, (1,1) gives 1
        // and (-1,0) gives 2. A zero length also gives 0.
        m_ladoDireccion = std::fabs(c) < SENO_15 ? 0 : c > 0.0f ? 1 : 2;
    }
    m_velocidad = v;
    SetAnguloGiroGrados(m_velAngular);
    m_byteCorrer = m_arranqueGiro = m_primerPaso = 0;
    m_suavizado = 1;
    m_ordenEnMarcha = m_estadoAnimal != LLEGADO ? 1 : 0;
    m_rumboObjetivo = RumboHacia(m_pBicho->GetPosicion(), P);
    Arranca(uint32_t(flags), GIRO_A_BORDE, A_BORDE);
    m_peticiones.Flush();
    m_estado = ESTADO_MOTOR_MOVIENDOSE;
}

// Ends the order where the animal stands and flushes at once, without waiting for the next Update.
// m_estado reads as arrived although the target may not have been reached.
void MotorAnimal::Stop() {
    if (!m_pBicho) return;
    CancelaMovimientoEspecial();
    m_velocidad = 0.0f;
    m_velocidadGiro = 0;
    m_registro.dx = m_registro.dy = 0.0f;
    IrAReposo();
    m_peticiones.StopAnimacion();
    m_estado = ESTADO_MOTOR_LLEGADO;
    m_peticiones.Flush();
}

// One tick of walking to the border: heading, turn, step, then checks. The order matters, since
// each part uses what the one before left in the record or the unit.
void MotorAnimal::PasoABorde() {
    m_rumboObjetivo = RumboHacia(m_pBicho->GetPosicion(), m_objetivo);
    SetAnguloGiroGrados(m_velAngular);
    PasoGiro();
    PasoAnimal(Modo::BORDE);
    // The step is dropped but the turn already made stays. The next tick tries without smoothing,
    // turning first if over 15 degrees remain.
    if (!IsPosicionLibre(&m_registro)) {
        m_suavizado = 0;
        if (DiferenciaRumbo() > GRADOS_15) {
            TomaPosicionUnidad();
            m_estadoAnimal = GIRO_A_BORDE;
        }
        return;
    }
    if (m_registro.sector == m_pBicho->GetSector()) {
        float t = 0.0f;
        // Measures from where the unit stands, as this tick's step has not been applied yet.
        if (CercaDelBorde(&t)) {
            if (!CruzaBordeYLlega(t)) Falla();
            return;
        }
    } else if (m_bordeCruzado) {
        EntraSector();
        m_estadoAnimal = LLEGADO;
        m_estado = ESTADO_MOTOR_LLEGADO;
        return;
    } else {
        // The step left the sector by some other border. If a turn is needed, TomaPosicionUnidad
        // undoes the step in the record, so the Aplica below leaves the animal in place.
        m_suavizado = 0;
        if (DiferenciaRumbo() > GRADOS_15) {
            m_byteCorrer = 0;
            TomaPosicionUnidad();
            m_estadoAnimal = GIRO_A_BORDE;
        }
    }
    m_pasoAnterior[0] = m_registro.dx;
    m_pasoAnterior[1] = m_registro.dy;
    Aplica();
}

// One tick of walking to a point. Unlike the border walk, it also tests obstacles, and being
// blocked can end it as arrived.
void MotorAnimal::PasoAPunto() {
    m_rumboObjetivo = RumboHacia(m_pBicho->GetPosicion(), m_objetivo);
    SetAnguloGiroGrados(m_velAngular);
    PasoGiro();
    PasoAnimal(Modo::PUNTO);
    if (!IsPosicionLibre(&m_registro) || BloqueadoPorObjeto(m_registro)) {
        // The first blocked step only drops the smoothing, so that the next one heads straight for
        // the target; blocked again without it, the walk ends below.
        if (m_suavizado) {
            m_suavizado = 0;
            if (DiferenciaRumbo() > GRADOS_60) {
                TomaPosicionUnidad();
                m_estadoAnimal = GIRO_A_PUNTO;
            }
            return;
        }
        // Late in the walk a blocked step ends it on the target itself.
        m_registro.sector = m_pBicho->GetSector();
        PonEnObjetivo();
        m_pasoAnterior[0] = m_registro.dx;
        m_pasoAnterior[1] = m_registro.dy;
        Llega();
        Aplica();
        return;
    }
    RetraeASector();
    const float* p = m_pBicho->GetPosicion();
    const float t = Distancia2D2(m_registro.pos, m_objetivo);
    const float u = Distancia2D2(p, m_objetivo);
    const float pasa = (m_registro.pos[0] - m_objetivo[0]) * (m_registro.pos[0] - p[0]) +
                       (m_registro.pos[1] - m_objetivo[1]) * (m_registro.pos[1] - p[1]);
    // The product is also 0 for a step of zero, so the 0.1 margin keeps an animal that is standing
    // still to turn from counting as past its target.
    const bool sePasa = std::fabs(u - t) > 0.1f && pasa >= 0.0f;
    if (sePasa) {
        ProyectaEnLinea();
        Llega();
    } else if (t < 4.0f) {
        PonEnObjetivo();
        Llega();
    }
    m_pasoAnterior[0] = m_registro.dx;
    m_pasoAnterior[1] = m_registro.dy;
    Aplica();
}

// One tick of turning towards the border. When m_arranqueGiro keeps the animal on the spot, the
// tests below see the position stored by TomaPosicionUnidad.
void MotorAnimal::PasoGiroABorde() {
    m_rumboObjetivo = RumboHacia(m_pBicho->GetPosicion(), m_objetivo);
    SetAnguloGiroGrados(m_velAngular);
    PasoGiro();
    if (!m_arranqueGiro) PasoAnimal(Modo::BORDE);
    if (!IsPosicionLibre(&m_registro) || BloqueadoPorObjeto(m_registro)) {
        Falla();
        return;
    }
    if (m_registro.sector == m_pBicho->GetSector()) {
        if (DiferenciaRumbo() <= GRADOS_15) {
            AnimarAndar();
            m_estadoAnimal = A_BORDE;
        }
        Aplica();
        return;
    }
    if (m_bordeCruzado) {
        EntraSector();
        m_estadoAnimal = LLEGADO;
        m_estado = ESTADO_MOTOR_LLEGADO;
        return;
    }
    m_suavizado = 0;
    if (DiferenciaRumbo() <= GRADOS_15) {
        AnimarAndar();
        m_estadoAnimal = A_BORDE;
        // Replaces the forward note AnimarAndar has just left; the last note before the Flush is
        // the one that counts.
        m_peticiones.SetAvance(0);
        m_primerPaso = 1;
    }
}

// Same scheme as PasoGiroABorde, but a blocked position without smoothing puts the animal on the
// target as arrived instead of failing.
void MotorAnimal::PasoGiroAPunto() {
    m_rumboObjetivo = RumboHacia(m_pBicho->GetPosicion(), m_objetivo);
    SetAnguloGiroGrados(m_velAngular);
    PasoGiro();
    if (!m_arranqueGiro) PasoAnimal(Modo::PUNTO);
    if (!IsPosicionLibre(&m_registro) || BloqueadoPorObjeto(m_registro)) {
        if (m_suavizado) {
            m_suavizado = 0;
            if (DiferenciaRumbo() <= GRADOS_60) {
                AnimarAndar();
                m_estadoAnimal = A_PUNTO;
            }
            return;
        }
        m_registro.sector = m_pBicho->GetSector();
        PonEnObjetivo();
        Llega();
        Aplica();
        return;
    }
    RetraeASector();
    if (Distancia2D2(m_registro.pos, m_objetivo) >= DISTANCIA_LLEGADA * DISTANCIA_LLEGADA) {
        if (DiferenciaRumbo() <= GRADOS_15) {
            AnimarAndar();
            m_estadoAnimal = A_PUNTO;
            // Set after AnimarAndar, so it affects a later choice of animation and not this one.
            m_primerPaso = 1;
        }
    } else {
        PonEnObjetivo();
        Llega();
    }
    Aplica();
}

// Runs one step for the current state and then flushes, so every note of the tick goes out
// together. The range test above the switch relies on the four walking states being consecutive.
void MotorAnimal::Update() {
    if (!m_bEnganchado || !m_pBicho) return;
    // A walk needs the unit on a sector; without one the order cannot go on.
    if (m_estadoAnimal >= A_BORDE && m_estadoAnimal <= GIRO_A_PUNTO &&
        (!m_pBicho->GetSector() ||
         ((m_estadoAnimal == A_BORDE || m_estadoAnimal == GIRO_A_BORDE) && (!m_pBorde || !m_pBorde->v0)))) {
        // Falla changes the state, so the switch below takes its default branch and no step runs
        // with a missing sector or border.
        Falla();
    }
    switch (m_estadoAnimal) {
    case A_BORDE:
        PasoABorde();
        break;
    case A_PUNTO:
        PasoAPunto();
        break;
    case GIRO_A_BORDE:
        PasoGiroABorde();
        break;
    case GIRO_A_PUNTO:
        PasoGiroAPunto();
        break;
    case LLEGADO:
        IrAReposo();
        break;
    default:
        break;
    }
    m_peticiones.Flush();
}

// Reads the unit's pose and clips again and goes to idle, dropping any walk in progress. Init
// leaves the turning bit clear; this sets it only if the unit has all four starting clips.
void MotorAnimal::Resincroniza() {
    if (!m_bEnganchado || !m_pBicho) return;
    m_registro.angulo = m_pBicho->GetAngulo();
    TomaPosicionUnidad();
    static const char* const kArranques[4] = {"COMIENZA_ANDAR_GIRO_180_IZQ", "COMIENZA_ANDAR_GIRO_90_IZQ",
                                              "COMIENZA_ANDAR_GIRO_180_DRH", "COMIENZA_ANDAR_GIRO_90_DRH"};
    bool todas = true;
    for (const char* n : kArranques)
        todas = todas && m_pBicho->HasAnimacion(IndexOfAnimacion(n));
    m_animaciones = todas ? uint8_t(m_animaciones | ANIM_ARRANQUE_GIRO) : uint8_t(m_animaciones & ~ANIM_ARRANQUE_GIRO);
    // Throws away notes of the old order before the idle ones are made, while the applied values
    // stay for Flush to compare with.
    m_peticiones.Clear();
    IrAReposo();
    m_peticiones.Flush();
}

// Must run once the unit has its own sector back, because the record takes its sector from there.
// A second call does nothing.
void MotorAnimal::RestauraTrasCarga() {
    if (m_sectorPendiente && m_pBicho) m_registro.sector = m_pBicho->GetSector();
    m_sectorPendiente = 0;
}

// Land sectors that can be walked on without crouching and have no wire; a null record or sector
// is refused.
bool MotorAnimal::IsSectorAnimal(const CRegistroMovimiento* r) {
    const CSector* s = r ? r->sector : nullptr;
    return s && s->HasFlags(FlagSector::TRANSITABLE) && s->medio != MEDIO_AGUA && s->medio != MEDIO_SUBMARINO &&
           !s->HasFlags(FlagSector::SOLOAGACHADO | FlagSector::ALAMBRADA);
}

// Looks only at the kind of sector. Obstacles need BloqueadoPorObjeto, which the callers add where
// they want it.
bool MotorAnimal::IsPosicionLibre(CRegistroMovimiento* registro) {
    return registro && registro->sector && IsSectorAnimal(registro);
}

// Writes when w is not zero and reads otherwise, returning 0 on success. An engine that is not
// hooked has nothing after the base part.
int32_t MotorAnimal::Serialize(int32_t w, CFlujoGrabacion* f) {
    if (!w) ClearPropio();
    if (CMotor::Serialize(w, f) != 0) return 1;
    if (!m_bEnganchado) return 0;
    uint8_t relleno[3] = {};
    // The movement record's sector travels in the block only as present or not: it is the unit's
    // own whenever an order reads it before recomputing it.
    uint32_t haySector = (m_registro.sector || m_sectorPendiente) ? 1u : 0u;
    CRegistroMovimiento& r = m_registro;
    // The sequence is the save format: adding, removing or moving a field breaks existing records.
    // The chain stops at the first failure, and relleno holds the padding bytes.
    bool ok = m_peticiones.Serialize(w, f) == 0 && SerializeI32(w, &m_estadoAnimal, f) == 0 &&
              SerializeU32(w, &r.angulo, f) == 0 && SerializeU32(w, &r.giro, f) == 0 &&
              SerializeF32s(w, r.pos, 3, f) == 0 && SerializeU32(w, &haySector, f) == 0 &&
              SerializeF32(w, &r.longitud, f) == 0 && SerializeF32(w, &r.dx, f) == 0 &&
              SerializeF32(w, &r.dy, f) == 0 && SerializeU8(w, &m_animaciones, f) == 0 &&
              SerializeDatos(f, w, relleno, 3) == 0 && SerializeF32s(w, m_objetivo, 3, f) == 0 &&
              SerializeF32s(w, m_reservadoF, 2, f) == 0 && SerializeU8(w, &m_bordeCruzado, f) == 0 &&
              SerializeDatos(f, w, relleno, 3) == 0 && SerializeF32(w, &m_velocidad, f) == 0 &&
              SerializeI32(w, &m_reservadoI[0], f) == 0 && SerializeI32(w, &m_reservadoI[1], f) == 0 &&
              SerializeU32(w, &m_rumboObjetivo, f) == 0 && SerializeU32(w, &m_pasoGiro, f) == 0 &&
              SerializeU32(w, &m_velocidadGiro, f) == 0 && SerializeF32(w, &m_velAngular, f) == 0 &&
              SerializeU8(w, &m_suavizado, f) == 0 && SerializeU8(w, &m_byteCorrer, f) == 0 &&
              SerializeDatos(f, w, relleno, 2) == 0 && SerializeF32s(w, m_pasoAnterior, 2, f) == 0 &&
              SerializeI32(w, &m_segmentoBorde, f) == 0 && SerializeU8(w, &m_arranqueGiro, f) == 0 &&
              SerializeU8(w, &m_primerPaso, f) == 0 && SerializeU8(w, &m_correr, f) == 0 &&
              SerializeU8(w, &m_reservadoB, f) == 0 && SerializeU8(w, &m_ordenEnMarcha, f) == 0 &&
              SerializeDatos(f, w, relleno, 3) == 0 && SerializeF32s(w, m_puntoFinal, 3, f) == 0 &&
              SerializeF32s(w, m_puntoDireccion, 3, f) == 0 && SerializeU8(w, &m_hayDireccion, f) == 0 &&
              SerializeDatos(f, w, relleno, 3) == 0 && SerializeI32(w, &m_ladoDireccion, f) == 0 &&
              SerializeRefBicho(w, &m_pBichoChocado, f) == 0 && SerializeRefBorde(w, &m_pBorde, f) == 0;
    if (ok && !w) {
        m_sectorPendiente = haySector ? 1 : 0;
        // Loaded values are checked before use, since the state drives the switch in Update and
        // the flags are expected to be 0 or 1.
        const bool enRango = m_estadoAnimal >= REPOSO && m_estadoAnimal <= FALLIDO && m_segmentoBorde == -1 &&
                             m_ladoDireccion >= 0 && m_ladoDireccion <= 2 && m_correr <= 1 &&
                             m_suavizado <= 1 && m_arranqueGiro <= 1 && m_primerPaso <= 1 &&
                             m_animaciones <= ANIM_ARRANQUE_GIRO;
        // A walk to a border needs its border with both ends.
        const bool conBorde = (m_estadoAnimal != A_BORDE && m_estadoAnimal != GIRO_A_BORDE) ||
                              (m_pBorde && m_pBorde->v0 && m_pBorde->v1 && m_pBorde->GetVecino());
        if (!enRango || !conBorde) {
            plat::Traza("MotorAnimal: estado %d, segmento %d o lado %d fuera de rango en la partida",
                        m_estadoAnimal, m_segmentoBorde, m_ladoDireccion);
            ok = false;
        }
    }
    if (ok) return 0;
    // A failure after the base part leaves the engine fully reset rather than half filled.
    ClearPropio();
    CMotor::Reset();
    return 1;
}
