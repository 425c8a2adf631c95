// Save-stream forms of plain values: little-endian words and floats, bytes and bools.
#include "utils/Grabacion/SerializacionValores.h"

#include "Plataforma/Traza.h"
#include "utils/Grabacion/Serializacion.h"
#include "utils/LittleEndian.h"

#include <cmath>

int32_t SerializeU32(int32_t bEscribe, uint32_t* valor, CFlujoGrabacion* flujo) {
    uint8_t b[4];
    if (bEscribe) {
        le::Store32(b, *valor);
        return SerializeDatos(flujo, 1, b, 4);
    }
    if (SerializeDatos(flujo, 0, b, 4) != 0) return 1;
    *valor = le::Load32(b);
    return 0;
}

int32_t SerializeI32(int32_t bEscribe, int32_t* valor, CFlujoGrabacion* flujo) {
    uint32_t u = static_cast<uint32_t>(*valor);
    if (SerializeU32(bEscribe, &u, flujo) != 0) return 1;
    *valor = static_cast<int32_t>(u);
    return 0;
}

int32_t SerializeF32(int32_t bEscribe, float* valor, CFlujoGrabacion* flujo) {
    uint8_t b[4];
    if (bEscribe) {
        le::StoreF32(b, *valor);
        return SerializeDatos(flujo, 1, b, 4);
    }
    if (SerializeDatos(flujo, 0, b, 4) != 0) return 1;
    const float leido = le::LoadF32(b);
    // No quantity of the game is a NaN: read back, one would compare unequal to itself in every check
    // and be written back as it came. Infinities are kept: some distances and times save "none" so.
    if (std::isnan(leido)) {
        plat::Traza("save stream: a float that is not a number (%08x)", le::Load32(b));
        return 1;
    }
    *valor = leido;
    return 0;
}

int32_t SerializeF32s(int32_t bEscribe, float* valores, int32_t n, CFlujoGrabacion* flujo) {
    for (int32_t i = 0; i < n; i++)
        if (SerializeF32(bEscribe, &valores[i], flujo) != 0) return 1;
    return 0;
}

int32_t SerializeU8(int32_t bEscribe, uint8_t* valor, CFlujoGrabacion* flujo) {
    return SerializeDatos(flujo, bEscribe, valor, 1);
}

int32_t SerializeBool(int32_t bEscribe, bool* valor, CFlujoGrabacion* flujo) {
    uint8_t b = *valor ? 1 : 0;
    if (SerializeU8(bEscribe, &b, flujo) != 0) return 1;
    *valor = b != 0;
    return 0;
}
