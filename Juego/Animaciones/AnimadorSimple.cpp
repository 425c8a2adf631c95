// The simple animator.
#include "Juego/Animaciones/AnimadorSimple.h"

#include "Juego/Animaciones/BloqueAnimador.h"
#include "Juego/Figuras/CInstanciaGrafica.h"
#include "Juego/Modelos/CFuenteModelosABI.h"

// Keeps a single request: Play records it and starts the blend, and each Update advances the
// animation at the stored speed before stepping the transition. Both initialisers free and reset
// first, so a reused object starts with no request and speed 0.
int32_t AnimadorSimple::Init(const char* token, CNodoEtiqueta* nodo, int32_t escenario, int32_t sombra) {
    Free();
    Resetea();
    return Animador::Init(token, nodo, escenario, sombra);
}

int32_t AnimadorSimple::InitConPoligono(int32_t escenario, const char* ani, int32_t n, const float* puntos,
                                        float altura, int32_t sombra) {
    Free();
    Resetea();
    return Animador::InitConPoligono(escenario, ani, n, puntos, altura, sombra);
}

void AnimadorSimple::Play(int32_t animacion, float frameInicio, float velocidad) {
    m_animacionPedida = animacion;
    m_frameInicio = frameInicio;
    m_velocidad = velocidad;
    // With -1 the speed is still stored but nothing starts, so the current animation runs on at
    // the new speed.
    if (animacion != -1) StartAnimacionMezclada(animacion, 5, false, frameInicio, true);
}

void AnimadorSimple::Update() {
    if (m_flags & ANIM_FL_EMPEZADA) return;
    AvanzaAnimacion(m_velocidad);
    StepTransicion(m_pInstancia ? m_pInstancia->GetInstanciaModelo() : nullptr);
}

int32_t AnimadorSimple::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (!bEscribe) Resetea();
    const int32_t r = Animador::Serialize(bEscribe, flujo);
    if (r != 0 || !m_bInit) return r;
    // Three 4-byte fields fill the 12-byte block exactly, and their order is the saved format.
    return CBloqueAnimador::Serialize(bEscribe, flujo, TAM_BLOQUE_SIMPLE, [this](CBloqueAnimador& b) {
        b.Campo(m_animacionPedida);
        b.Campo(m_frameInicio);
        b.Campo(m_velocidad);
    });
}
