// The vehicle animator.
#include "Juego/Animaciones/AnimadorVehiculo.h"

#include "Juego/Animaciones/CDefinicionAnimacion.h"
#include "Juego/Animaciones/CTablaAnimaciones.h"
#include "Juego/Figuras/CInstanciaGrafica.h"
#include "Juego/Modelos/CFuenteModelosABI.h"

// Chooses which layer drives a vehicle's model and advances it once per Update. Play takes over at
// once, movement replaces idle, and idle starts from another layer only when no other request
// stands. The setters store a request even when a stronger layer holds the model, so that Stop can
// fall back on it. When a layer's request is withdrawn the layer stays in place, marked by
// m_bIndefinido, until a later request takes over.
void AnimadorVehiculo::Resetea() {
    m_capa = CAPA_VEHICULO_QUIETO;
    m_bQuietoEmpezado = 0;
    m_peticionAvance = 0;
    m_peticionGiro = 0;
    m_peticionQuieto = 1;
    m_libreActual = -1;
    m_giroActual = 0;
    m_avanceActual = 0;
    m_quietoActual = 1;
    m_bIndefinido = 0;
}

// The result follows m_bInit; the base call's own return value is dropped.
int32_t AnimadorVehiculo::Init(const char* token, CNodoEtiqueta* nodo, int32_t escenario, int32_t sombra) {
    Free();
    Resetea();
    Animador::Init(token, nodo, escenario, sombra);
    return m_bInit ? 0 : 1;
}

void AnimadorVehiculo::Play(int32_t animacion, float frameInicio, float velocidad) {
    if (animacion == -1) return;
    m_peticionLibre = animacion;
    m_frameLibre = frameInicio;
    SetVelocidad(velocidad);
    SetFrameAnimacion(animacion, frameInicio, true);
    // m_bIndefinido is not cleared here, so the setters also test m_peticionLibre before they take
    // it as leave to start.
    m_capa = CAPA_VEHICULO_LIBRE;
}

void AnimadorVehiculo::Stop() {
    m_peticionLibre = -1;
    m_frameLibre = -1.0f;
    // Pending requests are tried in the order turn, movement, idle. With movement 1 and idle 1
    // both stored, movement starts, unblended because the layer being left is the free one.
    if (m_peticionGiro != 0)
        m_anguloGiro = 0;
    else if (m_peticionAvance != 0)
        PideAvanceVehiculo(m_peticionAvance);
    else if (m_peticionQuieto != 0)
        PideQuietoVehiculo(m_peticionQuieto);
    else
        m_bIndefinido = 1;
}

void AnimadorVehiculo::SetGiroVehiculo(int32_t tipo, uint32_t angulo) {
    m_anguloGiro = angulo;
    if (tipo == 0) {
        m_peticionGiro = 0;
        if (m_capa == CAPA_VEHICULO_GIRO) m_bIndefinido = 1;
        return;
    }
    // Vehicles have no turning animation: resolving a turn only forgets its angle.
    if (m_capa != CAPA_VEHICULO_LIBRE || (m_bIndefinido && m_peticionLibre == -1)) m_anguloGiro = 0;
    m_peticionGiro = tipo;
}

void AnimadorVehiculo::SetAvanceVehiculo(int32_t tipo) {
    if (tipo == 0) {
        m_peticionAvance = 0;
        if (m_capa == CAPA_VEHICULO_AVANCE) m_bIndefinido = 1;
        return;
    }
    if (m_capa == CAPA_VEHICULO_AVANCE || m_capa == CAPA_VEHICULO_QUIETO ||
        (m_bIndefinido && m_peticionLibre == -1 && m_peticionGiro == 0))
        PideAvanceVehiculo(tipo);
    // Stored after the call, because PideAvanceVehiculo compares tipo with the previous request.
    // Stored first, a change from 1 to 2 while moving would pass for a repeat and keep the old
    // animation.
    m_peticionAvance = tipo;
}

void AnimadorVehiculo::SetQuietoVehiculo(int32_t tipo) {
    if (m_capa == CAPA_VEHICULO_QUIETO ||
        (m_bIndefinido && m_peticionLibre == -1 && m_peticionGiro == 0 && m_peticionAvance == 0))
        PideQuietoVehiculo(tipo);
    m_peticionQuieto = tipo;
}

void AnimadorVehiculo::PideAvanceVehiculo(int32_t tipo) {
    if (m_capa == CAPA_VEHICULO_AVANCE && tipo == m_peticionAvance) {
        m_avanceActual = tipo;
        return;
    }
    // The one transition: standing still to moving, a 3-frame blend.
    const bool mezcla = m_capa == CAPA_VEHICULO_QUIETO && m_quietoActual == 1 && (tipo == 1 || tipo == 2);
    // From here the layer being left is lost, so mezcla has to be worked out above.
    m_capa = CAPA_VEHICULO_AVANCE;
    m_avanceActual = tipo;
    m_bIndefinido = 0;
    const int32_t animacion = tipo == 1 ? ANIM_MOVIENDOSE : tipo == 2 ? ANIM_MOVIENDOSE_MA : -1;
    // Another tipo, or m_bAnimacionPropia unset, still changes the layer but leaves the model's
    // animation alone.
    if (animacion >= 0 && m_bAnimacionPropia)
        StartAnimacion(animacion, mezcla, mezcla, mezcla ? 3 : 0, false, -1.0f, true);
}

void AnimadorVehiculo::PideQuietoVehiculo(int32_t tipo) {
    // A repeated request must not set the idle animation back to its start.
    if (m_capa == CAPA_VEHICULO_QUIETO && tipo == m_peticionQuieto) return;
    m_capa = CAPA_VEHICULO_QUIETO;
    m_quietoActual = tipo;
    m_bIndefinido = 0;
    const int32_t animacion = tipo == 1 ? ANIM_QUIETO : tipo == 2 ? ANIM_PARADO : -1;
    if (animacion >= 0 && m_bAnimacionPropia) SetFrameAnimacion(animacion, -1.0f, true);
}

void AnimadorVehiculo::StartQuietoInicial() {
    m_bQuietoEmpezado = 1;
    if (m_bAnimacionPropia) SetFrameAnimacion(ANIM_QUIETO, -1.0f, true);
}

void AnimadorVehiculo::Update() {
    if (!m_bQuietoEmpezado) StartQuietoInicial();
    float d, d3, z, t;
    // Measured before Guarda overwrites the previous place, and both run ahead of the early
    // return, so movement made while that flag is set does not arrive later as one large step.
    m_medida.Mide(m_pos, m_angulo, &d, &d3, &z, &t);
    m_medida.Guarda(m_pos, m_angulo);
    if (m_flags & ANIM_FL_EMPEZADA) return;
    const bool manual = m_pDefinicion && (m_pDefinicion->flags & DEF_AVANCE_MANUAL);
    const float paso = m_pDefinicion ? m_pDefinicion->pasoAvance : -1.0f;
    IInstanciaModelo* instancia = m_pInstancia ? m_pInstancia->GetInstanciaModelo() : nullptr;
    switch (m_capa) {
    case CAPA_VEHICULO_LIBRE:
        if (!manual) AvanzaAnimacion(m_velocidadLibre);
        StepTransicion(instancia);
        // A play-once animation ends itself here, handing the model to whatever request is
        // pending.
        if (m_pDefinicion && (m_pDefinicion->flags & DEF_PONERYOLVIDAR) && EnFinAnimacion()) Stop();
        break;
    case CAPA_VEHICULO_AVANCE:
        if (m_avanceActual == 1 || m_avanceActual == 2)
            AvanzaAnimacion(float(GetNumFramesActual()) * d / (paso > 0.0f ? paso : 50.0f));
        StepTransicion(instancia);
        break;
    case CAPA_VEHICULO_QUIETO:
        // Here paso is the advance per Update, not a distance: 0 holds the pose, and a negative
        // value means 1.
        if (!manual) AvanzaAnimacion(paso >= 0.0f ? paso : 1.0f);
        StepTransicion(instancia);
        break;
    default:
        break;
    }
}

int32_t AnimadorVehiculo::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (!bEscribe) Resetea();
    const int32_t r = Animador::Serialize(bEscribe, flujo);
    if (r != 0 || !m_bInit) return r;
    // Fifteen entries of 4 bytes, the two byte fields padded, make the 60 bytes. Adding or moving
    // one changes the saved format.
    const int32_t bloque = CBloqueAnimador::Serialize(bEscribe, flujo, TAM_BLOQUE_VEHICULO, [this](CBloqueAnimador& b) {
        b.Campo(m_capa);
        b.Campo(m_peticionLibre);
        b.Campo(m_frameLibre);
        b.Campo(m_velocidadLibre);
        b.Byte(m_bQuietoEmpezado);
        b.Campo(m_peticionAvance);
        b.Campo(m_peticionGiro);
        b.Campo(m_peticionQuieto);
        b.Campo(m_libreActual);
        b.Campo(m_giroActual);
        b.Campo(m_avanceActual);
        b.Campo(m_quietoActual);
        b.Byte(m_bIndefinido);
        b.Campo(m_anguloGiro);
        b.Campo(m_reservado);
    });
    return bloque != 0 ? 1 : m_medida.Serialize(bEscribe, flujo);
}
