// The special volumes' keys, positions and saved common block, and the cylinder's dimensions.
#include "Juego/Volumenes/VolumenesBasicos.h"

#include "Juego/Objetos/GrabacionReferencias.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"

int32_t CVolumenEspecial::Load(CNodoEtiqueta* nodo) {
    if (!nodo) return 1;
    m_comun.radio = nodo->GetInt("RADIO", 0);
    m_bCargado = 1;
    return 0;
}

void CVolumenEspecial::SetPosicion(const float* pos) {
    if (m_comun.fija) return;
    for (int i = 0; i < 3; i++)
        m_comun.pos[i] = pos[i];
}

int32_t CVolumenEspecial::SerializeComun(int32_t bEscribe, CFlujoGrabacion* flujo) {
    uint8_t relleno[3] = {};
    if (SerializeI32(bEscribe, &m_comun.radio, flujo) != 0 ||
        SerializeI32(bEscribe, &m_comun.escenario, flujo) != 0 ||
        SerializeU8(bEscribe, &m_comun.fija, flujo) != 0)
        return 1;
    for (uint8_t& b : relleno)
        if (SerializeU8(bEscribe, &b, flujo) != 0) return 1;
    if (SerializeF32s(bEscribe, m_comun.pos, 3, flujo) != 0) return 1;
    return SerializeU32(bEscribe, &m_comun.angulo, flujo);
}

int32_t CVolumenEspecial::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (!bEscribe) ReiniciaComun();
    if (SerializeU8(bEscribe, &m_bCargado, flujo) != 0) return 1;
    return m_bCargado ? SerializeComun(bEscribe, flujo) : 0;
}

void VolumenCilindro::SetDimensiones(float radio, float altura) {
    m_radio = radio;
    m_altura = altura;
    m_comun.radio = static_cast<int32_t>(radio);
    m_bCargado = 1;
}
