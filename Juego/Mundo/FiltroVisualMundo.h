// The mission's visual filter and the footprints' tone, as the world section gives them.
#pragma once

#include <cstdint>

class CNodoEtiqueta;
struct CListasMundo;

namespace filtro_visual {

// From the "DATOS_LUZAMBIENTE" node: 1 night ("NOCTURNA"), 2 sepia ("VIRADO_SEPIA", over night), 3 a tint
// ("COLORIZE" with exactly three values, over both); 0 none or no node. Always 0.
int32_t Load(CListasMundo& listas, const CNodoEtiqueta* nodo);
bool EsNocturno(const CListasMundo& listas);
// "TONO_HUELLAS" of the "HUELLAS" node, compared exactly: 1 black, 2 grey, 3 blue, 4 bluish; else 0.
int32_t LoadTonoHuellas(CListasMundo& listas, const CNodoEtiqueta* nodo);

} // namespace filtro_visual
