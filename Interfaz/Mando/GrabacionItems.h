// The saved forms the interface item objects and their controllers share: an item's name block, its
// own words, and a controller's list of items by key with the active one.
#pragma once

#include "utils/Grabacion/CFlujoGrabacion.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

// The active flag, the 100-byte name, `relleno` bytes of no meaning, the key and the item id. Reading
// checks the id against the item table and the flag for 0 or 1; 0 on success.
int32_t SerializeBloqueItem(int32_t bEscribe, CFlujoGrabacion* flujo, uint8_t* activo, char* nombre,
                            int32_t relleno, int32_t* clave, int32_t* idItem);
// Words in a row; reading clears each before it is read.
int32_t SerializePalabrasItem(int32_t bEscribe, CFlujoGrabacion* flujo, std::initializer_list<int32_t*> palabras);

// The count, each item as its key and its record, then a presence word and the active item's key.
// Reading makes every item by its key with `crea`, which reads it; an unknown key, a failing record, a
// count beyond `maximo` or an active key no item has fails (the list is then left as read so far).
template <class T, class Crea>
int32_t SerializeListaItems(int32_t bEscribe, CFlujoGrabacion* flujo, std::vector<std::unique_ptr<T>>& items,
                            T*& activo, int32_t maximo, Crea crea) {
    int32_t n = int32_t(items.size());
    if (SerializeI32(bEscribe, &n, flujo) != 0 || n < 0 || n > maximo) return 1;
    for (int32_t i = 0; i < n; ++i) {
        int32_t clave = bEscribe ? items[size_t(i)]->GetClave() : 0;
        if (SerializeI32(bEscribe, &clave, flujo) != 0) return 1;
        if (bEscribe) {
            if (items[size_t(i)]->Serialize(1, flujo) != 0) return 1;
            continue;
        }
        std::unique_ptr<T> item = crea(clave);
        if (!item || !item->IsInicializado() || item->GetClave() != clave) return 1;
        items.push_back(std::move(item));
    }
    uint32_t hayActivo = activo ? 1 : 0;
    int32_t claveActiva = activo ? activo->GetClave() : 0;
    if (SerializeU32(bEscribe, &hayActivo, flujo) != 0) return 1;
    if (hayActivo && SerializeI32(bEscribe, &claveActiva, flujo) != 0) return 1;
    if (bEscribe || !hayActivo) return 0;
    for (const auto& i : items)
        if (i->GetClave() == claveActiva) {
            activo = i.get();
            return 0;
        }
    return 1;
}
