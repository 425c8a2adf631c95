// Tint levels per tick and the tint colour in both pixel formats.
#include "EngineGrafico/Efectos/CTinte.h"

// Kind, ending flag, colour, phase and level back to none; the owner and context given.
void CTinte::Limpia(void* contexto, void* dueno) {
    // Leaves m_activo alone: Reset ends the effect but not the use of the record, and Init raises
    // the flag afterwards.
    m_tipo = NINGUNO;
    m_terminando = 0;
    m_rojo = m_verde = m_azul = 0;
    m_fase = 0;
    m_nivel = 0;
    m_contexto = contexto;
    m_dueno = dueno;
}

int CTinte::Init(void* contexto, void* dueno) {
    Limpia(contexto, dueno);
    m_activo = 1;
    return 0;
}

int CTinte::Reset() {
    Limpia(nullptr, nullptr);
    return 0;
}

void CTinte::Set(int32_t tipo, uint8_t rojo, uint8_t verde, uint8_t azul, uint8_t extra) {
    if (tipo == NINGUNO) {
        // Marks the effect as ending; Update then winds it down in the way of its kind.
        m_terminando = 1;
        return;
    }
    // The running kind keeps its level, so setting it again while it ends lets it go on from there
    // without a jump.
    if (tipo != m_tipo) {
        m_fase = 0;
        m_nivel = 0;
        m_tipo = tipo;
    }
    m_terminando = 0;
    m_rojo = rojo;
    m_verde = verde;
    m_azul = azul;
    m_extra = extra;
}

bool CTinte::Update() {
    if (m_tipo == NINGUNO) return false;
    if (!m_contexto) m_tipo = NINGUNO;
    switch (m_tipo) {
    case APAGADO:
        m_tipo = NINGUNO;
        break;
    case DESTELLO:
        // Climbs by 6 to 204, then falls until below 0. Drawing clamps at 31, so the glow is full
        // from the 6th tick (36).
        if (!m_terminando) {
            m_nivel += 6;
            if (m_nivel >= 200) m_terminando = 1;
        } else if ((m_nivel -= 6) < 0) {
            m_tipo = NINGUNO;
        }
        break;
    case PARPADEO:
        // After 28 the level wraps to -31 and climbs through -3 and 1 to 29; negatives draw as 0,
        // giving 8 dark ticks and 8 lit ones.
        if (!m_terminando) {
            m_nivel += 4;
            if (m_nivel >= 31) m_nivel = -31;
        } else {
            m_nivel += m_nivel >= 0 ? -4 : 4;
            if (m_nivel > -4 && m_nivel < 4) m_tipo = NINGUNO;
        }
        break;
    case FUNDIDO:
        if (!m_terminando) {
            m_nivel += 4;
            if (m_nivel > 31) m_nivel = 31;
        } else if ((m_nivel -= 4) < 0) {
            m_tipo = NINGUNO;
        }
        break;
    case FIJO:
        if (!m_terminando)
            m_nivel = 31;
        else
            m_tipo = NINGUNO;
        break;
    default:
        // Unknown kinds stop rather than glow for ever.
        m_tipo = NINGUNO;
        break;
    }
    return m_tipo != NINGUNO;
}

uint32_t CTinte::Nivel() const {
    return m_nivel < 0 ? 0 : m_nivel > 31 ? 31 : uint32_t(m_nivel);
}

uint32_t CTinte::GetColorARGB() const {
    const uint32_t l = Nivel();
    // Alpha stays full and the level darkens the colour instead: at level 31, 255 becomes 255 * 31
    // / 32 = 247.
    return 0xff000000u | ((m_rojo * l) >> 5) << 16 | ((m_verde * l) >> 5) << 8 | ((m_azul * l) >> 5);
}

uint16_t CTinte::GetColor565() const {
    const uint32_t l = Nivel();
    return uint16_t((((m_rojo * l) >> 5) & 0xf8) << 8 | (((m_verde * l) >> 5) & 0xfc) << 3 |
                    ((m_azul * l) >> 5) >> 3);
}

uint16_t CTinte::GetColorPleno565() const {
    return uint16_t((m_rojo & 0xf8) << 8 | (m_verde & 0xfc) << 3 | m_azul >> 3);
}
