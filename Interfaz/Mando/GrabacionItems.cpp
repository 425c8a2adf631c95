// The shared saved forms of the interface item objects.
#include "Interfaz/Mando/GrabacionItems.h"

#include "Interfaz/Mando/ItemsInterfaz.h"

#include <cstring>

// Writes or reads the common head of an item record, the direction set by bEscribe, and gathers
// the result of each step in r so that one failure makes the whole call return 1. The field order
// is the saved format and is the same both ways.
int32_t SerializeBloqueItem(int32_t bEscribe, CFlujoGrabacion* flujo, uint8_t* activo, char* nombre,
                            int32_t relleno, int32_t* clave, int32_t* idItem) {
    constexpr int32_t kTamNombre = 100;
    uint8_t bytes[4] = {};
    int32_t r = SerializeU8(bEscribe, activo, flujo);
    r |= (bEscribe ? flujo->Write(nombre, kTamNombre) : flujo->Read(nombre, kTamNombre)) == kTamNombre ? 0 : 1;
    nombre[kTamNombre - 1] = 0;
    // relleno may be at most 4, the size of bytes.
    r |= (bEscribe ? flujo->Write(bytes, relleno) : flujo->Read(bytes, relleno)) == relleno ? 0 : 1;
    r |= SerializeI32(bEscribe, clave, flujo);
    r |= SerializeI32(bEscribe, idItem, flujo);
    // Values are judged on reading alone, and after every read succeeded; ids 1 to 174 pass.
    if (r == 0 && !bEscribe && (*clave == 0 || *idItem < 1 || *idItem >= NUM_ITEMS_INTERFAZ || *activo > 1)) r = 1;
    return r ? 1 : 0;
}

int32_t SerializePalabrasItem(int32_t bEscribe, CFlujoGrabacion* flujo, std::initializer_list<int32_t*> palabras) {
    int32_t r = 0;
    for (int32_t* p : palabras) {
        if (!bEscribe) *p = 0;
        r |= SerializeI32(bEscribe, p, flujo);
    }
    return r ? 1 : 0;
}
