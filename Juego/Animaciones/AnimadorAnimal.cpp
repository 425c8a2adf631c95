// The animal animator.
#include "Juego/Animaciones/AnimadorAnimal.h"

#include "Juego/Animaciones/AnimadorHumano.h"
#include "Juego/Animaciones/CDefinicionAnimacion.h"
#include "Juego/Animaciones/CTablaAnimaciones.h"
#include "Juego/Animaciones/TablasAnimadorHumano.h"
#include "Juego/Figuras/CInstanciaGrafica.h"
#include "Juego/Modelos/CFuenteModelosABI.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"

namespace {

// 22 degrees, truncated to a binary angle.
constexpr uint32_t GIRO_NOMINAL_ANIMAL = uint32_t(2147483648.0 * 22.0 / 180.0);

// One row of the tables below: going from kind desde to kind hasta blends over the given frames,
// and fase asks StartAnimacion to keep the phase. A pair with no row, such as movement 2 to 7,
// starts without a blend.
struct TransicionAnimal {
    int32_t desde, hasta, frames;
    bool fase;
};
// Movement while moving (5 frames, phase kept), movement while standing (3 frames), idle while moving.
constexpr TransicionAnimal kAvanceAvance[] = {
    {1, 2, 5, true},  {1, 3, 5, true}, {1, 7, 5, true},  {1, 4, 5, true},  {1, 5, 5, true},  {1, 6, 5, true},
    {2, 1, 5, true},  {2, 3, 5, true}, {2, 4, 5, true},  {2, 5, 5, true},  {2, 6, 5, true},  {3, 1, 5, true},
    {3, 2, 5, true},  {3, 4, 5, true}, {3, 5, 5, true},  {3, 6, 5, true},  {4, 5, 5, true},  {4, 6, 5, true},
    {4, 7, 5, true},  {4, 1, 5, true}, {4, 2, 5, true},  {4, 3, 5, true},  {5, 4, 5, true},  {5, 6, 5, true},
    {5, 1, 5, true},  {5, 2, 5, true}, {5, 3, 5, true},  {6, 4, 5, true},  {6, 5, 5, true},  {6, 1, 5, true},
    {6, 2, 5, true},  {6, 3, 5, true}, {7, 1, 5, true},  {7, 4, 5, true},  {8, 9, 5, true},  {8, 10, 5, true},
    {8, 11, 5, true}, {9, 8, 5, true}, {9, 10, 5, true}, {10, 8, 5, true}, {10, 9, 5, true},
};
// Here desde is an idle kind and hasta a movement kind, so {1, 4, 3} leads from idle 1 into
// movement 4. The next table has its columns the other way round.
constexpr TransicionAnimal kAvanceQuieto[] = {
    {1, 1, 3, false}, {1, 2, 3, false},  {1, 3, 3, false},  {1, 4, 3, false},
    {1, 5, 3, false}, {1, 6, 3, false},  {1, 7, 3, false},  {2, 8, 3, false},
    {2, 9, 3, false}, {2, 10, 3, false}, {2, 11, 3, false},
};
constexpr TransicionAnimal kQuietoAvance[] = {
    {1, 1, 10, false}, {2, 1, 10, false}, {3, 1, 10, false}, {4, 1, 15, false},
    {5, 1, 15, false}, {6, 1, 15, false}, {7, 1, 15, false},
};

template <size_t N>
const TransicionAnimal* Busca(const TransicionAnimal (&t)[N], int32_t desde, int32_t hasta) {
    for (const TransicionAnimal& e : t)
        if (e.desde == desde && e.hasta == hasta) return &e;
    return nullptr;
}

// Kinds 7 and 11 have rows in the tables but give -1 here. Arranca then starts nothing, and the
// animation already playing goes on at the pace Update sets for the new kind.
int32_t AnimacionAvance(int32_t tipo) {
    if (tipo >= 1 && tipo <= 3) return ANIM_ANDAR;
    if (tipo >= 4 && tipo <= 6) return ANIM_CORRER;
    if (tipo >= 8 && tipo <= 10) return ANIM_NADAR;
    return -1;
}

} // namespace

void AnimadorAnimal::Resetea() {
    m_capa = CAPA_ANIMAL_QUIETO;
    m_bIndefinido = 0;
    m_peticionLibre = -1;
    m_frameLibre = -1.0f;
    m_velocidadLibre = 1.0f;
    m_peticionGiro = 0;
    m_peticionAvance = 0;
    m_peticionQuieto = 1;
    m_libreActual = -1;
    m_giroActual = 0;
    m_avanceActual = 0;
    m_quietoActual = 1;
}

int32_t AnimadorAnimal::Init(const char* token, CNodoEtiqueta* nodo, int32_t escenario, int32_t sombra) {
    Free();
    Resetea();
    if (token && nodo) Animador::Init(token, nodo, escenario, sombra);
    return m_bInit ? 0 : 1;
}

const char* AnimadorAnimal::GetNombreCapa(int32_t capa, bool indefinido) {
    // The animal's layers are the human ones less the wounded layer.
    return capa >= 0 && capa <= 3 ? AnimadorHumano::GetNombreCapa(capa + 1, indefinido) : "DESCONOCIDO";
}

// m_bIndefinido is cleared even when no animation starts, so a kind without one still holds its
// layer. A count of 0 frames turns blending off.
void AnimadorAnimal::Arranca(int32_t animacion, bool hallada, int32_t frames, bool fase, float frame) {
    m_bIndefinido = 0;
    if (animacion >= 0 && m_bAnimacionPropia)
        StartAnimacion(animacion, hallada, frames != 0, frames, fase, frame, true);
}

void AnimadorAnimal::Play(int32_t animacion, float frameInicio, float velocidad) {
    if (animacion == -1) return;
    m_peticionLibre = animacion;
    m_frameLibre = frameInicio;
    SetVelocidad(velocidad);
    PideLibre(animacion, frameInicio);
}

// The layer is only marked as given up. Update then stands still until Play, or a Set call that
// passes its test, starts a layer.
void AnimadorAnimal::Stop() {
    m_peticionLibre = -1;
    m_frameLibre = -1.0f;
    if (m_capa == CAPA_ANIMAL_LIBRE) m_bIndefinido = 1;
}

void AnimadorAnimal::SetGiroAnimal(int32_t tipo, uint32_t angulo) {
    m_anguloGiro = angulo;
    if (tipo == 0) {
        m_peticionGiro = 0;
        if (m_capa == CAPA_ANIMAL_GIRO) m_bIndefinido = 1;
        return;
    }
    // A live free animation holds the turn back, and it is then only remembered. PideGiroAnimal
    // has to run before m_peticionGiro is stored, since it compares the new kind with the previous
    // request to spot a repeat.
    if (m_capa != CAPA_ANIMAL_LIBRE || (m_bIndefinido && m_peticionLibre == -1)) PideGiroAnimal(tipo, angulo);
    m_peticionGiro = tipo;
}

void AnimadorAnimal::SetAvanceAnimal(int32_t tipo) {
    if (tipo == 0) {
        m_peticionAvance = 0;
        if (m_capa == CAPA_ANIMAL_AVANCE) m_bIndefinido = 1;
        return;
    }
    if (m_capa == CAPA_ANIMAL_AVANCE || m_capa == CAPA_ANIMAL_QUIETO ||
        (m_bIndefinido && m_peticionLibre == -1 && m_peticionGiro == 0))
        PideAvanceAnimal(tipo);
    m_peticionAvance = tipo;
}

// Idle is the lowest layer, so the other three requests must all be empty before it may replace a
// layer that was given up.
void AnimadorAnimal::SetQuietoAnimal(int32_t tipo) {
    if (m_capa == CAPA_ANIMAL_QUIETO ||
        (m_bIndefinido && m_peticionLibre == -1 && m_peticionGiro == 0 && m_peticionAvance == 0))
        PideQuietoAnimal(tipo);
    m_peticionQuieto = tipo;
}

void AnimadorAnimal::PideLibre(int32_t animacion, float frame) {
    CTransicionCapa hallada{-1, -1, 0, 0};
    // A blend is looked up only from one free animation to another, in the human table, which ends
    // at a desde of -1. m_libreActual must still hold the old animation here.
    if (m_capa == CAPA_ANIMAL_LIBRE)
        for (const CTransicionCapa* t = GetTablaTransiciones(0, CAPA_LIBRE); t && t->desde != -1; ++t)
            if (t->desde == m_libreActual && t->hasta == animacion) {
                hallada = *t;
                break;
            }
    m_capa = CAPA_ANIMAL_LIBRE;
    m_libreActual = animacion;
    Arranca(animacion, hallada.desde != -1, hallada.frames, hallada.fase != 0, frame);
}

void AnimadorAnimal::PideGiroAnimal(int32_t tipo, uint32_t angulo) {
    if (m_capa == CAPA_ANIMAL_GIRO && tipo == m_peticionGiro) return;
    m_capa = CAPA_ANIMAL_GIRO;
    m_giroActual = tipo;
    m_giroNominal = GIRO_NOMINAL_ANIMAL;
    // Angles over half a turn are folded to their size: 0xC0000000, which is 270 degrees, becomes
    // 0x40000000, 90 degrees. Update divides by this size.
    m_anguloGiro = angulo < 0x80000000u ? angulo : 0u - angulo;
    Arranca(tipo == 1 || tipo == 2   ? ANIM_ANDAR
            : tipo == 3 || tipo == 4 ? ANIM_NADAR
                                     : -1,
            false, 0, false, -1.0f);
}

void AnimadorAnimal::PideAvanceAnimal(int32_t tipo) {
    if (m_capa == CAPA_ANIMAL_AVANCE && tipo == m_peticionAvance) {
        m_avanceActual = tipo;
        return;
    }
    // The row depends on the old layer and kind, so it is looked up before both are overwritten.
    // From a turn or a free animation there is no row and no blend.
    const TransicionAnimal* t = m_capa == CAPA_ANIMAL_AVANCE   ? Busca(kAvanceAvance, m_avanceActual, tipo)
                                : m_capa == CAPA_ANIMAL_QUIETO ? Busca(kAvanceQuieto, m_quietoActual, tipo)
                                                               : nullptr;
    m_capa = CAPA_ANIMAL_AVANCE;
    m_avanceActual = tipo;
    Arranca(AnimacionAvance(tipo), t != nullptr, t ? t->frames : 0, t && t->fase, -1.0f);
}

void AnimadorAnimal::PideQuietoAnimal(int32_t tipo) {
    if (m_capa == CAPA_ANIMAL_QUIETO && tipo == m_peticionQuieto) return;
    const TransicionAnimal* t =
        m_capa == CAPA_ANIMAL_AVANCE ? Busca(kQuietoAvance, m_avanceActual, tipo) : nullptr;
    m_capa = CAPA_ANIMAL_QUIETO;
    m_quietoActual = tipo;
    Arranca(tipo == 1 ? ANIM_QUIETO_DE_PIE : -1, t != nullptr, t ? t->frames : 0, false, -1.0f);
}

void AnimadorAnimal::Update() {
    float d, d3, z, t;
    // The position is saved before the early return, so movement made while the layer is given up
    // does not pile up into one large step later.
    m_medida.Mide(m_pos, m_angulo, &d, &d3, &z, &t);
    m_medida.Guarda(m_pos, m_angulo);
    if (m_bIndefinido || (m_flags & ANIM_FL_EMPEZADA)) return;
    const bool manual = m_pDefinicion && (m_pDefinicion->flags & DEF_AVANCE_MANUAL);
    const float p = m_pDefinicion ? m_pDefinicion->pasoAvance : -1.0f;
    const float f = float(GetNumFramesActual());
    switch (m_capa) {
    case CAPA_ANIMAL_LIBRE:
        if (!manual) AvanzaAnimacion(m_velocidadLibre);
        break;
    case CAPA_ANIMAL_GIRO:
        // Turning through the whole angle plays the animation once: with 24 frames, a 90 degree
        // turn and 9 degrees this tick, it moves on 2.4 frames. An angle of 0 would divide by
        // zero.
        if (m_giroActual >= 1 && m_giroActual <= 4 && m_anguloGiro != 0)
            AvanzaAnimacion(f * t / AnguloAGrados(m_anguloGiro));
        break;
    // One cycle covers p units of distance, or 80 or 60 by kind when the definition gives none
    // above zero: 20 frames and 4 units at 80 make one frame.
    case CAPA_ANIMAL_AVANCE: {
        const int32_t k = m_avanceActual;
        if (k == 1 || k == 4 || k == 7 || k == 8 || k == 11)
            AvanzaAnimacion(f * d / (p > 0.0f ? p : 80.0f));
        else if ((k >= 2 && k <= 6) || k == 9 || k == 10)
            AvanzaAnimacion(f * d / (p > 0.0f ? p : 60.0f));
        break;
    }
    default:
        // For idle, pasoAvance is a rate in frames per tick, not a distance, so 0 is valid and
        // holds the pose.
        if (!manual) AvanzaAnimacion(p >= 0.0f ? p : 1.0f);
        break;
    }
    StepTransicion(m_pInstancia ? m_pInstancia->GetInstanciaModelo() : nullptr);
    // The end is tested after the advance, so a DEF_PONERYOLVIDAR animation gives up the layer in
    // the tick in which it ends.
    if (m_capa == CAPA_ANIMAL_LIBRE && m_pDefinicion && (m_pDefinicion->flags & DEF_PONERYOLVIDAR) &&
        EnFinAnimacion()) {
        m_peticionLibre = -1;
        m_bIndefinido = 1;
    }
}

int32_t AnimadorAnimal::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (!bEscribe) Resetea();
    const int32_t r = Animador::Serialize(bEscribe, flujo);
    if (r != 0 || !m_bInit) return r;
    // One list serves saving and loading, so its order is the layout of the block. The 13 fields
    // of four bytes take 52 of the 56 bytes, which leaves four for m_bIndefinido.
    const int32_t bloque = CBloqueAnimador::Serialize(bEscribe, flujo, TAM_BLOQUE_ANIMAL, [this](CBloqueAnimador& b) {
        b.Campo(m_capa);
        b.Byte(m_bIndefinido);
        b.Campo(m_peticionLibre);
        b.Campo(m_frameLibre);
        b.Campo(m_velocidadLibre);
        b.Campo(m_peticionGiro);
        b.Campo(m_anguloGiro);
        b.Campo(m_giroNominal);
        b.Campo(m_peticionAvance);
        b.Campo(m_peticionQuieto);
        b.Campo(m_libreActual);
        b.Campo(m_giroActual);
        b.Campo(m_avanceActual);
        b.Campo(m_quietoActual);
    });
    return bloque != 0 ? 1 : m_medida.Serialize(bEscribe, flujo);
}
