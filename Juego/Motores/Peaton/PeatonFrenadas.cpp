// The braking slides of a running or swimming creature (a stop order, an arrival, a swimmer) and the
// push through a door knocked down at a run.
#include "Juego/Motores/Peaton/GeometriaPeaton.h"
#include "Juego/Motores/Peaton/MotorPeaton.h"

#include "Juego/Animaciones/Animador.h"
#include "Juego/Animaciones/VariacionesAndar.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Motores/Peaton/AnimacionesPeaton.h"
#include "Juego/Objetos/CBicho.h"

#include <cmath>

using namespace peaton;

namespace {

constexpr int32_t QUIETO_SIGILO = 7;
constexpr uint32_t TICKS_FRENADA = 20;
// Distance per tick, since the updates add the velocity to the position once per call. A stop
// slide loses 0.16 a tick, so its 20 steps run from 4.27 down to 1.23 and cover about 55 units if
// nothing blocks them.
constexpr float VEL_FRENADA = 4.27f, VEL_FRENADA_NADANDO = 3.0f;

// Both components keep their sign and none reaches 0.
bool MismoSentido(const float* a, float bx, float by) {
    auto igual = [](float p, float q) { return (p > 0 && q > 0) || (p < 0 && q < 0); };
    return igual(a[0], bx) && igual(a[1], by);
}

} // namespace

void MotorPeaton::PideQuietoMarcha() {
    m_peticion.SetQuieto(IsSigiloso() ? QUIETO_SIGILO : GetFilaAnimaciones().quieto);
}

// 37 from the committed velocity, 38 from the step's displacement.
void MotorPeaton::EntraFrenada(int32_t estado) {
    float* v = estado == EP_FRENAR_PARADA ? m_velocidad : &m_paso.dx;
    SetEstado(estado);
    m_peticion.SetAvance(0);
    PideQuietoMarcha();
    float u[2] = {0, 0};
    // Without a direction the slide has nothing to slide along; its first tick ends it.
    Unitario(v[0], v[1], u);
    // Keeps the unit direction of the slide. The updates subtract a fixed share of it each tick,
    // so the braking stays along the starting line even though the speed changes.
    m_velSalto[0] = u[0];
    m_velSalto[1] = u[1];
    if (estado == EP_FRENAR_PARADA) {
        m_velocidad[0] = u[0] * VEL_FRENADA;
        m_velocidad[1] = u[1] * VEL_FRENADA;
    } else {
        m_paso.dx = u[0] * VEL_FRENADA;
        m_paso.dy = u[1] * VEL_FRENADA;
    }
    if (!m_congelado) m_peticion.PlayAnimacion(IdAnimPeaton(AP_CORRER_FRENADA));
    m_contadorFrenada = TICKS_FRENADA;
}

void MotorPeaton::EntraFrenadaNadando(float dx, float dy) {
    SetEstado(EP_FRENAR_NADANDO);
    float u[2] = {0, 0};
    Unitario(dx, dy, u);
    m_velSalto[0] = u[0];
    m_velSalto[1] = u[1];
    // The starting speed goes into m_paso, while UpdateFrenarHaciaDestino moves by m_velocidad, so
    // the step has to be committed to m_velocidad before the first braking tick.
    m_paso.dx = u[0] * VEL_FRENADA_NADANDO;
    m_paso.dy = u[1] * VEL_FRENADA_NADANDO;
    m_contadorFrenada = TICKS_FRENADA;
}

void MotorPeaton::TerminaFrenada(bool pararAnimacion) {
    EnterLibre();
    // Set after EnterLibre, so the order ends as arrived whatever that call leaves in m_estado.
    m_estado = ESTADO_MOTOR_LLEGADO;
    if (pararAnimacion && !m_congelado) m_peticion.StopAnimacion();
}

// Slides by the current velocity until the counter runs out or something blocks the way. Both
// endings zero the velocity and go through TerminaFrenada; a free step returns early and stays in
// this kind.
void MotorPeaton::UpdateFrenarParada() {
    const float* p = m_pBicho->GetPosicion();
    CSector* propio = m_pBicho->GetSector();
    bool parar = false;
    // With the counter spent, the creature is put on m_puntoFrenada, in the sector stored with it
    // or its own if there is none, and dx, dy become the displacement of that last jump.
    if (m_contadorFrenada <= 0) {
        Copia3(m_paso.pos, m_puntoFrenada);
        m_paso.sector = m_sectorFrenada ? m_sectorFrenada : propio;
        if (m_paso.sector) m_paso.pos[2] = m_paso.sector->GetAltura(m_paso.pos[0], m_paso.pos[1]);
        m_paso.dx = m_paso.pos[0] - p[0];
        m_paso.dy = m_paso.pos[1] - p[1];
        ApplyPaso();
        parar = true;
    } else {
        --m_contadorFrenada;
        m_paso.pos[0] = p[0] + m_velocidad[0];
        m_paso.pos[1] = p[1] + m_velocidad[1];
        m_paso.pos[2] = p[2];
        // Next tick's velocity, worked out now but stored only if the step is free. Along (1, 0),
        // 4.27 becomes 4.11.
        const float siguiente[2] = {m_velocidad[0] - 0.16f * m_velSalto[0],
                                    m_velocidad[1] - 0.16f * m_velSalto[1]};
        // A sector found here implies that propio and its escenario exist, which is what lets the
        // movement test below dereference them without checking again.
        m_paso.sector = propio && propio->escenario
                            ? propio->escenario->GetSectorDestino(P3(p), P3(m_paso.pos), propio)
                            : nullptr;
        if (m_paso.sector) m_paso.pos[2] = m_paso.sector->GetAltura(m_paso.pos[0], m_paso.pos[1]);
        CSector* fin = nullptr;
        CPunto3D parada = P3(m_paso.pos);
        const bool libre =
            m_paso.sector &&
            propio->escenario->TestMovimiento(P3(p), P3(m_paso.pos), propio, 15, 15, FiltroSectorTransitable,
                                              &fin, &parada, nullptr, m_pBicho, nullptr);
        if (libre) {
            m_velocidad[0] = siguiente[0];
            m_velocidad[1] = siguiente[1];
            m_zAntesPaso = p[2];
            SetPosicionSector(m_paso.pos, m_paso.sector);
        } else {
            // When blocked, the creature goes as far as the test allowed, at the height of the
            // sector reached. Without a sector it stays where it was.
            if (m_paso.sector && fin) {
                Copia3(m_paso.pos, parada);
                m_paso.pos[2] = fin->GetAltura(parada.x, parada.y);
                m_paso.sector = fin;
                // Saved before the position changes, so it holds the height from before the step.
                m_zAntesPaso = p[2];
                SetPosicionSector(m_paso.pos, m_paso.sector);
            }
            parar = true;
        }
    }
    if (!parar) return;
    m_velocidad[0] = m_velocidad[1] = 0;
    TerminaFrenada(true);
    PideQuietoMarcha();
}

// 38 and 39: slide toward the destination until the counter, the destination or the velocity ends it.
void MotorPeaton::UpdateFrenarHaciaDestino(bool nadando) {
    const float* p = m_pBicho->GetPosicion();
    CSector* propio = m_pBicho->GetSector();
    const float frena = nadando ? 0.12f : 0.16f;
    m_paso.pos[0] = p[0] + m_velocidad[0];
    m_paso.pos[1] = p[1] + m_velocidad[1];
    m_paso.pos[2] = p[2];
    m_paso.dx = m_velocidad[0] - frena * m_velSalto[0];
    m_paso.dy = m_velocidad[1] - frena * m_velSalto[1];
    // A zero vector has no direction, so the previous target angle is kept.
    if (m_paso.dx != 0 || m_paso.dy != 0) m_anguloObjetivo = AnguloDesdeDireccion(m_paso.dx, m_paso.dy);
    CalcGiroPaso();
    ApplyGiroPaso();
    CSector* fin = nullptr;
    CPunto3D parada = P3(m_paso.pos);
    const bool libre =
        propio && propio->escenario &&
        propio->escenario->TestMovimiento(P3(p), P3(m_paso.pos), propio, 15, 15, FiltroSectorTransitable,
                                          &fin, &parada, nullptr, m_pBicho, nullptr);
    // The step counts only if it ends in the same sector; a free path into another one falls
    // through to the branches below.
    if (libre && fin == propio) {
        m_paso.sector = propio;
        m_paso.pos[2] = propio->GetAltura(m_paso.pos[0], m_paso.pos[1]);
    } else if (nadando && !libre && m_sectorFrenada == propio && propio) {
        Copia3(m_paso.pos, m_puntoFrenada);
        m_paso.pos[2] = propio->GetAltura(m_paso.pos[0], m_paso.pos[1]);
        m_paso.sector = propio;
    } else {
        PasoEnSitio();
    }
    // Failing here returns before the step and the new velocity are committed.
    if (!IsPasoPermitido(&m_paso) || TestColisionPaso(&m_paso, 0)) {
        FailOrden();
        return;
    }
    const float ds2 = Distancia2(m_paso.pos, m_destino), dc2 = Distancia2(p, m_destino);
    // Latches once the creature gets nearer, so moving away ends the slide only after some
    // approach. Squared distances of 25 then 16 set it, and a later rise to 20 stops the slide.
    if (ds2 < dc2) m_acercandose = 1;
    float c, s;
    GetSenoCoseno(m_pBicho->GetAngulo(), &c, &s);
    // Dot product of the facing and the vector to the destination, negative once it lies behind.
    // Facing along +x with the destination at x 10 and the step at x 12 gives -2.
    const bool detras = s * (m_destino[1] - m_paso.pos[1]) + c * (m_destino[0] - m_paso.pos[0]) < 0;
    // The distances are squared, so 4.0 means stopping within 2 units of the destination.
    const bool sigue = m_contadorFrenada > 0 && ds2 >= 4.0f && !(m_acercandose && ds2 > dc2) && !detras &&
                       MismoSentido(m_velocidad, m_paso.dx, m_paso.dy);
    if (sigue) {
        --m_contadorFrenada;
    } else {
        // A runner that has passed the destination drops this step, while a swimmer keeps it.
        if (detras && !nadando) PasoEnSitio();
        EnterLibre();
        m_estado = ESTADO_MOTOR_LLEGADO;
        if (!nadando && !m_congelado) m_peticion.StopAnimacion();
        if (nadando && (m_peticion.avanceAplicado == 39 || m_peticion.avanceAplicado == 40) &&
            m_tieneQuietoNadar && !m_congelado)
            m_peticion.PlayAnimacion(IdAnimPeaton(AP_NADAR_A_QUIETO_NADAR));
    }
    // Also runs on the tick that ends the slide, so the last step is applied after EnterLibre.
    m_velocidad[0] = m_paso.dx;
    m_velocidad[1] = m_paso.dy;
    m_zAntesPaso = p[2];
    ApplyPasoYGiro();
}

void MotorPeaton::UpdateFrenarLlegada() {
    UpdateFrenarHaciaDestino(false);
}

void MotorPeaton::UpdateFrenarNadando() {
    UpdateFrenarHaciaDestino(true);
}

// Carries the creature forward with fading speed while the door animation plays. The animation
// decides when it ends, not the distance or the speed.
void MotorPeaton::UpdateDerribarPuerta() {
    const float* p = m_pBicho->GetPosicion();
    CSector* propio = m_pBicho->GetSector();
    m_paso.pos[0] = p[0] + m_velocidad[0];
    m_paso.pos[1] = p[1] + m_velocidad[1];
    m_paso.pos[2] = p[2];
    // The position above used the full speed; the cut counts from the next tick. A speed of 4 goes
    // to 3.5 and then 3.0625, so the whole push covers less than eight times its starting speed.
    m_velocidad[0] *= 0.875f;
    m_velocidad[1] *= 0.875f;
    m_paso.dx = m_velocidad[0];
    m_paso.dy = m_velocidad[1];
    if (m_velocidad[0] != 0 || m_velocidad[1] != 0)
        m_anguloObjetivo = AnguloDesdeDireccion(m_velocidad[0], m_velocidad[1]);
    CalcGiroPaso();
    m_deltaGiro = m_paso.giro;
    m_pBicho->SetAngulo(m_paso.angulo);
    m_estado = ESTADO_MOTOR_MOVIENDOSE;
    CSector* fin = nullptr;
    CPunto3D parada = P3(m_paso.pos);
    const bool libre =
        propio && propio->escenario &&
        propio->escenario->TestMovimiento(P3(p), P3(m_paso.pos), propio, 15, 15, FiltroSectorTransitable,
                                          &fin, &parada, nullptr, m_pBicho, nullptr);
    // A blocked push is shortened to the stopping point, then still has to pass the same-sector
    // check below.
    if (!libre) Copia3(m_paso.pos, parada);
    if (fin == propio && propio) {
        m_paso.sector = propio;
        m_paso.pos[2] = propio->GetAltura(m_paso.pos[0], m_paso.pos[1]);
    } else {
        PasoEnSitio();
    }
    if (!IsPasoPermitido(&m_paso) || TestColisionPaso(&m_paso, 0)) {
        FailOrden();
        return;
    }
    Animador* an = m_pBicho->GetAnimador();
    // Frames count from 0, so an animation of 30 ends on reaching frame 29.
    const int32_t ultimo = m_pBicho->GetNumFrames(IdAnimPeaton(AP_DERRIBAR_PUERTA_T2)) - 1;
    // Without an animator the push ends with its frame count as ticks.
    const bool fin2 = an ? an->GetFrameActual() >= float(ultimo) : m_ticksAnimacion-- == 0;
    if (fin2) {
        EnterLibre();
        m_estado = ESTADO_MOTOR_LLEGADO;
    }
    m_zAntesPaso = p[2];
    ApplyPasoYGiro();
}
