// The animation player's play, countdown, noise at the first mark and saved form.
#include "Juego/Comportamientos/Componentes/CReproductorAnimacion.h"

#include "Juego/Mundo/FachadaSonido.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "utils/Grabacion/Serializacion.h"

// Runs one animation at a time on the attached creature as a countdown: Play loads its frame
// count, Update takes one off per call, and the state becomes TERMINADA once the count is spent.
// The mark and frame queries work out the elapsed ticks from that same count, as the length minus
// what is left. A non-zero noise code means a noise is pending; raising it clears the code, so it
// sounds once.
void CReproductorAnimacion::Reset() {
    m_animacion = -1;
    m_codigoRuido = 0;
    m_parametroRuido = 1e8f;
    m_cuenta = -1;
    m_pBicho = nullptr;
    m_estado = TERMINADA;
}

int32_t CReproductorAnimacion::Play(int32_t animacion) {
    m_animacion = animacion;
    // Without a creature, or when it lacks the animation, the state is TERMINADA at once, so a
    // caller waiting for the end is not held up.
    if (m_pBicho && m_pBicho->HasAnimacion(animacion)) {
        m_pBicho->PlayAnimacion(animacion, -1.0f, 1.0f);
        m_cuenta = m_pBicho->GetNumFrames(animacion);
        m_estado = REPRODUCIENDO;
    } else {
        m_estado = TERMINADA;
    }
    return m_estado;
}

void CReproductorAnimacion::PlayConRuido(int32_t animacion, uint32_t codigoRuido, float parametroRuido) {
    Play(animacion);
    SetRuido(codigoRuido, parametroRuido);
    // With no mark, the comparison in Update could not be relied on to raise the noise, so it goes
    // out now.
    if (!TieneMarcas(animacion)) DisparaRuido();
}

void CReproductorAnimacion::DisparaRuido() {
    if (m_codigoRuido && m_pBicho)
        AddRuidoYSonido(m_codigoRuido, m_pBicho->GetPosicion(), m_pBicho->GetSector(), m_pBicho,
                        m_parametroRuido);
    m_codigoRuido = 0;
}

void CReproductorAnimacion::Stop() {
    if (m_pBicho) m_pBicho->StopAnimacion();
    m_estado = PARADA;
}

void CReproductorAnimacion::Update() {
    if (m_estado != REPRODUCIENDO) return;
    // Tested before the count drops: with 30 frames and the mark at 10, it matches on the eleventh
    // update, when 20 are left.
    if (m_codigoRuido && GetNumFrames(m_animacion) - m_cuenta == GetMarcaTiempo(m_animacion, nullptr))
        DisparaRuido();
    const int32_t c = m_cuenta;
    m_cuenta = c - 1;
    // The value before the decrement is compared, so 30 frames end on the 31st update and leave
    // the count at -1.
    if (c == 0) m_estado = TERMINADA;
}

int32_t CReproductorAnimacion::GetNumFrames(int32_t animacion) const {
    return m_pBicho ? m_pBicho->GetNumFrames(animacion) : 0;
}

int32_t CReproductorAnimacion::GetMarcaTiempo(int32_t animacion, const char* nombre) const {
    return m_pBicho ? m_pBicho->GetMarcaTiempo(animacion, nombre) : -1;
}

bool CReproductorAnimacion::IsEnMarca(int32_t animacion, const char* nombre) const {
    // The countdown belongs to the last animation started, so the argument must be that same one.
    return GetNumFrames(animacion) - m_cuenta == GetMarcaTiempo(animacion, nombre);
}

bool CReproductorAnimacion::IsEnFrame(int32_t animacion, int32_t frame) const {
    return GetNumFrames(animacion) - m_cuenta == frame;
}

bool CReproductorAnimacion::TieneMarcas(int32_t animacion) const {
    return m_pBicho && m_pBicho->TieneMarcasTiempo(animacion);
}

bool CReproductorAnimacion::TieneMarca(int32_t animacion, const char* nombre) const {
    return TieneMarcas(animacion) && GetMarcaTiempo(animacion, nombre) >= 0;
}

int32_t CReproductorAnimacion::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (!bEscribe) Reset();
    if (SerializeU8(bEscribe, &m_bActivo, flujo)) {
        m_bActivo = 0;
        return 1;
    }
    // An inactive player is saved as its flag alone, and reading stops at the same point.
    if (!m_bActivo) return 0;
    if (SerializeRefBicho(bEscribe, &m_pBicho, flujo) || SerializeI32(bEscribe, &m_animacion, flujo) ||
        SerializeU32(bEscribe, &m_codigoRuido, flujo) || SerializeF32(bEscribe, &m_parametroRuido, flujo) ||
        SerializeI32(bEscribe, &m_cuenta, flujo) || SerializeI32(bEscribe, &m_estado, flujo) ||
        (!bEscribe && (m_estado < REPRODUCIENDO || m_estado > PARADA))) {
        Reset();
        m_bActivo = 0;
        return 1;
    }
    return 0;
}
