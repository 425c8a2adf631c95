// The sprite animator's saved form: the header field by field, the outline points and the library's
// name; reading checks every field and rebuilds the animation from them.
#include "Juego/Objetos/Animados/CAnimador2d.h"

#include "EngineGrafico/Engine/CDibujable.h"
#include "Juego/Objetos/Animados/CLibreriaAN2.h"
#include "Juego/Objetos/GrabacionPartida.h"
#include "Plataforma/Traza.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cmath>
#include <cstdio>

int32_t CAnimador2d::Serialize(int32_t e, CFlujoGrabacion* f) {
    if (!e) {
        Close();
        Reset();
    }
    char nombre[TAM_NOMBRE] = {};
    if (e) std::snprintf(nombre, sizeof nombre, "%s", m_nombre.c_str());
    // Whether a frame drew the sprite since the last tick is the local player's alone: the word holds what
    // a game nobody draws holds, and a load leaves the bit to the next tick.
    uint32_t flags = m_flags & ~FL_DIBUJADO;
    int32_t r = SerializeU8(e, &m_abierto, f) | SerializeHueco(e, 3, f) | SerializeU32(e, &flags, f) |
                SerializeI32(e, &m_idPropietario, f) | SerializeI32(e, &m_escenario, f) |
                SerializeI32(e, &m_blend, f) | SerializeF32(e, &m_alfa, f) | SerializeF32(e, &m_escala, f) |
                SerializeI32(e, &m_reservado, f) | SerializeI32(e, &m_aspecto, f) | SerializeI32(e, &m_capa, f) |
                SerializeI32(e, &m_secuencia, f) | SerializeF32(e, &m_frame, f) | SerializeF32(e, &m_altura, f) |
                SerializeF32(e, &m_radio, f) | SerializeI32(e, &m_numPuntos, f) | SerializeU32(e, &m_angulo, f) |
                SerializeF32s(e, m_pos, 3, f) | SerializeF32s(e, m_posDibujo, 3, f);
    if (!e) m_flags = flags & ~FL_DIBUJADO;
    if (r == 0 && !e &&
        (m_abierto > 1 || m_capa < 0 || m_capa > 5 || m_numPuntos < 0 || m_numPuntos > MAX_PUNTOS ||
         !std::isfinite(m_frame) || !std::isfinite(m_escala) || m_secuencia < 0)) {
        plat::Traza("CAnimador2d: cabecera fuera de rango en la partida");
        r = 1;
    }
    if (r == 0 && m_numPuntos > 0) {
        if (!e) m_puntos.assign(size_t(2 * m_numPuntos), 0.0f);
        r = SerializeF32s(e, m_puntos.data(), 2 * m_numPuntos, f);
    }
    if (r == 0) r = SerializeTextoFijo(e, nombre, TAM_NOMBRE, f);
    if (r == 0 && !e) m_nombre = nombre;
    if (r != 0 || e || !m_abierto) {
        if (r != 0 && !e) Reset();
        return r ? 1 : 0;
    }
    // Reading: the library, drawable and sprite again from the saved fields.
    m_abierto = 0;
    if (Construye() != 0 || m_secuencia >= m_pLibreria->GetNumSecuencias()) {
        plat::Traza("CAnimador2d: la animacion \"%s\" de la partida no se abre", nombre);
        Close();
        Reset();
        return 1;
    }
    m_abierto = 1;
    AplicaContorno();
    AplicaModoSprite();
    MuestraImagen();
    ColocaDibujable();
    SetVisible((m_flags & FL_VISIBLE) != 0);
    if (m_alfa != 0.0f) SetAlfa(m_alfa);
    return 0;
}
