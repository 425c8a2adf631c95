// Save-stream forms shared by the saved game's records.
#include "Juego/Objetos/GrabacionPartida.h"

#include "Plataforma/Traza.h"
#include "utils/Grabacion/Serializacion.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cstring>

int32_t SerializeEtiqueta(int32_t bEscribe, const char* etiqueta, CFlujoGrabacion* flujo) {
    char leida[4];
    std::memcpy(leida, etiqueta, 4);
    if (SerializeDatos(flujo, bEscribe, leida, 4) != 0) return 1;
    if (!bEscribe && std::memcmp(leida, etiqueta, 4) != 0) {
        plat::Traza("La partida no tiene la etiqueta %.4s donde toca", etiqueta);
        return 1;
    }
    return 0;
}

int32_t SerializeHueco(int32_t bEscribe, int32_t n, CFlujoGrabacion* flujo) {
    uint8_t ceros[64] = {};
    while (n > 0) {
        const int32_t k = n < 64 ? n : 64;
        if (SerializeDatos(flujo, bEscribe, ceros, k) != 0) return 1;
        n -= k;
    }
    return 0;
}

int32_t SerializeNinguno(int32_t bEscribe, const char* que, CFlujoGrabacion* flujo) {
    int32_t n = 0;
    if (SerializeI32(bEscribe, &n, flujo) != 0) return 1;
    if (!bEscribe && n != 0) {
        plat::Traza("La partida guarda %s (%d), que este mundo no tiene", que, n);
        return 1;
    }
    return 0;
}
