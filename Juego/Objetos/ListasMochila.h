// The item lists of a unit description's "MOCHILA" block: the basic items every player unit's panel
// shows and the unit's own items, by item definition name, read when the unit loads and handed to the
// command interface, which builds the unit's backpack panel from them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CNodoEtiqueta;

struct CListasMochila {
    // More items than this in one list are not a backpack.
    static constexpr int32_t MAX_ITEMS = 128;
    static constexpr int32_t TAM_NOMBRE = 64;

    // The description has the block with its "DATOS_MOCHILA".
    bool presente = false;
    // "JUEGO_BASICO" when "TIENE_ITEMS_BASICOS" is true, and "ITEMS": without both the unit gets no
    // backpack panel.
    bool hayBasicos = false, hayItems = false;
    std::vector<std::string> basicos, items;
};

// Reads the block of the description node; a description without one leaves the lists absent. 0, or 1
// with a trace line naming the file and the unit when a list is not a list of names.
int32_t LeeListasMochila(const CNodoEtiqueta* descripcion, const char* fichero, const char* unidad,
                         CListasMochila* listas);
