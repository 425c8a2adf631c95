// The senses' line of sight: the unit services' test between two places.
#include "Juego/Comportamientos/AS_Sentidos/LineaVision.h"

#include "Juego/UtilesCompor/Unidad/VisionUnidad.h"

bool IsLineaVisionLibre(const float* desde, CSector* sectorDesde, const float* hasta, CSector* sectorHasta,
                        CBicho* ignorado1, CBicho* ignorado2) {
    CLugar a, b;
    for (int i = 0; i < 3; ++i) {
        a.pos[i] = desde[i];
        b.pos[i] = hasta[i];
    }
    a.sector = sectorDesde;
    b.sector = sectorHasta;
    return IsLineaVisionLibre(a, b, ignorado1, ignorado2);
}
