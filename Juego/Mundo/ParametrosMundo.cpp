// Lookups of the world's global parameters with the index remembered per caller.
#include "Juego/Mundo/ParametrosMundo.h"

#include "utils/Configuracion/CParametrosGlobales.h"

#include <strings.h>

namespace {
// The remembered index is checked against the name, so a reloaded table is searched again rather
// than indexed with a stale position.
const CParametrosGlobales::CDatoNombre* Busca(const char* nombre, int32_t* indice) {
    const CParametrosGlobales* p = g_pParametrosGlobales;
    if (!p) return nullptr;
    const CParametrosGlobales::CDatoNombre* dato = indice && *indice >= 0 ? p->GetDato(*indice) : nullptr;
    if (!dato || strcasecmp(dato->nombre.c_str(), nombre) != 0) {
        const int32_t i = p->FindDato(nombre);
        if (indice) *indice = i;
        dato = p->GetDato(i);
    }
    return dato;
}
} // namespace

int32_t GetParametroGlobalInt(const char* nombre, int32_t* indice, int32_t* valor) {
    const CParametrosGlobales::CDatoNombre* d = Busca(nombre, indice);
    if (!d) return 1;
    if (d->tipo == CParametrosGlobales::DATO_INT)
        *valor = d->valorInt;
    else if (d->tipo == CParametrosGlobales::DATO_FLOAT)
        *valor = int32_t(d->valorFloat);
    else
        return 1;
    return 0;
}

int32_t GetParametroGlobalFloat(const char* nombre, int32_t* indice, float* valor) {
    const CParametrosGlobales::CDatoNombre* d = Busca(nombre, indice);
    if (!d) return 1;
    if (d->tipo == CParametrosGlobales::DATO_FLOAT)
        *valor = d->valorFloat;
    else if (d->tipo == CParametrosGlobales::DATO_INT)
        *valor = float(d->valorInt);
    else
        return 1;
    return 0;
}
