// The shared encodings of saved values.
#include "utils/Grabacion/Serializacion.h"

#include "Plataforma/Traza.h"
#include "utils/LittleEndian.h"

#include <cstdlib>
#include <cstring>
#include <strings.h>

namespace {

int32_t SerializeWord(CFlujoGrabacion* flujo, int32_t bEscribe, uint32_t* valor) {
    uint8_t b[4];
    if (bEscribe) le::Store32(b, *valor);
    if (SerializeDatos(flujo, bEscribe, b, 4) != 0) return 1;
    if (!bEscribe) *valor = le::Load32(b);
    return 0;
}

} // namespace

int32_t SerializeDatos(CFlujoGrabacion* flujo, int32_t bEscribe, void* datos, int32_t n) {
    if (!flujo || n < 0) return 1;
    int32_t r = bEscribe ? flujo->Write(datos, n) : flujo->Read(datos, n);
    if (r == n) return 0;
    plat::Traza("save stream: %s %d bytes, %d moved", bEscribe ? "writing" : "reading", n, r);
    return 1;
}

int32_t SerializeCadena(int32_t bEscribe, char* texto, int32_t tam, CFlujoGrabacion* flujo) {
    if (bEscribe) {
        if (!texto) {
            uint32_t cero = 0;
            return SerializeWord(flujo, 1, &cero);
        }
        // Never read past the buffer, even for a text that lost its terminator.
        size_t len = tam > 0 ? strnlen(texto, size_t(tam) - 1) : strlen(texto);
        uint32_t n = uint32_t(len + 1);
        if (SerializeWord(flujo, 1, &n) != 0 || SerializeDatos(flujo, 1, texto, int32_t(len)) != 0) return 1;
        char cero = 0;
        return SerializeDatos(flujo, 1, &cero, 1);
    }
    // Whatever happens, the buffer is left holding a terminated text.
    if (texto && tam > 0) texto[0] = 0;
    uint32_t n = 0;
    if (SerializeWord(flujo, 0, &n) != 0) return 1;
    if (n == 0) return 0;
    if (!texto || tam <= 0 || n > uint32_t(tam)) {
        plat::Traza("save stream: a text of %u bytes does not fit its buffer of %d", n, tam);
        return 1;
    }
    if (SerializeDatos(flujo, 0, texto, int32_t(n)) != 0) {
        texto[0] = 0;
        return 1;
    }
    if (texto[n - 1] != 0) {
        texto[0] = 0;
        plat::Traza("save stream: a text of %u bytes lacks its terminator", n);
        return 1;
    }
    // The writer stores the text up to its first terminator: one that ends before its count says is
    // damaged, and read as it stands it would be saved again shorter (a name lost, a model gone).
    if (strlen(texto) != n - 1) {
        plat::Traza("save stream: a text of %u bytes ends after %u", n, unsigned(strlen(texto)));
        texto[0] = 0;
        return 1;
    }
    return 0;
}

int32_t SerializeNombre32(int32_t bEscribe, char* nombre, CFlujoGrabacion* flujo) {
    if (bEscribe && nombre) {
        char corto[kTamNombre];
        strncpy(corto, nombre, kTamNombre - 1);
        corto[kTamNombre - 1] = 0;
        return SerializeCadena(1, corto, kTamNombre, flujo);
    }
    return SerializeCadena(bEscribe, nombre, kTamNombre, flujo);
}

int32_t SerializeNombreValla(int32_t bEscribe, char* nombre, CFlujoGrabacion* flujo) {
    if (!nombre) return 1;
    if (bEscribe) {
        if (nombre[0]) return SerializeNombre32(1, nombre, flujo);
        // Its own call: GCC 12 at -O2 and above dropped this array's contents when the name reached
        // the copy through a choice between two pointers, and saved an empty name.
        char nulo[] = "NULL";
        return SerializeNombre32(1, nulo, flujo);
    }
    if (SerializeNombre32(0, nombre, flujo) != 0) return 1;
    if (strcasecmp(nombre, "NULL") == 0) nombre[0] = 0;
    return 0;
}

int32_t SerializeRegistroOpcional(int32_t bEscribe, uint8_t* presente, void* datos, int32_t n,
                                  CFlujoGrabacion* flujo) {
    if (!presente || SerializeDatos(flujo, bEscribe, presente, 1) != 0) return 1;
    return *presente ? SerializeDatos(flujo, bEscribe, datos, n) : 0;
}

int32_t EscribeCuentaPares(CFlujoGrabacion* flujo, int32_t n) {
    if (n <= 0) return 1;
    uint32_t cuenta = uint32_t(n);
    return SerializeWord(flujo, 1, &cuenta);
}

int32_t EscribePar(CFlujoGrabacion* flujo, float x, float y) {
    uint8_t b[8];
    le::StoreF32(b, x);
    le::StoreF32(b + 4, y);
    return SerializeDatos(flujo, 1, b, 8);
}

int32_t LeePares(CFlujoGrabacion* flujo, int32_t* n, float** xy) {
    *n = 0;
    *xy = nullptr;
    uint32_t cuenta = 0;
    if (SerializeWord(flujo, 0, &cuenta) != 0) return 1;
    if (cuenta == 0 || cuenta > uint32_t(INT32_MAX / 8)) {
        plat::Traza("save stream: bad count of %u pairs", cuenta);
        return 1;
    }
    // The buffer grows with what the stream delivers, so a corrupt count fails at the end of the
    // data instead of asking for memory it names.
    float* buffer = nullptr;
    uint32_t capacidad = 0;
    uint8_t bloque[8 * 512];
    for (uint32_t i = 0; i < cuenta;) {
        uint32_t k = cuenta - i < 512 ? cuenta - i : 512;
        if (SerializeDatos(flujo, 0, bloque, int32_t(8 * k)) != 0) {
            plat::Traza("save stream: %u pairs announced, the data ends after %u", cuenta, i);
            free(buffer);
            return 1;
        }
        if (i + k > capacidad) {
            uint32_t nueva = capacidad ? capacidad * 2 : 512;
            if (nueva > cuenta) nueva = cuenta;
            float* b = static_cast<float*>(realloc(buffer, size_t(nueva) * 2 * sizeof(float)));
            if (!b) {
                plat::Traza("save stream: no memory for %u pairs", cuenta);
                free(buffer);
                return 1;
            }
            buffer = b;
            capacidad = nueva;
        }
        for (uint32_t j = 0; j < k; j++, i++) {
            buffer[2 * i] = le::LoadF32(bloque + 8 * j);
            buffer[2 * i + 1] = le::LoadF32(bloque + 8 * j + 4);
        }
    }
    *n = int32_t(cuenta);
    *xy = buffer;
    return 0;
}

void FreePares(float* xy) { free(xy); }
