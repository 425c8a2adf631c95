// Stand-in of a unit's path search (see the header).
#include "Juego/Contratos/CaminosYVistas.h"

#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CRecorridoSectores.h"

// The path is the straight 2D line from pos to destino: each sector it enters is added to the
// result, and 0 is returned only if the walk ends in sectorDestino.
int32_t BuscaCaminoBicho(CBicho* bicho, const float* pos, CSector* sector, const float* destino,
                         CSector* sectorDestino, CResultadoCamino* resultado) {
    if (!bicho || !pos || !sector || !destino || !sectorDestino || !resultado) return 1;
    resultado->elementos.clear();
    resultado->directo = 1;
    CRecorridoSectores r;
    r.Init();
    if (r.Start2D({pos[0], pos[1]}, {destino[0], destino[1]}, sector) != 0) return 1;
    CElementoResultado primero;
    primero.sector = sector;
    resultado->elementos.push_back(primero);
    while (r.Next()) {
        CElementoResultado x;
        x.sector = r.actual;
        resultado->elementos.push_back(x);
        // The blocking sector is already in the list when the search fails.
        if (!r.actual->HasFlags(FlagSector::TRANSITABLE)) return 1;
        // Water does not stop the walk, it only clears directo.
        if (r.actual->medio == MEDIO_AGUA) resultado->directo = 0;
    }
    return r.actual == sectorDestino ? 0 : 1;
}
