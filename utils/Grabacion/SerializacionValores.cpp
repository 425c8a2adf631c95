// Save-stream forms of plain values: little-endian words and floats, bytes and bools.
#include "utils/Grabacion/SerializacionValores.h"

#include "Plataforma/Traza.h"
#include "utils/Grabacion/Serializacion.h"
#include "utils/LittleEndian.h"

#include <algorithm>
#include <cmath>

// The serializers move a value between memory and the save stream in the direction bEscribe picks,
// and all of them end in SerializeDatos, which turns a short transfer into 1. Words and floats
// pass through a four-byte little-endian buffer, so the stored form does not depend on the host.
// Limits and ranges are checked on reading only; a write stores the value as it stands.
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
    // The sign travels as plain bits: -1 is stored as FF FF FF FF. A failed read returns before
    // *valor is touched.
    if (SerializeU32(bEscribe, &u, flujo) != 0) return 1;
    *valor = static_cast<int32_t>(u);
    return 0;
}

int32_t LeeF32(const uint8_t* bytes, float* valor, float limite) {
    const float leido = le::LoadF32(bytes);
    // No quantity of the game is a NaN: read back, one would compare unequal to itself in every check
    // and be written back as it came.
    if (std::isnan(leido)) {
        plat::Traza("save stream: a float that is not a number (%08x)", le::Load32(bytes));
        return 1;
    }
    // fabs covers both signs, and the limit itself passes: with 100, -100 is accepted and -100.5
    // refused. Infinity is not greater than an infinite limit, so the default lets it through.
    if (std::fabs(leido) > limite) {
        plat::Traza("save stream: a float %g beyond its limit %g", double(leido), double(limite));
        return 1;
    }
    *valor = leido;
    return 0;
}

int32_t SerializeF32(int32_t bEscribe, float* valor, CFlujoGrabacion* flujo) {
    return SerializeF32Limite(bEscribe, valor, kSinLimiteF32, flujo);
}

int32_t SerializeF32Limite(int32_t bEscribe, float* valor, float limite, CFlujoGrabacion* flujo) {
    uint8_t b[4];
    if (bEscribe) {
        le::StoreF32(b, *valor);
        return SerializeDatos(flujo, 1, b, 4);
    }
    if (SerializeDatos(flujo, 0, b, 4) != 0) return 1;
    return LeeF32(b, valor, limite);
}

int32_t CompruebaRango(int32_t valor, int32_t min, int32_t max, const char* que) {
    if (valor >= min && valor <= max) return 0;
    plat::Traza("save stream: %s %d out of range %d..%d", que, valor, min, max);
    return 1;
}

int32_t CompruebaCuentaAtras(int32_t cuenta, int32_t desde, const char* que) {
    // A negative start counts as 0, so desde = -5 gives the range -1..0.
    return CompruebaRango(cuenta, -1, std::max(desde, 0), que);
}

int32_t SerializeI32Rango(int32_t bEscribe, int32_t* valor, int32_t min, int32_t max, const char* que,
                          CFlujoGrabacion* flujo) {
    if (SerializeI32(bEscribe, valor, flujo) != 0) return 1;
    // On a range failure *valor already holds the value read, so the caller must go by the result.
    return bEscribe ? 0 : CompruebaRango(*valor, min, max, que);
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
    // Any non-zero byte reads as true, while a write stores only 0 or 1.
    if (SerializeU8(bEscribe, &b, flujo) != 0) return 1;
    *valor = b != 0;
    return 0;
}
