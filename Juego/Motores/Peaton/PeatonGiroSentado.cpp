// Turning while seated in a vehicle: toward a point or to a heading, a step a tick, the heading kept
// relative to the vehicle so that the creature turns with it while it turns.
#include "Juego/Motores/Peaton/GeometriaPeaton.h"
#include "Juego/Motores/Peaton/MotorPeaton.h"

#include "Juego/Contratos/AsientosVehiculo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/TiposObjeto.h"

using namespace peaton;

namespace {

// The steps of the speed codes 0 and 1: 15 and 4 degrees.
constexpr uint32_t PASO_GIRO_SENTADO_RAPIDO = 0xAAAAAAAu;
constexpr uint32_t PASO_GIRO_SENTADO_LENTO = 0x2D82D82u;
// How far short of an angle a seated turn stops: 0.01 degree.
constexpr uint32_t CORTO_GIRO_SENTADO = 0x1D208u;

// The vehicle the creature sits in, when it holds a seat there.
CBicho* VehiculoDelAsiento(const CBicho* b) {
    CBicho* v = b ? b->GetPadre() : nullptr;
    return v && GetAsientoOcupado(v, b) >= 0 ? v : nullptr;
}

// A vehicle whose engine turned at its last tick keeps turning its passengers.
bool IsVehiculoGirando(CBicho* v) {
    if (!v || v->GetTipoObjeto() != TPB_VEHICULO || !v->GetMotor()) return false;
    uint32_t delta = 0;
    v->GetMotor()->GetVelocidadAngular(&delta);
    return delta != 0;
}

} // namespace

void MotorPeaton::GirarHaciaPunto(intptr_t punto, intptr_t codigoVelocidad) {
    const float* p = reinterpret_cast<const float*>(punto);
    if (m_congelado || !m_pBicho) return;
    if (!p) {
        FallaOrden("GirarHaciaPunto", "sin punto");
        return;
    }
    m_puntoEncarar[0] = p[0];
    m_puntoEncarar[1] = p[1];
    StartGiroSentado(RumboHacia(m_pBicho->GetPosicion(), p), codigoVelocidad, EP_GIRAR_SENTADO_PUNTO);
}

void MotorPeaton::GirarRelativo(intptr_t rumbo, intptr_t codigoVelocidad) {
    if (m_congelado || !m_pBicho) return;
    StartGiroSentado(static_cast<uint32_t>(rumbo), codigoVelocidad, EP_GIRAR_SENTADO_ANGULO);
}

void MotorPeaton::StartGiroSentado(uint32_t rumbo, intptr_t codigoVelocidad, int32_t estado) {
    m_paradaPedida = 0;
    CBicho* v = VehiculoDelAsiento(m_pBicho);
    if (m_tipoEstado != TEP_VEHICULO || !v) {
        FallaOrden(estado == EP_GIRAR_SENTADO_PUNTO ? "GirarHaciaPunto" : "GirarRelativo",
                   !v ? "sin asiento" : "estado");
        return;
    }
    if (codigoVelocidad == 0) m_velGiroEnSitio = PASO_GIRO_SENTADO_RAPIDO;
    if (codigoVelocidad == 1) m_velGiroEnSitio = PASO_GIRO_SENTADO_LENTO;
    const uint32_t h = m_pBicho->GetAngulo();
    // The heading relative to the vehicle starts from where the creature faces now: the seat's own
    // facing is already in it.
    m_giroRelativo = h - v->GetAngulo();
    if (AbsDiferenciaAngulos(rumbo, h) < m_velGiroEnSitio) {
        SetReposo();
        return;
    }
    m_anguloObjetivo = rumbo;
    m_faseFlotacion = IsDiferenciaPositiva(rumbo, h) || rumbo == h ? m_velGiroEnSitio : 0u - m_velGiroEnSitio;
    SetEstado(estado);
    m_estado = ESTADO_MOTOR_MOVIENDOSE;
}

void MotorPeaton::UpdateGirarSentadoPunto() {
    UpdateGiroSentado(true);
}

void MotorPeaton::UpdateGirarSentadoAngulo() {
    UpdateGiroSentado(false);
}

void MotorPeaton::UpdateGiroSentado(bool haciaPunto) {
    CBicho* b = m_pBicho;
    CBicho* v = VehiculoDelAsiento(b);
    if (!v) {
        FailOrden();
        return;
    }
    const uint32_t antes = b->GetAngulo(), t = m_anguloObjetivo;
    m_giroRelativo += m_faseFlotacion;
    uint32_t h = v->GetAngulo() + m_giroRelativo;
    // A step that passes the heading within a quarter turn stops just short of it.
    const bool cruzado = (int32_t(antes - t) < 0) != (int32_t(h - t) < 0);
    if (AbsDiferenciaAngulos(h, t) < GetAngulos().g90 && cruzado) {
        const uint32_t corto = int32_t(m_faseFlotacion) > 0 ? t - CORTO_GIRO_SENTADO : t + CORTO_GIRO_SENTADO;
        m_giroRelativo += corto - h;
        h = corto;
    }
    m_paso.angulo = h;
    m_paso.giro = h - antes;
    const bool gira = IsVehiculoGirando(v);
    if (AbsDiferenciaAngulos(t, h) < GetAngulos().g1 && !gira) {
        SetReposo();
    } else if (gira) {
        // While the vehicle turns, the creature keeps after its point (or heading) relative to it.
        if (haciaPunto) m_anguloObjetivo = RumboHacia(b->GetPosicion(), m_puntoEncarar);
        m_faseFlotacion = (m_anguloObjetivo - h) < 0x80000000u ? m_velGiroEnSitio : 0u - m_velGiroEnSitio;
        m_giroRelativo += m_faseFlotacion;
    }
    ApplyGiroPaso();
}
