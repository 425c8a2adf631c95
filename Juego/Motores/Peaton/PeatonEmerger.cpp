// Out of and into the depths: the diver held while it must surface (state 31), the swim up to the water
// surface at a point (state 32) with its orders, the dive starts (through the posture change or direct),
// and the water sectors a point lies in.
#include "Juego/Contratos/ComportamientoBicho.h"
#include "Juego/Motores/Peaton/GeometriaPeaton.h"
#include "Juego/Motores/Peaton/MotorPeaton.h"

#include "Juego/Animaciones/Animador.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CForma.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Plataforma/Traza.h"

#include <cmath>

using namespace peaton;

namespace {

// Tested against the word that GetFlags(1) returns; DebeEmerger is the reader in this file, and
// both the hold of state 31 and the guided dive depend on it.
constexpr uint32_t FLAG_DEBE_EMERGER = 0x80000u;
// A diver placed by an order keeps this much water under it.
constexpr float ALTURA_MINIMA_BUCEO = 20.0f;
// About 0.0002 radians short of a quarter turn (1.5707963), so the pitch it gives stays just
// inside the vertical.
constexpr float PITCH_VERTICAL = 1.5706218f;
// Index handed to GetVelocidadComportamiento when EmergeHacia asks for the creature's swimming
// speed.
constexpr int32_t GAIT_BUCEO = 5;

} // namespace

// Without a creature the answer is false, so callers may ask before checking m_pBicho themselves.
bool MotorPeaton::DebeEmerger() const {
    return m_pBicho && (m_pBicho->GetFlags(1) & FLAG_DEBE_EMERGER) != 0;
}

// ---- The water sector of a point ---------------------------------------------------------------------

CSector* MotorPeaton::FindSectorNado(const float* punto, int32_t escenario) const {
    CServiciosMundo* mundo = GetServiciosMundo();
    if (!punto || !mundo) return nullptr;
    // The topmost sector at the point's x, y.
    const float alto[3] = {punto[0], punto[1], 1e8f};
    CSector* s = mundo->GetSectorBajo(escenario, alto);
    return s && IsAguaParaPeaton(s) ? s : nullptr;
}

// Unlike FindSectorNado, this respects the point's own height, which matters where water sectors
// lie over one another. The sector under the point is tried first and the one above it next, so a
// point slightly below the floor still finds its water.
CSector* MotorPeaton::FindSectorNado3D(const float* punto, int32_t escenario) const {
    CServiciosMundo* mundo = GetServiciosMundo();
    if (!punto || !mundo) return nullptr;
    CSector* s = mundo->GetSectorBajo(escenario, punto);
    if (!s) s = mundo->GetSectorEncima(escenario, punto);
    // The sector above is consulted when nothing lies below, not when what lies below is dry: a
    // dry sector under the point gives null.
    return s && IsAguaParaPeaton(s) ? s : nullptr;
}

// ---- Dive starts -------------------------------------------------------------------------------------

void MotorPeaton::EnterBuceo(const float* punto, CSector* sector, uint32_t rumbo, float vz) {
    // Starts a dive through the posture change and leaves the diver in EP_BUCEANDO. It uses
    // m_pBicho unchecked, so a caller must have made sure there is a creature, as SumergeEnPunto
    // does by refusing the order without one.
    CBicho* b = m_pBicho;
    if (Animador* a = b->GetAnimador()) a->ClearPosReferenciaFija();
    m_peticion.SetAvance(41);
    m_peticion.SetQuieto(9);
    m_giroBrazada = AngulosPeaton::Grados(0.5f);
    m_modoBuceo = 1;
    m_posturaObjetivo = 6;
    // Start and end run back to back, so the change to posture 6 is complete before the creature
    // is moved. Both fields above must be set first, because the change takes its target from the
    // engine.
    StartCambioPostura();
    EndCambioPostura();
    b->SetPosicion(punto, sector, rumbo);
    SetEstado(EP_BUCEANDO);
    m_velVertical = vz;
    // A negative vz replaces the pitch with half a turn; with zero or more the pitch the engine
    // already held is kept. Either way the joint is given the result.
    if (vz < 0.0f) m_cabeceo = 3.14159265f;
    b->SetAnguloArticulacion(m_cabeceo);
    LeaveTipo();
}

// The short way into the water: it sets kind, posture and contacts itself instead of running the
// posture change, and rests in EP_BUCEO_DETENERSE rather than EP_BUCEANDO. Like EnterBuceo, it
// needs a creature.
void MotorPeaton::EnterBuceoDirecto(const float* punto, CSector* sector, uint32_t rumbo, float vz) {
    CBicho* b = m_pBicho;
    if (Animador* a = b->GetAnimador()) a->ClearPosReferenciaFija();
    m_peticion.SetAvance(0);
    m_peticion.SetQuieto(9);
    m_tipoEstado = TEP_BUCEO;
    m_modoBuceo = 1;
    m_contactosActivos = 0;
    SetPosturaUnidad(6);
    m_giroBrazada = AngulosPeaton::Grados(0.5f);
    b->SetPosicion(punto, sector, rumbo);
    SetEstado(EP_BUCEO_DETENERSE);
    m_velVertical = vz;
    // Here the joint is touched just for a negative vz. The sign of the pitch depends on
    // m_caidaAlAgua, which EnterCaidaAgua sets and EnterCaida clears, so the kind of fall must
    // still be recorded when this runs.
    if (vz < 0.0f) {
        m_cabeceo = m_caidaAlAgua ? -PITCH_VERTICAL : PITCH_VERTICAL;
        b->SetAnguloArticulacion(m_cabeceo);
    }
    SetFiltroSector(4);
}

// Put into water at a point of a scenario, swimming at its surface (slot 114).
void MotorPeaton::PonEnAguaEnPunto(const float* punto, int32_t escenario) {
    // A frozen engine ignores the order silently: it is not reported as failed, and the pending
    // stop is left alone. Otherwise the stop is dropped, so that one PedirParada put off for an
    // earlier move does not carry over to this order.
    if (m_congelado) return;
    m_paradaPedida = 0;
    CSector* s = punto ? FindSectorNado(punto, escenario) : nullptr;
    // A null sector is caught before EntraEnAguaEnPunto is called, and the same pointer then tells
    // the two failures apart in the message.
    if (!s || !EntraEnAguaEnPunto(punto, s)) {
        FallaOrden("PonEnAguaEnPunto", s ? "no puede nadar" : "sin agua en el punto");
        return;
    }
    m_peticion.Flush();
    m_estado = ESTADO_MOTOR_LLEGADO;
}

// Dive in at a point of a scenario (slot 116): the diver keeps at least the diving clearance above the
// floor it finds there and rests under control.
void MotorPeaton::SumergeEnPunto(const float* punto, int32_t escenario, float vz) {
    if (m_congelado) return;
    m_paradaPedida = 0;
    // The height counts here because the point is a place under water, so the 3D search is used
    // instead of the topmost sector.
    CSector* s = punto && m_pBicho ? FindSectorNado3D(punto, escenario) : nullptr;
    if (!s) {
        FallaOrden("SumergeEnPunto", "sin agua en el punto");
        return;
    }
    const float suelo = s->GetAltura(punto[0], punto[1]);
    // The height becomes the larger of the requested one and the floor plus 20. With the floor at
    // -100, a request for -95 is raised to -80, while one for -50 is kept.
    const float lugar[3] = {punto[0], punto[1],
                            punto[2] >= suelo + ALTURA_MINIMA_BUCEO ? punto[2] : suelo + ALTURA_MINIMA_BUCEO};
    EnterBuceo(lugar, s, m_pBicho->GetAngulo(), vz);
    m_peticion.Flush();
    m_estado = ESTADO_MOTOR_LLEGADO;
    plat::Traza("PEATON %s: se sumerge en el escenario %d en (%.1f %.1f %.1f)", m_pBicho->GetNombre(), escenario,
                double(lugar[0]), double(lugar[1]), double(lugar[2]));
}

// A fall into water from high enough goes on under the surface when the water dives into a scenario
// below with water at the unit's place; false when it floats instead.
bool MotorPeaton::SumergeTrasCaida(bool bucear) {
    // Nothing in the engine is written until every test has passed, so after a false result the
    // caller can go on to float the creature from an unchanged state.
    CBicho* b = m_pBicho;
    CSector* propio = b->GetSector();
    CServiciosMundo* mundo = GetServiciosMundo();
    // Height fallen, measured from the z that EnterCaida or EnterCaidaAgua stored when the fall
    // began; a fall entered without storing it would be judged on an old value.
    const float altura = std::fabs(m_zInicioCaida - b->GetPosicion()[2]);
    const float umbral = s_parametroGlobal("DISTANCIA_CAIDA_SUMERGIRSE", -1.0f);
    // A negative threshold turns diving off altogether. A fall exactly as high as the threshold
    // does dive.
    if (!propio || !mundo || umbral < 0.0f || altura < umbral) return false;
    const int32_t destino = mundo->GetEscenarioBuceo(propio);
    if (destino < 0) return false;
    CSector* abajo = FindSectorNado3D(b->GetPosicion(), destino);
    if (!abajo) return false;
    // The dive takes one and a half times the falling speed, held within 35 either way: 20 becomes
    // 30, while 30 would give 45 and is cut to 35.
    float vz = 1.5f * m_velVertical;
    vz = vz < -35.0f ? -35.0f : vz > 35.0f ? 35.0f : vz;
    // TerminaEmerger clears this mark when it places the creature in the water at the end of a
    // swim up.
    m_buceoEntrada = 1;
    m_buceoSinSalto = bucear ? 0 : 1;
    // The posture-change entry counts as an arrival at once; the direct one leaves m_estado as it
    // was, since the diver is still coming to rest.
    if (bucear) {
        EnterBuceo(b->GetPosicion(), abajo, b->GetAngulo(), vz);
        m_estado = ESTADO_MOTOR_LLEGADO;
    } else {
        EnterBuceoDirecto(b->GetPosicion(), abajo, b->GetAngulo(), vz);
    }
    SetManiobraEspecial(false);
    SetManiobraEspecial(false);
    plat::Traza("PEATON %s: se sumerge tras caer %.1f, hacia el escenario %d", b->GetNombre(), double(altura),
                destino);
    return true;
}

// ---- State 31: held while it must surface ------------------------------------------------------------

void MotorPeaton::CalcPasoSubirAgua() {
    // Works out one tick of state 31 and leaves it in m_paso without moving the creature;
    // UpdateSalirAgua applies it. The plain vertical step is stored first, so each early return
    // below still leaves a complete step.
    CBicho* b = m_pBicho;
    const float* p = b->GetPosicion();
    CSector* s = b->GetSector();
    Copia3(m_paso.pos, p);
    m_paso.sector = s;
    m_paso.dx = m_paso.dy = 0.0f;
    // A positive m_velVertical lowers the creature: from z 10 with the 1.3 that EnterSalirAgua
    // sets, the step goes to 8.7.
    m_paso.pos[2] = p[2] - m_velVertical;
    // With no sector, or with the floor at or below the new height, the vertical step stands.
    // Written as a negated comparison, it also returns when a height is not a number.
    if (!s || !(s->GetAltura(p[0], p[1]) > m_paso.pos[2])) return;
    // A flat floor, or one that slopes only across y (its contour has no x to follow), stops the step.
    if (s->a == 0.0f) {
        m_paso.pos[2] = s->GetAltura(p[0], p[1]);
        return;
    }
    // On a slope the unit slides along the contour line 100 below it, toward its left.
    const float h = p[2] - 100.0f;
    // The floor is the plane z = a*x + b*y + c, solved here for x at height h, 50 units to each
    // side of the creature in y. The division relies on the zero test of a above.
    const float l1[2] = {(h - s->c - s->b * (p[1] - 50.0f)) / s->a, p[1] - 50.0f};
    const float l2[2] = {(h - s->c - s->b * (p[1] + 50.0f)) / s->a, p[1] + 50.0f};
    const float dx = l2[0] - l1[0], dy = l2[1] - l1[1];
    const float largo = std::hypot(dx, dy);
    // A very small a can push the two points so far apart that the length overflows; the vertical
    // step is then kept rather than dividing by it.
    if (!(largo > 0.0f) || !std::isfinite(largo)) return;
    // The cross product over the length is the creature's signed distance from the contour line.
    // Within 0.1 it counts as standing on the line and does not slide.
    const float lado = (dx * (p[1] - l1[1]) - dy * (p[0] - l1[0])) / largo;
    if (std::fabs(lado) <= 0.1f) return;
    // The slide is half a unit along the left normal (-dy, dx) of the line from l1 to l2. With a =
    // 0.5, b = c = 0 and the creature at the origin, the line is x = -200 running from y -50 to
    // 50, and the step goes to (-0.5, 0).
    const float punto[2] = {p[0] - 0.5f * dy / largo, p[1] + 0.5f * dx / largo};
    // The slide may cross into another sector, so the sector is looked up again and the height
    // comes from its floor. Outside the scenario the slide is given up.
    CSector* nuevo = s->escenario ? s->escenario->GetSector(punto[0], punto[1]) : nullptr;
    if (!nuevo) return;
    m_paso.pos[0] = punto[0];
    m_paso.pos[1] = punto[1];
    m_paso.pos[2] = nuevo->GetAltura(punto[0], punto[1]);
    m_paso.sector = nuevo;
}

// Runs each tick of state 31. The flag is read afresh every time, so the creature goes back to
// ordinary diving on the first tick that finds it cleared.
void MotorPeaton::UpdateSalirAgua() {
    if (DebeEmerger()) {
        CalcPasoSubirAgua();
        if (m_paso.sector) ApplyPaso();
        m_emergiendo = 1;
        return;
    }
    SetEstado(EP_BUCEANDO);
    m_peticion.SetAvance(0);
    SetAnimacionesBuceo();
    m_emergiendo = 0;
    m_buceoEnMarcha = 0;
    plat::Traza("PEATON %s: ya no tiene que salir del agua", m_pBicho->GetNombre());
}

// ---- State 32: the swim up to the surface ------------------------------------------------------------

void MotorPeaton::Emerge() {
    // Surfaces straight above the creature. EmergeHacia uses just x and y of the point, so the
    // height filled in here does not decide where the swim ends. When no scenario is found it
    // returns without failing any order.
    CBicho* b = m_pBicho;
    CServiciosMundo* mundo = GetServiciosMundo();
    const int32_t e = b && mundo ? mundo->GetEscenarioSector(b->GetSector()) : -1;
    if (e < 0) return;
    const float* p = b->GetPosicion();
    const float punto[3] = {p[0], p[1], ZSuperficie(b->GetSector(), p[0], p[1])};
    EmergeHacia(punto, false, e);
}

// Passing true makes TerminaEmerger put the creature in the water at this point once the surface
// is reached.
void MotorPeaton::EmergeEnPunto(const float* punto, int32_t escenario) {
    EmergeHacia(punto, true, escenario);
}

// Common start of both surfacing orders. It records where to come out, sets a target at surface
// height, and then either enters state 32 or, when already close enough, finishes at once.
void MotorPeaton::EmergeHacia(const float* punto, bool colocar, int32_t escenario) {
    if (m_congelado) return;
    m_paradaPedida = 0;
    CBicho* b = m_pBicho;
    m_buceoSinSalto = colocar ? 1 : 0;
    m_sectorEmerger = b && punto ? FindSectorNado(punto, escenario) : nullptr;
    if (!m_sectorEmerger) {
        FallaOrden("Emerge", "sin agua en el punto");
        return;
    }
    m_puntoEmerger[0] = punto[0];
    m_puntoEmerger[1] = punto[1];
    // Kept apart from m_destino: this is the sector's own height at the requested point, which
    // TerminaEmerger needs to place the creature, while the swim aims at the water surface.
    m_zEmerger = m_sectorEmerger->GetAltura(punto[0], punto[1]);
    const float* p = b->GetPosicion();
    const float superficie = ZSuperficie(m_sectorEmerger, punto[0], punto[1]);
    if (superficie == SIN_SUPERFICIE_PEATON) {
        FallaOrden("Emerge", "sin superficie");
        return;
    }
    // The target keeps the diver's own x and y, so the swim is a rise on the spot. A requested
    // point further off is reached by the placement in TerminaEmerger, not by swimming to it.
    m_destino[0] = p[0];
    m_destino[1] = p[1];
    m_destino[2] = superficie;
    // A one-shot animation still playing is stopped, so that it does not hide the swimming
    // animations set below.
    if ((GetFilaEstado().propiedades & PEP_ANIMACION_UNICA) && !m_congelado) m_peticion.StopAnimacion();
    const float v = GetVelocidadComportamiento(b, GAIT_BUCEO);
    // A speed of zero, below zero or not a number falls back to 2, because UpdateBuceoAPunto fails
    // the order when the speed is not positive.
    SetVelocidad(v > 0.0f ? v : 2.0f);
    m_velGiro = GetAngulos().g3;
    plat::Traza("PEATON %s: sube a la superficie en (%.1f, %.1f, %.1f)", b->GetNombre(), double(m_destino[0]),
                double(m_destino[1]), double(m_destino[2]));
    // The distance is squared, so 4 means two units; closer than that there is nothing to swim.
    if (Distancia2_3D(p, m_destino) > 4.0f) {
        m_primerTick = 0;
        m_anguloObjetivo = b->GetAngulo();
        SetEstado(EP_BUCEO_A_PUNTO);
        SetAnimacionesBuceo();
        SetAvanceAnimalAgua();
        m_estado = ESTADO_MOTOR_MOVIENDOSE;
        return;
    }
    TerminaEmerger();
}

// Ends a swim up, whether it took many ticks or none. The placement needs m_sectorEmerger,
// m_puntoEmerger and m_zEmerger as EmergeHacia left them.
void MotorPeaton::TerminaEmerger() {
    CBicho* b = m_pBicho;
    if (m_buceoSinSalto) {
        m_buceoEntrada = 0;
        const float punto[3] = {m_puntoEmerger[0], m_puntoEmerger[1], m_zEmerger};
        EntraEnAguaEnPunto(punto, m_sectorEmerger);
    }
    m_peticion.Flush();
    m_estado = ESTADO_MOTOR_LLEGADO;
    m_velVertical = 0.0f;
    plat::Traza("PEATON %s: sale a la superficie", b->GetNombre());
}

void MotorPeaton::UpdateBuceoAPunto() {
    CBicho* b = m_pBicho;
    const float* p = b->GetPosicion();
    // A swim of no speed would never arrive (only a corrupt record gives one).
    if (!(m_velocidadPedida > 0.0f) || !std::isfinite(m_velocidadPedida)) {
        FailOrden();
        return;
    }
    // The wanted heading is the present one, so the turn step below has nothing to turn; it is
    // called all the same to prepare the step.
    m_anguloObjetivo = b->GetAngulo();
    m_velGiro = GetAngulos().g10;
    CalcGiroPaso();
    CalcPasoBucear();
    if (!m_paso.sector || !IsPasoPermitido(&m_paso)) {
        FailOrden();
        return;
    }
    // Squared distance from the proposed step to the target, compared below with squared lengths.
    const float d = Distancia2_3D(m_paso.pos, m_destino);
    // On each axis, the offsets from the target before and after the step are multiplied; a
    // negative product means the step jumped over the target. Going from 3 above it to 1 below
    // gives -3. A product of zero counts as the same side, which x and y need because they start
    // level with the target.
    bool mismoLado = true;
    for (int i = 0; i < 3; ++i)
        mismoLado = mismoLado && ((m_paso.pos[i] - m_destino[i]) * (p[i] - m_destino[i]) >= 0.0f);
    // The swim goes on while the diver is not above the surface, is at least two units away, has
    // not crossed the target and has more left than this step's horizontal length. With dx 3 and
    // dy 0 that last limit is 9, so a squared distance of 6.25 already ends it.
    if (!(m_paso.pos[2] > m_destino[2]) && d >= 4.0f && mismoLado &&
        d >= m_paso.dx * m_paso.dx + m_paso.dy * m_paso.dy) {
        SuavizaCabeceo();
        ConfirmaPasoBuceo();
        return;
    }
    // The last step is taken before finishing, so that the placement in TerminaEmerger has the
    // final word on the position.
    ConfirmaPasoBuceo();
    TerminaEmerger();
}

// ---- State 175: a diver steered by direction -------------------------------------------------------

void MotorPeaton::GoToDireccion(uint32_t rumbo, float velocidad, bool correr) {
    // A diver is steered here, a unit on foot or swimming by its own walk; along a cable is another move.
    if (!m_pBicho) return;
    if (m_tipoEstado == TEP_LIBRE) {
        GoToDireccionAPie(rumbo, velocidad, correr);
        return;
    }
    if (m_tipoEstado == TEP_CABLE) {
        GoToDireccionCable(rumbo, velocidad, correr);
        return;
    }
    if (m_tipoEstado != TEP_BUCEO) return;
    // Guidance starts from rest, ordinary diving or a failed order; in another diving state the
    // call is dropped. If already guided, the set-up is skipped and just the steering below is
    // renewed.
    if (m_estadoPeaton != EP_DIRECCION_BUCEO) {
        if (m_estadoPeaton != EP_LIBRE && m_estadoPeaton != EP_BUCEANDO && m_estadoPeaton != EP_ORDEN_FALLIDA)
            return;
        if ((GetFilaEstado().propiedades & PEP_ANIMACION_UNICA) && !m_congelado) m_peticion.StopAnimacion();
        SetEstado(EP_DIRECCION_BUCEO);
        SetAnimacionesBuceo();
        SetAvanceAnimalAgua();
        Copia3(m_destino, m_pBicho->GetPosicion());
        m_acel = 0.8f;
        m_giroRapido = 1;
        plat::Traza("PEATON %s: bucea guiado", m_pBicho->GetNombre());
    }
    m_anguloObjetivo = rumbo;
    m_velocidadPedida = velocidad;
    m_corriendo = correr ? 1 : 0;
    // UpdateDireccionBuceo clears this every tick it uses it, so the caller must repeat the order
    // each tick to keep the diver moving.
    m_direccionRenovada = 1;
}

// Aims 20 units ahead on the present heading and lets CalcPasoBucear make the step towards that
// point.
void MotorPeaton::CalcPasoBucearFrente() {
    CBicho* b = m_pBicho;
    const float* p = b->GetPosicion();
    float c = 1.0f, s = 0.0f;
    GetSenoCoseno(b->GetAngulo(), &c, &s);
    m_destino[0] = p[0] + 20.0f * c;
    m_destino[1] = p[1] + 20.0f * s;
    m_destino[2] = p[2];
    CServiciosMundo* mundo = GetServiciosMundo();
    const int32_t e = mundo ? mundo->GetEscenarioSector(b->GetSector()) : -1;
    CSector* agua = e >= 0 ? FindSectorNado(m_destino, e) : nullptr;
    CSector* bajo = b->GetSector() && b->GetSector()->escenario
                        ? b->GetSector()->escenario->GetSector(m_destino[0], m_destino[1])
                        : nullptr;
    // Where there is water ahead, the target lies halfway between floor and surface: a floor at
    // -200 under a surface at 0 gives -100. If either sector or the surface is missing, the diver
    // keeps its present depth.
    if (agua && bajo) {
        const float superficie = ZSuperficie(agua, m_destino[0], m_destino[1]);
        if (superficie != SIN_SUPERFICIE_PEATON)
            m_destino[2] = 0.5f * (bajo->GetAltura(m_destino[0], m_destino[1]) + superficie);
    }
    CalcPasoBucear();
}

void MotorPeaton::UpdateDireccionBuceo() {
    if (DebeEmerger()) {
        // The order is failed first and state 31 entered last, so that the state EnterSalirAgua
        // sets is the one that stands.
        FailOrden();
        EnterSalirAgua();
        return;
    }
    // The steering holds while it is renewed each tick; let go, the diver rests where it is.
    if (!m_direccionRenovada || !(m_velocidadPedida > 0.0f) || !std::isfinite(m_velocidadPedida)) {
        SetEstado(EP_BUCEANDO);
        SetAnimacionesBuceo();
        return;
    }
    m_direccionRenovada = 0;
    m_velGiro = AngulosPeaton::Grados(5.0f);
    CalcGiroPaso();
    CalcPasoBucearFrente();
    if (!m_paso.sector || !IsPasoPermitido(&m_paso)) {
        // A blocked diver still gets its turn, though not the step, so the next order finds it
        // already facing further round.
        ApplyGiroPaso();
        FailOrden();
        return;
    }
    if (TomaTransferGuiado(true)) {
        ApplyGiroPaso();
        return;
    }
    SuavizaCabeceo();
    ConfirmaPasoBuceo();
}
