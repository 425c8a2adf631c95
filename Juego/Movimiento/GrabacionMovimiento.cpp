// Save-stream forms the movement records share.
#include "Juego/Movimiento/GrabacionMovimiento.h"

#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Plataforma/Traza.h"
#include "utils/Grabacion/Serializacion.h"
#include "utils/Grabacion/SerializacionValores.h"

// Moves small pieces of a movement record to or from the save stream, in the direction bEscribe
// gives, and returns nonzero when a step fails.
int32_t SerializeDato12(int32_t bEscribe, float* pos, CSector** sector, CFlujoGrabacion* flujo) {
    if (SerializeF32s(bEscribe, pos, 3, flujo) != 0) return 1;
    return SerializeRefEnte(bEscribe, sector, flujo);
}

int32_t SerializeEtiqueta4(int32_t bEscribe, const char* etiqueta, CFlujoGrabacion* flujo) {
    // A read fills this local copy, so the caller's tag stays as it was and the stream just moves
    // on four characters.
    char letras[4] = {etiqueta[0], etiqueta[1], etiqueta[2], etiqueta[3]};
    return SerializeDatos(flujo, bEscribe, letras, 4);
}

int32_t SerializePresencia(int32_t bEscribe, bool* presente, CFlujoGrabacion* flujo) {
    int32_t palabra = *presente ? 1 : 0;
    if (SerializeI32(bEscribe, &palabra, flujo) != 0) return 1;
    if (!bEscribe) *presente = palabra != 0;
    return 0;
}
