// A unit's path to a target as the water-entry search reads it: the scenario path request's path
// turned into the element list of the search's result; and the exit place of a unit's seat.
#include "Juego/Caminos/CCamino.h"
#include "Juego/Caminos/CPasosCamino.h"
#include "Juego/Caminos/CRellenoSectores.h"
#include "Juego/Contratos/CaminosYVistas.h"
#include "Juego/Vehiculos/COcupacionAsiento.h"

int32_t GetPuntoSalidaAsientoBicho(CBicho* bicho, float* pos, CSector** sector) {
    COcupacionAsiento* asiento = bicho ? bicho->GetOcupacionAsiento() : nullptr;
    if (!asiento || !pos || !sector) return 1;
    return asiento->GetPuntoSalida(pos, sector) == 0 && *sector ? 0 : 1;
}

int32_t BuscaCaminoBicho(CBicho* bicho, const float* pos, CSector* sector, const float* destino,
                         CSector* sectorDestino, CResultadoCamino* resultado) {
    if (!bicho || !pos || !sector || !destino || !sectorDestino || !resultado) return 1;
    CCamino camino;
    if (FindCaminoEscenario(bicho, pos, sector, destino, sectorDestino, &camino) != 0) return 1;
    resultado->elementos.clear();
    resultado->directo = camino.directo;
    if (camino.directo) return 0;
    const CPasosCamino& pasos = GetPasosCamino();
    resultado->elementos.reserve(size_t(camino.num > 0 ? camino.num : 0));
    for (int32_t i = 0; i < camino.num; ++i) {
        const CElementoCamino& el = camino.elementos[i];
        CElementoResultado x;
        x.tipo = el.tipo;
        x.sector = el.sector;
        if (el.tipo == ELEM_VALLA) {
            // The fence itself stands in for the sector; its crossings from this side are the ways on.
            const CPasosSector* p = pasos.Get(el.sector);
            if (!p || el.indice < 0 || el.indice >= int32_t(p->vallas.size())) return 1;
            const void* valla = p->vallas[size_t(el.indice)].valla;
            x.sector = nullptr;
            x.objeto = const_cast<void*>(valla);
            for (const CEnlaceValla& v : p->vallas) {
                if (v.valla != valla) continue;
                CPuntoConexion c;
                for (int k = 0; k < 3; ++k)
                    c.punto[k] = v.a[k];
                c.punto2[0] = v.b[0];
                c.punto2[1] = v.b[1];
                c.sector = v.lejano;
                x.conexiones.push_back(c);
            }
        }
        resultado->elementos.push_back(std::move(x));
    }
    return 0;
}
