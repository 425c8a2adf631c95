// The base entity's definition, release and saved block.
#include "Juego/Contratos/EntesMundo.h"

#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Grabacion/Serializacion.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cstring>

namespace {

constexpr char kTag[4] = {'E', 'N', 'T', 'E'};

// The tag passes through a local copy because reading writes into the buffer, while kTag is
// constant.
int32_t SerializeTag(int32_t e, CFlujoGrabacion* f) {
    char tag[4];
    std::memcpy(tag, kTag, sizeof(tag));
    return SerializeDatos(f, e, tag, 4);
}

int32_t SerializeU16(int32_t e, uint16_t* v, CFlujoGrabacion* f) {
    // The low byte goes first whatever the machine's byte order: 0x1234 is stored as 34 12 and
    // rebuilt as 0x34 | 0x12 << 8.
    uint8_t b[2] = {uint8_t(*v & 0xFF), uint8_t(*v >> 8)};
    if (SerializeDatos(f, e, b, 2) != 0) return 1;
    if (!e) *v = uint16_t(b[0] | (b[1] << 8));
    return 0;
}

} // namespace

int32_t Ente::LoadParams(const CNodoEtiqueta* nodo) {
    Free();
    m_flags |= FLAG_ACTIVO;
    const CNodoEtiqueta* token = nodo ? nodo->GetHijo("TOKEN") : nullptr;
    // Free has just cleared m_cargado, so a node without a TOKEN reports 1 and leaves an active
    // but unloaded entity with the fallback name.
    if (!token) {
        SetNombre("DESCONOCIDO");
        return m_cargado ? 0 : 1;
    }
    char nombre[TAM_NOMBRE] = {};
    token->ToNombre32(nombre);
    nombre[TAM_NOMBRE - 1] = 0;
    SetNombre(nombre);
    m_tipo = nodo->GetInt("TIPO", 0);
    m_cargado = 1;
    return 0;
}

int32_t Ente::Free() {
    // The earlier state is returned, so a second call in a row gives 0.
    const int32_t previo = m_cargado;
    m_cargado = 0;
    return previo;
}

int32_t Ente::Serialize(int32_t e, CFlujoGrabacion* f) {
    if (SerializeU8(e, &m_cargado, f) != 0) return 1;
    // An unloaded entity's block is that single byte, and reading one stops here too.
    if (!m_cargado) return 0;
    // Reading fills locals, and the members change only once the closing tag has been read; a
    // failure part way costs the entity its m_cargado but leaves type, flags and name as they
    // were.
    uint32_t flags = m_flags;
    int32_t tipo = m_tipo;
    if (SerializeTag(e, f) != 0 || SerializeI32(e, &tipo, f) != 0 || SerializeU32(e, &flags, f) != 0) {
        m_cargado = 0;
        return 1;
    }
    char nombre[TAM_NOMBRE] = {};
    std::memcpy(nombre, GetNombre(), TAM_NOMBRE - 1);
    uint16_t flagsMundo = m_flagsMundo;
    if (SerializeNombre32(e, nombre, f) != 0 || SerializeU16(e, &flagsMundo, f) != 0 ||
        SerializeTag(e, f) != 0) {
        m_cargado = 0;
        return 1;
    }
    if (!e) {
        m_tipo = tipo;
        m_flags = flags;
        m_flagsMundo = flagsMundo;
        nombre[TAM_NOMBRE - 1] = 0;
        SetNombre(nombre);
    }
    return 0;
}
