// Diving under the surface: the dive to a point (state 29) and along a segment (30), the diver under
// control (28) and the diver stopping and rising (27), with the steps they share: toward a point in
// three dimensions, the braking and controlled steps, the depth kept between floor and surface and
// the body's pitch.
#include "Juego/Contratos/ComportamientoBicho.h"
#include "Juego/Motores/Peaton/GeometriaPeaton.h"
#include "Juego/Motores/Peaton/MotorPeaton.h"

#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Motores/Peaton/AnimacionesPeaton.h"
#include "Juego/Mundo/CDescripcionEscenario.h"
#include "Juego/Mundo/CGestorDescEscenarios.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Plataforma/Traza.h"

#include <algorithm>
#include <cmath>

using namespace peaton;

namespace {

// This value marks the absence of water and is no height, so test for it before comparing depths
// or clamping to the surface.
constexpr float SIN_SUPERFICIE = SIN_SUPERFICIE_PEATON;
// Movement animations of a diver: slow and fast.
constexpr int32_t AVANCE_BUCEO_LENTO = 41;
constexpr int32_t AVANCE_BUCEO_RAPIDO = 42;
constexpr int32_t QUIETO_BUCEO = 9;

float Limita(float v, float a, float b) {
    return v < a ? a : v > b ? b : v;
}

} // namespace

// The water surface over a point: the scenario's description when the world has one, else the water
// or shore sector's own plane, which is where a swimmer floats; none elsewhere.
float MotorPeaton::ZSuperficieMundo(const CSector* sector, float x, float y) {
    if (!sector) return SIN_SUPERFICIE_PEATON;
    CMundo* mundo = GetMundo();
    CGestorDescEscenarios* desc = mundo ? mundo->GetDescEscenarios() : nullptr;
    CServiciosMundo* servicios = GetServiciosMundo();
    // Without the world's services the scenario number is -1, which skips the description and
    // leaves the sector's own plane as the only source.
    const int32_t e = servicios ? servicios->GetEscenarioSector(sector) : -1;
    if (desc && e >= 0)
        if (const CDescripcionEscenario* d = desc->GetDescripcion(e)) {
            const float z = d->GetZSuperficie(sector, x, y);
            // The description has its own mark for no water. It is not passed on: the code falls
            // through to the sector's plane instead.
            if (z != CDescripcionEscenario::SIN_AGUA) return z;
        }
    if (sector->medio == MEDIO_AGUA || sector->medio == MEDIO_ORILLA) return sector->GetAltura(x, y);
    return SIN_SUPERFICIE_PEATON;
}
// ZSuperficie reads the surface through this pointer, so replacing the function changes the source
// of the surface for the diving steps at once.
float (*MotorPeaton::s_zSuperficie)(const CSector* sector, float x, float y) = &MotorPeaton::ZSuperficieMundo;

float MotorPeaton::ZSuperficie(const CSector* sector, float x, float y) const {
    return s_zSuperficie(sector, x, y);
}

// Maps vertical speed to a pitch in radians along a sine, so it flattens out near the limits: 1
// gives about 49.5 degrees, and 2 or more gives the full 70. Negative speeds mirror this.
float MotorPeaton::GetAnguloCabeceo(float velVertical) {
    const float v = Limita(velVertical, -2.0f, 2.0f);
    return float(std::sin(double(v) * 3.14159265358979323846 / 4.0) * 70.0 * 3.14159265358979323846 / 180.0);
}

// Each call closes a tenth of the gap: from level toward 1.22 radians the pitch goes to 0.122,
// then 0.232. Call it once a tick, after m_velVertical has settled.
void MotorPeaton::SuavizaCabeceo() {
    m_cabeceo = 0.1f * GetAnguloCabeceo(m_velVertical) + 0.9f * m_cabeceo;
    m_pBicho->SetAnguloArticulacion(m_cabeceo);
}

// Proposes a step straight toward m_destino in three dimensions and leaves the real change of
// height in m_velVertical. A diver already on the point gets no direction and so no division by
// zero.
void MotorPeaton::CalcPasoBucear() {
    CBicho* b = m_pBicho;
    const float* p = b->GetPosicion();
    CSector* propio = b->GetSector();
    float u[3] = {m_destino[0] - p[0], m_destino[1] - p[1], m_destino[2] - p[2]};
    const float l = std::sqrt(u[0] * u[0] + u[1] * u[1] + u[2] * u[2]);
    float s[3] = {0, 0, 0};
    if (l > 0.0f)
        for (int i = 0; i < 3; ++i)
            s[i] = u[i] / l * m_velocidadPedida;
    // Zero here means the step starts without the old velocity, and the flag is then set so later
    // steps mix it in. Callers clear it to begin a dive afresh.
    if (m_primerTick) {
        s[0] = 0.2f * s[0] + 0.8f * m_velocidad[0];
        s[1] = 0.2f * s[1] + 0.8f * m_velocidad[1];
        s[2] = 0.2f * s[2] + 0.8f * m_velVertical;
    } else {
        m_primerTick = 1;
    }
    // The limit comes after the mix, so an old vertical speed cannot exceed it either. The
    // horizontal part is not rescaled.
    s[2] = Limita(s[2], -2.0f, 2.0f);
    for (int i = 0; i < 3; ++i)
        m_paso.pos[i] = p[i] + s[i];
    // Only a rising step is held under the surface; one going down or level is not pulled to it.
    if (s[2] > 0.0f) {
        const float sup = ZSuperficie(propio, m_paso.pos[0], m_paso.pos[1]);
        if (sup != SIN_SUPERFICIE && m_paso.pos[2] > sup) m_paso.pos[2] = sup;
    }
    m_paso.sector = propio && propio->escenario
                        ? propio->escenario->GetSectorDestino(P3(p), P3(m_paso.pos), propio)
                        : nullptr;
    if (propio) m_paso.pos[2] = std::max(m_paso.pos[2], propio->GetAltura(m_paso.pos[0], m_paso.pos[1]));
    m_paso.dx = s[0];
    m_paso.dy = s[1];
    // Taken from the clamped height, not from the wish: at 0.5 below the surface with a rise of 2,
    // the step ends at the surface and the speed becomes 0.5. The pitch then follows what the
    // diver really does.
    m_velVertical = m_paso.pos[2] - p[2];
}

// Proposes the level part of the step for a diver who glides or thrusts; CalcProfundidadBuceo must
// follow to set the depth. The last turn is halved as a signed number, so a small turn to the
// negative side stays small instead of becoming nearly half the range.
void MotorPeaton::CalcPasoFrenadoBuceo(bool controlado) {
    CBicho* b = m_pBicho;
    const float* p = b->GetPosicion();
    // Half the last turn goes on, unless a steered diver turns this tick; the glide fades to seven
    // tenths a tick.
    const uint32_t giro = controlado && m_giroBuceo ? m_velGiro : uint32_t(int32_t(m_deltaGiro) / 2);
    m_paso.giro = giro;
    m_paso.angulo = b->GetAngulo() + giro;
    float d[2] = {m_velocidad[0] * 0.7f, m_velocidad[1] * 0.7f};
    if (controlado && m_empujeBuceo) {
        const float h = AnguloARadianesPeaton(b->GetAngulo());
        const float c = std::cos(h), sn = std::sin(h);
        // The limit's sign chooses the direction: a negative one thrusts backwards, and its size
        // caps the speed.
        const float limite = m_segundaVelBuceo ? m_velBuceo2 : m_umbralVelBuceo;
        const float signo = limite < 0.0f ? -1.0f : 1.0f;
        float v[2] = {m_velocidad[0] + signo * 1.5f * m_acel * c,
                      m_velocidad[1] + signo * 1.5f * m_acel * sn};
        const float mv = std::hypot(v[0], v[1]), ml = std::fabs(limite);
        if (mv > ml && mv > 0.0f) v[0] *= ml / mv, v[1] *= ml / mv;
        // Only the part along the heading is kept, so thrusting removes sideways drift. Facing
        // along x with velocity (2,1), m_acel 1 and limit 3, the sum (3.5,1) is cut to about
        // (2.88,0.82) and the step becomes (2.88,0).
        const float a = v[0] * c + v[1] * sn;
        d[0] = a * c;
        d[1] = a * sn;
    }
    // With the flag set the change is spread over several ticks: a glide from speed 1 proposes 0.2
    // * 0.7 + 0.8 = 0.94 rather than 0.7.
    if (m_primerTick) {
        d[0] = 0.2f * d[0] + 0.8f * m_velocidad[0];
        d[1] = 0.2f * d[1] + 0.8f * m_velocidad[1];
    }
    m_paso.dx = d[0];
    m_paso.dy = d[1];
    m_paso.pos[0] = p[0] + d[0];
    m_paso.pos[1] = p[1] + d[1];
    m_paso.pos[2] = p[2];
    CSector* s = b->GetSector();
    m_paso.sector = s && s->escenario
                        ? s->escenario->GetSectorRecorrido({p[0], p[1]}, {m_paso.pos[0], m_paso.pos[1]}, s)
                        : nullptr;
    if (!m_paso.sector || !IsPasoPermitido(&m_paso)) {
        // A step the diver may not take leaves it where it is, heading as proposed.
        Copia3(m_paso.pos, p);
        m_paso.sector = s;
        m_anguloObjetivo = b->GetAngulo();
        // The velocity is cleared with the step, or the next tick would mix the blocked movement
        // back in.
        m_velocidad[0] = m_velocidad[1] = 0.0f;
        m_paso.dx = m_paso.dy = 0.0f;
    }
}

// Adds m_velVertical to the depth of the proposed step and keeps the diver at least 1 above the
// floor and no higher than the surface.
void MotorPeaton::CalcProfundidadBuceo() {
    CSector* s = m_paso.sector;
    if (!s) return;
    const float l = s->GetAltura(m_paso.pos[0], m_paso.pos[1]) + 1.0f;
    if (m_paso.pos[2] < l) m_paso.pos[2] = l;
    const float u = ZSuperficie(s, m_paso.pos[0], m_paso.pos[1]);
    // The speed is trimmed to end exactly at the surface. For a diver already above it the trimmed
    // speed is negative, which brings him down: at 1 over the surface with no speed it becomes -1.
    if (u != SIN_SUPERFICIE && m_paso.pos[2] + m_velVertical > u) m_velVertical = u - m_paso.pos[2];
    if (m_velVertical >= 0.0f) {
        m_paso.pos[2] += m_velVertical;
        if (u != SIN_SUPERFICIE && m_paso.pos[2] >= u) {
            m_paso.pos[2] = u;
            m_velVertical = 0.0f;
            // Dropping the control here, as at the floor, ends the push against the limit.
            m_controlVerticalBuceo = 0;
        }
    } else if (u == SIN_SUPERFICIE || u < l - 1.0f) {
        // No water above this floor: the diver does not sink into it.
        Copia3(m_paso.pos, m_pBicho->GetPosicion());
        m_paso.sector = m_pBicho->GetSector();
        m_velVertical = 0.0f;
    } else {
        m_paso.pos[2] += m_velVertical;
        if (m_paso.pos[2] < l) {
            m_paso.pos[2] = l;
            m_velVertical = 0.0f;
            m_controlVerticalBuceo = 0;
        }
    }
    // The pitch comes last because each branch above may change the vertical speed it is read
    // from.
    SuavizaCabeceo();
}

void MotorPeaton::ConfirmaPasoBuceo() {
    ApplyGiroPaso();
    ConfirmaPasoCaida();
}

// One tick of a dive to a point: turn, propose, then either go on or arrive. A step without a
// sector or not permitted fails the order.
void MotorPeaton::UpdateBucearAPunto() {
    CBicho* b = m_pBicho;
    const float* p = b->GetPosicion();
    m_anguloObjetivo = RumboHacia(p, m_destino);
    m_velGiro = GetAngulos().g10;
    CalcGiroPaso();
    CalcPasoBucear();
    if (!m_paso.sector || !IsPasoPermitido(&m_paso)) {
        FailOrden();
        return;
    }
    const float d = Distancia2_3D(m_paso.pos, m_destino);
    bool mismoLado = true;
    for (int i = 0; i < 3; ++i)
        mismoLado = mismoLado && ((m_paso.pos[i] - m_destino[i]) * (p[i] - m_destino[i]) >= 0.0f);
    // The dive goes on only while the point is at least 2 units away, no axis has passed it and
    // the rest is not shorter than the level step. Going from x = 1 to 3.5 with the destination at
    // 3 gives 0.5 * -2, below zero, so it has arrived.
    if (d >= 4.0f && mismoLado && d >= m_paso.dx * m_paso.dx + m_paso.dy * m_paso.dy) {
        SuavizaCabeceo();
        ConfirmaPasoBuceo();
        return;
    }
    ConfirmaPasoBuceo();
    SetEstado(EP_BUCEANDO);
    SetAnimacionesBuceo();
    // Marked as moving so that PideAnimacionesBuceo plays the stopping animation on the next tick
    // without thrust.
    m_buceoEnMarcha = 1;
    m_estado = ESTADO_MOTOR_LLEGADO;
    m_velVertical = 0.0f;
    plat::Traza("PEATON %s: llega buceando a (%.1f, %.1f, %.1f)", b->GetNombre(), double(p[0]), double(p[1]),
                double(p[2]));
}

// Arrival here is judged by sector, not distance: the dive ends when the step enters the sector
// behind the segment.
void MotorPeaton::UpdateBucearSegmento() {
    CBicho* b = m_pBicho;
    m_anguloObjetivo = RumboHacia(b->GetPosicion(), m_destino);
    m_velGiro = GetAngulos().g10;
    CalcGiroPaso();
    CalcPasoBucear();
    CSector* lejano = m_segmento ? m_segmento->GetVecino() : nullptr;
    if (!m_paso.sector || !IsPasoPermitido(&m_paso)) {
        // A refused step does not fail the order. Nothing is applied, and the next tick tries
        // again without the old velocity.
        m_primerTick = 0;
        return;
    }
    if (m_paso.sector == b->GetSector()) {
        SuavizaCabeceo();
        ConfirmaPasoBuceo();
    } else if (m_paso.sector == lejano) {
        ConfirmaPasoBuceo();
        SetEstado(EP_LLEGADA);
        m_estado = ESTADO_MOTOR_LLEGADO;
        m_velVertical = 0.0f;
    } else {
        // The step leads into some other sector: the diver only turns, and stays where he is.
        ApplyGiroPaso();
        m_primerTick = 0;
    }
}

void MotorPeaton::PideAnimacionesBuceo(bool empuje) {
    ClearAnimacionGiro();
    if (empuje) {
        if (!m_congelado) m_peticion.StopAnimacion();
        m_peticion.SetQuieto(0);
        if (m_modoBuceo == 1)
            m_peticion.SetAvance(GetVelocidadActual() > m_umbralVelBuceo ? AVANCE_BUCEO_RAPIDO
                                                                         : AVANCE_BUCEO_LENTO);
        return;
    }
    // m_buceoEnMarcha still holds the last tick's thrust, so the stopping animation is asked for
    // once, when the thrust ends. Callers must update it after this call.
    if (m_buceoEnMarcha && !m_congelado) m_peticion.PlayAnimacion(IdAnimPeaton(AP_BUCEANDO_PARAR));
    m_peticion.SetAvance(0);
    if (m_modoBuceo == 1) m_peticion.SetQuieto(QUIETO_BUCEO);
}

void MotorPeaton::UpdateBuceando() {
    CalcPasoFrenadoBuceo(true);
    CalcProfundidadBuceo();
    PideAnimacionesBuceo(m_empujeBuceo != 0);
    // Without vertical control the rise or descent fades to seven tenths a tick, after this tick's
    // depth has already used it.
    if (!m_controlVerticalBuceo) m_velVertical *= 0.7f;
    ConfirmaPasoBuceo();
    m_buceoEnMarcha = m_empujeBuceo;
    // Thrust and vertical control last one tick, so whoever steers must set them again each time.
    m_empujeBuceo = m_controlVerticalBuceo = 0;
}

void MotorPeaton::UpdateBuceoDetenerse() {
    CBicho* b = m_pBicho;
    CalcPasoFrenadoBuceo(false);
    CalcProfundidadBuceo();
    PideAnimacionesBuceo(false);
    if (!m_controlVerticalBuceo) m_velVertical *= 0.7f;
    ConfirmaPasoBuceo();
    m_buceoEnMarcha = 0;
    m_empujeBuceo = m_controlVerticalBuceo = 0;
    // The diver first settles: a vertical speed of 2 with no control takes nine ticks of fading to
    // fall below 0.1.
    if (std::fabs(m_velVertical) >= 0.1f) return;
    const float* p = b->GetPosicion();
    CSector* s = b->GetSector();
    const float u = ZSuperficie(s, p[0], p[1]);
    if (u == SIN_SUPERFICIE) {
        FallaOrden("Bucea", "sin superficie");
        return;
    }
    const float punto[3] = {p[0], p[1], u};
    // More than 2 units under the surface he rises by state 29, whose arrival puts him in
    // EP_BUCEANDO; nearer than that he changes to swimming at once.
    if (Distancia2_3D(p, punto) > 4.0f) {
        // Rise to the surface as a dive to that point, at the unit's diving speed.
        Copia3(m_destino, punto);
        const float v = GetVelocidadComportamiento(b, 5);
        m_velocidadPedida = v > 0.0f ? v : 1.0f;
        m_primerTick = 0;
        m_anguloObjetivo = b->GetAngulo();
        SetEstado(EP_BUCEAR_A_PUNTO);
        SetAnimacionesBuceo();
        m_estado = ESTADO_MOTOR_MOVIENDOSE;
        return;
    }
    // State type and gait are set before trying to enter the water; if that fails, the type goes
    // back to diving before the order is failed.
    m_tipoEstado = TEP_LIBRE;
    m_modoMarcha = 1;
    if (EntraEnAguaEnPunto(punto, s)) {
        m_peticion.Flush();
        m_estado = ESTADO_MOTOR_LLEGADO;
        plat::Traza("PEATON %s: sale a la superficie", b->GetNombre());
    } else {
        m_tipoEstado = TEP_BUCEO;
        FallaOrden("Bucea", "sin agua para nadar");
    }
}
