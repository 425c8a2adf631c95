// Save-stream forms shared by the saved game's records.
#include "Juego/Objetos/GrabacionPartida.h"

#include "Plataforma/Traza.h"
#include "utils/Grabacion/Serializacion.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cstring>
#include <new>
#include <vector>

// Each form here uses one routine for both directions: bEscribe chooses between writing the
// caller's value and reading over it, and any stream failure comes back as 1. Tags and
// absent-value words are compared after reading, so a stream that does not match is refused at
// that point. Fields must be read in the order they were written, since nothing here searches for
// a position.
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
    // The gap goes through in blocks of at most 64 bytes: 150 becomes 64, 64 and 22. Zero or a
    // negative n moves nothing.
    while (n > 0) {
        const int32_t k = n < 64 ? n : 64;
        if (SerializeDatos(flujo, bEscribe, ceros, k) != 0) return 1;
        n -= k;
    }
    return 0;
}

int32_t SerializeTextoFijo(int32_t bEscribe, char* texto, int32_t tam, CFlujoGrabacion* flujo) {
    if (tam <= 0 || SerializeDatos(flujo, bEscribe, texto, tam) != 0) return 1;
    // The last byte is set when writing too, so the caller's buffer must be writable in both
    // directions.
    texto[tam - 1] = 0;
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

int32_t SerializeCadenaContada(int32_t bEscribe, char** texto, CFlujoGrabacion* flujo) {
    // Longer than any path or name a saved record keeps.
    constexpr int32_t kMaxCadena = 4096;
    uint32_t presente = *texto ? 1 : 0;
    if (SerializeU32(bEscribe, &presente, flujo) != 0) return 1;
    if (!presente) {
        if (!bEscribe) {
            // The text must be null or come from new[], because reading releases it with delete[].
            delete[] * texto;
            *texto = nullptr;
        }
        return 0;
    }
    // The terminator is counted, so "abc" gives 4 and an empty text 1; a length below 1 is
    // therefore refused when read.
    int32_t n = bEscribe ? int32_t(std::strlen(*texto)) + 1 : 0;
    if (SerializeI32(bEscribe, &n, flujo) != 0) return 1;
    if (bEscribe) return SerializeDatos(flujo, 1, *texto, n);
    if (n < 1 || n > kMaxCadena) return 1;
    std::vector<char> leida(size_t(n), 0);
    // The first zero must be the last byte: five bytes holding "ab", a zero, "c" and a zero are
    // refused, as the first zero is at 2 and not 4.
    if (SerializeDatos(flujo, 0, leida.data(), n) != 0 ||
        std::memchr(leida.data(), 0, size_t(n)) != leida.data() + n - 1)
        return 1;
    char* copia = new (std::nothrow) char[size_t(n)];
    if (!copia) return 1;
    std::memcpy(copia, leida.data(), size_t(n));
    // The old text is released only once the new one is complete, so a failed read leaves the
    // caller's text untouched.
    delete[] * texto;
    *texto = copia;
    return 0;
}
