// Walking along the route of a go-to order: the start while still turning (33, 34) and the walk (35,
// 36), each tick aiming at the next route point, stepping, testing and committing, until the order
// arrives, fails, brakes or knocks a door down.
#include "Juego/Motores/Peaton/GeometriaPeaton.h"
#include "Juego/Motores/Peaton/MotorPeaton.h"

#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Motores/Peaton/AnimacionesPeaton.h"
#include "Juego/Mundo/FachadaSonido.h"
#include "Juego/Objetos/CBicho.h"
#include "Plataforma/Traza.h"

#include <cmath>

using namespace peaton;

namespace {

// Reach, in plan units, within which the last leg starts to brake: the first when m_modoMarcha is
// 1, the second otherwise. UpdateAndarRuta squares them to compare with a squared distance.
constexpr float FRENADA_NADANDO = 37.2f, FRENADA_A_PIE = 55.0f;
constexpr int32_t MSG_DERRIBAR_PUERTA = 79;
constexpr uint32_t RUIDO_DERRIBAR_PUERTA = ('D' << 24) | ('P' << 16) | ('D' << 8) | 'E';

} // namespace

// Ends the turning start. UpdateArrancarGirando can call this before ConfirmaPaso, so the state
// may already be the walk while the proposed step is still waiting to be committed.
void MotorPeaton::EntraAndarDesdeGiro(int32_t estado) {
    SetEstado(estado);
    StartAnimacionMarcha();
    SetAvanceAnimalAgua();
    ArrancaNadando();
}

// Commits the step held in m_paso. The old height has to be read before the position changes, or
// the height before the step would be lost. The step's heading is not passed on here.
void MotorPeaton::ConfirmaPaso() {
    const float* p = m_pBicho->GetPosicion();
    m_velocidad[0] = m_paso.dx;
    m_velocidad[1] = m_paso.dy;
    m_zAntesPaso = p[2];
    SetPosicionSector(m_paso.pos, m_paso.sector);
}

// Rewrites the proposed step so that it ends exactly on the destination, then goes to rest. It
// does not commit: both callers run ConfirmaPaso afterwards, and that is what puts the creature
// there.
void MotorPeaton::Llega() {
    CSector* propio = m_pBicho->GetSector();
    m_paso.pos[0] = m_destino[0];
    m_paso.pos[1] = m_destino[1];
    if (propio) m_paso.pos[2] = propio->GetAltura(m_destino[0], m_destino[1]);
    if (!m_congelado) m_peticion.StopAnimacion();
    SetReposo();
    plat::Traza("MotorPeaton: %s llega a (%.1f, %.1f)", m_pBicho->GetNombre(), m_destino[0], m_destino[1]);
}

// Shared first half of the four tick methods: aim, turn, propose a step into m_paso and test it.
// `borde` picks the variants for the walk to a sector's edge; without `proponer` the creature only
// turns where it stands. True means the step was accepted but not yet committed; on false, callers
// read m_bichoBloqueante to learn whether a unit was in the way.
bool MotorPeaton::ApuntaYPropone(bool borde, bool proponer) {
    CSector* propio = m_pBicho->GetSector();
    const float* p = m_pBicho->GetPosicion();
    if (borde)
        EsquivaBichoSegmento(propio);
    else
        FindBichoEnPuntoRuta(propio);
    UpdateRuta(propio, p);
    // With two or more points left there is a corner ahead, and its side is judged from the end of
    // the route. On the last leg no corner remains, so its turn is cleared.
    if (m_ruta.size() >= 2) {
        const float fin[3] = {m_ruta.back().x, m_ruta.back().y, m_ruta.back().z};
        m_ladoGiroRuta = GetLadoEsquina(fin);
    } else {
        m_giroEsquina = 0;
    }
    m_anguloObjetivo = RumboHacia(p, m_destino);
    // A runner gets the wider turning allowance, and it is set before the turn of this step is
    // worked out.
    SetAnguloGiro(m_corriendo ? GetAngulos().g15 : GetAngulos().g8);
    CalcGiroPaso();
    ApplyGiroPaso();
    if (proponer) {
        if (borde)
            CalcPasoHaciaDestinoBorde(false);
        else
            CalcPasoHaciaDestino(false);
    } else {
        PasoEnSitio();
        m_paso.dx = m_paso.dy = 0;
    }
    // Cleared before the tests, so that a blocker left from an earlier tick is not taken for one
    // met now.
    m_bichoBloqueante = nullptr;
    if (!IsPasoPermitido(&m_paso)) return false;
    const bool choque = TestColisionPaso(&m_paso, 0);
    // A step that leaves the sector counts as accepted even if it collided, because
    // UpdateAndarRutaBorde has its own branches for a step ending outside and must get to run
    // them.
    if (m_estadoPeaton == EP_ANDAR_RUTA_BORDE && m_paso.sector != propio) {
        m_bichoBloqueante = nullptr;
        return true;
    }
    return !choque;
}

// True when the step reaches or overshoots the destination along its own direction. From (0,0) to
// a destination at (5,0), a step to (9,0) gives 4 * 9 = 36, so it is past; a step to (3,0) gives
// -2 * 3 = -6, so it is not. A step of no length would give 0 as well, and the test on the change
// in distance rules it out.
bool MotorPeaton::IsPasoPasado(float ds2, float dc2) const {
    const float* p = m_pBicho->GetPosicion();
    const float a = (m_paso.pos[0] - m_destino[0]) * (m_paso.pos[0] - p[0]) +
                    (m_paso.pos[1] - m_destino[1]) * (m_paso.pos[1] - p[1]);
    return std::fabs(dc2 - ds2) > 0.1f && a >= 0;
}

void MotorPeaton::UpdateArrancarGirando() {
    const bool aceptado = ApuntaYPropone(false, !m_giroIniciado);
    if (!aceptado) {
        // One refusal without a blocking unit is forgiven: it spends m_primerTick and the next
        // tick tries again. A second one, or a unit in the way, fails the order.
        if (m_bichoBloqueante || !m_primerTick) {
            FailOrden();
        } else {
            m_primerTick = 0;
            if (AbsDiferenciaAngulos(m_anguloObjetivo, m_pBicho->GetAngulo()) < GetAngulos().g60)
                EntraAndarDesdeGiro(EP_ANDAR_RUTA);
        }
        UpdateTorsion();
        return;
    }
    VuelveASector();
    const float ds2 = Distancia2(m_paso.pos, m_destino);
    // Squared distance: the point counts as reached within 2 units.
    if (ds2 < 4.0f) {
        if (m_ruta.size() >= 2) {
            // The route advances from where the step will end, since the step is not committed
            // yet. Setting m_primerTick again gives the new leg its own forgiven refusal.
            UpdateRuta(m_paso.sector, m_paso.pos);
            m_primerTick = 1;
            m_anguloObjetivo = RumboHacia(m_pBicho->GetPosicion(), m_destino);
            if (AbsDiferenciaAngulos(m_anguloObjetivo, m_pBicho->GetAngulo()) < GetAngulos().g15) {
                EntraAndarDesdeGiro(EP_ANDAR_RUTA);
                m_primerPaso = 1;
            }
        } else {
            Llega();
        }
    } else if (AbsDiferenciaAngulos(m_anguloObjetivo, m_paso.angulo) < GetAngulos().g15) {
        EntraAndarDesdeGiro(EP_ANDAR_RUTA);
        m_primerPaso = 1;
    }
    ConfirmaPaso();
    UpdateTorsion();
}

void MotorPeaton::UpdateAndarRuta() {
    const bool aceptado = ApuntaYPropone(false, true);
    if (!aceptado) {
        if (m_bichoBloqueante || !m_primerTick) {
            // A refused step ends the walk where it is: never on the destination through what refused it.
            FailOrden();
        } else {
            m_primerTick = 0;
            // Facing too far off the route, it goes back to turning before it walks; otherwise it
            // keeps walking and simply tries again. Nothing is committed on this path.
            if (AbsDiferenciaAngulos(m_anguloObjetivo, m_pBicho->GetAngulo()) > GetAngulos().g60) {
                SetEstado(EP_ARRANCAR_GIRANDO);
                PasoEnSitio();
                SetAvanceAnimalAgua();
            }
        }
        UpdateTorsion();
        return;
    }
    VuelveASector();
    const float* p = m_pBicho->GetPosicion();
    const float ds2 = Distancia2(m_paso.pos, m_destino), dc2 = Distancia2(p, m_destino);
    const bool pasado = IsPasoPasado(ds2, dc2);
    // Braking is considered only on the last leg, and never while set to knock a door down, which
    // needs the creature to get all the way there.
    if (!m_modoDerribarPuerta && TestFrenadaGiro(&m_paso) && m_ruta.size() == 1) {
        // On foot, a step ending 50 units short brakes, as 2500 < 3025; swimming it does not, as
        // 37.2 squared is about 1384.
        const float t = m_modoMarcha == 1 ? FRENADA_NADANDO : FRENADA_A_PIE;
        m_frenando = ds2 < t * t ? 1 : 0;
    }
    int32_t uso = 0;
    const bool puerta = m_pBicho->GetObjetoEnUso(&uso) != nullptr && uso == 3;
    if (m_frenando && !puerta) {
        // A step that moves away from the destination or passes it is no base for the stopping
        // point, so the current position is used instead.
        if (ds2 > dc2 || pasado)
            Copia3(m_puntoFrenada, p);
        else
            Copia3(m_puntoFrenada, m_paso.pos);
        m_sectorFrenada = m_paso.sector;
        GetPuntoParada(m_puntoFrenada, &m_sectorFrenada);
        if (m_modoMarcha == 1)
            EntraFrenadaNadando(m_paso.dx, m_paso.dy);
        else
            EntraFrenada(EP_FRENAR_LLEGADA);
        plat::Traza("MotorPeaton: %s frena antes de su destino", m_pBicho->GetNombre());
    } else if (m_modoDerribarPuerta && puerta && (ds2 < 4.0f || pasado)) {
        DerribaPuerta();
    } else if (ds2 < 4.0f || pasado) {
        if (m_ruta.size() >= 2) {
            UpdateRuta(m_paso.sector, m_paso.pos);
            m_primerTick = 1;
            m_anguloObjetivo = RumboHacia(p, m_destino);
            // A sharp corner sends the walk back to the turning state; a gentler one is taken
            // while walking.
            if (AbsDiferenciaAngulos(m_anguloObjetivo, m_pBicho->GetAngulo()) > GetAngulos().g60) {
                SetEstado(EP_ARRANCAR_GIRANDO);
                PasoEnSitio();
                SetAvanceAnimalAgua();
            }
        } else {
            if (pasado) RecortaPasoDestino();
            Llega();
        }
    }
    // Reached by every accepted step, whichever branch ran, so what a branch leaves in m_paso is
    // what gets committed.
    ConfirmaPaso();
    UpdateTorsion();
}

// Makes the noise, tells the door, turns the creature to face it at once and sets up a short push
// forward. With no object in use it sends no message and pushes along the current heading.
void MotorPeaton::DerribaPuerta() {
    int32_t uso = 0;
    CBicho* puerta = m_pBicho->GetObjetoEnUso(&uso);
    const float* p = m_pBicho->GetPosicion();
    AddRuido(RUIDO_DERRIBAR_PUERTA, p, m_pBicho->GetSector(), m_pBicho);
    if (puerta) puerta->RecibeMensajeComportamiento(MSG_DERRIBAR_PUERTA, nullptr);
    // The push starts where the creature stands, facing the door.
    m_paso.angulo = puerta ? RumboHacia(p, puerta->GetPosicion()) : m_pBicho->GetAngulo();
    PasoEnSitio();
    m_pBicho->SetPosicion(m_paso.pos, m_paso.sector, m_paso.angulo);
    Copia3(m_puntoFrenada, m_paso.pos);
    m_sectorFrenada = m_paso.sector;
    float c, s;
    GetSenoCoseno(m_paso.angulo, &c, &s);
    // The push reaches at most 9 units: facing (0.6, 0.8) it aims 5.4 along x and 7.2 along y.
    const float v[2] = {9 * c, 9 * s};
    m_velocidad[0] = v[0];
    m_velocidad[1] = v[1];
    // The push is cut at the first obstacle on the line. If no end sector comes back, the braking
    // point stays where the creature stands.
    if (m_sectorFrenada && m_sectorFrenada->escenario) {
        CSector* fin = nullptr;
        CPunto3D parada;
        CPunto3D hasta{m_paso.pos[0] + v[0], m_paso.pos[1] + v[1], m_paso.pos[2]};
        if (!m_sectorFrenada->escenario->IsLineaLibre(P3(m_paso.pos), hasta, m_sectorFrenada, 15, 15, &fin,
                                                      &parada, nullptr))
            hasta = parada;
        if (fin) {
            m_puntoFrenada[0] = hasta.x;
            m_puntoFrenada[1] = hasta.y;
            // The line was probed at the creature's height, so the end takes the floor height of
            // the sector it lands in.
            m_puntoFrenada[2] = fin->GetAltura(hasta.x, hasta.y);
            m_sectorFrenada = fin;
        }
    }
    Copia3(m_destino, m_puntoFrenada);
    SetEstado(EP_DERRIBAR_PUERTA);
    if (!m_congelado) m_peticion.PlayAnimacion(IdAnimPeaton(AP_DERRIBAR_PUERTA_T2));
    // The animation's frame count becomes the state's length in ticks.
    m_ticksAnimacion = uint32_t(m_pBicho->GetNumFrames(IdAnimPeaton(AP_DERRIBAR_PUERTA_T2)));
    m_peticion.Flush();
    m_peticion.Clear();
    m_velSalto[0] = c;
    m_velSalto[1] = s;
    // UpdateAndarRuta runs ConfirmaPaso right after this, which copies these values into
    // m_velocidad.
    m_paso.dx = c * 4.27f;
    m_paso.dy = s * 4.27f;
    plat::Traza("MotorPeaton: %s derriba una puerta", m_pBicho->GetNombre());
}

void MotorPeaton::UpdateArrancarGirandoBorde() {
    // No refusal is forgiven here, unlike in UpdateArrancarGirando: the first one fails the order.
    if (!ApuntaYPropone(true, !m_giroIniciado)) {
        FailOrden();
    } else {
        ContinuaPasoBorde();
    }
    UpdateTorsion();
}

// Aims at the current destination again and returns to turning only if the heading is off by more
// than `limite`; otherwise the walk goes on in its present state.
void MotorPeaton::VuelveAGiroBorde(uint32_t limite) {
    m_anguloObjetivo = RumboHacia(m_pBicho->GetPosicion(), m_destino);
    if (AbsDiferenciaAngulos(m_anguloObjetivo, m_pBicho->GetAngulo()) > limite) {
        m_giroEsquina = 0;
        SetEstado(EP_ARRANCAR_GIRANDO_BORDE);
        PasoEnSitio();
    }
}

void MotorPeaton::UpdateAndarRutaBorde() {
    CSector* propio = m_pBicho->GetSector();
    const float* p = m_pBicho->GetPosicion();
    if (!ApuntaYPropone(true, true)) {
        if (m_bichoBloqueante || !m_primerTick) {
            FailOrden();
        } else {
            m_primerTick = 0;
            if (AbsDiferenciaAngulos(m_anguloObjetivo, m_pBicho->GetAngulo()) > GetAngulos().g15) {
                SetEstado(EP_ARRANCAR_GIRANDO_BORDE);
                PasoEnSitio();
                SetAvanceAnimalAgua();
            }
        }
        UpdateTorsion();
        return;
    }
    if (m_paso.sector == propio) {
        const float ds2 = Distancia2(m_paso.pos, m_destino), dc2 = Distancia2(p, m_destino);
        if (m_ruta.size() < 2) {
            float t = 0;
            // The last leg ends by closeness to the edge, not to a point, and returns without
            // committing the proposed step.
            if (IsCercaBorde(&t)) {
                TerminaEnSegmento(t);
                UpdateTorsion();
                return;
            }
        } else if (ds2 < 4.0f || IsPasoPasado(ds2, dc2)) {
            UpdateRuta(m_paso.sector, m_paso.pos);
            m_primerTick = 1;
            VuelveAGiroBorde(GetAngulos().g60);
        }
        // Only a step that stays inside the sector is committed here; the branches below do not
        // call ConfirmaPaso.
        ConfirmaPaso();
    } else if (m_bordeAlcanzado) {
        CruzaBorde();
        SetReposo();
    } else if (m_ruta.size() >= 2 && Distancia2(m_paso.pos, m_destino) >= 4.0f) {
        // Stepping round a unit took the walk out of the sector: head for the crossing point itself.
        m_ajusteRuta = 0;
        // With a single point left, the following ticks take the last-leg branch above and look
        // for the edge.
        m_ruta.clear();
        m_ruta.push_back(P3(m_puntoBorde));
        Copia3(m_destino, m_puntoBorde);
    } else {
        if (m_ruta.size() >= 2) UpdateRuta(m_paso.sector, m_paso.pos);
        // The forgiven refusal is spent here, so a refused step on the next tick fails the order.
        m_primerTick = 0;
        VuelveAGiroBorde(GetAngulos().g15);
    }
    UpdateTorsion();
}
