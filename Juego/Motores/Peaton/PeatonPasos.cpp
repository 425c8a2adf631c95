// The walking engine's step record: commits, the turn step, the ground projections and free-flight
// integrators, and the sector filters that decide where a step may stand.
#include "Juego/Motores/Peaton/GeometriaPeaton.h"
#include "Juego/Motores/Peaton/MotorPeaton.h"

#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Objetos/CBicho.h"

using namespace peaton;

namespace {

// Every filter first asks for a passable sector.
bool Seco(const CSector* s) {
    // Transitable must come first: its refusal short-circuits the read of s->medio, so the medium
    // is read only on a sector that has already passed.
    return Transitable(s) && !IsMedioAgua(s->medio);
}
// Slot 0 of the table, and also the fallback IsSectorPasoValido uses while no filter has been set.
bool FiltroSectorDePie(const CSector* s) {
    return SueloLibre(s);
}
bool FiltroSectorAgua(const CSector* s) {
    return Transitable(s) && s->IsAcuatico();
}
// Narrower than the plain dry test: a dry sector flagged ALAMBRADA is refused here but accepted by
// FiltroSectorSeco.
bool FiltroSectorSinAlambrada(const CSector* s) {
    return Seco(s) && !s->HasFlags(FlagSector::ALAMBRADA);
}
bool FiltroSectorSeco(const CSector* s) {
    return Seco(s);
}
bool FiltroSectorNoAgachado(const CSector* s) {
    return Seco(s) && !s->HasFlags(FlagSector::SOLOAGACHADO);
}

using FiltroPeaton = bool (*)(const CSector*);
// The position in this table is the number SetFiltroSector takes, so reordering it changes what
// each number means. Slots 1 and 4 share the water filter. The size is tied to the upper bound of
// 5 checked there.
constexpr FiltroPeaton kFiltros[6] = {FiltroSectorDePie, FiltroSectorAgua, FiltroSectorSinAlambrada,
                                      FiltroSectorSeco,  FiltroSectorAgua, FiltroSectorNoAgachado};

// The small-unit bit of the creature's first flag word.
constexpr uint32_t FLAG_BICHO_CANIJO = 0x200;

} // namespace

// Commits only the turning half of the step record, so CalcGiroPaso has to fill it first. The
// position stays as it is.
void MotorPeaton::ApplyGiroPaso() {
    m_deltaGiro = m_paso.giro;
    m_pBicho->SetAngulo(m_paso.angulo);
}

// Commits position and sector but keeps the creature's present heading; m_paso.angulo is ignored.
// The step's dx and dy become m_velocidad, which the braked and vertical falls read on their next
// step.
void MotorPeaton::ApplyPaso() {
    m_velocidad[0] = m_paso.dx;
    m_velocidad[1] = m_paso.dy;
    // Read before SetPosicion, so that it keeps the height the step started from.
    m_zAntesPaso = m_pBicho->GetPosicion()[2];
    m_pBicho->SetPosicion(m_paso.pos, m_paso.sector, m_pBicho->GetAngulo());
}

// Commits place and heading in one call, and unlike ApplyPaso leaves m_velocidad and m_zAntesPaso
// as they were.
void MotorPeaton::ApplyPasoYGiro() {
    m_pBicho->SetPosicion(m_paso.pos, m_paso.sector, m_paso.angulo);
}

void MotorPeaton::SetPosicionSector(const float* pos, CSector* sector) {
    m_pBicho->SetPosicion(pos, sector, m_pBicho->GetAngulo());
}

// Works out one tick of turning into m_paso without moving the creature. Angles are unsigned and
// wrap round, so all differences are taken modulo 2^32.
void MotorPeaton::CalcGiroPaso() {
    const uint32_t t = m_anguloObjetivo, h = m_pBicho->GetAngulo();
    if (t == h) {
        m_paso.angulo = t;
        m_paso.giro = 0;
        return;
    }
    // The wrapped difference picks the shorter way round. From 0xF0000000 to 0x10000000 it is
    // 0x20000000, below half a circle, so the turn is positive and passes through zero. An exact
    // half turn goes the negative way.
    const uint32_t cambio = (t - h) < 0x80000000u ? m_velGiro : 0u - m_velGiro;
    m_paso.angulo = h + cambio;
    m_paso.giro = cambio;
    // A turn that passes the target within a quarter turn lands on it.
    const bool ladoAntes = int32_t(h - t) < 0, ladoDespues = int32_t(m_paso.angulo - t) < 0;
    // With h = 90, t = 100 and a speed of 30, the heading reaches 120; the sign of the difference
    // flips, so it becomes 100 and the turn 10. The sign also flips half a circle away from the
    // target, which the quarter-turn limit rules out.
    if (AbsDiferenciaAngulos(m_paso.angulo, t) < GetAngulos().g90 && ladoAntes != ladoDespues &&
        m_paso.angulo != t) {
        m_paso.angulo = t;
        m_paso.giro = t - h;
    }
}

void MotorPeaton::ProjectPasoSuelo() {
    const float* p = m_pBicho->GetPosicion();
    m_paso.pos[0] = p[0] + m_paso.dx;
    m_paso.pos[1] = p[1] + m_paso.dy;
    // Cleared first so that an early return or a blocked line leaves no sector, which
    // IsPasoPermitido refuses. The height is not written in those cases.
    m_paso.sector = nullptr;
    CSector* s = m_pBicho->GetSector();
    if (!s || !s->escenario) return;
    CSector* fin = nullptr;
    CPunto3D parada;
    // The line is tested level, at the creature's current height; the floor height at the far end
    // is taken only once the way is free.
    if (s->escenario->IsLineaLibre(P3(p), {m_paso.pos[0], m_paso.pos[1], p[2]}, s, 15, 15, &fin, &parada,
                                   nullptr) &&
        fin) {
        m_paso.sector = fin;
        m_paso.pos[2] = fin->GetAltura(m_paso.pos[0], m_paso.pos[1]);
    }
}

void MotorPeaton::ProjectPasoCaida() {
    const float* p = m_pBicho->GetPosicion();
    m_paso.pos[0] = p[0] + m_paso.dx;
    m_paso.pos[1] = p[1] + m_paso.dy;
    m_paso.pos[2] = p[2];
    CSector* s = m_pBicho->GetSector();
    CSector* fin = nullptr;
    CPunto3D punto{m_paso.pos[0], m_paso.pos[1], m_paso.pos[2]};
    if (!s || !s->escenario || !s->escenario->TestSegmentoSuelo(P3(p), punto, s, &fin, &punto, nullptr) ||
        !fin) {
        m_paso.sector = nullptr;
        return;
    }
    m_paso.sector = fin;
    const float suelo = fin->GetAltura(m_paso.pos[0], m_paso.pos[1]);
    // Gravity is applied before the move. From height 100 at speed 0 the steps reach 97 and then
    // 91, or 95 if the floor is there. A refused step returns earlier and leaves the speed alone.
    m_velVertical -= 3.0f;
    m_paso.pos[2] += m_velVertical;
    if (suelo >= m_paso.pos[2]) m_paso.pos[2] = suelo;
}

void MotorPeaton::ApplyVelocidadVertical() {
    m_paso.pos[2] = m_pBicho->GetPosicion()[2] + m_velVertical;
}

// Turns ticks left into ticks elapsed: with n = 20, 20 left gives k = 0 and 1 left gives k = 19,
// the end of the curve.
void MotorPeaton::CalcPasoSalto(int32_t n) {
    CalcPasoSaltoEn(n, n - int32_t(m_ticksAnimacion));
}

void MotorPeaton::CalcPasoSaltoEn(int32_t n, int32_t k) {
    const float* p = m_pBicho->GetPosicion();
    m_paso.dx = m_velSalto[0];
    m_paso.dy = m_velSalto[1];
    m_paso.pos[0] = p[0] + m_velSalto[0];
    m_paso.pos[1] = p[1] + m_velSalto[1];
    CSector* s = m_pBicho->GetSector();
    m_paso.sector = s && s->escenario
                        ? s->escenario->GetSectorDestino(P3(p), {m_paso.pos[0], m_paso.pos[1], p[2]}, s)
                        : nullptr;
    // Also guards the division by n. The height and vertical speed keep their earlier values here.
    if (!m_paso.sector || n <= 0) return;
    const float d = float(k + 1) / float(n);
    // The height comes from the curve, and the speed is the difference from the present height, so
    // errors do not build up. With zInicio 0, coefA -40, coefB 40, n = 4 and k = 1, d is 0.5 and
    // the height 10; from 7.5 the speed is 2.5.
    m_velVertical = d * (d * m_salto.coefA + m_salto.coefB) + (m_salto.zInicio - p[2]);
    m_paso.pos[2] = p[2] + m_velVertical;
}

void MotorPeaton::CalcPasoCaida() {
    if (m_escala) {
        const float* p = m_pBicho->GetPosicion();
        m_paso.pos[0] = p[0] + m_paso.dx;
        m_paso.pos[1] = p[1] + m_paso.dy;
        m_paso.pos[2] = p[2] + m_velVertical;
        // The floor comes from the sector already in the record, before the lookup below replaces
        // it.
        if (m_paso.sector) {
            const float suelo = m_paso.sector->GetAltura(m_paso.pos[0], m_paso.pos[1]);
            if (suelo > m_paso.pos[2]) m_paso.pos[2] = suelo;
        }
        CSector* s = m_pBicho->GetSector();
        m_paso.sector = s && s->escenario
                            ? s->escenario->GetSectorBajo(m_paso.pos[0], m_paso.pos[1], m_paso.pos[2])
                            : nullptr;
    }
    // Gravity follows the move, so the first step uses the starting speed unchanged. It applies
    // even without m_escala, when the rest of the record is left alone.
    m_velVertical -= 3.0f;
}

void MotorPeaton::CalcPasoCaidaFrenada() {
    const float* p = m_pBicho->GetPosicion();
    // ApplyPaso stores this back into m_velocidad, so committed steps slow down by a fifth each
    // time: 10, 8, 6.4.
    m_paso.dx = m_velocidad[0] * 0.8f;
    m_paso.dy = m_velocidad[1] * 0.8f;
    m_paso.pos[0] = p[0] + m_paso.dx;
    m_paso.pos[1] = p[1] + m_paso.dy;
    m_paso.pos[2] = p[2] + m_velVertical;
    CSector* s = m_paso.sector;
    // This tests the sector the record already holds, not one looked up for the new point. If it
    // fails, the fall goes straight down in the creature's own sector. A null m_sectorCaida lifts
    // the landing limit.
    if (!s || !s->HasFlags(FlagSector::TRANSITABLE) || (m_sectorCaida && s != m_sectorCaida)) {
        m_paso.pos[0] = p[0];
        m_paso.pos[1] = p[1];
        m_paso.sector = m_pBicho->GetSector();
    }
    m_velVertical -= 3.0f;
}

void MotorPeaton::CalcPasoCaidaVertical() {
    const float* p = m_pBicho->GetPosicion();
    m_paso.dx = m_velocidad[0];
    m_paso.dy = m_velocidad[1];
    m_paso.pos[0] = p[0] + m_paso.dx;
    m_paso.pos[1] = p[1] + m_paso.dy;
    m_paso.pos[2] = p[2] + m_velVertical;
    CSector* s = m_pBicho->GetSector();
    m_paso.sector = s && s->escenario
                        ? s->escenario->GetSectorBajo(m_paso.pos[0], m_paso.pos[1], m_paso.pos[2])
                        : nullptr;
    // Drifts until it is over its landing sector, then drops straight down.
    if (!m_paso.sector || m_paso.sector == m_sectorCaida) {
        m_paso.pos[0] = p[0];
        m_paso.pos[1] = p[1];
        m_paso.sector = s;
    }
    m_velVertical -= 3.0f;
}

void MotorPeaton::SetReposo() {
    // A swimmer that arrives on dry ground stands up there.
    SalDelAguaAlLlegar();
    SetEstado(EP_LLEGADA);
    m_velVertical = 0.0f;
    m_estado = ESTADO_MOTOR_LLEGADO;
}

// A number outside 0 to 5 is ignored and the previous filter stays in force.
void MotorPeaton::SetFiltroSector(int32_t k) {
    if (k < 0 || k > 5) return;
    m_tipoFiltroSector = k;
    m_filtroSector = kFiltros[k];
}

// The kind of state decides how strict the ground test is: kinds not listed, such as poles and
// cables, skip it, but every kind still goes through the SOLO_CANIJOS check.
bool MotorPeaton::IsSectorPasoValido() {
    const CSector* s = m_paso.sector;
    switch (m_tipoEstado) {
    case TEP_LIBRE:
    case TEP_BUCEO:
    case TEP_ESPERA:
        if (!(m_filtroSector ? m_filtroSector(s) : FiltroSectorDePie(s))) return false;
        break;
    case TEP_SALTO:
        if (m_modoSalto == 1 && !Transitable(s)) return false;
        break;
    default:
        break;
    }
    return IsSectorPermitidoCanijo(s);
}

// The argument is not read: the verdict is on m_paso, so a caller must fill that record first. A
// missing sector is refused here, before any filter sees it.
bool MotorPeaton::IsPasoPermitido(CPasoMotor*) {
    return m_paso.sector && IsSectorPasoValido();
}

// A null sector passes, so callers that need a floor must test for one themselves.
bool MotorPeaton::IsSectorPermitidoCanijo(const CSector* s) const {
    return !(s && s->HasFlags(FlagSector::SOLO_CANIJOS) && !(m_pBicho->GetFlags(1) & FLAG_BICHO_CANIJO));
}
