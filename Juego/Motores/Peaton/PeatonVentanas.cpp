// Squeezing through a window: the unit is put at the window, plays the first half of the squeeze, is
// put at the window's far point facing through it, plays the second half and then stands there or
// falls when the floor lies below it.
#include "Juego/Motores/Peaton/GeometriaPeaton.h"
#include "Juego/Motores/Peaton/MotorPeaton.h"
#include "Juego/Motores/Peaton/VentanasPeaton.h"

#include "Juego/Geometria/CSector.h"
#include "Juego/Motores/Peaton/AnimacionesPeaton.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/Objetos/Ventanas/CInfoVentana.h"
#include "Plataforma/Traza.h"

using namespace peaton;

void MotorPeaton::ColarsePorVentana(intptr_t arg) {
    if (m_congelado) return;
    m_paradaPedida = 0;
    CBicho* ventana = reinterpret_cast<CBicho*>(arg);
    const CInfoVentana* info = InfoVentana(ventana);
    CSector* sector = ventana ? ventana->GetSector() : nullptr;
    if (!m_pBicho || m_tipoEstado != TEP_LIBRE || !info || !info->colarse || !sector ||
        !info->posicion.sector) {
        FallaOrden("ColarsePorVentana", !m_pBicho                  ? "sin unidad"
                                        : m_tipoEstado != TEP_LIBRE ? "estado"
                                                                    : "ventana sin paso");
        return;
    }
    m_objetoUsado = ventana;
    const float* p = ventana->GetPosicion();
    m_paso.pos[0] = p[0];
    m_paso.pos[1] = p[1];
    m_paso.pos[2] = sector->GetAltura(p[0], p[1]);
    m_paso.sector = sector;
    m_paso.angulo = ventana->GetAngulo() + 0x80000000u;
    ApplyPasoYGiro();
    m_estado = ESTADO_MOTOR_MOVIENDOSE;
    SetEstado(EP_COLARSE_VENTANA_T1);
    m_modoSalto = MODO_SALTO_VENTANA;
    SetPosturaUnidad(POSTURA_EN_VENTANA);
    const int32_t anim = IdAnimPeaton(AP_COLARSE_VENTANA_T1);
    if (!m_congelado) m_peticion.PlayAnimacion(anim);
    m_ticksAnimacion = FramesAnim(anim);
    plat::Traza("PEATON %s: se cuela por %s", m_pBicho->GetNombre(), ventana->GetNombre());
}

bool MotorPeaton::CuentaAtrasVentana() {
    // A figure without the animation still takes one tick per half.
    if (m_ticksAnimacion > 1 && m_ticksAnimacion <= MAX_TICKS_ANIMACION) {
        m_ticksAnimacion--;
        return false;
    }
    m_ticksAnimacion = 0;
    return true;
}

void MotorPeaton::UpdateColarseVentanaT1() {
    if (!CuentaAtrasVentana()) return;
    const CInfoVentana* info = InfoVentana(m_objetoUsado);
    // The window left the world while the unit was in it: it stays on this side.
    if (!info || !info->posicion.sector) {
        FallaOrden("ColarsePorVentana", "ventana perdida");
        return;
    }
    CSector* s = info->posicion.sector;
    const float* p = info->posicion.pos;
    m_paso.pos[0] = p[0];
    m_paso.pos[1] = p[1];
    // A clone's point lies in a scenario of its own whose floor the record already gives.
    m_paso.pos[2] = info->autorada ? s->GetAltura(p[0], p[1]) : p[2];
    m_paso.sector = s;
    m_paso.angulo = info->anguloVentana;
    SetEstado(EP_COLARSE_VENTANA_T2);
    m_modoSalto = MODO_SALTO_VENTANA;
    const int32_t anim = IdAnimPeaton(AP_COLARSE_VENTANA_T2);
    if (!m_congelado) m_peticion.PlayAnimacion(anim);
    m_ticksAnimacion = FramesAnim(anim);
    ApplyPasoYGiro();
    m_pBicho->SetReferenciaBicho(m_objetoUsado);
}

void MotorPeaton::UpdateColarseVentanaT2() {
    if (!CuentaAtrasVentana()) return;
    AterrizaTrasVentana();
}

void MotorPeaton::AterrizaTrasVentana() {
    CBicho* b = m_pBicho;
    const char* ventana = m_objetoUsado ? m_objetoUsado->GetNombre() : "-";
    if (!m_paso.sector || !IsPasoPermitido(&m_paso) || TestColisionPaso(&m_paso, 0)) {
        plat::Traza("PEATON %s: no puede bajar tras %s", b->GetNombre(), ventana);
        FailOrden();
        // The unit stays at the far point, on its feet, free for the next order.
        m_tipoEstado = TEP_LIBRE;
        m_modoSalto = 0;
        SetPosturaUnidad(POSTURA_DE_PIE);
        return;
    }
    m_primerTick = 0;
    m_velocidad[0] = m_velocidad[1] = 0.0f;
    m_paso.dx = m_paso.dy = 0.0f;
    const float suelo = m_paso.sector->GetAltura(m_paso.pos[0], m_paso.pos[1]);
    if (suelo + MARGEN_SUELO >= m_paso.pos[2]) {
        m_tipoEstado = TEP_LIBRE;
        StopAnimacionMovimiento();
        SetPosturaUnidad(POSTURA_DE_PIE);
        m_paso.pos[2] = suelo;
        m_modoSalto = 0;
        EnterReposo();
        SetAnimacionesMarcha();
        plat::Traza("PEATON %s: al otro lado de %s", b->GetNombre(), ventana);
    } else {
        m_velVertical = -1.0f;
        if (!m_congelado) m_peticion.PlayAnimacion(IdAnimPeaton(AP_SALTO_BARANDA_T3));
        SetManiobraEspecial(true);
        EnterCaida();
        plat::Traza("PEATON %s: cae tras %s", b->GetNombre(), ventana);
    }
    ApplyPasoYGiro();
}
