// The parachute drop: the order that puts the unit high above a point (slot 196 of the base's table) and
// the descent under the canopy (state 176), which sinks at a constant speed until the floor, a unit
// below or water stops it.
#include "Juego/Motores/Peaton/GeometriaPeaton.h"
#include "Juego/Motores/Peaton/MotorPeaton.h"

#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Motores/Peaton/AnimacionesPeaton.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/UtilesCompor/Interacciones/CDatosImpacto.h"
#include "Juego/UtilesCompor/Unidad/PosicionLibre.h"
#include "Plataforma/Traza.h"

using namespace peaton;

namespace {
// The posture code of a unit hanging under its canopy.
constexpr int32_t POSTURA_PARACAIDAS = 42;
// The placement kind of a landing beside a unit on dry ground.
constexpr int32_t COLOCACION_ATERRIZAJE = 4;
// A unit whose flag word carries one of these lands without the landing pose (a body, a dummy).
constexpr uint32_t FLAGS_SIN_ATERRIZAJE = 0x11u;
// The drop starts this high above its point and sinks this much a tick.
constexpr float ALTURA_SALTO_PARACAIDAS = 1500.0f;
constexpr float VEL_PARACAIDAS = 8.5f;
} // namespace

void MotorPeaton::JumpParacaidas(const float* punto, CSector* sector) {
    if (m_congelado) return;
    m_paradaPedida = 0;
    CBicho* b = m_pBicho;
    if (!b || !punto || !sector || !sector->escenario) {
        FallaOrden("JumpParacaidas", "sin sector");
        return;
    }
    const float inicio[3] = {punto[0], punto[1], punto[2] + ALTURA_SALTO_PARACAIDAS};
    CSector* bajo = sector->escenario->GetSectorBajo(inicio[0], inicio[1], inicio[2]);
    if (!Transitable(bajo) || !Transitable(sector)) {
        FallaOrden("JumpParacaidas", "sin suelo transitable");
        return;
    }
    SetPosicionSector(inicio, bajo);
    SetManiobraEspecial(false);
    plat::Traza("PEATON %s: salta en paracaidas sobre (%.1f, %.1f, %.1f)", b->GetNombre(), double(punto[0]),
                double(punto[1]), double(punto[2]));
    EnterParacaidas();
}

void MotorPeaton::EnterParacaidas() {
    CBicho* b = m_pBicho;
    SetEstado(EP_PARACAIDAS);
    if (b) {
        Copia3(m_paso.pos, b->GetPosicion());
        m_paso.sector = b->GetSector();
        SetPosturaUnidad(POSTURA_PARACAIDAS);
    }
    const int32_t anim = IdAnimPeaton(AP_PARACAIDISTA_CAYENDO);
    m_ticksAnimacion = FramesAnim(anim);
    if (!m_congelado) m_peticion.PlayAnimacion(anim);
    m_aterrizado = 0;
    m_estado = ESTADO_MOTOR_MOVIENDOSE;
}

void MotorPeaton::CalcPasoParacaidas() {
    CBicho* b = m_pBicho;
    const float* p = b->GetPosicion();
    m_paso.dx = m_paso.dy = 0.0f;
    const float abajo[3] = {p[0], p[1], p[2] - VEL_PARACAIDAS};
    CSector* s = b->GetSector();
    CSector* d = s && s->escenario ? s->escenario->GetSectorDestino(P3(p), P3(abajo), s) : nullptr;
    Copia3(m_paso.pos, abajo);
    m_paso.sector = d ? d : s;
}

void MotorPeaton::UpdateParacaidas() {
    CBicho* b = m_pBicho;
    CalcPasoParacaidas();
    m_bichoBloqueante = nullptr;
    if (!m_paso.sector || !IsPasoPermitido(&m_paso)) {
        // Held in the air by what the step may not cross: the unit stays where it hangs, on its feet.
        m_tipoEstado = TEP_LIBRE;
        EnterReposo();
        StartAnimacionMarcha();
        m_estado = ESTADO_MOTOR_LLEGADO;
        RefreshPostura();
        return;
    }
    const float f = m_paso.sector->GetAltura(m_paso.pos[0], m_paso.pos[1]);
    if (AguaOSumergido(m_paso.sector)) {
        if (f > m_paso.pos[2]) {
            m_paso.pos[2] = f;
            ApplyPaso();
            m_aterrizado = 1;
            plat::Traza("PEATON %s: el paracaidas cae al agua", b->GetNombre());
            CaeAlAgua(false);
            return;
        }
        ApplyPaso();
        return;
    }
    const bool sinAterrizaje = (b->GetFlags(1) & FLAGS_SIN_ATERRIZAJE) != 0;
    if (f > m_paso.pos[2]) {
        if (TestColisionPaso(&m_paso, 0) && m_bichoBloqueante) AterrizaJunto(m_bichoBloqueante);
        m_paso.pos[2] = m_paso.sector->GetAltura(m_paso.pos[0], m_paso.pos[1]);
        // Touched down either way: whoever waits for the landing must see it, with or without its pose.
        m_aterrizado = 1;
        plat::Traza("PEATON %s: toca el suelo en paracaidas en (%.1f, %.1f, %.1f)", b->GetNombre(),
                    double(m_paso.pos[0]), double(m_paso.pos[1]), double(m_paso.pos[2]));
        if (sinAterrizaje) {
            if (!m_congelado) m_peticion.StopAnimacion();
            m_velVertical = 0.0f;
            m_estado = ESTADO_MOTOR_LLEGADO;
            m_tipoEstado = TEP_LIBRE;
            RefreshPostura();
            SetAnimacionesMarcha();
        } else {
            const int32_t anim = IdAnimPeaton(AP_PARACAIDISTA_TOCANDO_SUELO);
            m_ticksAnimacion = FramesAnim(anim);
            if (!m_avisoAterrizaje && !m_congelado) m_peticion.PlayAnimacion(anim);
            EnterAterrizaje();
        }
        ApplyPaso();
        return;
    }
    if (m_paso.pos[2] + m_velVertical <= f && !sinAterrizaje) {
        const int32_t anim = IdAnimPeaton(AP_PARACAIDISTA_TOCANDO_SUELO);
        m_ticksAnimacion = FramesAnim(anim);
        if (!m_congelado) m_peticion.PlayAnimacion(anim);
        m_avisoAterrizaje = 1;
    }
    ApplyPaso();
}

// A landing on a unit: beside it where there is room, else the parachutist comes down on it and dies.
void MotorPeaton::AterrizaJunto(CBicho* debajo) {
    CBicho* b = m_pBicho;
    const float* pu = debajo->GetPosicion();
    const float* pb = b->GetPosicion();
    const uint32_t angulo = AnguloDesdeDireccion(pb[0] - pu[0], pb[1] - pu[1]);
    float pos[3] = {};
    CSector* sector = nullptr;
    if (FindPosicionLibreJunto(debajo, b, pos, &sector, COLOCACION_ATERRIZAJE, b->GetVolumenColision(), true,
                               angulo) &&
        sector) {
        Copia3(m_paso.pos, pos);
        m_paso.sector = sector;
        b->SetPosicion(pos, sector, b->GetAngulo());
        return;
    }
    plat::Traza("PEATON %s: cae en paracaidas sobre %s", b->GetNombre(), debajo->GetNombre());
    EnviaImpactoSalvaje(b, nullptr);
}
