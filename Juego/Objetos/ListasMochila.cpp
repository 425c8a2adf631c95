// Reading the backpack lists of a unit description.
#include "Juego/Objetos/ListasMochila.h"

#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"

#include <cstring>

namespace {

// A list of names: each item a value of text, not empty, not longer than a name.
int32_t LeeLista(const CNodoEtiqueta* lista, const char* clave, const char* fichero, const char* unidad,
                 std::vector<std::string>* nombres) {
    // A plain value is not accepted as a list, and neither are more than MAX_ITEMS items: 128
    // pass, 129 do not. An empty list is accepted.
    const int32_t n = lista->GetNumItems();
    if (lista->IsValor() || n > CListasMochila::MAX_ITEMS) {
        plat::Traza("%s: %s: MOCHILA: %s no es una lista de hasta %d items", fichero, unidad, clave,
                    int(CListasMochila::MAX_ITEMS));
        return 1;
    }
    for (int32_t i = 0; i < n; ++i) {
        const CNodoEtiqueta* item = lista->GetItem(i);
        const char* nombre = item && item->IsValor() ? item->ToCadenaPtr() : nullptr;
        // The limit leaves room for the closing zero: with TAM_NOMBRE at 64, a name of 63
        // characters passes and one of 64 is refused. Names read before the bad item stay in the
        // list.
        if (!nombre || !nombre[0] || std::strlen(nombre) >= size_t(CListasMochila::TAM_NOMBRE)) {
            plat::Traza("%s: %s: MOCHILA: el item %d de %s no es un nombre", fichero, unidad, int(i), clave);
            return 1;
        }
        nombres->push_back(nombre);
    }
    return 0;
}

} // namespace

// Clears the result first, so nothing from an earlier unit remains.
int32_t LeeListasMochila(const CNodoEtiqueta* descripcion, const char* fichero, const char* unidad,
                         CListasMochila* listas) {
    *listas = CListasMochila{};
    // Both texts are only used in trace lines and are replaced when null, since they are printed
    // with %s.
    fichero = fichero && fichero[0] ? fichero : "la descripcion";
    unidad = unidad ? unidad : "";
    const CNodoEtiqueta* mochila = descripcion ? descripcion->GetHijo("MOCHILA") : nullptr;
    const CNodoEtiqueta* datos = mochila ? mochila->GetHijo("DATOS_MOCHILA") : nullptr;
    if (!datos) return 0;
    listas->presente = true;
    // The flag lies inside "DATOS_MOCHILA", but the list it allows is that block's sibling,
    // directly under "MOCHILA".
    if (datos->GetBool("TIENE_ITEMS_BASICOS", false))
        if (const CNodoEtiqueta* basicos = mochila->GetHijo("JUEGO_BASICO")) {
            listas->hayBasicos = true;
            if (LeeLista(basicos, "JUEGO_BASICO", fichero, unidad, &listas->basicos) != 0) return 1;
        }
    if (const CNodoEtiqueta* items = datos->GetHijo("ITEMS")) {
        // Set before reading, so an empty "ITEMS" still counts as present.
        listas->hayItems = true;
        if (LeeLista(items, "ITEMS", fichero, unidad, &listas->items) != 0) return 1;
    }
    return 0;
}
