// Turning in place to a heading: the order that sets the turn up and the state that turns the body a
// step a tick until it faces the heading; and the side step toward a point.
#include "Juego/Motores/Peaton/GeometriaPeaton.h"
#include "Juego/Motores/Peaton/MotorPeaton.h"

#include "Juego/Objetos/CBicho.h"

using namespace peaton;

void MotorPeaton::Girar(uint32_t rumbo, intptr_t codigoVelocidad) {
    if (m_congelado || !m_pBicho) return;
    m_paradaPedida = 0;
    const bool admitido = m_tipoEstado == TEP_LIBRE || m_tipoEstado == TEP_PARED ||
                          m_tipoEstado == TEP_BUCEO || m_tipoEstado == TEP_POSTURA_ESPECIAL ||
                          m_tipoEstado == TEP_VEHICULO || (m_tipoEstado == TEP_PALO && m_enEjePoste);
    if (!admitido) {
        FallaOrden("Girar", "estado");
        return;
    }
    const Angulos& a = GetAngulos();
    if (AbsDiferenciaAngulos(rumbo, m_pBicho->GetAngulo()) < a.g1) {
        SetReposo();
        return;
    }
    m_anguloObjetivo = rumbo;
    PasoEnSitio();
    m_giroIniciado = 0;
    m_corriendo = 0;
    StartGiroEnSitio(rumbo);
    m_velGiroEnSitio = codigoVelocidad == 1 ? a.g4 : a.g15;
    SetEstado(EP_GIRAR_EN_SITIO);
    m_estado = ESTADO_MOTOR_MOVIENDOSE;
}

void MotorPeaton::UpdateGirarEnSitio() {
    const uint32_t h = m_pBicho->GetAngulo(), t = m_anguloObjetivo;
    const uint32_t giro = (t - h) < 0x80000000u ? m_velGiroEnSitio : 0u - m_velGiroEnSitio;
    m_paso.angulo = h + giro;
    m_paso.giro = giro;
    // A step that passes the heading within a quarter turn stops on it.
    const bool antes = int32_t(h - t) < 0, despues = int32_t(m_paso.angulo - t) < 0;
    if (AbsDiferenciaAngulos(m_paso.angulo, t) < GetAngulos().g90 && antes != despues) {
        m_paso.angulo = t;
        m_paso.giro = t - h;
    }
    if ((!IsPasoPermitido(&m_paso) || TestColisionPaso(&m_paso, 0)) && !m_enEjePoste) {
        FailOrden();
        return;
    }
    // A turn of no speed would never arrive: it ends where it is.
    if (AbsDiferenciaAngulos(t, m_paso.angulo) < GetAngulos().g1 || m_velGiroEnSitio == 0) {
        SetReposo();
        if (m_tipoEstado == TEP_LIBRE) SetAnimacionesMarcha();
    }
    ApplyGiroPaso();
}

// ---- The side step: sideways toward a point, perpendicular to the heading ----
void MotorPeaton::StartPasoLateral(const float* punto, float velocidad) {
    if (m_congelado || !m_pBicho) return;
    m_paradaPedida = 0;
    if (!punto || m_tipoEstado != TEP_LIBRE || m_modoMarcha != 2) {
        FallaOrden("PasoLateral", !punto ? "sin punto" : "estado");
        return;
    }
    SetVelocidad(velocidad);
    const float* p = m_pBicho->GetPosicion();
    const float dx = punto[0] - p[0], dy = punto[1] - p[1];
    float c, s;
    GetSenoCoseno(m_pBicho->GetAngulo(), &c, &s);
    // The point's side of the heading: to the left when the heading turns toward it anticlockwise.
    m_pasoLateralIzq = c * dy - s * dx > 0.0f ? 1 : 0;
    if (dx * dx + dy * dy <= 4.0f) {
        SetReposo();
        return;
    }
    Copia3(m_origen, p);
    Copia3(m_destino, punto);
    SetEstado(EP_PASO_LATERAL);
    m_peticion.SetAvance(6 + m_pasoLateralIzq);
    m_estado = ESTADO_MOTOR_MOVIENDOSE;
}

void MotorPeaton::UpdatePasoLateral() {
    CBicho* b = m_pBicho;
    // A wall in the way stops the walk short: the side step cannot go on.
    if (!CalcPasoLateral() || !m_paso.sector || !IsPasoPermitido(&m_paso) || TestColisionPaso(&m_paso, 0)) {
        FailOrden();
        // Off the side step he is on his feet again, free for the next order.
        m_tipoEstado = TEP_LIBRE;
        return;
    }
    m_paso.pos[2] = m_paso.sector->GetAltura(m_paso.pos[0], m_paso.pos[1]);
    if (Distancia2_3D(b->GetPosicion(), m_destino) < Distancia2_3D(m_paso.pos, m_destino)) {
        // The last step is still taken; then he stands, walking again from there.
        SetReposo();
        m_tipoEstado = TEP_LIBRE;
        SetAnimacionesMarcha();
    }
    m_zAntesPaso = b->GetPosicion()[2];
    SetPosicionSector(m_paso.pos, m_paso.sector);
}
