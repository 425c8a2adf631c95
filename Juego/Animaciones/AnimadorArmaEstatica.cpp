// The mounted-weapon animator.
#include "Juego/Animaciones/AnimadorArmaEstatica.h"

#include "Juego/Animaciones/CDefinicionAnimacion.h"
#include "Juego/Animaciones/CTablaAnimaciones.h"
#include "Juego/Figuras/CInstanciaGrafica.h"
#include "Juego/Modelos/CFuenteModelosABI.h"

// Switches a mounted weapon between a played animation and its idle one, and moves the frames on
// at each Update. Play starts its animation at once and Stop puts the idle one back; Update calls
// Stop itself when a DEF_PONERYOLVIDAR animation ends. m_capa tells Update how to pace the frames,
// and m_bQuietoEmpezado makes the first Update after Init or a load start the idle animation.
int32_t AnimadorArmaEstatica::Init(const char* token, CNodoEtiqueta* nodo, int32_t escenario,
                                   int32_t sombra) {
    Free();
    m_bQuietoEmpezado = 0;
    Animador::Init(token, nodo, escenario, sombra);
    if (m_bInit) return 0;
    Animador::Free();
    return 1;
}

void AnimadorArmaEstatica::Play(int32_t animacion, float frameInicio, float velocidad) {
    if (animacion == -1) return;
    m_animacionLibre = animacion;
    m_frameLibre = frameInicio;
    SetVelocidad(velocidad);
    SetFrameAnimacion(animacion, frameInicio, true);
    m_capa = CAPA_ARMA_LIBRE;
}

void AnimadorArmaEstatica::Stop() {
    m_animacionLibre = -1;
    m_frameLibre = -1.0f;
    SetFrameAnimacion(ANIM_QUIETO, -1.0f, true);
    m_capa = CAPA_ARMA_QUIETO;
}

void AnimadorArmaEstatica::Update() {
    if (!m_bQuietoEmpezado) {
        m_bQuietoEmpezado = 1;
        SetFrameAnimacion(ANIM_QUIETO, -1.0f, true);
        m_capa = CAPA_ARMA_QUIETO;
    }
    float d, d3, z, t;
    m_medida.Mide(m_pos, m_angulo, &d, &d3, &z, &t);
    m_medida.Guarda(m_pos, m_angulo);
    if (m_flags & ANIM_FL_EMPEZADA) return;
    if (m_capa == CAPA_ARMA_LIBRE) {
        AvanzaAnimacion(m_velocidadLibre);
        if (m_pDefinicion && (m_pDefinicion->flags & DEF_PONERYOLVIDAR) && EnFinAnimacion()) Stop();
        return;
    }
    // One idle cycle covers 50 units of distance: with 30 frames, 5 units move it on 3 frames, and
    // a weapon that stands still keeps its frame.
    AvanzaAnimacion(d * 0.02f * float(GetNumFramesActual()));
    StepTransicion(m_pInstancia ? m_pInstancia->GetInstanciaModelo() : nullptr);
}

int32_t AnimadorArmaEstatica::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    // A loaded weapon starts its idle animation again, whatever it was playing when saved.
    if (!bEscribe) m_bQuietoEmpezado = 0;
    const int32_t r = Animador::Serialize(bEscribe, flujo);
    if (r != 0 || !m_bInit) return r;
    const int32_t bloque = CBloqueAnimador::Serialize(bEscribe, flujo, TAM_BLOQUE_ARMA, [this](CBloqueAnimador& b) {
        b.Campo(m_capa);
        b.Campo(m_animacionLibre);
        b.Campo(m_frameLibre);
        b.Campo(m_velocidadLibre);
        // A copy is passed so that a load reads past the saved byte without changing
        // m_bQuietoEmpezado, which has to stay 0 for the restart.
        uint8_t empezado = m_bQuietoEmpezado;
        b.Byte(empezado, false);
    });
    return bloque != 0 ? 1 : m_medida.Serialize(bEscribe, flujo);
}
