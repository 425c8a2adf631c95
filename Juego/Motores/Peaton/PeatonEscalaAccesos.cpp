// Ladders taken from an access: the entity a ladder leaves at its destination in another scenario (a
// manhole in the street over a cellar's ladder). From the access the creature turns to its heading
// (state 61), then gets on at the top (56, going down) or at the foot (58, going up), and is put onto the
// ladder in the ladder's own scenario as the animation passes its middle; from there the ordinary
// getting on (54, 57) and the climb go on.
#include "Juego/Motores/Peaton/GeometriaPeaton.h"
#include "Juego/Motores/Peaton/MotorPeaton.h"

#include "Juego/Geometria/CSector.h"
#include "Juego/Motores/Peaton/AnimacionesPeaton.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/Escalas/ComporAccesoEscala.h"
#include "Juego/Objetos/Escalas/ComporEscala.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Plataforma/Traza.h"
#include "utils/Geometria/AnguloBinario.h"

#include <cmath>

using namespace peaton;

namespace {
constexpr float VEL_ESCALA_DEFECTO = 2.0f;
constexpr float ATRAS_ACCESO = 22.0f;
// The posture code with which a creature at an access gets on from the foot whatever the access.
constexpr int32_t POSTURA_SUBE_DESDE_ACCESO = 5;
constexpr uint32_t UN_GRADO = 11930464u;

uint32_t RumboEncaraBorde(const CBordeSector* e) {
    return AnguloDesdeRadianes(float(std::atan2(double(-(e->v1->x - e->v0->x)), double(e->v1->y - e->v0->y))));
}
} // namespace

void MotorPeaton::UseAccesoEscala(CBicho* acceso, float velocidad) {
    if (m_congelado) return;
    m_paradaPedida = 0;
    CBicho* b = m_pBicho;
    const CDatosAccesoEscalaMapa* a = GetDatosAccesoEscalaMapa(acceso);
    CInfoEscala* e = a ? GetInfoEscala(a->escala) : nullptr;
    if (!b || m_tipoEstado != TEP_LIBRE || !e || !acceso->GetSector()) {
        FallaOrden("UseAccesoEscala", !e ? "no es un acceso a una escala" : "estado");
        return;
    }
    const CBordeSector* borde = e->bordeInferior;
    if (!borde || !borde->gemelo || !borde->v0 || !borde->v1) {
        FallaOrden("UseAccesoEscala", "la escala no tiene borde");
        return;
    }
    m_escala = a->escala;
    m_velEscala = velocidad < 0.0f ? VEL_ESCALA_DEFECTO : velocidad;
    m_bordeActual = e->bordeInferior;
    m_subiendo = a->subida ? 0 : 1;
    m_seguirTrepando = 1;
    m_ladoOpuestoNoTransitable = 0;
    Copia3(m_paso.pos, acceso->GetPosicion());
    m_paso.sector = acceso->GetSector();
    m_paso.dx = m_paso.dy = 0.0f;
    SetPosicionSector(m_paso.pos, m_paso.sector);
    m_velGiro = m_velAngularMax;
    if (a->alcantarilla && !m_subiendo)
        if (auto* c = dynamic_cast<ComporAccesoEscala*>(acceso->GetComportamiento())) c->AbrirTapa();
    m_estado = ESTADO_MOTOR_MOVIENDOSE;
    plat::Traza("PEATON %s: va a %s por %s a la escala %s", b->GetNombre(), m_subiendo ? "subir" : "bajar",
                acceso->GetNombre(), m_escala->GetNombre());
    if (m_encaraEscalas && AbsDiferenciaAngulos(b->GetAngulo(), a->angulo) >= UN_GRADO) {
        m_anguloObjetivo = a->angulo;
        SetEstado(EP_GIRAR_HACIA_ACCESO_ESCALA);
        StartGiroEnSitio(a->angulo);
        m_corriendo = 0;
        return;
    }
    // A creature that does not face ladders gets on with its back to the access.
    if (!m_encaraEscalas) b->SetAngulo(a->angulo + 0x80000000u);
    if (b->GetPostura() == POSTURA_SUBE_DESDE_ACCESO || m_subiendo)
        StartIncEscalaDesdeAbajoAcceso();
    else
        StartIncEscalaDesdeArribaAcceso();
}

// The ladder's ordinary getting on counts the climber: these two only play the animation at the access.
void MotorPeaton::StartIncEscalaDesdeAbajoAcceso() {
    SetEstado(EP_INC_ESCALA_DESDE_ABAJO_ACCESO);
    PlayAnimacionEscala(AP_INC_ESCALA_DESDE_ABAJO);
    SetContornoEscala();
    m_estado = ESTADO_MOTOR_MOVIENDOSE;
}

void MotorPeaton::StartIncEscalaDesdeArribaAcceso() {
    CBicho* b = m_pBicho;
    SetEstado(EP_INC_ESCALA_DESDE_ARRIBA_ACCESO);
    SetPosturaUnidad(POSTURA_DE_PIE);
    PlayAnimacionEscala(AP_INC_ESCALA_DESDE_ARRIBA);
    const float h = AnguloARadianesPeaton(b->GetAngulo());
    const float* p = b->GetPosicion();
    const float atras[3] = {p[0] - ATRAS_ACCESO * std::cos(h), p[1] - ATRAS_ACCESO * std::sin(h), p[2]};
    b->SetPosOrdAnimacion(atras);
    m_peticion.Flush();
    SetContornoEscala();
    m_estado = ESTADO_MOTOR_MOVIENDOSE;
}

void MotorPeaton::UpdateGirarHaciaAcceso() {
    CalcGiroPaso();
    if (!IsPasoPermitido(&m_paso) || TestColisionPaso(&m_paso, 0)) {
        FallaOrden("Escala", "giro bloqueado");
        return;
    }
    const bool alineado = AbsDiferenciaAngulos(m_paso.angulo, m_anguloObjetivo) < UN_GRADO || m_velGiro == 0;
    ApplyGiroPaso();
    if (!alineado) return;
    m_pBicho->SetAngulo(m_anguloObjetivo);
    ClearAnimacionGiro();
    if (m_subiendo)
        StartIncEscalaDesdeAbajoAcceso();
    else
        StartIncEscalaDesdeArribaAcceso();
}

// The entry animation through an access runs down to its change tick; there the access must still
// hold its ladder and border, or the order fails.
bool MotorPeaton::IsCambioAccesoListo() {
    if (m_ticksAnimacion > MAX_TICKS_ANIMACION) m_ticksAnimacion = 0;
    if (int32_t(m_ticksAnimacion) > m_tickCambio) {
        m_ticksAnimacion--;
        return false;
    }
    if (!GetInfoEscalaActual() || !m_bordeActual || !m_bordeActual->v0 || !m_bordeActual->v1) {
        FallaOrden("Escala", "el acceso perdio su escala");
        return false;
    }
    return true;
}

// Half-way through the animation the creature passes into the ladder's scenario, facing the wall.
void MotorPeaton::UpdateIncEscalaDesdeArribaAcceso() {
    if (!IsCambioAccesoListo()) return;
    CBicho* b = m_pBicho;
    const uint32_t rumbo = RumboEncaraBorde(m_bordeActual);
    StartIncEscalaDesdeArriba();
    SetupTrepar(false);
    m_paso.angulo = rumbo;
    b->SetPosOrdAnimacion(m_paso.pos);
    const int32_t id = IdAnimPeaton(AP_INC_ESCALA_DESDE_ARRIBA);
    float r[3] = {};
    if (id >= 0) b->GetPosRelGenAnimacion(id, r);
    if (std::isfinite(r[2])) m_paso.pos[2] += r[2] * 0.5f;
    b->SetPosicion(m_paso.pos, m_paso.sector, rumbo);
    m_peticion.Flush();
    plat::Traza("PEATON %s: entra por el acceso a la escala %s", b->GetNombre(), m_escala ? m_escala->GetNombre() : "");
}

void MotorPeaton::UpdateIncEscalaDesdeAbajoAcceso() {
    if (!IsCambioAccesoListo()) return;
    CBicho* b = m_pBicho;
    const uint32_t rumbo = RumboEncaraBorde(m_bordeActual);
    StartIncEscalaDesdeAbajo();
    SetupTrepar(true);
    b->SetPosicion(m_paso.pos, m_paso.sector, rumbo);
    m_peticion.Flush();
    plat::Traza("PEATON %s: entra por el acceso a la escala %s", b->GetNombre(), m_escala ? m_escala->GetNombre() : "");
}
