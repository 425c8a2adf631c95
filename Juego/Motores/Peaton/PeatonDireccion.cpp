// Steering on foot by a held direction: the walk or swim along the heading (state 170), sliding along
// walls, and the brake when the direction is let go (state 174).
#include "Juego/Motores/Peaton/GeometriaPeaton.h"
#include "Juego/Motores/Peaton/MotorPeaton.h"

#include "Juego/Caminos/CPasosCamino.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Motores/Peaton/AnimacionesPeaton.h"
#include "Juego/Objetos/CBicho.h"
#include "Plataforma/Traza.h"

#include <cmath>

using namespace peaton;

namespace {

constexpr float ACEL_DIRECCION = 0.8f;
constexpr float VEL_FRENADA_DIRECCION = 5.27f;
constexpr float DESCUENTO_FRENADA_DIRECCION = 0.16f;
constexpr int32_t TICKS_FRENADA_DIRECCION = 25;

} // namespace

void MotorPeaton::GoToDireccionAPie(uint32_t rumbo, float velocidad, bool correr) {
    if (m_estadoPeaton != EP_DIRECCION) {
        if (m_estadoPeaton != EP_LIBRE && m_estadoPeaton != EP_ESQUIVAR && m_estadoPeaton != EP_ORDEN_FALLIDA &&
            m_estadoPeaton != EP_FRENADA_DIRECCION)
            return;
        if ((GetFilaEstado().propiedades & PEP_ANIMACION_UNICA) && !m_congelado) m_peticion.StopAnimacion();
        SetEstado(EP_DIRECCION);
        StartAnimacionMarcha();
        m_acel = ACEL_DIRECCION;
        m_giroRapido = 1;
        plat::Traza("PEATON %s: anda guiado", m_pBicho->GetNombre());
    }
    m_anguloObjetivo = rumbo;
    m_velocidadPedida = velocidad;
    m_corriendo = correr ? 1 : 0;
    m_direccionRenovada = 1;
}

void MotorPeaton::CalcGiroDireccion() {
    const uint32_t g18 = AngulosPeaton::Grados(18.0f);
    m_velGiro = m_giroRapido ? g18 : AngulosPeaton::Grados(16.0f);
    const uint32_t h = m_pBicho->GetAngulo();
    const uint32_t d = m_anguloObjetivo - h;
    if (AbsDiferenciaAngulos(m_anguloObjetivo, h) < g18) {
        m_paso.angulo = m_anguloObjetivo;
        m_paso.giro = d;
        m_giroRapido = 0;
        return;
    }
    m_paso.giro = int32_t(d) < 0 ? 0u - m_velGiro : m_velGiro;
    m_paso.angulo = h + m_paso.giro;
}

// The walk along the heading; false when the unit is stopped by a wall it cannot slide along.
bool MotorPeaton::CalcPasoDireccion() {
    CBicho* b = m_pBicho;
    const float* p = b->GetPosicion();
    CSector* propio = b->GetSector();
    if (!propio || !propio->escenario) return false;
    float c = 1.0f, s = 0.0f;
    GetSenoCoseno(b->GetAngulo(), &c, &s);
    float v[2] = {m_velocidad[0] + m_acel * c, m_velocidad[1] + m_acel * s};
    const float limite = std::fabs(m_velocidadPedida);
    const float largo = std::hypot(v[0], v[1]);
    if (largo > limite && largo > 0.0f) {
        v[0] *= limite / largo;
        v[1] *= limite / largo;
    }
    // Only forwards: the projection on the heading, never behind it.
    const float o = v[0] * c + v[1] * s;
    m_paso.dx = o > 0.0f && std::isfinite(o) ? o * c : 0.0f;
    m_paso.dy = o > 0.0f && std::isfinite(o) ? o * s : 0.0f;
    const CEscenario* esc = propio->escenario;
    CPunto3D hasta{p[0] + m_paso.dx, p[1] + m_paso.dy, p[2]};
    CSector* enPunto = esc->GetSectorDestino(P3(p), hasta, propio);
    hasta.z = (enPunto ? enPunto : propio)->GetAltura(hasta.x, hasta.y);
    CSector* fin = nullptr;
    CPunto3D parada;
    CBordeSector* borde = nullptr;
    if (esc->IsLineaLibre(P3(p), hasta, propio, 15, 15, &fin, &parada, &borde) && fin) {
        m_paso.pos[0] = hasta.x;
        m_paso.pos[1] = hasta.y;
        m_paso.pos[2] = fin->GetAltura(hasta.x, hasta.y);
        m_paso.sector = fin;
        return true;
    }
    // Against a wall: onto the wall's line, nudged into the sector it bounds, and walked once more.
    if (!borde || !borde->v0 || !borde->v1 || !borde->sector) return false;
    const float ex = borde->v1->x - borde->v0->x, ey = borde->v1->y - borde->v0->y;
    const float l2 = ex * ex + ey * ey;
    const float t = l2 > 0.0f ? ((hasta.x - borde->v0->x) * ex + (hasta.y - borde->v0->y) * ey) / l2 : 0.0f;
    float q[2] = {borde->v0->x + t * ex, borde->v0->y + t * ey};
    borde->sector->MovePuntoHaciaCentro(&q[0], &q[1], 0.2f);
    const CPunto3D segundo{q[0], q[1], borde->sector->GetAltura(q[0], q[1])};
    fin = nullptr;
    if (!esc->IsLineaLibre(P3(p), segundo, propio, 15, 15, &fin, &parada, nullptr) || !fin) return false;
    m_paso.pos[0] = segundo.x;
    m_paso.pos[1] = segundo.y;
    m_paso.pos[2] = fin->GetAltura(segundo.x, segundo.y);
    m_paso.sector = fin;
    m_paso.dx = segundo.x - p[0];
    m_paso.dy = segundo.y - p[1];
    return true;
}

void MotorPeaton::UpdateDireccion() {
    if (m_direccionRenovada) {
        m_direccionRenovada = 0;
        CalcGiroDireccion();
        ApplyGiroPaso();
        if (!CalcPasoDireccion()) {
            m_velocidad[0] = m_velocidad[1] = 0.0f;
            SetEstado(EP_LIBRE);
            plat::Traza("PEATON %s: se para contra la pared", m_pBicho->GetNombre());
        } else if (!TomaTransferGuiado(false)) {
            ApplyPaso();
        }
        UpdatePresentacion();
        return;
    }
    // Let go: a runner on foot brakes with its slide; otherwise the next tick stops the unit.
    SetEstado(EP_FRENADA_DIRECCION);
    m_peticion.SetAvance(0);
    m_contadorFrenada = 0;
    if (m_corriendo && m_modoMarcha == 2) {
        float u[2] = {0.0f, 0.0f};
        Unitario(m_paso.dx, m_paso.dy, u);
        m_velSalto[0] = u[0];
        m_velSalto[1] = u[1];
        m_paso.dx = u[0] * VEL_FRENADA_DIRECCION;
        m_paso.dy = u[1] * VEL_FRENADA_DIRECCION;
        if (!m_congelado) m_peticion.PlayAnimacion(IdAnimPeaton(AP_CORRER_FRENADA));
        m_contadorFrenada = TICKS_FRENADA_DIRECCION;
    }
    StartAnimacionMarcha();
    UpdatePresentacion();
}

// A steered step into a sector with an auto-transfer, from one without, takes the unit to the
// transfer's far side once: it is not taken again until the unit has entered a sector without one, so
// that a held direction does not bounce it between two transfers. True when the unit was moved.
// On foot the mark clears on entering any other sector; a diver's clears while it stays in its sector.
bool MotorPeaton::TomaTransferGuiado(bool buceando) {
    CSector* propio = m_pBicho->GetSector();
    if (m_paso.sector == propio) {
        if (buceando) m_transferTomado = 0;
        return false;
    }
    if (!IsSectorConTransfer(m_paso.sector) || IsSectorConTransfer(propio) || m_transferTomado) {
        if (!buceando) m_transferTomado = 0;
        return false;
    }
    m_transferTomado = 1;
    ApplyPaso();
    const CTransferCamino* t = GetPasosCamino().GetTransfer(m_paso.sector);
    m_paso.sector = t->destino;
    Copia3(m_paso.pos, t->punto);
    m_pBicho->SetPosicion(m_paso.pos, m_paso.sector, m_pBicho->GetAngulo());
    const float* p = m_pBicho->GetPosicion();
    plat::Traza("PEATON %s: guiado, toma el transfer automatico a (%.1f, %.1f, %.1f)", m_pBicho->GetNombre(), p[0],
                p[1], p[2]);
    return true;
}

void MotorPeaton::UpdateFrenadaDireccion() {
    CBicho* b = m_pBicho;
    const float* p = b->GetPosicion();
    CSector* propio = b->GetSector();
    if (m_contadorFrenada > 0 && propio && propio->escenario) {
        --m_contadorFrenada;
        const CPunto3D hasta{p[0] + m_paso.dx, p[1] + m_paso.dy, p[2]};
        m_paso.dx -= DESCUENTO_FRENADA_DIRECCION * m_velSalto[0];
        m_paso.dy -= DESCUENTO_FRENADA_DIRECCION * m_velSalto[1];
        CSector* fin = nullptr;
        CPunto3D parada;
        propio->escenario->IsLineaLibre(P3(p), hasta, propio, 15, 15, &fin, &parada, nullptr);
        m_paso.sector = fin ? fin : propio;
        m_paso.pos[0] = hasta.x;
        m_paso.pos[1] = hasta.y;
        m_paso.pos[2] = m_paso.sector->GetAltura(hasta.x, hasta.y);
        if (IsPasoPermitido(&m_paso)) {
            ApplyPaso();
            return;
        }
        m_velocidad[0] = m_velocidad[1] = 0.0f;
        SetEstado(EP_LIBRE);
        if (!m_congelado) m_peticion.StopAnimacion();
        UpdatePresentacion();
        return;
    }
    m_velocidad[0] = m_velocidad[1] = 0.0f;
    m_paso.dx = m_paso.dy = 0.0f;
    if ((m_peticion.avanceAplicado == 39 || m_peticion.avanceAplicado == 40) && m_tieneQuietoNadar) {
        if (!m_congelado) m_peticion.PlayAnimacion(IdAnimPeaton(AP_NADAR_A_QUIETO_NADAR));
    } else if ((GetFilaEstado().propiedades & PEP_ANIMACION_UNICA) && !m_congelado) {
        m_peticion.StopAnimacion();
    }
    SetEstado(EP_LIBRE);
}
