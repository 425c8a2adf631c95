// The lighter holds of outside code on the engine: frozen lying at once, a body frozen where it lies in
// water, a body that may dive when it falls, and the pushes other units' collisions give it (only their
// part along the creature's heading counts), including a lying body pushed by a unit.
#include "Juego/Motores/Peaton/MotorPeaton.h"

#include "Juego/Geometria/CSector.h"
#include "Juego/Motores/Peaton/AnimacionesPeaton.h"
#include "Juego/Motores/RanurasColision.h"
#include "Juego/Objetos/CBicho.h"
#include "Plataforma/Traza.h"

#include <cmath>

void MotorPeaton::CongelaTendido() {
    if (m_congelado) return;
    m_paradaPedida = 0;
    SetEstado(EP_CAIDA_MUERTO);
    m_contactosActivos = 0;
    m_velocidad[0] = m_velocidad[1] = 0.0f;
    m_caidaTerminada = 1;
    m_ticksAnimacion = FramesAnim(IdAnimPeaton(AP_CAIDA_GRANDE));
    m_congelado = 1;
    m_flags |= FLAG_MOTOR_CONGELADO;
    m_estado = ESTADO_MOTOR_MOVIENDOSE;
    if (m_pBicho) plat::Traza("PEATON %s: queda tendido", m_pBicho->GetNombre());
}

void MotorPeaton::CongelaEnAgua() {
    m_paradaPedida = 0;
    CBicho* b = m_pBicho;
    const CSector* s = b ? b->GetSector() : nullptr;
    if (s && (s->medio == MEDIO_AGUA || s->medio == MEDIO_ORILLA || s->medio == MEDIO_SUBMARINO)) {
        for (int i = 0; i < 3; ++i)
            m_paso.pos[i] = b->GetPosicion()[i];
        m_paso.sector = b->GetSector();
        EnterMuertoEnAgua();
        plat::Traza("PEATON %s: flota", b->GetNombre());
    }
    if (b && m_estadoPeaton == EP_ARROJADO_VENTANA_VUELO) b->SetResaltado(false);
}

void MotorPeaton::EmpujaCuerpo(CBicho* unidad, float fuerza) {
    if (m_estadoPeaton != EP_MUERTO || !unidad) return;
    const float r = AnguloARadianesPeaton(unidad->GetAngulo());
    CImpulsoMotor e;
    e.empujador = unidad;
    for (int i = 0; i < 3; ++i)
        e.punto[i] = unidad->GetPosicion()[i];
    e.dx = -fuerza * std::cos(r);
    e.dy = -fuerza * std::sin(r);
    AddEmpuje(&e);
}

void MotorPeaton::AddEmpuje(const CImpulsoMotor* e) {
    if (!e || !m_pBicho) return;
    m_numEmpujes = m_numEmpujes < INT32_MAX ? m_numEmpujes + 1 : m_numEmpujes;
    const float r = AnguloARadianesPeaton(m_pBicho->GetAngulo());
    const float u[2] = {std::cos(r), std::sin(r)};
    const float uu = u[0] * u[0] + u[1] * u[1];
    const float p = u[0] * e->dx + u[1] * e->dy;
    // Only the push along the heading is kept; one too large to divide, or not a number, adds nothing.
    const float k = p != 0.0f && std::fabs(p) < uu * 3.4028235e38f ? p / uu : 0.0f;
    if (!std::isfinite(k)) return;
    m_empuje[0] += k * u[0];
    m_empuje[1] += k * u[1];
}
