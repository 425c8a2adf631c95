// The grappling hook's rope: getting on from below (states 64, 65) or from above (66), climbing (68)
// and climbing to a stop height (69), resting (70), leaving over the wall top (76) or at the foot (77),
// and the commands on the rope (up, down, let go). The hook's record is its behaviour's rope record;
// the creature counts itself in it as going up, going down or resting.
#include "Juego/Motores/Peaton/GeometriaPeaton.h"
#include "Juego/Motores/Peaton/MotorPeaton.h"

#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Motores/Peaton/AnimacionesPeaton.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/Escalas/ComporGancho.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Plataforma/Traza.h"
#include "utils/Geometria/AnguloBinario.h"

#include <cmath>

using namespace peaton;

namespace {
// UsaGarfio copies this into m_velEscala for every rope, hung from a window or not.
constexpr float VEL_GARFIO = 2.0f;
// Applies from the moment the creature starts getting on; SueltaGarfioEntidad puts the saved
// contour back.
constexpr float CONTORNO_GARFIO = 8.0f;
constexpr int32_t POSTURA_GARFIO = 41;
// Movement requests on the rope (down from above, up, down) and idle on it.
constexpr int32_t AVANCE_INC_ARRIBA = 32, AVANCE_SUBIR = 33, AVANCE_BAJAR = 34, QUIETO_GARFIO = 12;
// Angles are 32-bit fractions of a turn, so one degree is 2^32 / 360 = 11930464.7, cut to a whole
// number.
constexpr uint32_t UN_GRADO = 11930464u;

// Gives the heading at right angles to the edge, a quarter turn clockwise from the direction v0 to
// v1. An edge running along +x, say (0,0) to (10,0), gives atan2(-10, 0), or -90 degrees; one
// running along +y gives 0. Both vertices are read unchecked, so the caller must have tested them.
uint32_t RumboEncaraBorde(const CBordeSector* e) {
    return AnguloDesdeRadianes(float(std::atan2(double(-(e->v1->x - e->v0->x)), double(e->v1->y - e->v0->y))));
}

// Counts an animation down by one tick and tells whether it is over. Starting at 3 it answers
// false, false, true. Zero counts as over, and a value above MAX_TICKS_ANIMACION is taken as zero,
// so a bad count ends the animation at once instead of holding the creature in its state.
bool Cuenta(uint32_t& ticks) {
    if (ticks > MAX_TICKS_ANIMACION) ticks = 0;
    if (ticks > 0) ticks--;
    return ticks == 0;
}
} // namespace

// The record is looked up from m_garfio on each call. A method that still needs it after
// SueltaGarfioEntidad must keep the pointer from before, since that clears m_garfio.
CInfoEscala* MotorPeaton::GetInfoGanchoActual() const {
    return GetInfoGancho(m_garfio);
}

// ---- The order ----

void MotorPeaton::UsaGarfio(CBicho* gancho, uint8_t seguir) {
    if (m_congelado) return;
    m_paradaPedida = 0;
    CBicho* b = m_pBicho;
    CInfoEscala* g = GetInfoGancho(gancho);
    if (!b || !g || m_tipoEstado != TEP_LIBRE || !g->colocada || !g->utilizable) {
        FallaOrden("UsaGarfio", !g ? "no es un gancho" : "estado o gancho sin colgar");
        return;
    }
    // Set before the edge is examined, so the failure branch below has to clear it again.
    m_garfio = gancho;
    m_seguirTrepando = seguir;
    m_ladoOpuestoNoTransitable = 0;
    m_velEscala = VEL_GARFIO;
    uint32_t rumbo;
    if (g->colgada) {
        // A window's rope is always climbed up, facing the wall under the window.
        m_subiendo = 1;
        m_bordeActual = nullptr;
        // Adding 0x80000000 is half a turn: the creature faces against the hook's own angle. The
        // sum wraps round by itself in 32 bits.
        rumbo = gancho->GetAngulo() + 0x80000000u;
    } else {
        m_subiendo = SubePor(g->sectorInferior, g->sectorSuperior);
        m_bordeActual = g->bordeInferior;
        // The twin is demanded here because EndSubidaGarfio falls back on it for the upper edge
        // when the hook's record is gone.
        if (!m_bordeActual || !m_bordeActual->gemelo || !m_bordeActual->v0 || !m_bordeActual->v1) {
            m_garfio = nullptr;
            FallaOrden("UsaGarfio", "el gancho no tiene borde");
            return;
        }
        rumbo = RumboEncaraBorde(m_bordeActual);
    }
    // The pending step starts as the present place with no displacement, so UpdateGarfioEncarar
    // tests a turn on the spot.
    Copia3(m_paso.pos, b->GetPosicion());
    m_paso.sector = b->GetSector();
    m_paso.dx = m_paso.dy = 0.0f;
    m_velGiro = m_velAngularMax;
    m_anguloObjetivo = rumbo;
    SetEstado(EP_GARFIO_ENCARAR);
    StartGiroEnSitio(rumbo);
    m_corriendo = 0;
    m_estado = ESTADO_MOTOR_MOVIENDOSE;
    plat::Traza("PEATON %s: va a %s por la cuerda de %s", b->GetNombre(), m_subiendo ? "subir" : "bajar",
                gancho->GetNombre());
}

// ---- The climbing line ----

void MotorPeaton::CalcSubidaGarfio(bool subir) {
    // Sets the vertical line to climb: start in m_paso, end in m_destino, and the height where
    // climbing stops. It only fills in the step; UpdateGarfioEncarar applies it afterwards.
    CBicho* b = m_pBicho;
    const CInfoEscala* g = GetInfoGanchoActual();
    if (!g) return;
    Copia3(m_paso.pos, g->puntoInferior);
    const float pie = g->puntoInferior[2];
    if (g->colgada) {
        // With the foot at 100 and a height of 300, a window's rope stops at 350.
        m_zCimaEscala = g->altura + pie - 50.0f;
    } else {
        float r[3] = {};
        const int32_t id = IdAnimPeaton(AP_SAL_GARFIO_POR_ARRIBA);
        if (id >= 0) b->GetPosRelGenAnimacion(id, r);
        // The climb stops short by what the leaving animation rises itself. Foot 100, height 300
        // and an animation rising 80 stop it at 320, and the animation covers the rest. A value
        // that is not finite counts as no rise.
        m_zCimaEscala = g->altura + pie - (std::isfinite(r[2]) ? r[2] : 0.0f);
    }
    m_zCimaEscalaCopia = m_zCimaEscala;
    SetPosturaUnidad(POSTURA_GARFIO);
    if (subir) {
        m_destino[2] = m_zCimaEscala;
    } else if (g->colgada) {
        m_paso.pos[2] = m_zCimaEscala;
        m_destino[2] = g->sectorInferior ? g->sectorInferior->GetAltura(g->puntoInferior[0], g->puntoInferior[1]) : pie;
    } else {
        // From above the creature hangs at its own height (the top, when it comes from another scenario).
        m_paso.pos[2] = b->GetSector() && g->sectorInferior && b->GetSector()->escenario != g->sectorInferior->escenario
                            ? m_zCimaEscala
                            : b->GetPosicion()[2];
        m_destino[2] = g->sectorInferior ? g->sectorInferior->GetAltura(m_paso.pos[0], m_paso.pos[1]) : pie;
    }
    // The end shares x and y with the start, so the climb changes only the height.
    m_destino[0] = m_paso.pos[0];
    m_destino[1] = m_paso.pos[1];
    m_paso.sector = g->sectorInferior;
}

// Measures the floor in the sector the creature is in now, which need not be the hook's lower
// sector. Without a sector its present height becomes the end of the descent.
float MotorPeaton::GetFinBajadaGarfio() const {
    const CSector* s = m_pBicho->GetSector();
    return s ? s->GetAltura(m_destino[0], m_destino[1]) : m_pBicho->GetPosicion()[2];
}

// ---- Facing the rope and getting on ----

void MotorPeaton::UpdateGarfioEncarar() {
    CalcGiroPaso();
    // The turn is tested before anything is applied, so a blocked one fails the order with the
    // creature still off the rope.
    if (!IsPasoPermitido(&m_paso) || TestColisionPaso(&m_paso, 0)) {
        FallaOrden("Garfio", "giro bloqueado");
        return;
    }
    // A turning speed of zero also counts as aligned; otherwise the state would wait for a heading
    // it never reaches.
    const bool alineado = AbsDiferenciaAngulos(m_paso.angulo, m_anguloObjetivo) < UN_GRADO || m_velGiro == 0;
    if (!alineado) {
        ApplyGiroPaso();
        return;
    }
    // This replaces the step's position with the one on the rope, so it must come after the
    // collision test and before SetPosicionSector, which puts the creature there.
    CalcSubidaGarfio(m_subiendo != 0);
    m_paso.angulo = m_anguloObjetivo;
    ApplyGiroPaso();
    SetPosicionSector(m_paso.pos, m_paso.sector);
    ClearAnimacionGiro();
    if (m_subiendo)
        StartIncGarfioAbajo();
    else
        StartIncGarfioArriba();
}

void MotorPeaton::StartIncGarfioAbajo() {
    CInfoEscala* g = GetInfoGanchoActual();
    SetEstado(EP_GARFIO_INC_ABAJO);
    // The creature is counted from the start of the grip: as going up if it will keep climbing,
    // else as resting. EndIncGarfioAbajo and SueltaGarfio rely on the same choice, so
    // m_seguirTrepando must not change in between.
    if (g) m_seguirTrepando ? g->IncSubiendo() : g->IncArriba();
    m_valorContorno = CONTORNO_GARFIO;
    PlayAnimacionEscala(AP_INC_GARFIO_DESDE_ABAJO);
    m_estado = ESTADO_MOTOR_MOVIENDOSE;
}

void MotorPeaton::StartIncGarfioArriba() {
    CInfoEscala* g = GetInfoGanchoActual();
    SetEstado(EP_GARFIO_INC_ARRIBA);
    SetPosturaUnidad(POSTURA_GARFIO);
    PlayAnimacionEscala(AP_INC_GARFIO_DESDE_ARRIBA);
    m_valorContorno = CONTORNO_GARFIO;
    // Getting on from above counts as going down until the creature rests or leaves.
    if (g) g->IncBajando();
    m_estado = ESTADO_MOTOR_MOVIENDOSE;
}

// Leaves the hook's counts and m_estado alone: each caller moves the creature to the resting count
// itself where it was counted otherwise.
void MotorPeaton::EnterGarfioQuieto() {
    m_peticion.SetAvance(0);
    m_peticion.SetQuieto(QUIETO_GARFIO);
    SetPosturaUnidad(POSTURA_GARFIO);
    SetEstado(EP_GARFIO_QUIETO);
    m_contactosActivos = 0;
}

// The creature must already be counted as going up and m_destino[2] must hold the stop height, as
// UpdateGarfioHastaArriba ends by taking one from that count.
void MotorPeaton::EnterGarfioHastaArriba() {
    m_peticion.SetAvance(AVANCE_SUBIR);
    SetEstado(EP_GARFIO_HASTA_ARRIBA);
    m_estado = ESTADO_MOTOR_MOVIENDOSE;
}

void MotorPeaton::EndIncGarfioAbajo(bool descanso) {
    CInfoEscala* g = GetInfoGanchoActual();
    m_peticion.StopAnimacion();
    m_tipoEstado = TEP_GARFIO;
    if (descanso) {
        EnterGarfioQuieto();
        // Only a creature that meant to keep climbing was counted as going up; the other is
        // already counted as resting.
        if (m_seguirTrepando && g) g->DecSubiendo(), g->IncArriba();
        return;
    }
    if (m_seguirTrepando) {
        m_peticion.SetAvance(AVANCE_SUBIR);
        SetPosturaUnidad(POSTURA_GARFIO);
        SetEstado(EP_GARFIO_TREPAR);
        return;
    }
    EnterGarfioQuieto();
}

void MotorPeaton::EndIncGarfioArriba(bool descanso) {
    CInfoEscala* g = GetInfoGanchoActual();
    m_pBicho->ClearPosOrdAnimacion();
    m_pBicho->ClearPosRefAnimacion();
    m_peticion.StopAnimacion();
    m_tipoEstado = TEP_GARFIO;
    // Without a rest the creature goes on moving and stays counted as going down.
    if (!descanso) {
        m_peticion.SetAvance(AVANCE_INC_ARRIBA);
        SetPosturaUnidad(POSTURA_GARFIO);
        SetEstado(EP_GARFIO_TREPAR);
        return;
    }
    EnterGarfioQuieto();
    if (g) g->DecBajando(), g->IncArriba();
}

void MotorPeaton::UpdateGarfioIncAbajo() {
    if (!Cuenta(m_ticksAnimacion)) return;
    EndIncGarfioAbajo(false);
    // Arrival is reported once the grip is complete, even when the creature goes straight on into
    // climbing.
    m_estado = ESTADO_MOTOR_LLEGADO;
    plat::Traza("PEATON %s: agarrado a la cuerda", m_pBicho->GetNombre());
}

void MotorPeaton::UpdateGarfioIncArriba() {
    if (Cuenta(m_ticksAnimacion)) {
        EndIncGarfioArriba(true);
        m_estado = ESTADO_MOTOR_LLEGADO;
        plat::Traza("PEATON %s: colgado de la cuerda arriba", m_pBicho->GetNombre());
        return;
    }
    const int32_t id = IdAnimPeaton(AP_INC_GARFIO_DESDE_ARRIBA);
    Copia3(m_paso.pos, m_pBicho->GetPosicion());
    m_paso.sector = m_pBicho->GetSector();
    if (id >= 0) {
        float r[3] = {};
        m_pBicho->GetPosRelGenAnimacion(id, r);
        const float n = float(FramesAnim(id));
        // Spreads the animation's vertical travel evenly over its frames: -60 over 30 frames
        // lowers the creature 2 a tick.
        if (std::isfinite(r[2]) && n > 0) m_paso.pos[2] += r[2] / n;
    }
    // A blocked step is dropped but the count goes on, so the state still ends on time.
    if (!TestColisionPaso(&m_paso, 0)) ApplyPaso();
}

// ---- Climbing ----

void MotorPeaton::UpdateGarfioTrepar() {
    CBicho* b = m_pBicho;
    CInfoEscala* g = GetInfoGanchoActual();
    if (!g) {
        FallaOrden("Garfio", "sin gancho");
        return;
    }
    if (!StepEscala()) return;
    const float fin = m_destino[2];
    // Within 2 units of the top counts as reached, and the height is then set exactly.
    if (m_subiendo && m_paso.pos[2] >= fin - 2.0f) {
        float r[3] = {};
        const int32_t id = IdAnimPeaton(AP_SAL_GARFIO_POR_ARRIBA);
        if (id >= 0) b->GetPosRelGenAnimacion(id, r);
        const float h = std::isfinite(r[2]) ? r[2] : 0.0f;
        m_paso.pos[2] = fin;
        ApplyPaso();
        const float fijo[3] = {m_paso.pos[0], m_paso.pos[1], fin + h};
        b->SetPosOrdAnimacion(fijo);
        SetEstado(EP_GARFIO_SALIR_ARRIBA);
        // Free already while the leaving animation plays, which makes the rope commands refuse
        // from here on.
        m_tipoEstado = TEP_LIBRE;
        m_modoMarcha = 2;
        SetPosturaUnidad(POSTURA_DE_PIE);
        PlayAnimacionEscala(AP_SAL_GARFIO_POR_ARRIBA);
        // Read after the animation is started, as the rise is shared out over its ticks: 80 over
        // 40 ticks is 2 a tick. No ticks gives no speed instead of a division by zero.
        m_velVertical = m_ticksAnimacion > 0 ? h / float(m_ticksAnimacion) : 0.0f;
        plat::Traza("PEATON %s: sale de la cuerda por arriba", b->GetNombre());
        return;
    }
    // The lowest height to hang at, 2 units above the rope's end: a top at 500 with a height of
    // 300 gives 202.
    const float extremo = g->puntoSuperior[2] - g->altura + 2.0f;
    if (!m_subiendo && (fin + 2.0f > m_paso.pos[2] || m_paso.pos[2] < extremo)) {
        const CSector* s = m_paso.sector;
        // Stepping off needs a walkable floor no more than 2 units below the creature; otherwise
        // it stays hanging.
        if (s && Transitable(s) && s->GetAltura(m_paso.pos[0], m_paso.pos[1]) + 2.0f >= m_paso.pos[2]) {
            m_paso.pos[2] = fin;
            ApplyPaso();
            SetEstado(EP_GARFIO_SALIR_ABAJO);
            SetPosturaUnidad(POSTURA_DE_PIE);
            PlayAnimacionEscala(AP_SAL_GARFIO_POR_ABAJO);
            plat::Traza("PEATON %s: sale de la cuerda por abajo", b->GetNombre());
            return;
        }
        // The rope ends above the ground: the creature holds on at its end.
        if (m_paso.pos[2] < extremo) m_paso.pos[2] = extremo;
        ApplyPaso();
        EnterGarfioQuieto();
        g->DecBajando();
        g->IncArriba();
        m_estado = ESTADO_MOTOR_LLEGADO;
        plat::Traza("PEATON %s: al final de la cuerda", b->GetNombre());
        return;
    }
    ApplyPaso();
}

void MotorPeaton::UpdateGarfioHastaArriba() {
    CInfoEscala* g = GetInfoGanchoActual();
    if (!g) {
        FallaOrden("Garfio", "sin gancho");
        return;
    }
    if (!StepEscala()) return;
    // Unlike UpdateGarfioTrepar, reaching the height here ends in a rest on the rope, not in
    // leaving it.
    if (m_paso.pos[2] < m_destino[2] - 2.0f) {
        ApplyPaso();
        return;
    }
    m_paso.pos[2] = m_destino[2];
    ApplyPaso();
    EnterGarfioQuieto();
    g->DecSubiendo();
    g->IncArriba();
    m_estado = ESTADO_MOTOR_LLEGADO;
}

// ---- Leaving the rope ----

void MotorPeaton::UpdateGarfioSalirArriba() {
    if (Cuenta(m_ticksAnimacion)) {
        EndSalidaGarfioArriba();
        m_estado = ESTADO_MOTOR_LLEGADO;
        return;
    }
    Copia3(m_paso.pos, m_pBicho->GetPosicion());
    // The last tick adds nothing; EndSubidaGarfio then sets the final place on the edge, so
    // rounding in the rise does not matter.
    m_paso.pos[2] += m_velVertical;
    m_paso.sector = m_pBicho->GetSector();
    ApplyPaso();
}

void MotorPeaton::EndSalidaGarfioArriba() {
    CInfoEscala* g = GetInfoGanchoActual();
    StopAnimacionMovimiento();
    m_peticion.StopAnimacion();
    EndSubidaGarfio();
    // Works on the pointer fetched at the top, because EndSubidaGarfio has cleared m_garfio by
    // now.
    if (g) g->DecSubiendo();
}

// Puts the creature on the upper edge and frees it from the hook. It does not touch the counts,
// which are the caller's task.
void MotorPeaton::EndSubidaGarfio() {
    CBicho* b = m_pBicho;
    const CInfoEscala* g = GetInfoGanchoActual();
    const CBordeSector* arriba = g ? g->bordeSuperior : (m_bordeActual ? m_bordeActual->gemelo : nullptr);
    float pos[3];
    b->ClearPosOrdAnimacion();
    b->ClearPosRefAnimacion();
    // If no point on the edge is found, the creature stays where the animation left it.
    if (GetPuntoSobreBorde(arriba, pos)) SetPosicionSector(pos, arriba->sector);
    SueltaGarfioEntidad();
    SalidaComunEscala();
    EnterReposo();
    m_estado = ESTADO_MOTOR_LLEGADO;
    plat::Traza("PEATON %s: arriba de la cuerda en (%.1f, %.1f, %.1f)", b->GetNombre(), double(b->GetPosicion()[0]),
                double(b->GetPosicion()[1]), double(b->GetPosicion()[2]));
}

void MotorPeaton::UpdateGarfioSalirAbajo() {
    if (!Cuenta(m_ticksAnimacion)) return;
    EndSalidaGarfioAbajo();
    m_estado = ESTADO_MOTOR_LLEGADO;
}

void MotorPeaton::EndSalidaGarfioAbajo() {
    CInfoEscala* g = GetInfoGanchoActual();
    m_peticion.StopAnimacion();
    if (g) g->DecBajando();
    SueltaGarfioEntidad();
    SalidaComunEscala();
    EnterReposo();
    m_estado = ESTADO_MOTOR_LLEGADO;
    plat::Traza("PEATON %s: abajo de la cuerda", m_pBicho->GetNombre());
}

void MotorPeaton::SueltaGarfioEntidad() {
    m_garfio = nullptr;
    m_valorContorno = m_valorContornoGuardado;
}

// ---- Commands on the rope ----

void MotorPeaton::SubeGarfio() {
    if (m_congelado) return;
    m_paradaPedida = 0;
    CancelManiobra();
    CInfoEscala* g = GetInfoGanchoActual();
    if (m_tipoEstado != TEP_GARFIO || !g) return;
    if (m_estadoPeaton == EP_GARFIO_TREPAR) {
        // Already going up: the counts must not move a second time.
        if (m_subiendo) return;
        g->DecBajando();
        g->IncSubiendo();
    } else if (m_estadoPeaton == EP_GARFIO_QUIETO) {
        g->DecArriba();
        g->IncSubiendo();
        SetEstado(EP_GARFIO_TREPAR);
        m_estado = ESTADO_MOTOR_MOVIENDOSE;
    } else {
        return;
    }
    m_subiendo = 1;
    m_peticion.SetAvance(AVANCE_SUBIR);
    // A descent left the floor's height here, so the top has to be restored.
    m_destino[2] = m_zCimaEscala;
    plat::Traza("PEATON %s: sube por la cuerda", m_pBicho->GetNombre());
}

void MotorPeaton::BajaGarfio() {
    if (m_congelado) return;
    m_paradaPedida = 0;
    CancelManiobra();
    CInfoEscala* g = GetInfoGanchoActual();
    if (m_tipoEstado != TEP_GARFIO || !g) return;
    if (m_estadoPeaton == EP_GARFIO_TREPAR) {
        if (!m_subiendo) return;
        g->DecSubiendo();
        g->IncBajando();
    } else if (m_estadoPeaton == EP_GARFIO_QUIETO) {
        g->DecArriba();
        g->IncBajando();
        SetEstado(EP_GARFIO_TREPAR);
        m_estado = ESTADO_MOTOR_MOVIENDOSE;
    } else {
        return;
    }
    m_subiendo = 0;
    m_peticion.SetAvance(AVANCE_BAJAR);
    m_destino[2] = GetFinBajadaGarfio();
    plat::Traza("PEATON %s: baja por la cuerda", m_pBicho->GetNombre());
}

void MotorPeaton::SueltaGarfio() {
    if (m_congelado) return;
    m_paradaPedida = 0;
    const int32_t s = m_estadoPeaton;
    CInfoEscala* g = GetInfoGanchoActual();
    if (m_tipoEstado != TEP_GARFIO ||
        (s != EP_GARFIO_INC_ABAJO && s != EP_GARFIO_INC_VALLA && s != EP_GARFIO_TREPAR && s != EP_GARFIO_QUIETO)) {
        FallaOrden("SueltaGarfio", "no esta en la cuerda");
        return;
    }
    m_velVertical = 0.0f;
    // Takes the creature out of the count its state put it in. This must precede EnterCaida, and
    // uses the state read at the start.
    if (g && s == EP_GARFIO_TREPAR) m_subiendo ? g->DecSubiendo() : g->DecBajando();
    if (g && s == EP_GARFIO_QUIETO) g->DecArriba();
    // Mirrors the choice made in StartIncGarfioAbajo.
    if (g && s == EP_GARFIO_INC_ABAJO) m_seguirTrepando ? g->DecSubiendo() : g->DecArriba();
    SetManiobraEspecial(true);
    SueltaGarfioEntidad();
    m_paso.sector = m_pBicho->GetSector();
    EnterCaida();
    m_estado = ESTADO_MOTOR_MOVIENDOSE;
    plat::Traza("PEATON %s: se suelta de la cuerda", m_pBicho->GetNombre());
}
