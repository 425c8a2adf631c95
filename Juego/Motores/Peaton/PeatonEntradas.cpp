// The walking engine's state entries (the set-up each state needs beyond its row) and the ways an order
// ends: arriving, failing, a stop asked where the state may not be left; with the landing and arrival
// handlers.
#include "Juego/Motores/Peaton/MotorPeaton.h"
#include "Juego/Objetos/Escalas/ComporEscala.h"

#include "Juego/Animaciones/Animador.h"
#include "Juego/Animaciones/VariacionesAndar.h"
#include "Juego/UtilesCompor/Interacciones/CDatosImpacto.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Motores/Peaton/AnimacionesPeaton.h"
#include "Juego/Objetos/CBicho.h"

#include <algorithm>
#include <cmath>

namespace {

// The frame count of an engine animation as the creature's animator gives it (1 without one).
uint32_t Frames(const CBicho* b, AnimPeaton a) {
    // An animation with no frames, or a missing creature, counts as one frame, so countdowns and
    // divisions never start from zero.
    const int32_t n = b ? b->GetNumFrames(IdAnimPeaton(a)) : 1;
    return n > 0 ? static_cast<uint32_t>(n) : 1u;
}

} // namespace

int32_t MotorPeaton::EnterReposo() {
    SetEstado(EP_LLEGADA);
    m_estado = ESTADO_MOTOR_LLEGADO;
    m_velVertical = 0.0f;
    return 0;
}

// A state that may not be interrupted just remembers the stop; otherwise the order fails right
// away. The entry points of new orders clear the mark.
void MotorPeaton::PedirParada() {
    if (GetFilaEstado().propiedades & PEP_NO_INTERRUMPIBLE)
        m_paradaPedida = 1;
    else
        FailOrden();
}

// Puts the engine at rest according to its kind of movement: each case picks the idle and advance
// animations and whether contacts count, and the common tail removes all motion. It does not touch
// m_estado, so an arrival reported before it stays readable.
void MotorPeaton::EnterLibre() {
    SetEstado(EP_LIBRE);
    switch (m_tipoEstado) {
    case TEP_LIBRE:
        SetAnimacionesMarcha();
        m_contactosActivos = 1;
        m_modoDerribarPuerta = false;
        break;
    case TEP_DESPLAZAMIENTO:
        ClearAnimacionGiro();
        m_peticion.SetQuieto(0);
        m_peticion.SetAvance(m_pasoLateralIzq ? 9 : 8);
        m_contactosActivos = 1;
        break;
    case TEP_BUCEO:
        ClearAnimacionGiro();
        m_peticion.SetAvance(0);
        if (m_modoBuceo == 1) m_peticion.SetQuieto(9);
        m_contactosActivos = 0;
        break;
    case TEP_POSTURA_ESPECIAL: {
        ClearAnimacionGiro();
        m_peticion.SetAvance(0);
        static const int32_t quietos[] = {16, 19, 17, 18, 20};
        // The selector counts from 1, so 2 picks 19; a value outside 1 to 5 keeps the idle
        // animation already requested.
        if (m_selectorQuieto >= 1 && m_selectorQuieto <= 5)
            m_peticion.SetQuieto(quietos[m_selectorQuieto - 1]);
        m_contactosActivos = 0;
        break;
    }
    case TEP_VEHICULO:
        SetAnimacionesMarcha();
        m_contactosActivos = 0;
        break;
    // Other kinds keep their animations and contacts, but still lose their speed and lean below.
    default:
        break;
    }
    m_corriendo = 0;
    m_inclinacion = m_inclinacionObjetivo = 0.0f;
    m_velocidad[0] = m_velocidad[1] = 0.0f;
    m_velVertical = 0.0f;
}

// Lying without freezing: unlike EnterCaidaMuerto, neither m_congelado nor its flag is set.
void MotorPeaton::EnterTumbado() {
    SetEstado(EP_MUERTO);
    m_contactosActivos = 0;
    m_caidaTerminada = 1;
}

void MotorPeaton::EnterCaidaMuerto() {
    SetEstado(EP_CAIDA_MUERTO);
    m_contactosActivos = 0;
    m_velocidad[0] = m_velocidad[1] = 0.0f;
    // The member and the flag are two records of the same freeze and are set together; changing
    // one alone would leave them in disagreement.
    m_congelado = 1;
    m_flags |= FLAG_MOTOR_CONGELADO;
    m_caidaTerminada = 1;
}

void MotorPeaton::EnterDerribado() {
    StartDerriboPropio();
    SetEstado(EP_DERRIBADO);
    CBicho* b = m_pBicho;
    if (b && b->GetAnimador()) b->GetAnimador()->ClearHerido();
    // The same creature at the same place always picks the same variant; the level is at most 3, and a
    // corrupt one is held to the range so that the divisor stays positive.
    const int32_t nivel = std::clamp(m_nivelExplosion, 0, 3);
    // The level plus one is the number of variants to choose from: level 0 gives the first
    // animation alone, level 2 any of the first three. Clamping the level also keeps the index
    // inside the table of four.
    const uint32_t k =
        b ? FaseDesdeNombre(b->GetPosicion(), b->GetNombre(), static_cast<uint32_t>(nivel) + 1u) : 0u;
    static const AnimPeaton explosiones[4] = {AP_EXPLOSION_0, AP_EXPLOSION_1, AP_EXPLOSION_2, AP_EXPLOSION_3};
    m_animDerribo = IdAnimPeaton(explosiones[k]);
    m_ticksAnimacion = Frames(b, explosiones[k]) + 1;
    // Played before the engine is frozen three lines further on, because a frozen engine skips the
    // request.
    if (!m_congelado) m_peticion.PlayAnimacion(m_animDerribo);
    m_congelado = 1;
    m_flags |= FLAG_MOTOR_CONGELADO;
    m_contactosActivos = 0;
}

// The same knock-down with the first explosion animation fixed instead of chosen by level. Here
// too the animation has to be requested before the freeze.
void MotorPeaton::EnterDerribadoExplosion() {
    StartDerriboPropio();
    SetEstado(EP_DERRIBADO_EXPLOSION);
    CBicho* b = m_pBicho;
    if (b && b->GetAnimador()) b->GetAnimador()->ClearHerido();
    m_animDerribo = IdAnimPeaton(AP_EXPLOSION_0);
    m_ticksAnimacion = Frames(b, AP_EXPLOSION_0) + 1;
    if (!m_congelado) m_peticion.PlayAnimacion(m_animDerribo);
    m_congelado = 1;
    m_flags |= FLAG_MOTOR_CONGELADO;
    m_contactosActivos = 0;
}

// Leaves a body adrift: frozen and without contacts or vertical speed, but with a turning speed
// and a drift factor of its own.
void MotorPeaton::EnterMuertoEnAgua() {
    SetEstado(EP_MUERTO_AGUA);
    if (m_pBicho) m_pBicho->ClearPosRefAnimacion();
    m_velGiro = AngulosPeaton::Grados(2.0f);
    m_factorDeriva = 1.0f;
    m_contactosActivos = 0;
    m_congelado = 1;
    m_velVertical = 0.0f;
    m_flags |= FLAG_MOTOR_CONGELADO;
    const CSector* s = m_pBicho ? m_pBicho->GetSector() : nullptr;
    // Decided once from the sector at entry; with no sector the body does not count as sunk.
    m_hundido = s && s->medio == 4;
}

void MotorPeaton::EnterCaidaMortal() {
    SetEstado(EP_ARRASTRADO_CORRIENTE);
    // Three and a half times the drift factor of a floating body. The engine is not frozen here.
    m_factorDeriva = 3.5f;
    m_velVertical = 0.0f;
}

void MotorPeaton::EnterSalirAgua() {
    SetEstado(EP_EMERGER);
    if (m_pBicho) {
        // Seeds the step with the present place, so that m_paso does not carry the target of an
        // earlier move into state 31.
        for (int i = 0; i < 3; i++)
            m_paso.pos[i] = m_pBicho->GetPosicion()[i];
        m_paso.sector = m_pBicho->GetSector();
    }
    // Subtracted from the height each tick by CalcPasoSubirAgua.
    m_velVertical = 1.3f;
}

// The caller must have filled m_paso with the start of the move, since both the drawing reference
// and the real position are taken from it.
void MotorPeaton::EnterCorreccionAltura() {
    SetEstado(EP_ENCARAMARSE);
    CBicho* b = m_pBicho;
    m_modoSalto = 2;
    if (!b) return;
    b->SetPosRefAnimacion(m_paso.pos);
    SetPosturaUnidad(1);
    b->SetPosicion(m_paso.pos, m_paso.sector, b->GetAngulo());
}

void MotorPeaton::EnterSaltoBaranda() {
    SetEstado(EP_SALTO_BARANDA);
    m_modoSalto = 3;
    // One countdown covers both halves of the jump, though just the first animation is requested
    // here.
    m_ticksAnimacion = Frames(m_pBicho, AP_SALTO_BARANDA_T2) + Frames(m_pBicho, AP_SALTO_BARANDA_T1);
    if (!m_congelado) m_peticion.PlayAnimacion(IdAnimPeaton(AP_SALTO_BARANDA_T1));
    if (m_pBicho) m_zInicioCaida = m_pBicho->GetPosicion()[2];
}

// Sets no state of its own, and the target heading must already be in m_anguloObjetivo.
void MotorPeaton::EnterGiroAntesSalto() {
    if (m_pBicho)
        for (int i = 0; i < 3; i++)
            m_paso.pos[i] = m_pBicho->GetPosicion()[i];
    StartGiroEnSitio(m_anguloObjetivo);
}

void MotorPeaton::EnterGiroEnSitio() {
    StartGiroEnSitio(m_anguloObjetivo);
}

void MotorPeaton::EnterSaltoPrecipicio() {
    SetEstado(EP_SALTAR_PRECIPICIO);
    CBicho* b = m_pBicho;
    m_modoSalto = 7;
    if (b) SetPosturaUnidad(8);
    const AnimPeaton salto =
        m_sectorCaida && m_sectorCaida->medio == 2 ? AP_SALTAR_PRECIPICIO_AGUA : AP_SALTAR_PRECIPICIO_TIERRA;
    if (!m_congelado) m_peticion.PlayAnimacion(IdAnimPeaton(salto));
    // At least 10 ticks, so that a very short or missing animation does not squeeze the whole jump
    // into one step.
    m_ticksAnimacion = std::max<uint32_t>(Frames(b, salto), 10u);
    m_tickMarca = static_cast<int32_t>(m_ticksAnimacion);
    if (!b) return;
    const float* p = b->GetPosicion();
    const float d = std::hypot(m_puntoDestinoSalto[0] - p[0], m_puntoDestinoSalto[1] - p[1]);
    const float h = AnguloARadianesPeaton(b->GetAngulo());
    // The distance is spread over one tick more than the count: 62 units in 30 ticks give 2 a
    // tick. The direction is the creature's heading, not the line to the target, so it must have
    // been turned first.
    const float n = static_cast<float>(m_ticksAnimacion) + 1.0f;
    m_velSalto[0] = d * std::cos(h) / n;
    m_velSalto[1] = d * std::sin(h) / n;
    // The push factor becomes a correction against the jump speed and is then reset, so it affects
    // this jump alone.
    if (m_factorEmpujeSalto != 0.0f) {
        m_correccionSalto[0] = -m_factorEmpujeSalto * m_velSalto[0];
        m_correccionSalto[1] = -m_factorEmpujeSalto * m_velSalto[1];
    } else {
        m_correccionSalto[0] = m_correccionSalto[1] = 0.0f;
    }
    m_factorEmpujeSalto = 0.0f;
    m_salto.zInicio = p[2];
    // The height difference is capped at 23.5 before the curve is made. The coefficients add up to
    // -o, and A*u*u + B*u peaks at 2.5 whatever o is: for o = 7.5, t is 15 and A is -22.5, giving
    // a peak of 225 / 90 and -7.5 at u = 1.
    const float o = std::min(std::fabs(p[2] - m_puntoDestinoSalto[2]), 23.5f);
    const float t = (std::sqrt((o + 2.5f) * 0.4f) + 1.0f) * 5.0f;
    m_salto.coefB = t;
    m_salto.coefA = -o - t;
}

void MotorPeaton::EnterInmovilizado() {
    SetEstado(EP_PEGADO_PARED);
    m_contactosActivos = 0;
    m_peticion.SetAvance(0);
    m_peticion.SetQuieto(6);
    if (m_pBicho) SetPosturaUnidad(13);
}

void MotorPeaton::EnterAndarPared() {
    SetEstado(EP_ANDAR_PEGADO_PARED);
    m_peticion.SetQuieto(0);
    // The advance animation follows the side of the wall; m_ladoPared must be set before entering.
    m_peticion.SetAvance(m_ladoPared ? 10 : 11);
}

void MotorPeaton::EnterCaida() {
    SetEstado(EP_CAIDA_TRAS_SALTO);
    m_modoSalto = 1;
    if (m_pBicho) SetPosturaUnidad(8);
    m_caidaAlAgua = 0;
    m_avisoAterrizaje = 0;
    m_peticion.SetAvance(0);
    // Start of the fall, from which SumergeTrasCaida later measures the height.
    if (m_pBicho) m_zInicioCaida = m_pBicho->GetPosicion()[2];
}

void MotorPeaton::EnterCaidaEscala() {
    // The plain fall is entered for its set-up and its state replaced straight after, so the order
    // of these two calls matters.
    EnterCaida();
    SetEstado(EP_CAIDA_CON_AVANCE);
    m_velVertical = 0.0f;
    // Off a leaning ladder the fall drifts along its lean, spread over the ticks the drop lasts.
    const CInfoEscala* e = GetInfoEscalaActual();
    // A missing ladder, or one without height, leaves a fall with the horizontal speed unchanged;
    // the test also protects the divisions below.
    if (!e || !m_pBicho || !(e->altura > 0.0f)) return;
    const float h = std::max(0.0f, m_pBicho->GetPosicion()[2] - e->puntoInferior[2]);
    // Smallest whole n for which 1.5 * n * (n - 1) reaches the drop h: for h = 9 the root is 5 and
    // n is 3.
    const float n = std::ceil((std::sqrt(8.0f * h / 3.0f + 1.0f) + 1.0f) / 2.0f);
    if (!(n > 0.0f)) return;
    // The lean is scaled by the part of the ladder still below and divided among the ticks. A lean
    // of 10 over a height of 90, with 9 left to fall in 3 ticks, gives a third of a unit per tick.
    m_velocidad[0] = e->inclinacion[0] * h / e->altura / n;
    m_velocidad[1] = e->inclinacion[1] * h / e->altura / n;
    m_paso.dx = m_velocidad[0];
    m_paso.dy = m_velocidad[1];
}

void MotorPeaton::EnterCaidaVertical() {
    EnterCaida();
    SetEstado(EP_CAIDA_VERTICAL);
}

void MotorPeaton::EnterCaidaAgua() {
    SetEstado(EP_CAIDA_AL_AGUA);
    // EnterBuceoDirecto reads this to choose which way the diver pitches.
    m_caidaAlAgua = 1;
    m_modoSalto = 1;
    if (m_pBicho) SetPosturaUnidad(8);
    m_escenarioBuceo = m_pBicho ? m_pBicho->GetEscenario() : -1;
    m_peticion.SetAvance(0);
    m_velocidad[0] = m_velocidad[1] = 0.0f;
    if (m_pBicho) m_zInicioCaida = m_pBicho->GetPosicion()[2];
}

void MotorPeaton::EnterAterrizaje() {
    SetEstado(EP_ESPERA_ATERRIZAJE);
    CBicho* b = m_pBicho;
    // A step without a sector is treated as ordinary ground. Landing in a sector flagged for
    // instant death skips the posture reset and kills.
    if (!m_paso.sector || !m_paso.sector->HasFlags(FlagSector::MUERTE_INST)) {
        if (b) SetPosturaUnidad(1);
        m_tipoEstado = TEP_LIBRE;
        m_peticion.SetQuieto(IsSigiloso() ? 7 : GetFilaAnimaciones().quieto);
        m_velVertical = 0.0f;
        return;
    }
    // The impact is sent before the engine is frozen by EnterCaidaMuerto.
    if (b) EnviaImpactoSalvaje(b, nullptr);
    EnterCaidaMuerto();
}

void MotorPeaton::EnterTransicionPostura() {
    SetEstado(EP_TRANSICION_POSTURA);
    m_contactosActivos = 0;
}

void MotorPeaton::EnterEsquivar() {
    m_corriendo = 0;
    m_ticksSinContacto = 0;
}

void MotorPeaton::EnterEspera() {
    SetEstado(EP_SUSPENDIDO);
    m_contactosActivos = 0;
}

void MotorPeaton::EnterSaltoHueco() {
    SetEstado(EP_SALTO_HUECO_IMPULSO);
    m_modoSalto = 8;
    m_tipoEstado = TEP_SALTO;
    if (m_pBicho) SetPosturaUnidad(45);
}

void MotorPeaton::EnterVueloHueco() {
    SetEstado(EP_SALTO_HUECO_VUELO);
    if (!m_pBicho) return;
    // The flight advances from m_paso, so it has to start from where the run-up really ended.
    for (int i = 0; i < 3; i++)
        m_paso.pos[i] = m_pBicho->GetPosicion()[i];
    m_paso.sector = m_pBicho->GetSector();
}

void MotorPeaton::EnterAterrizajeHueco() {
    SetEstado(EP_SALTO_HUECO_ATERRIZAJE);
}

void MotorPeaton::EnterEnganchadoPared() {
    SetEstado(EP_ESCONDIDO_PARED);
    if (Animador* a = m_pBicho ? m_pBicho->GetAnimador() : nullptr) {
        // Releases the fixed place and angle that peeking or hiding gave the animator; otherwise
        // the drawing would stay pinned to the pivot.
        a->ClearPosOrdenFija();
        a->ClearAngulo();
    }
    const AnimPeaton anim = m_ladoDerecho ? AP_ENGANCHADO_PARED_DER : AP_ENGANCHADO_PARED_IZQ;
    if (!m_congelado) m_peticion.PlayAnimacion(IdAnimPeaton(anim));
    m_ticksAnimacion = Frames(m_pBicho, anim);
    // Neither arrived nor moving, so GetEstadoPared answers 3 while the creature is hidden at the
    // wall.
    m_estado = ESTADO_MOTOR_NINGUNO;
}

void MotorPeaton::EnterAsomateEnganchado() {
    SetEstado(EP_ASOMATE_ENGANCHADO);
    const AnimPeaton anim = m_ladoDerecho ? AP_ASOMATE_ENGANCHADO_PARED_DER : AP_ASOMATE_ENGANCHADO_PARED_IZQ;
    if (!m_congelado) m_peticion.PlayAnimacion(IdAnimPeaton(anim));
    m_ticksAnimacion = Frames(m_pBicho, anim);
    m_peticion.Flush();
    if (Animador* a = m_pBicho ? m_pBicho->GetAnimador() : nullptr) {
        // While the soldier peeks, the drawing is pinned to the wall's pivot and to the creature's
        // angle; EnterAsomadoEnganchado lets both go.
        a->SetPosOrdenFija(m_pivotePared);
        a->SetAngulo(m_pBicho->GetAngulo());
    }
}

void MotorPeaton::EnterAsomadoEnganchado() {
    SetEstado(EP_ASOMADO_ENGANCHADO);
    if (Animador* a = m_pBicho ? m_pBicho->GetAnimador() : nullptr) {
        a->ClearPosOrdenFija();
        a->ClearAngulo();
    }
    if (!m_congelado) m_peticion.PlayAnimacion(IdAnimPeaton(AP_ASOMADO_ENGANCHADO_PARED));
}

void MotorPeaton::EnterEscondeteEnganchado() {
    SetEstado(EP_ESCONDETE_ENGANCHADO);
    const AnimPeaton anim =
        m_ladoDerecho ? AP_ESCONDETE_ENGANCHADO_PARED_DER : AP_ESCONDETE_ENGANCHADO_PARED_IZQ;
    if (!m_congelado) m_peticion.PlayAnimacion(IdAnimPeaton(anim));
    m_ticksAnimacion = Frames(m_pBicho, anim);
    m_peticion.Flush();
    // Hiding starts at the point that matches how far the peek had got. With 0.75 of it done and
    // 40 ticks, x is 10 and 30 ticks remain; a full peek plays the whole animation.
    const float x = (1.0f - m_fraccionAsomado) * static_cast<float>(m_ticksAnimacion);
    if (Animador* a = m_pBicho ? m_pBicho->GetAnimador() : nullptr) {
        a->SetFrameActual(x);
        a->SetPosOrdenFija(m_pivotePared);
        a->SetAngulo(m_anguloDibujo);
    }
    // Held between 0 and the count, because the subtraction is unsigned and a larger advance would
    // wrap round to a huge number of ticks.
    const uint32_t avance =
        x > 0.0f ? static_cast<uint32_t>(std::min(x, static_cast<float>(m_ticksAnimacion))) : 0u;
    m_ticksAnimacion -= avance;
}

void MotorPeaton::EnterDesenganchatePared() {
    SetEstado(EP_DESENGANCHATE_PARED);
    const AnimPeaton anim = m_ladoDerecho ? AP_DESENGANCHATE_PARED_DER : AP_DESENGANCHATE_PARED_IZQ;
    if (!m_congelado) m_peticion.PlayAnimacion(IdAnimPeaton(anim));
    m_ticksAnimacion = Frames(m_pBicho, anim);
}

void MotorPeaton::EnterEnganchatePared() {
    SetEstado(EP_ENGANCHATE_PARED);
    const AnimPeaton anim = m_ladoDerecho ? AP_ENGANCHATE_PARED_DER : AP_ENGANCHATE_PARED_IZQ;
    if (!m_congelado) m_peticion.PlayAnimacion(IdAnimPeaton(anim));
    m_ticksAnimacion = Frames(m_pBicho, anim);
}

// Waits out the landing animation, whose count must be set elsewhere since EnterAterrizaje does
// not set it. A count of 3 finishes on the third call; one beyond the limit is taken as corrupt
// and fails the order.
void MotorPeaton::UpdateEsperaAterrizaje() {
    if (m_ticksAnimacion > MAX_TICKS_ANIMACION) {
        m_ticksAnimacion = 0;
        FailOrden();
        return;
    }
    if (m_ticksAnimacion > 1) {
        m_ticksAnimacion--;
        return;
    }
    m_ticksAnimacion = 0;
    if (!m_congelado) m_peticion.StopAnimacion();
    SetEstado(EP_LLEGADA);
    m_velVertical = 0.0f;
    m_estado = ESTADO_MOTOR_LLEGADO;
    m_tipoEstado = TEP_LIBRE;
    // The posture is refreshed after the kind is back to walking and before the walking animations
    // are chosen.
    RefreshPostura();
    SetAnimacionesMarcha();
}

void MotorPeaton::UpdateLlegada() {
    // Arrival lasts a single update: the engine goes to rest at once, and a creature that was
    // swimming then gets the transition to its swimming idle, provided it has one and is not
    // frozen.
    EnterLibre();
    if ((m_peticion.avanceAplicado == 39 || m_peticion.avanceAplicado == 40) && m_tieneQuietoNadar &&
        !m_congelado)
        m_peticion.PlayAnimacion(IdAnimPeaton(AP_NADAR_A_QUIETO_NADAR));
}
