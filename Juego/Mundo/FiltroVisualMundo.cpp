// The mission's visual filter and the footprints' tone, read from the world section.
#include "Juego/Mundo/FiltroVisualMundo.h"
#include "Juego/Mundo/ListasMundo.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"

#include <cstring>

namespace filtro_visual {

int32_t Load(CListasMundo& l, const CNodoEtiqueta* nodo) {
    // Cleared first so that a new mission does not inherit the old filter. The tests below run
    // from weakest to strongest and each overwrites the last: night and sepia together give 1,
    // then 2.
    l.filtroVisual = 0;
    if (!nodo) return 0;
    if (nodo->GetBool("NOCTURNA", false)) l.filtroVisual = 1;
    if (nodo->GetBool("VIRADO_SEPIA", false)) l.filtroVisual = 2;
    if (const CNodoEtiqueta* c = nodo->GetHijo("COLORIZE")) {
        // A list of another length leaves the filter already chosen, so a sepia mission stays at
        // 2.
        if (c->GetNumItems() == 3) {
            l.filtroVisual = 3;
            for (int i = 0; i < 3; ++i) {
                const CNodoEtiqueta* v = c->GetItem(i);
                // Only the low byte is kept, so 300 becomes 44; a missing item counts as 0.
                l.colorFiltro[i] = uint8_t(v ? v->ToInt() : 0);
            }
        } else {
            plat::Traza("Mundo: COLORIZE tiene %d valores (3); no se tine", c->GetNumItems());
        }
    }
    if (l.filtroVisual) plat::Traza("Mundo: filtro visual %d", int(l.filtroVisual));
    return 0;
}

bool EsNocturno(const CListasMundo& l) {
    return l.filtroVisual == 1;
}

int32_t LoadTonoHuellas(CListasMundo& l, const CNodoEtiqueta* nodo) {
    l.tonoHuellas = 0;
    if (!nodo) return 0;
    char tono[51];
    nodo->GetCadena("TONO_HUELLAS", tono, sizeof(tono), "");
    static const char* const TONOS[] = {"TONO_NEGRO", "TONO_GRIS", "TONO_AZUL", "TONO_AZULADO"};
    // The stored tone is the name's index plus one: TONO_GRIS, at index 1, gives 2, and an
    // unlisted name leaves 0.
    for (int i = 0; i < 4; ++i)
        if (std::strcmp(tono, TONOS[i]) == 0) l.tonoHuellas = i + 1;
    return 0;
}

} // namespace filtro_visual
