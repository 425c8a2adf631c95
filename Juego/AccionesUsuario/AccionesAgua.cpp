// The reserved zero bytes of the water actions' saved layouts.
#include "Juego/AccionesUsuario/AccionesAgua.h"

#include "utils/Grabacion/SerializacionValores.h"

int32_t SerializeCeros(int32_t bEscribe, int32_t n, CFlujoGrabacion* flujo) {
    for (int32_t i = 0; i < n; ++i) {
        uint8_t b = 0;
        if (SerializeU8(bEscribe, &b, flujo) != 0) return 1;
    }
    return 0;
}
