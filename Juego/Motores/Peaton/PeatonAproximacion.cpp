// The two-leg approach to a watched point: the creature walks up to the point it watches, then walks
// to its target keeping its face turned toward the watched point, backing away from it. Both legs end
// (done, not failed) where the creature stands as soon as it could no longer walk straight to the
// watched point or the line to it is blocked.
#include "Juego/Motores/Peaton/GeometriaPeaton.h"
#include "Juego/Motores/Peaton/MotorPeaton.h"

#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Objetos/CBicho.h"
#include "Plataforma/Traza.h"

#include <cmath>

using namespace peaton;

namespace {

constexpr int32_t POSTURA_APROXIMACION = 43;
constexpr float PASO_APROXIMACION = 3.0f;
// Within this of a leg's end (squared, in plan) the leg is over.
constexpr float LLEGADA2 = 4.0f;
constexpr int32_t AVANCE_PRIMER_TRAMO = 55;
constexpr int32_t AVANCE_SEGUNDO_TRAMO = 54;

float Distancia2Plano(const float* a, const float* b) {
    const float dx = a[0] - b[0], dy = a[1] - b[1];
    return dx * dx + dy * dy;
}

} // namespace

void MotorPeaton::ApproachDosTramos(const float* destino, const CPosicionSector* vigilado) {
    if (m_congelado || !m_pBicho) return;
    m_paradaPedida = 0;
    if (m_tipoEstado != TEP_LIBRE || !destino || destino[3] == 0.0f || !vigilado || !vigilado->sector) {
        FallaOrden("ApproachDosTramos", m_tipoEstado != TEP_LIBRE ? "estado" : "sin puntos");
        return;
    }
    SetPosturaUnidad(POSTURA_APROXIMACION);
    Copia3(m_destino, destino);
    Copia3(m_puntoVigilado, vigilado->pos);
    m_sectorVigilado = vigilado->sector;
    SetEstado(EP_APROXIMAR_PRIMER_TRAMO);
    if (!m_congelado) m_peticion.StopAnimacion();
    m_peticion.Flush();
    m_tipoEstado = TEP_ESPERA;
    m_peticion.SetAvance(AVANCE_PRIMER_TRAMO);
    m_peticion.Flush();
    m_estado = ESTADO_MOTOR_MOVIENDOSE;
    plat::Traza("PEATON %s: se acerca a (%.1f, %.1f) y se aparta hacia (%.1f, %.1f) sin perderlo de vista",
                m_pBicho->GetNombre(), double(vigilado->pos[0]), double(vigilado->pos[1]), double(destino[0]),
                double(destino[1]));
}

void MotorPeaton::EndAproximacion() {
    if (m_congelado || !m_pBicho) return;
    if (m_pBicho->GetPostura() != POSTURA_APROXIMACION) {
        FallaOrden("EndAproximacion", "postura");
        return;
    }
    StopAnimacionMovimiento();
    m_estado = ESTADO_MOTOR_LLEGADO;
    m_tipoEstado = TEP_LIBRE;
    RefreshPostura();
    SetAnimacionesMarcha();
}

// The step of a leg: 3 units from the creature toward `hacia`, onto the floor of the sector under it
// (looked up 20 above the step). False when no sector is under it or the watched point would be lost.
bool MotorPeaton::CalcPasoAproximacion(const float* hacia, uint32_t rumbo) {
    CBicho* b = m_pBicho;
    const float* p = b->GetPosicion();
    CSector* propio = b->GetSector();
    const float u[3] = {hacia[0] - p[0], hacia[1] - p[1], hacia[2] - p[2]};
    const float l = std::sqrt(u[0] * u[0] + u[1] * u[1] + u[2] * u[2]);
    const float k = l > 0.0f ? PASO_APROXIMACION / l : 0.0f;
    m_paso.dx = u[0] * k;
    m_paso.dy = u[1] * k;
    m_paso.pos[0] = p[0] + m_paso.dx;
    m_paso.pos[1] = p[1] + m_paso.dy;
    m_paso.pos[2] = p[2] + u[2] * k + 20.0f;
    m_paso.angulo = rumbo;
    m_paso.giro = rumbo - b->GetAngulo();
    m_paso.sector = propio && propio->escenario ? propio->escenario->GetSectorDestino(P3(p), P3(m_paso.pos), propio)
                                                : nullptr;
    if (!m_paso.sector) return false;
    m_paso.pos[2] = m_paso.sector->GetAltura(m_paso.pos[0], m_paso.pos[1]);
    // The creature must still be able to walk to the watched point, and see it from head height.
    CSector* fin = nullptr;
    CPunto3D parada{};
    if (!propio->escenario->TestMovimiento(P3(p), P3(m_puntoVigilado), propio, 15, 15, FiltroSectorTransitable,
                                           &fin, &parada, nullptr, b, nullptr))
        return false;
    const float ojo[3] = {p[0], p[1], p[2] + 15.0f};
    const float v[3] = {ojo[0] - m_puntoVigilado[0], ojo[1] - m_puntoVigilado[1], ojo[2] - m_puntoVigilado[2]};
    const float lv = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    const float kv = lv > 15.0f ? 15.0f / lv : 0.0f;
    const CPunto3D cerca{m_puntoVigilado[0] + v[0] * kv, m_puntoVigilado[1] + v[1] * kv,
                         m_puntoVigilado[2] + v[2] * kv};
    const CEscenario* escenario = m_sectorVigilado ? m_sectorVigilado->escenario : nullptr;
    if (escenario && lv > 15.0f && !escenario->IsSegmentoLibre(P3(ojo), cerca)) return false;
    return IsPasoPermitido(&m_paso) && !TestColisionPaso(&m_paso, 0);
}

// Commits the step with its heading.
void MotorPeaton::ApplyPasoAproximacion() {
    m_velocidad[0] = m_paso.dx;
    m_velocidad[1] = m_paso.dy;
    m_zAntesPaso = m_pBicho->GetPosicion()[2];
    m_pBicho->SetPosicion(m_paso.pos, m_paso.sector, m_paso.angulo);
}

// A step short of the leg's end by 2 units or more is committed and the leg goes on (true). Otherwise
// the leg is over; a step past its end is not taken: the creature stays where it is for that tick.
bool MotorPeaton::SigueTramoAproximacion(const float* fin) {
    const float* p = m_pBicho->GetPosicion();
    const float a[2] = {m_paso.pos[0] - fin[0], m_paso.pos[1] - fin[1]};
    const float c[2] = {m_paso.pos[0] - p[0], m_paso.pos[1] - p[1]};
    const bool antes = a[0] * c[0] + a[1] * c[1] < 0.0f;
    if (antes && Distancia2Plano(m_paso.pos, fin) >= LLEGADA2) {
        ApplyPasoAproximacion();
        return true;
    }
    if (!antes) {
        Copia3(m_paso.pos, p);
        m_paso.sector = m_pBicho->GetSector();
        m_paso.dx = m_paso.dy = 0.0f;
    }
    return false;
}

void MotorPeaton::EmpiezaSegundoTramo() {
    SetEstado(EP_APROXIMAR_SEGUNDO_TRAMO);
    if (!m_congelado) m_peticion.StopAnimacion();
    m_peticion.Flush();
    m_tipoEstado = TEP_ESPERA;
    m_peticion.SetAvance(AVANCE_SEGUNDO_TRAMO);
}

// The walk ends where the creature stands, reported done: what blocks the watched point ends the
// approach, it does not fail it.
void MotorPeaton::CortaAproximacion(bool segundo) {
    m_tipoEstado = TEP_LIBRE;
    EnterLibre();
    if (segundo) {
        m_peticion.SetQuieto(28);
        m_modoMarcha = 2;
    }
    if (!m_congelado) m_peticion.StopAnimacion();
    m_estado = ESTADO_MOTOR_LLEGADO;
    if (segundo) {
        SetEstado(EP_LLEGADA);
        m_peticion.SetQuieto(28);
        m_peticion.Flush();
    }
    plat::Traza("PEATON %s: deja la aproximacion (pierde de vista el punto)", m_pBicho->GetNombre());
}

void MotorPeaton::UpdateAproximarPrimerTramo() {
    const float* p = m_pBicho->GetPosicion();
    if (Distancia2Plano(p, m_puntoVigilado) < LLEGADA2) {
        EmpiezaSegundoTramo();
        m_peticion.Flush();
        return;
    }
    if (!CalcPasoAproximacion(m_puntoVigilado, RumboHacia(p, m_puntoVigilado))) {
        CortaAproximacion(false);
        return;
    }
    if (SigueTramoAproximacion(m_puntoVigilado)) return;
    EmpiezaSegundoTramo();
    ApplyPasoAproximacion();
}

void MotorPeaton::UpdateAproximarSegundoTramo() {
    // Facing the way that looks from the target toward the watched point, whatever way he moves.
    if (!CalcPasoAproximacion(m_destino, RumboHacia(m_destino, m_puntoVigilado))) {
        CortaAproximacion(true);
        return;
    }
    if (SigueTramoAproximacion(m_destino)) return;
    if (!m_congelado) m_peticion.StopAnimacion();
    EnterReposo();
    m_peticion.Flush();
    m_peticion.SetAvance(0);
    m_peticion.SetQuieto(28);
    m_modoMarcha = 2;
    m_peticion.Flush();
    m_tipoEstado = TEP_LIBRE;
    ApplyPasoAproximacion();
    plat::Traza("PEATON %s: termina la aproximacion en (%.1f, %.1f)", m_pBicho->GetNombre(),
                double(m_paso.pos[0]), double(m_paso.pos[1]));
}
