// Going into the water from the shore: the orders that step or dive in (toward a destination or 50
// units ahead), the turns before them (states 120, 122), the glide into the water (121, 123, 124) that
// settles the unit swimming at the surface, and the head-first dive over the water (119).
#include "Juego/Motores/Peaton/GeometriaPeaton.h"
#include "Juego/Motores/Peaton/MotorPeaton.h"

#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Motores/Peaton/AnimacionesPeaton.h"
#include "Juego/Motores/Peaton/CTransicionesPostura.h"
#include "Juego/Objetos/CBicho.h"
#include "Plataforma/Traza.h"

#include <algorithm>
#include <cmath>

using namespace peaton;

namespace {

// A dive from the shore with no destination glides this far ahead.
constexpr float DISTANCIA_TIRARSE = 50.0f;
// Given to SetFormaPostura for the entry. AsientaEnSuperficie replaces that shape with the one of
// posture 5.
constexpr float VALOR_CONTORNO_ENTRADA = 20.0f;
// The apex of the head-first dive above its take-off.
constexpr float APICE_DE_CABEZA = 40.0f;
// The timed event of the head-first entry at which the water splashes.
constexpr const char* MARCA_SALPICADURA = "SALPICADURA";

} // namespace

// The same place goes into both m_paso and the creature, because the glide reads both: its length
// is measured from m_paso.pos and its steps start from the creature's position. The callers have
// already checked the creature, the point and the sector for null.
void MotorPeaton::ColocaParaEntrarAgua(const float* punto, CSector* sector, uint32_t rumbo) {
    CBicho* b = m_pBicho;
    Copia3(m_paso.pos, punto);
    m_paso.sector = sector;
    m_paso.angulo = rumbo;
    b->SetPosicion(punto, sector, rumbo);
}

// A frozen creature ignores the order before anything is written. Otherwise it needs a creature in
// TEP_LIBRE, a point and a sector, or the order fails.
void MotorPeaton::EnterAgua(const float* punto, CSector* sector, uint32_t rumbo) {
    if (m_congelado) return;
    m_paradaPedida = 0;
    if (!m_pBicho || m_tipoEstado != TEP_LIBRE || !punto || !sector) {
        FallaOrden("EnterAgua", !punto || !sector ? "sin punto" : "estado");
        return;
    }
    ColocaParaEntrarAgua(punto, sector, rumbo);
    m_anguloObjetivo = rumbo;
    const float h = AnguloARadianesPeaton(rumbo);
    // The destination lies 50 units along the heading at the same height: from (100, 200) with h =
    // 0 it is (150, 200). AsientaEnSuperficie aims its last stretch at it.
    m_destino[0] = punto[0] + DISTANCIA_TIRARSE * std::cos(h);
    m_destino[1] = punto[1] + DISTANCIA_TIRARSE * std::sin(h);
    m_destino[2] = punto[2];
    m_estado = ESTADO_MOTOR_MOVIENDOSE;
    plat::Traza("PEATON %s: se tira al agua", m_pBicho->GetNombre());
    EntraEnAguaDesdeOrilla(EP_TIRARSE_AGUA);
}

void MotorPeaton::EnterAguaDestino(const float* punto, CSector* sector, const uint32_t* rumbo,
                                   const float* destino, const uint32_t* rumboDestino, uint8_t deCabeza) {
    if (m_congelado) return;
    m_paradaPedida = 0;
    if (!m_pBicho || m_tipoEstado != TEP_LIBRE || !punto || !sector || !rumbo || !destino || !rumboDestino) {
        FallaOrden("EnterAguaDestino", m_tipoEstado != TEP_LIBRE ? "estado" : "sin datos");
        return;
    }
    // Kept in a member because the choice between diving and stepping in may come ticks later, in
    // UpdateGirarAntesAgua, once the turn has ended.
    m_entrarDeCabeza = deCabeza;
    ColocaParaEntrarAgua(punto, sector, *rumbo);
    m_anguloObjetivo = *rumboDestino;
    Copia3(m_destino, destino);
    m_estado = ESTADO_MOTOR_MOVIENDOSE;
    plat::Traza("PEATON %s: entra en el agua hacia (%.1f, %.1f)", m_pBicho->GetNombre(), double(destino[0]),
                double(destino[1]));
    // A turn wider than g1 is played on the spot and the entry waits for it; a smaller one is
    // taken at once below.
    if (AbsDiferenciaAngulos(*rumbo, *rumboDestino) > GetAngulos().g1) {
        SetEstado(EP_GIRAR_ANTES_SALTAR_AGUA);
        PasoEnSitio();
        m_paso.angulo = m_pBicho->GetAngulo();
        m_velGiro = m_velAngularMax;
        StartGiroEnSitio(*rumboDestino);
        return;
    }
    // The heading must be set before the entry starts, since the glide takes its direction from
    // the creature's angle and not from the line to the destination.
    m_pBicho->SetAngulo(*rumboDestino);
    EntraEnAguaDesdeOrilla(deCabeza ? EP_TIRARSE_AGUA_DESTINO : EP_ENTRAR_AGUA);
}

// Plans the whole entry as one countdown: the glide fills its first half, the second half is
// waited out, and m_tickCambio is the remaining count at which the water splashes.
void MotorPeaton::EntraEnAguaDesdeOrilla(int32_t estado) {
    CBicho* b = m_pBicho;
    SetEstado(estado);
    SetFormaPostura(m_alturaManos, m_alturaManos, VALOR_CONTORNO_ENTRADA, false);
    const bool deCabeza = estado != EP_ENTRAR_AGUA;
    if (deCabeza) m_peticion.SetAvance(0);
    m_velocidad[0] = m_velocidad[1] = 0.0f;
    // Read here because m_modoMarcha is overwritten with 1 at the end of this method.
    m_entradaAgachado = m_modoMarcha == 3 ? 1 : 0;
    // Without a dive animation the entry lasts two ticks: the first covers the whole distance and
    // splashes, the second settles the unit.
    uint32_t ticks = 2;
    m_tickCambio = 1;
    if (m_entradaAgachado) {
        m_peticion.SetQuieto(8);
        ticks = deCabeza ? 60 : 20;
        // The countdown never equals -1, so a crouched entry makes no splash and sets no reference
        // point for the animation.
        m_tickCambio = -1;
        if (!m_congelado) m_peticion.PlayAnimacion(IdAnimPeaton(AP_NADAR_A_QUIETO_NADAR));
    } else if (deCabeza && b->HasAnimacion(IdAnimPeaton(AP_DE_CABEZA))) {
        if (!m_congelado) m_peticion.PlayAnimacion(IdAnimPeaton(AP_DE_CABEZA));
        // At least two ticks, so that the half used as divisor below is never zero.
        ticks = std::max<uint32_t>(2, FramesAnim(IdAnimPeaton(AP_DE_CABEZA)));
        // Without the splash event the splash comes one tick before the end.
        const int32_t marca = b->GetMarcaTiempo(IdAnimPeaton(AP_DE_CABEZA), MARCA_SALPICADURA);
        // The event is counted from the start and the countdown from the end: with 40 frames and
        // the event at 30, the splash comes when 10 ticks remain.
        m_tickCambio = marca >= 0 && marca < int32_t(ticks) ? int32_t(ticks) - marca : 1;
    }
    // An even count makes the number of glide steps equal the divisor. 41 becomes 42, half is 21,
    // and the counts 41 down to 21 give 21 steps; left at 41, there would be 21 steps of a
    // twentieth each and the glide would overshoot.
    if (ticks & 1) ticks++;
    m_ticksAnimacion = ticks;
    m_contadorFrenada = int32_t(ticks / 2);
    const float h = AnguloARadianesPeaton(b->GetAngulo());
    const float distancia =
        estado == EP_TIRARSE_AGUA ? DISTANCIA_TIRARSE : std::sqrt(Distancia2(m_paso.pos, m_destino));
    // Step for one tick: 50 units over 21 steps is about 2.38 units along the heading.
    m_velSalto[0] = std::cos(h) * distancia / float(m_contadorFrenada);
    m_velSalto[1] = std::sin(h) * distancia / float(m_contadorFrenada);
    SetPosturaUnidad(5);
    m_modoMarcha = 1;
    SetFiltroSector(1);
}

void MotorPeaton::UpdateEntrarAgua() {
    CBicho* b = m_pBicho;
    // A count already at zero or beyond the limit settles the unit at once instead of running on.
    if (m_ticksAnimacion == 0 || m_ticksAnimacion > MAX_TICKS_ANIMACION) {
        AsientaEnSuperficie();
        return;
    }
    m_ticksAnimacion--;
    if (m_ticksAnimacion == 0) {
        AsientaEnSuperficie();
        return;
    }
    if (int32_t(m_ticksAnimacion) == m_tickCambio) CreateSalpicadura(b->GetPosicion(), b->GetSector());
    // The glide half is over. A crouched unit settles immediately, so its 20 ticks end at a
    // remaining count of 9; the others stay still until zero.
    if (int32_t(m_ticksAnimacion) < m_contadorFrenada) {
        if (m_entradaAgachado) AsientaEnSuperficie();
        return;
    }
    const float* p = b->GetPosicion();
    CSector* s = b->GetSector();
    if (!s || !s->escenario) return;
    CPunto3D fin{p[0] + m_velSalto[0], p[1] + m_velSalto[1], p[2]};
    CSector* alcanzado = nullptr;
    CPunto3D parada{};
    // A blocked line shortens the step to the point where it stopped.
    if (!s->escenario->IsLineaLibre(P3(p), fin, s, 2.0f, 2.0f, &alcanzado, &parada, nullptr)) fin = parada;
    // Ground that is neither water nor shore takes no glide step: the unit waits out the count.
    if (!alcanzado || !alcanzado->IsAcuatico()) return;
    m_paso.pos[0] = fin.x;
    m_paso.pos[1] = fin.y;
    m_paso.pos[2] = alcanzado->GetAltura(fin.x, fin.y);
    m_paso.sector = alcanzado;
    m_paso.dx = m_paso.pos[0] - p[0];
    m_paso.dy = m_paso.pos[1] - p[1];
    // From the splash tick on, while the glide lasts, the animation's reference point is kept 50
    // units below the surface step.
    if (int32_t(m_ticksAnimacion) <= m_tickCambio) {
        const float ref[3] = {m_paso.pos[0], m_paso.pos[1], m_paso.pos[2] - 50.0f};
        b->SetPosRefAnimacion(ref);
    }
    ConfirmaPasoCaida();
}

// Covers what is left to m_destino in one last step, under the same line test as the glide, and
// turns the unit into a swimmer if that step ends in water.
void MotorPeaton::AsientaEnSuperficie() {
    CBicho* b = m_pBicho;
    const float* p = b->GetPosicion();
    CSector* s = b->GetSector();
    CSector* alcanzado = s;
    CPunto3D fin = P3(m_destino);
    if (s && s->escenario) {
        CPunto3D parada{};
        CSector* sp = nullptr;
        if (!s->escenario->IsLineaLibre(P3(p), fin, s, 2.0f, 2.0f, &sp, &parada, nullptr)) fin = parada;
        alcanzado = sp;
    }
    // No water where the glide ends: the unit stands up where it is and the order fails, never
    // settling swimming on dry ground.
    if (!alcanzado || !IsAguaParaPeaton(alcanzado)) {
        FallaOrden("EntrarAgua", "sin agua");
        // Takes back what the entry had set, the marching mode and the sector filter, before the
        // posture is refreshed.
        m_tipoEstado = TEP_LIBRE;
        m_modoMarcha = 0;
        SetFiltroSector(0);
        RefreshPostura();
        m_estado = ESTADO_MOTOR_FALLIDO;
        return;
    }
    m_paso.pos[0] = fin.x;
    m_paso.pos[1] = fin.y;
    m_paso.pos[2] = alcanzado->GetAltura(fin.x, fin.y);
    m_paso.sector = alcanzado;
    m_paso.dx = m_paso.pos[0] - p[0];
    m_paso.dy = m_paso.pos[1] - p[1];
    ConfirmaPasoCaida();
    // The last step is confirmed before this test, so a refusal fails the order with the unit
    // already at the end of the glide.
    if (!EntraEnAguaEnPunto(m_paso.pos, m_paso.sector)) {
        FallaOrden("EntrarAgua", "no puede nadar");
        return;
    }
    AplicaFormaPostura(CTransicionesPostura::Get().GetDatosPostura(5), false);
    b->SetZonaCharco(30);
    // Rest is entered only from the three entry states; a state set by anything called above is
    // left alone.
    if (m_estadoPeaton == EP_TIRARSE_AGUA || m_estadoPeaton == EP_TIRARSE_AGUA_DESTINO ||
        m_estadoPeaton == EP_ENTRAR_AGUA)
        EnterReposo();
    m_estado = ESTADO_MOTOR_LLEGADO;
    plat::Traza("PEATON %s: nada en (%.1f, %.1f)", b->GetNombre(), double(m_paso.pos[0]),
                double(m_paso.pos[1]));
}

// Waits for GiraAntesDeManiobra to report the turn done. State EP_GIRAR_ANTES_AGUA leads to the
// dive without destination; otherwise the stored m_entrarDeCabeza decides.
void MotorPeaton::UpdateGirarAntesAgua() {
    if (!GiraAntesDeManiobra()) return;
    if (m_estadoPeaton == EP_GIRAR_ANTES_AGUA)
        EntraEnAguaDesdeOrilla(EP_TIRARSE_AGUA);
    else
        EntraEnAguaDesdeOrilla(m_entrarDeCabeza ? EP_TIRARSE_AGUA_DESTINO : EP_ENTRAR_AGUA);
}

// ---- The head-first dive (slot 81, state 119) --------------------------------------------------------

void MotorPeaton::DiveCabeza(const float* punto, CSector* sector, uint32_t rumbo) {
    if (m_congelado) return;
    m_paradaPedida = 0;
    CBicho* b = m_pBicho;
    if (!b || m_tipoEstado != TEP_LIBRE || !punto || !sector) {
        FallaOrden("DiveCabeza", !punto || !sector ? "sin punto" : "estado");
        return;
    }
    const int32_t d = b->HasAnimacion(IdAnimPeaton(AP_TIRAR_CABEZA_T1))
                          ? b->GetNumFrames(IdAnimPeaton(AP_TIRAR_CABEZA_T1))
                          : 0;
    // The second animation gives the end of the flight: r[1] is the distance forward and r[2] the
    // height used for the arc.
    float r[3] = {};
    b->GetPosRelGenAnimacion(IdAnimPeaton(AP_TIRAR_CABEZA_T2), r);
    CSaltoPeaton salto;
    salto.zInicio = punto[2];
    salto.zApice = APICE_DE_CABEZA;
    // A flight of no frames has no step, and an arc whose end lies above its apex has no top.
    if (d <= 0 || d > int32_t(MAX_TICKS_ANIMACION) ||
        !ArcoSalto(r[2], APICE_DE_CABEZA, &salto.coefA, &salto.coefB)) {
        FallaOrden("DiveCabeza", d <= 0 ? "sin animacion" : "arco sin altura");
        return;
    }
    // The creature is moved only after every check has passed, so a refused dive leaves it where
    // it was.
    ColocaParaEntrarAgua(punto, sector, rumbo);
    m_animVuelo = IdAnimPeaton(AP_TIRAR_CABEZA_T1);
    m_animFinVuelo = IdAnimPeaton(AP_TIRAR_CABEZA_T2);
    const float h = AnguloARadianesPeaton(rumbo);
    // The forward distance is shared evenly among the frames: 60 units over 30 frames is 2 per
    // tick.
    m_velSalto[0] = r[1] * std::cos(h) / float(d);
    m_velSalto[1] = r[1] * std::sin(h) / float(d);
    m_salto = salto;
    SetEstado(EP_VUELO_SALTO);
    m_modoSalto = 4;
    SetPosturaUnidad(23);
    // Must be the frame count of m_animVuelo, since UpdateVueloSalto fails the flight when the
    // count exceeds it.
    m_ticksAnimacion = uint32_t(d);
    if (!m_congelado) m_peticion.PlayAnimacion(m_animVuelo);
    m_zInicioCaida = punto[2];
    m_estado = ESTADO_MOTOR_MOVIENDOSE;
    plat::Traza("PEATON %s: se tira de cabeza", b->GetNombre());
}

void MotorPeaton::UpdateVueloSalto() {
    CBicho* b = m_pBicho;
    const int32_t n = b->GetNumFrames(m_animVuelo);
    if (n <= 0 || m_ticksAnimacion == 0 || m_ticksAnimacion > uint32_t(n)) {
        FallaSinSector();
        return;
    }
    CalcPasoSalto(n);
    if (!m_paso.sector) {
        // No sector under the flight: the unit stays where it was and the dive fails.
        FallaSinSector();
        return;
    }
    m_ticksAnimacion--;
    bool fin = m_ticksAnimacion == 0;
    const float f = m_paso.sector->GetAltura(m_paso.pos[0], m_paso.pos[1]);
    // Passable floor above the arc ends the flight early: with the floor at 12 and the step at
    // 9.5, the unit is lifted to 12 and lands. Floor that is not passable does not stop it here.
    if (Transitable(m_paso.sector) && f > m_paso.pos[2]) {
        m_paso.pos[2] = f;
        fin = true;
    }
    // The state changes to the fall into the water before the step is confirmed, so the final step
    // of the flight is still taken.
    if (fin) {
        if (!m_congelado) m_peticion.PlayAnimacion(m_animFinVuelo);
        SetManiobraEspecial(false);
        SetEstado(EP_CAIDA_AL_AGUA);
        m_peticion.SetAvance(0);
    }
    ConfirmaPasoCaida();
}
