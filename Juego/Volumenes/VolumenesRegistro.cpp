// Records and kinds of the ladder, hook, panel, door and puddle volumes.
#include "Juego/Volumenes/VolumenesRegistro.h"

#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Grabacion/Serializacion.h"

#include <cmath>

// Moves volume records to and from the save stream with one routine per class for both directions:
// bEscribe selects writing, and a nonzero return is a failure. The hook, panel and door routines
// clear the object before a read, then pass the m_bCargado byte, and a zero there ends the record.
// The remaining fields follow in a fixed order, common part first, so the order of the calls is
// the stream format and both directions share it. The puddle leans on its base class for all but
// its radius, and can also be filled from a tag node or by SetRadio.
int32_t SerializeByteConRelleno(int32_t bEscribe, uint8_t* valor, CFlujoGrabacion* flujo) {
    if (SerializeU8(bEscribe, valor, flujo) != 0) return 1;
    uint8_t relleno[3] = {};
    return SerializeDatos(flujo, bEscribe, relleno, 3);
}

void Gancho::LiberaPropio() {
    m_semiAnchura = m_altura = 0.0f;
    m_bIgualInvertida = 0;
    m_palabra = 0;
    m_pBicho = nullptr;
    m_estado[0] = m_estado[1] = 0;
}

int32_t Gancho::SerializeGancho(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (!bEscribe) {
        LiberaPropio();
        ReiniciaComun();
    }
    if (SerializeU8(bEscribe, &m_bCargado, flujo) != 0) return 1;
    if (!m_bCargado) return 0;
    if (SerializeComun(bEscribe, flujo) != 0 || SerializeF32(bEscribe, &m_semiAnchura, flujo) != 0 ||
        SerializeF32(bEscribe, &m_altura, flujo) != 0 ||
        SerializeByteConRelleno(bEscribe, &m_bIgualInvertida, flujo) != 0 ||
        SerializeI32(bEscribe, &m_palabra, flujo) != 0)
        return 1;
    // A unit reference that fails clears the hook's own fields and then the record, so m_pBicho is
    // null when the error goes back.
    if (SerializeRefBicho(bEscribe, &m_pBicho, flujo) != 0) {
        LiberaPropio();
        Free();
        return 1;
    }
    // The || gives exactly 0 or 1 and skips the second word once the first has failed.
    return SerializeI32(bEscribe, &m_estado[0], flujo) != 0 ||
           SerializeI32(bEscribe, &m_estado[1], flujo) != 0;
}

int32_t Gancho::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    return SerializeGancho(bEscribe, flujo);
}

int32_t Escala::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    // Zeroed before the hook part, because an unloaded record returns before the two halves are
    // read.
    if (!bEscribe) m_valor64 = 0;
    if (SerializeGancho(bEscribe, flujo) != 0) return 1;
    if (!m_bCargado) return 0;
    // The 64-bit value travels as two 32-bit words, low one first: 0x0000000100000002 goes as 2,
    // then 1. When writing, joining them again gives back the same value.
    uint32_t bajo = static_cast<uint32_t>(m_valor64), alto = static_cast<uint32_t>(m_valor64 >> 32);
    if (SerializeU32(bEscribe, &bajo, flujo) != 0 || SerializeU32(bEscribe, &alto, flujo) != 0) return 1;
    m_valor64 = (static_cast<uint64_t>(alto) << 32) | bajo;
    return 0;
}

void Mampara::LiberaPropio() {
    for (uint8_t& b : m_estado)
        b = 0;
}

int32_t Mampara::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (!bEscribe) {
        LiberaPropio();
        ReiniciaComun();
    }
    if (SerializeU8(bEscribe, &m_bCargado, flujo) != 0) return 1;
    if (!m_bCargado) return 0;
    if (SerializeComun(bEscribe, flujo) != 0) return 1;
    // The state goes as one raw block, so changing the size of m_estado changes the length of the
    // record.
    return SerializeDatos(flujo, bEscribe, m_estado, sizeof(m_estado));
}

void Puertas::LiberaPropio() {
    m_bDoble = m_bOcultarInvertido = 0;
    for (int i = 0; i < 3; i++)
        m_p1[i] = m_p2[i] = 0.0f;
    for (int32_t& e : m_estado)
        e = 0;
    m_distancia = m_altura = 0.0f;
}

int32_t Puertas::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (!bEscribe) {
        LiberaPropio();
        ReiniciaComun();
    }
    if (SerializeU8(bEscribe, &m_bCargado, flujo) != 0) return 1;
    if (!m_bCargado) return 0;
    if (SerializeComun(bEscribe, flujo) != 0 || SerializeByteConRelleno(bEscribe, &m_bDoble, flujo) != 0 ||
        SerializeF32s(bEscribe, m_p1, 3, flujo) != 0 || SerializeF32s(bEscribe, m_p2, 3, flujo) != 0)
        return 1;
    for (int32_t& e : m_estado)
        if (SerializeI32(bEscribe, &e, flujo) != 0) return 1;
    if (SerializeByteConRelleno(bEscribe, &m_bOcultarInvertido, flujo) != 0) return 1;
    return SerializeF32(bEscribe, &m_distancia, flujo) != 0 || SerializeF32(bEscribe, &m_altura, flujo) != 0;
}

// A null node fails and leaves the puddle untouched. A missing RADIO gives radius 0, and without a
// POSFIJA child the position, scenario and fixed mark keep their earlier values.
int32_t Charco::Load(CNodoEtiqueta* nodo) {
    if (!nodo) return 1;
    m_radio = nodo->GetInt("RADIO", 0);
    m_comun.radio = m_radio;
    if (CNodoEtiqueta* fija = nodo->GetHijo("POSFIJA")) {
        char escenario[256];
        fija->GetVector3("XYZ", m_comun.pos, 0.0f, 0.0f, 0.0f);
        fija->GetCadena("ESC", escenario, sizeof(escenario), "Desconocido");
        m_comun.escenario = GetServiciosMundo()->GetNumEscenario(escenario);
        m_comun.fija = 1;
    }
    m_bCargado = 1;
    return 0;
}

int32_t Charco::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (CVolumenEspecial::Serialize(bEscribe, flujo) != 0) return 1;
    return SerializeI32(bEscribe, &m_radio, flujo);
}

void Charco::SetRadio(int32_t radio) {
    // The radius is held twice, here and in the common part, and both must change together.
    m_radio = radio;
    m_comun.radio = radio;
    m_bCargado = 1;
}

// Fills xy with NUM_PUNTOS_CONTORNO pairs, so the caller provides twice that many floats. The
// first point is at angle 0 and is not repeated at the end: centre (50, 20) with radius 100 starts
// at (150, 20).
void Charco::GetContorno(float* xy) const {
    for (int i = 0; i < NUM_PUNTOS_CONTORNO; i++) {
        const double a = i * (2.0 * M_PI / NUM_PUNTOS_CONTORNO);
        xy[2 * i] = m_comun.pos[0] + static_cast<float>(m_radio * std::cos(a));
        xy[2 * i + 1] = m_comun.pos[1] + static_cast<float>(m_radio * std::sin(a));
    }
}
