// The light cone's saved form.
#include "Juego/Mundo/CConoLuz.h"

#include "Juego/Objetos/GrabacionPartida.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Plataforma/Traza.h"
#include "utils/Grabacion/Serializacion.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cstring>

namespace {

// No place of a scenario lies this far out: a larger saved coordinate or axis is corrupt.
constexpr float kLimite = 1.0e7f;

int32_t Floats(int32_t e, float* v, int32_t n, CFlujoGrabacion* f) {
    for (int32_t i = 0; i < n; ++i)
        if (SerializeF32Limite(e, &v[i], kLimite, f) != 0) return 1;
    return 0;
}

} // namespace

int32_t CConoLuz::Serialize(int32_t e, CFlujoGrabacion* f, int32_t numEscenarios) {
    if (!e) Init(nullptr, false);
    int32_t r = SerializeU8(e, &m_bMostrado, f) | SerializeU8(e, &m_bElipse, f) | SerializeHueco(e, 1, f) |
                SerializeI32(e, &m_escenario, f) | SerializeU8(e, &m_bActivo, f) | SerializeHueco(e, 3, f);
    if (r || Floats(e, &m_ancho, 1, f) || Floats(e, &m_desplazamiento, 1, f) || Floats(e, m_inicio, 3, f) ||
        Floats(e, m_fin, 3, f) || SerializeU32(e, &m_direccion, f) || Floats(e, &m_a, 1, f) ||
        Floats(e, &m_b, 1, f) || Floats(e, &m_c, 1, f) || Floats(e, m_centro, 2, f) || Floats(e, &m_a2, 1, f) ||
        Floats(e, &m_b2, 1, f) || Floats(e, &m_c2, 1, f))
        return 1;
    // The outer ellipse's centre is the inner one's: written again, read over it.
    float centro2[2] = {m_centro[0], m_centro[1]};
    if (Floats(e, centro2, 2, f) || SerializeDatos(f, e, m_nombre, int32_t(sizeof m_nombre)) != 0) return 1;
    uint32_t dibujado = IsVisible() ? 1 : 0;
    if (SerializeRefBicho(e, &m_pDueno, f) != 0 || SerializeU32(e, &dibujado, f) != 0) return 1;
    if (e) return 0;
    if (m_escenario < -1 || m_escenario >= numEscenarios || !std::memchr(m_nombre, 0, sizeof m_nombre) ||
        m_bMostrado > 1 || m_bElipse > 1 || m_bActivo > 1) {
        plat::Traza("Mundo: cono de luz mal guardado (escenario %d)", int(m_escenario));
        Init(nullptr, false);
        return 1;
    }
    // The outlines are worked out again from the ellipses when next drawn.
    m_bContorno = 0;
    // The cone is drawn again as it was: the drawn word follows from shown and active, read above.
    m_bInit = 1;
    return 0;
}
