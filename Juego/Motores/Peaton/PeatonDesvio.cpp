// Walks round obstacles: to a point (40 turns, 42 walks) and along a route segment to its border
// (41 turns, 43 walks), through detour points replanned round the placed objects in the way.
#include "Juego/Motores/Peaton/GeometriaPeaton.h"
#include "Juego/Motores/Peaton/MotorPeaton.h"

#include "Juego/Animaciones/Animador.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Motores/Peaton/AnimacionesPeaton.h"
#include "Juego/Objetos/CBicho.h"
#include "Plataforma/Traza.h"

using namespace peaton;

namespace {

// Distances from the last detour point at which braking may begin. They are squared before the
// comparison, so on foot the squared distance must fall below 3025.
constexpr float FRENADA_NADANDO = 37.2f, FRENADA_A_PIE = 55.0f;

} // namespace

// Aims at m_destino as it stands, so a caller that changes the destination afterwards must work
// out m_anguloObjetivo again, as BloqueoPrimerTick does.
void MotorPeaton::EntraGiroDesvio(int32_t estado) {
    SetEstado(estado);
    PasoEnSitio();
    m_anguloObjetivo = RumboHacia(m_pBicho->GetPosicion(), m_destino);
    SetAnguloGiro(m_corriendo ? GetAngulos().g15 : GetAngulos().g8);
    SetAvanceAnimalAgua();
}

// Shared body of both turn states; only the walking state that follows differs. Even turning on
// the spot must pass the permission and collision tests, and a refusal ends the order.
void MotorPeaton::UpdateGiroAntesDesvio(int32_t estadoAndar) {
    CalcGiroPaso();
    if (!IsPasoPermitido(&m_paso) || TestColisionPaso(&m_paso, 0)) {
        FailOrden();
        UpdateTorsion();
        return;
    }
    // Compares the heading proposed for this tick, not the creature's present one, so the walking
    // state is entered on the same tick that applies the last of the turn.
    if (AbsDiferenciaAngulos(m_anguloObjetivo, m_paso.angulo) < GetAngulos().g1) {
        SetEstado(estadoAndar);
        if (estadoAndar == EP_ANDAR_SEGMENTO || !m_giroEsquina) StartAnimacionMarcha();
        ArrancaNadando();
        m_primerPaso = 1;
    } else if (m_velGiro == 0) {
        // A turn that cannot turn would wait for ever.
        FailOrden();
        UpdateTorsion();
        return;
    }
    ApplyGiroPaso();
    UpdateTorsion();
}

void MotorPeaton::UpdateGirarAntesDesvio() {
    UpdateGiroAntesDesvio(EP_ANDAR_DESVIO);
}

void MotorPeaton::UpdateGirarAntesSegmento() {
    UpdateGiroAntesDesvio(EP_ANDAR_SEGMENTO);
}

// The beginning of a tick of 42 and 43: aim at the first detour point, turn and propose the step.
// Answers whether the step may be taken; `copia` keeps the step as it was.
bool MotorPeaton::ProponePasoDesvio(bool segmento, CPasoMotor* copia) {
    *copia = m_paso;
    // Reads the front of the list unchecked: both callers reject an empty list before calling.
    Copia3(m_destino, m_puntosDesvio.front());
    if (m_puntosDesvio.size() >= 2) {
        const bool hay = m_obstaculoDesvio.bicho || m_obstaculoDesvio.objeto;
        // 0 with no obstacle, otherwise 1 when m_ladoDesvio is 0 and 2 for other values. With a
        // single point left, the segment walk resets the side, while the point walk leaves it and
        // clears m_giroEsquina.
        m_ladoGiroRuta = !hay ? 0 : (m_ladoDesvio == 0 ? 1 : 2);
    } else if (segmento) {
        m_ladoGiroRuta = 0;
    } else {
        m_giroEsquina = 0;
    }
    m_anguloObjetivo = RumboHacia(m_pBicho->GetPosicion(), m_destino);
    SetAnguloGiro(m_corriendo ? GetAngulos().g15 : GetAngulos().g8);
    CalcGiroPaso();
    ApplyGiroPaso();
    if (segmento)
        CalcPasoHaciaDestinoBorde(true);
    else
        CalcPasoHaciaDestino(true);
    // Cleared before the caller's collision test, so a blocker left from an earlier tick is not
    // taken for one met now.
    m_bichoBloqueante = nullptr;
    return IsPasoPermitido(&m_paso);
}

// A blocking on the first tick turns the walk and replans; true when the tick is over.
bool MotorPeaton::BloqueoPrimerTick(int32_t estadoGiro, const CPasoMotor& copia) {
    m_primerTick = 0;
    // The cut compounds with each blocking: 10 becomes 8, then 6.4. It also shrinks the arrival
    // distance, which depends on the requested speed.
    m_velocidadPedida *= 0.8f;
    m_paso = copia;
    EntraGiroDesvio(estadoGiro);
    if (!m_paso.sector) PasoEnSitio();
    if (!ReplanDesvio(m_paso.sector, m_paso.pos)) {
        FailOrden();
        return true;
    }
    // The replan may have put another point in front, so the aim taken on entering the turn is
    // renewed.
    Copia3(m_destino, m_puntosDesvio.front());
    m_anguloObjetivo = RumboHacia(m_pBicho->GetPosicion(), m_destino);
    const CEstadoPeaton& fila = GetFilaEstado();
    // Runs the handler of the state now in force at once, so the turn does not lose this tick.
    if (fila.conManejador && fila.manejador) (this->*fila.manejador)();
    return true;
}

// The detour point is reached: put the step on it and plan the next leg from there.
bool MotorPeaton::ReplanDesdePaso() {
    CSector* propio = m_pBicho->GetSector();
    m_paso.pos[0] = m_destino[0];
    m_paso.pos[1] = m_destino[1];
    if (propio) m_paso.pos[2] = propio->GetAltura(m_destino[0], m_destino[1]);
    if (!m_paso.sector) PasoEnSitio();
    m_puntosDesvio.pop_front();
    // Running out of points counts as failure, so callers come here only with at least two. On
    // false the order has already failed and the step must not be confirmed.
    if (m_puntosDesvio.empty() || !ReplanDesvio(m_paso.sector, m_paso.pos)) {
        FailOrden();
        return false;
    }
    return true;
}

void MotorPeaton::UpdateAndarDesvio() {
    if (m_puntosDesvio.empty()) {
        FailOrden();
        UpdateTorsion();
        return;
    }
    CPasoMotor copia;
    const bool permitido = ProponePasoDesvio(false, &copia);
    const bool choque = permitido && TestColisionPaso(&m_paso, 0);
    // A refused step leads to a replan only if it still has a sector; without one it falls through
    // to the failure below.
    if (m_primerTick && ((choque && m_bichoBloqueante) || (!permitido && m_paso.sector))) {
        BloqueoPrimerTick(EP_GIRAR_ANTES_DESVIO, copia);
        UpdateTorsion();
        return;
    }
    const float* p = m_pBicho->GetPosicion();
    if (!permitido) {
        FailOrden();
        UpdateTorsion();
        return;
    }
    if (choque) {
        // The sign tells whether the step falls short of the point. From (0,0) towards (10,0), a
        // step to (4,0) gives -6 * 4 = -24 and fails; one to (12,0) gives 2 * 12 = 24 and is kept.
        const float a = (m_paso.pos[0] - m_destino[0]) * (m_paso.pos[0] - p[0]) +
                        (m_paso.pos[1] - m_destino[1]) * (m_paso.pos[1] - p[1]);
        // Only a step that already passes the point goes on, put on the point.
        if (a < 0 || !m_bichoBloqueante) {
            FailOrden();
            UpdateTorsion();
            return;
        }
        m_paso.pos[0] = m_destino[0];
        m_paso.pos[1] = m_destino[1];
        if (CSector* propio = m_pBicho->GetSector())
            m_paso.pos[2] = propio->GetAltura(m_destino[0], m_destino[1]);
    }
    VuelveASector();
    const float ds2 = Distancia2(m_destino, m_paso.pos), dc2 = Distancia2(m_destino, p);
    // Braking is considered only on the last leg, since intermediate points are walked through.
    if (m_puntosDesvio.size() == 1 && TestFrenadaGiro(&m_paso)) {
        const float t = m_modoMarcha == 1 ? FRENADA_NADANDO : FRENADA_A_PIE;
        m_frenando = ds2 < t * t ? 1 : 0;
    }
    if (m_frenando) {
        Copia3(m_puntoFrenada, m_paso.pos);
        m_sectorFrenada = m_paso.sector;
        GetPuntoParada(m_puntoFrenada, &m_sectorFrenada);
        if (m_modoMarcha == 1)
            EntraFrenadaNadando(m_paso.dx, m_paso.dy);
        else
            EntraFrenada(EP_FRENAR_LLEGADA);
    } else {
        // Stays set once the creature has come nearer, so moving away counts as having passed the
        // point only after a real approach. It is cleared for each new leg.
        if (ds2 < dc2) m_acercandose = 1;
        // Squared radius: 2 units running, about 1.4 walking. A larger requested speed widens it:
        // at speed 3, anything nearer than 3 units has arrived.
        const float r2 = m_corriendo ? 4.0f : 2.0f;
        const bool alcanzado =
            ds2 < r2 || (m_acercandose && ds2 > dc2) || ds2 < m_velocidadPedida * m_velocidadPedida;
        if (alcanzado && m_puntosDesvio.size() == 1) {
            if (!m_congelado) m_peticion.StopAnimacion();
            SetReposo();
        } else if (alcanzado) {
            m_acercandose = 0;
            if (!ReplanDesdePaso()) {
                UpdateTorsion();
                return;
            }
        }
    }
    // The snaps onto a point take the height from the creature's own sector; the step may end in
    // another, whose floor decides here.
    if (m_paso.sector) m_paso.pos[2] = m_paso.sector->GetAltura(m_paso.pos[0], m_paso.pos[1]);
    ConfirmaPaso();
    UpdateTorsion();
}

void MotorPeaton::UpdateAndarSegmento() {
    if (m_puntosDesvio.empty() || !m_segmento || m_indiceSegmento != -1) {
        FailOrden();
        UpdateTorsion();
        return;
    }
    CPasoMotor copia;
    const bool permitido = ProponePasoDesvio(true, &copia);
    // Looked at before the collision test, so a step that reaches the border crosses it and ends
    // the walk without being tested.
    if (permitido && m_bordeAlcanzado) {
        CruzaBorde();
        SetReposo();
        UpdateTorsion();
        return;
    }
    const bool choque = permitido && TestColisionPaso(&m_paso, 0);
    if (m_primerTick && ((choque && m_bichoBloqueante) || !permitido)) {
        BloqueoPrimerTick(EP_GIRAR_ANTES_SEGMENTO, copia);
        UpdateTorsion();
        return;
    }
    // Unlike the point walk, a collision after the first tick gets no allowance for having passed
    // the point.
    if (!permitido || choque) {
        FailOrden();
        UpdateTorsion();
        return;
    }
    const float* p = m_pBicho->GetPosicion();
    VuelveASector();
    const float ds2 = Distancia2(m_destino, m_paso.pos);
    if (m_puntosDesvio.size() > 1) {
        // An intermediate point counts as reached within one tick's requested speed; there is no
        // fixed radius or check for moving away.
        if (ds2 < m_velocidadPedida * m_velocidadPedida) {
            const float a = (m_paso.pos[0] - m_destino[0]) * (m_paso.pos[0] - p[0]) +
                            (m_paso.pos[1] - m_destino[1]) * (m_paso.pos[1] - p[1]);
            if (a < 0) {
                m_paso.pos[0] = m_destino[0];
                m_paso.pos[1] = m_destino[1];
            }
            if (!ReplanDesdePaso()) {
                UpdateTorsion();
                return;
            }
        }
        ConfirmaPaso();
    } else {
        float t = 0;
        // On the last leg the border decides the end, not the distance to the point. t is handed
        // on only when the test succeeds.
        if (IsCercaBorde(&t)) {
            TerminaEnSegmento(t);
        } else {
            ConfirmaPaso();
        }
    }
    UpdateTorsion();
}
