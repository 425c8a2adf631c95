// The movement-noise table's rows by suit.
#include "Juego/Comportamientos/Utiles/CTablaRuidosMovimiento.h"

#include "Juego/Comportamientos/CComportamiento.h"
#include "Juego/Contratos/DatosObjetosMapa.h"
#include "Juego/Contratos/MovimientoUnidad.h"
#include "Juego/Objetos/CBicho.h"

// Turns a unit's posture, gait and suit into a noise code. The posture and gait choose the column,
// the suit chooses the row here, and Get reads the cell from one flat array. A failed lookup
// travels as SIN_RUIDO and becomes 0 only on leaving GetCodigoRuidoMovimiento.
int32_t CTablaRuidosMovimiento::GetFila(const CDatosTrajeMapa* traje) {
    if (!traje) return 0;
    switch (traje->tipoTraje) {
    case CDatosTrajeMapa::BUZO:
        return 2;
    case CDatosTrajeMapa::UNIFORME:
        return 1;
    default:
        return traje->tipoTraje >= 0 && traje->tipoTraje <= CDatosTrajeMapa::NINGUNO ? 0 : -1;
    }
}

uint32_t CTablaRuidosMovimiento::Get(const CDatosTrajeMapa* traje, int32_t columna) const {
    const int32_t fila = GetFila(traje);
    // A behaviour without a table and a suit kind without a row both end here, before the array is
    // indexed.
    if (!m_filas || fila < 0 || columna < 0 || columna >= NUM_COLUMNAS) return SIN_RUIDO;
    // Rows lie one after another: swimming in a uniform is row 1, column 2, so index 1 * 5 + 2 =
    // 7.
    return m_filas[fila * NUM_COLUMNAS + columna];
}

uint32_t GetCodigoRuidoMovimiento(CBicho* bicho, bool correr) {
    CComportamiento* compor = bicho->GetComportamiento();
    if (!compor) return 0;
    const CTablaRuidosMovimiento tabla(compor->GetSonidosPaso());
    const CDatosTrajeMapa* traje = compor->GetTrajeVestido();
    uint32_t codigo = 0;
    switch (bicho->GetPostura()) {
    case 1:
    case 27:
        codigo = correr ? tabla.GetAndarRapido(traje) : tabla.GetAndar(traje);
        break;
    case 5:
        codigo = correr ? tabla.GetNadarRapido(traje) : tabla.GetNadar(traje);
        break;
    // Crawling has a single column, so correr changes nothing here.
    case 11:
        codigo = tabla.GetArrastrarse(traje);
        break;
    default:
        break;
    }
    // Callers thus have one value, 0, for no behaviour, a silent posture or a failed lookup.
    return codigo == CTablaRuidosMovimiento::SIN_RUIDO ? 0 : codigo;
}
