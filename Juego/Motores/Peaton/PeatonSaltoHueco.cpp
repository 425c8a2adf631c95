// The jump across a gap between two wagons: the order that finds the far edge, the take-off and the
// landing point, the turn to face the gap (state 184), the run-up to the take-off mark (181), the flight
// (182) and the landing (183).
#include "Juego/Motores/Peaton/GeometriaPeaton.h"
#include "Juego/Motores/Peaton/MotorPeaton.h"

#include "Juego/Animaciones/Animador.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Motores/Peaton/AnimacionesPeaton.h"
#include "Juego/Objetos/CBicho.h"
#include "Plataforma/Traza.h"
#include "utils/Geometria/AnguloBinario.h"

#include <cfloat>
#include <cmath>

using namespace peaton;

namespace {

// The take-off lies this far behind the near edge; the landing this far inside the far sector.
constexpr float RETROCESO_DESPEGUE = 7.0f;
constexpr float ENTRADA_ATERRIZAJE = 10.0f;
// Within this turn the unit jumps at once; a wider one turns in place first.
constexpr float GRADOS_SIN_GIRO = 40.0f;

// Where P falls along A->B, kept off the corners (10 % .. 90 %); a degenerate edge gives 10 %.
float FraccionEnBorde(const float* p, const CPunto2D& a, const CPunto2D& b) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float l2 = dx * dx + dy * dy;
    const float punto = (p[0] - a.x) * dx + (p[1] - a.y) * dy;
    if (punto == 0.0f || std::fabs(punto) >= l2 * FLT_MAX || !(l2 > 0.0f)) return 0.1f;
    const float t = punto / l2;
    return t < 0.1f ? 0.1f : t > 0.9f ? 0.9f : t;
}

} // namespace

// Marks a jump can run by: take-off before touch-down, both within one animation's length. Only a
// corrupt record gives others; the jump then fails instead of dividing by them or waiting for ever.
bool MotorPeaton::IsMarcasHuecoValidas() const {
    return m_tickCambio >= 0 && m_tickFinSalto > m_tickCambio &&
           uint32_t(m_tickFinSalto) <= MAX_TICKS_ANIMACION;
}

bool MotorPeaton::IsSaltandoHueco() const {
    return m_estadoPeaton > EP_BUSCAR_SALIDA && m_estadoPeaton < EP_GIRAR_ANTES_SALTO_VAGONES;
}

void MotorPeaton::SaltaHueco(CBordeSector* borde) {
    if (m_congelado) return;
    m_paradaPedida = 0;
    if (m_tipoEstado != TEP_LIBRE) return;
    CBicho* b = m_pBicho;
    CBordeSector* gemelo = borde ? borde->gemelo : nullptr;
    CSector* hueco = gemelo ? gemelo->sector : nullptr;
    if (!b || !hueco || !gemelo->v0 || !gemelo->v1 || hueco->numBordes == 0) {
        FallaOrden("JumpHueco", "sin hueco");
        return;
    }
    // The far edge: the first of the gap's edges after the near one with a sector behind it.
    const int32_t n = hueco->numBordes;
    const int32_t propio = int32_t(gemelo - hueco->bordes);
    CBordeSector* lejano = nullptr;
    if (propio < 0 || propio >= n) {
        FallaOrden("JumpHueco", "borde ajeno al hueco");
        return;
    }
    for (int32_t k = 1; k <= n && !lejano; ++k) {
        CBordeSector* e = hueco->GetBorde((propio + k) % n);
        if (e != gemelo && e->gemelo && e->gemelo->sector && e->v0 && e->v1) lejano = e;
    }
    if (!lejano) {
        FallaOrden("JumpHueco", "sin borde al otro lado");
        return;
    }
    const CPunto2D& a = *gemelo->v0;
    const CPunto2D& bb = *gemelo->v1;
    const float dx = bb.x - a.x, dy = bb.y - a.y;
    const float largo = std::hypot(dx, dy);
    // Marks that are missing, or that fall on one tick, give no flight to divide: the order fails.
    const int32_t anim = IdAnimPeaton(AP_SALTO_VAGONES);
    const int32_t inicio = anim >= 0 ? b->GetMarcaTiempo(anim, "INICIO_SALTO") : -1;
    const int32_t fin = anim >= 0 ? b->GetMarcaTiempo(anim, "FIN_SALTO") : -1;
    if (!(largo > 0.0f) || inicio < 0 || fin <= inicio || uint32_t(fin) > MAX_TICKS_ANIMACION) {
        FallaOrden("JumpHueco", !(largo > 0.0f) ? "borde sin largo" : "sin marcas de salto");
        return;
    }
    const float* p = b->GetPosicion();
    const float t = FraccionEnBorde(p, a, bb);
    const float despegue[2] = {a.x + t * dx + RETROCESO_DESPEGUE * dy / largo,
                               a.y + t * dy - RETROCESO_DESPEGUE * dx / largo};
    const uint32_t rumbo = AnguloDesdeRadianes(float(std::atan2(dx, -dy)));
    const CPunto2D& u = *lejano->v0;
    const CPunto2D& v = *lejano->v1;
    const float tl = FraccionEnBorde(despegue, u, v);
    CSector* otro = lejano->gemelo->sector;
    m_puntoFinHueco[0] = u.x + tl * (v.x - u.x);
    m_puntoFinHueco[1] = u.y + tl * (v.y - u.y);
    m_puntoFinHueco[2] = otro->GetAltura(m_puntoFinHueco[0], m_puntoFinHueco[1]);
    float dentro[2] = {m_puntoFinHueco[0], m_puntoFinHueco[1]};
    otro->MovePuntoHaciaCentro(&dentro[0], &dentro[1], ENTRADA_ATERRIZAJE);
    m_sectorFinHueco = otro->escenario ? otro->escenario->GetSector(dentro[0], dentro[1]) : nullptr;
    if (!m_sectorFinHueco) {
        FallaOrden("JumpHueco", "sin suelo al otro lado");
        return;
    }
    m_tickCambio = inicio;
    m_tickFinSalto = fin;
    m_despHueco[0] = despegue[0] - m_puntoFinHueco[0];
    m_despHueco[1] = despegue[1] - m_puntoFinHueco[1];
    m_estado = ESTADO_MOTOR_MOVIENDOSE;
    plat::Traza("PEATON %s: salta el hueco hacia (%.1f, %.1f)", b->GetNombre(), double(m_puntoFinHueco[0]),
                double(m_puntoFinHueco[1]));
    const double giro = double(int32_t(rumbo - b->GetAngulo())) * 180.0 / 2147483648.0;
    if (std::fabs(giro) > GRADOS_SIN_GIRO) {
        m_anguloObjetivo = rumbo;
        SetEstado(EP_GIRAR_ANTES_SALTO_VAGONES);
        StartGiroEnSitio(rumbo);
        return;
    }
    EmpiezaSaltoHueco();
}

void MotorPeaton::EmpiezaSaltoHueco() {
    CBicho* b = m_pBicho;
    if (!IsMarcasHuecoValidas()) {
        FailOrden();
        return;
    }
    // A hurt pose would hold the jump's frames back.
    if (Animador* an = b->GetAnimador()) an->ClearHerido();
    const int32_t anim = IdAnimPeaton(AP_SALTO_VAGONES);
    if (!m_congelado) m_peticion.PlayAnimacion(anim);
    m_peticion.Flush();
    m_ticksAnimacion = 0;
    EnterSaltoHueco();
    const float ticks = float(m_tickFinSalto - m_tickCambio);
    m_despHueco[0] /= ticks;
    m_despHueco[1] /= ticks;
}

void MotorPeaton::UpdateGirarAntesHueco() {
    CalcGiroPaso();
    if (!IsPasoPermitido(&m_paso) || TestColisionPaso(&m_paso, 0)) {
        FailOrden();
        return;
    }
    const bool encarado =
        m_velGiro == 0 || AbsDiferenciaAngulos(m_anguloObjetivo, m_paso.angulo) < GetAngulos().g1;
    ApplyGiroPaso();
    if (!encarado) return;
    ClearAnimacionGiro();
    EmpiezaSaltoHueco();
}

void MotorPeaton::UpdateSaltoHuecoImpulso() {
    if (!IsMarcasHuecoValidas()) {
        FailOrden();
        return;
    }
    if (m_ticksAnimacion >= uint32_t(m_tickCambio)) EnterVueloHueco();
    m_ticksAnimacion++;
}

void MotorPeaton::CalcPasoSaltoHueco() {
    CBicho* b = m_pBicho;
    const float* p = b->GetPosicion();
    m_paso.pos[0] = p[0] - m_despHueco[0];
    m_paso.pos[1] = p[1] - m_despHueco[1];
    CSector* s = b->GetSector();
    CSector* sector = s && s->escenario
                          ? s->escenario->GetSectorRecorrido({p[0], p[1]}, {m_paso.pos[0], m_paso.pos[1]}, s)
                          : nullptr;
    // No sector under the flight's point: the unit keeps its place for this tick.
    if (!sector) {
        Copia3(m_paso.pos, p);
        m_paso.sector = s;
        return;
    }
    m_paso.sector = sector;
    m_paso.pos[2] = sector->GetAltura(m_paso.pos[0], m_paso.pos[1]);
}

void MotorPeaton::UpdateSaltoHuecoVuelo() {
    if (!IsMarcasHuecoValidas()) {
        FailOrden();
        return;
    }
    if (m_ticksAnimacion <= uint32_t(m_tickFinSalto)) {
        CalcPasoSaltoHueco();
        m_paso.dx = m_paso.dy = 0.0f;
        if (m_paso.sector) ApplyPaso();
    } else {
        Copia3(m_paso.pos, m_puntoFinHueco);
        m_paso.sector = m_sectorFinHueco;
        if (m_paso.sector) ApplyPaso();
        EnterAterrizajeHueco();
    }
    m_ticksAnimacion++;
}

void MotorPeaton::UpdateSaltoHuecoAterrizaje() {
    const Animador* an = m_pBicho->GetAnimador();
    const int32_t n = an ? an->GetNumFramesActual() : 1;
    const uint32_t frames = n > 0 ? uint32_t(n) : 1u;
    if (m_ticksAnimacion + 1 < frames && m_ticksAnimacion < MAX_TICKS_ANIMACION) {
        m_ticksAnimacion++;
        return;
    }
    if (m_paso.sector) ApplyPaso();
    if (!m_congelado) m_peticion.StopAnimacion();
    EnterLibre();
    m_estado = ESTADO_MOTOR_LLEGADO;
    m_tipoEstado = TEP_LIBRE;
    RefreshPostura();
    SetAnimacionesMarcha();
    plat::Traza("PEATON %s: aterriza al otro lado del hueco", m_pBicho->GetNombre());
}
