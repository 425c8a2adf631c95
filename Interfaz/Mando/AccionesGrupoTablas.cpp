// The group go tool's decision tables.
#include "Interfaz/Mando/AccionesGrupoTablas.h"

#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "Juego/Vehiculos/CInfoVehiculo.h"

namespace TablasGrupo {

namespace {

// Maps what LeeGrupo learned about an entity to a cursor number or a verb, and picks which units
// get the limited places. The functions keep no state and send nothing: the go tool passes in the
// readings and sends the orders itself. Cursor and Verbo both look at use before seats, and Verbo
// returns 0 when there is nothing to order. The two choosing functions return indices into the
// caller's selection.
bool IsEscala(int32_t tipo) {
    return tipo == TPB_ESCALA || tipo == TPB_ACCESOESCALA || tipo == TPB_ESCALA_ENROLLABLE;
}

bool IsEscondite(int32_t tipo) {
    return tipo == TPB_ESCONDITE || tipo == TPB_ESCONDITEFOSA;
}

// Seats the group may take: a vehicle not held by enemies, or one that lets them ride along.
bool AsientosLibres(const CObjetivoMano& o) {
    return o.vehiculo && (!o.ocupadoEnemigos || o.flagOcupacion);
}

// Type 5 gets 66 or 12 depending on the caller, and a lift gives -1 because its cursor depends on
// whether it is moving, which the caller looks up.
int32_t CursorAsiento(const CObjetivoMano& o, bool conTipo5) {
    switch (o.tipoVehiculo) {
    case 0:
    case 4:
    case 6:
    case 12:
        return 66;
    case 5:
        return conTipo5 ? 66 : 12;
    case 1:
    case 9:
        return 67;
    case TIPOV_ASCENSOR:
        return -1;
    default:
        return 12;
    }
}

// Use and seat answers, by kind.
int32_t CursorUso(const CObjetivoGrupo& g) {
    if (AsientosLibres(g.o)) {
        const int32_t c = CursorAsiento(g.o, true);
        if (c >= 0) return c;
        return g.o.ascensorEnMarcha ? 75 : 12;
    }
    switch (g.tipo) {
    case TPB_PUERTA:
    case TPB_PUERTASECTOR:
        return CursorPuerta(g);
    case TPB_ACCESO_CABLE:
        return 51;
    default:
        if (IsEscala(g.tipo)) return 71;
        if (IsEscondite(g.tipo)) return 108;
        return 75;
    }
}

int32_t CursorMontar(const CObjetivoGrupo& g) {
    if (!AsientosLibres(g.o)) return 66;
    const int32_t c = CursorAsiento(g.o, false);
    if (c >= 0) return c;
    return g.o.ascensorEnMarcha ? 66 : 12;
}

} // namespace

int32_t CursorPuerta(const CObjetivoGrupo& g) {
    const CObjetivoMano& o = g.o;
    const bool u = g.puertaUsable;
    // Missing data and a bar are settled before the kind of door. Otherwise the usable flag picks
    // from a pair: kind 1 gives 67 when usable and 68 when not.
    if (!o.datos) return 61;
    if (o.barra) return 99;
    switch (o.tipoPuerta) {
    case 0:
        return u ? 60 : 61;
    case 1:
        return u ? 67 : 68;
    case 2:
        return u ? 64 : 60;
    case 3:
    case 6:
        return u ? 62 : 63;
    case 4:
        return u ? 69 : 70;
    default:
        return 60;
    }
}

int32_t Cursor(const CObjetivoGrupo& g, int32_t cursorHerramienta) {
    if (g.todosUso) return CursorUso(g);
    if (g.todosAsiento) return CursorMontar(g);
    // When neither test holds for the whole group, the tool's own cursor stays.
    return cursorHerramienta;
}

int32_t Verbo(const CObjetivoGrupo& g) {
    if (g.todosUso && !g.o.vehiculo) {
        switch (g.tipo) {
        case TPB_PUERTA:
            if (!g.puertaUsable || !g.o.datos) return 0;
            return g.sumergida ? V_USA_TRANSFER_SUMERGIDO : V_USA_TRANSFER;
        case TPB_ESCALA:
        case TPB_ESCALA_ENROLLABLE:
            return V_USA_ESCALA;
        case TPB_ACCESOESCALA:
            return V_USA_ACCESO_A_ESCALA;
        case TPB_ESCONDITE:
        case TPB_ESCONDITEFOSA:
            return V_ESCONDETE;
        case TPB_PUERTASECTOR:
            return g.puertaUsable ? V_ABRE_CIERRA_PUERTA_INTERIOR : 0;
        default:
            return 0;
        }
    }
    if (!g.todosAsiento || !AsientosLibres(g.o)) return 0;
    // A moving lift takes no order; one at rest gets its own verb instead of the vehicle one.
    if (g.o.tipoVehiculo == TIPOV_ASCENSOR) return g.o.ascensorEnMarcha ? 0 : V_USA_ASCENSOR;
    return V_MONTA_VEHICULO;
}

std::vector<size_t> EligeMontan(const std::vector<bool>& tripulacion, const std::vector<bool>& puedeTripular,
                                int32_t asientosLibres) {
    std::vector<size_t> elegidos;
    const size_t n = tripulacion.size();
    // Must precede the casts to size_t, where a negative count would turn into a huge one and seat
    // everybody.
    if (asientosLibres <= 0) return elegidos;
    // With room for all, every unit goes, whether or not it can crew.
    if (size_t(asientosLibres) >= n) {
        for (size_t i = 0; i < n; ++i)
            elegidos.push_back(i);
        return elegidos;
    }
    // Crew goes first: for 2 seats, tripulacion {0,1,0} and puedeTripular {1,1,0}, this pass picks
    // unit 1 and the next adds unit 0, giving {1,0}.
    for (size_t i = 0; i < n && elegidos.size() < size_t(asientosLibres); ++i)
        if (tripulacion[i]) elegidos.push_back(i);
    // A crew smaller than the seats is joined by the other units that may sit as crew; nobody is
    // ordered twice, so the seats left stay free rather than go to a unit already on its way.
    for (size_t i = 0; i < n && elegidos.size() < size_t(asientosLibres); ++i)
        if (!tripulacion[i] && i < puedeTripular.size() && puedeTripular[i]) elegidos.push_back(i);
    return elegidos;
}

std::vector<size_t> EligeEscondidos(const std::vector<bool>& admitidos, int32_t plazasLibres) {
    std::vector<size_t> elegidos;
    // Admitted units are taken in selection order until the places run out: {false,true,true} with
    // one place gives {1}. Zero or negative places give an empty list.
    for (size_t i = 0; i < admitidos.size() && int32_t(elegidos.size()) < plazasLibres; ++i)
        if (admitidos[i]) elegidos.push_back(i);
    return elegidos;
}

} // namespace TablasGrupo
