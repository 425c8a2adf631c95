// Helpers shared by the object behaviours.
#include "Juego/Comportamientos/Objetos/UtilesObjeto.h"

#include "Juego/Objetos/CBicho.h"
#include "utils/Configuracion/CParametrosGlobales.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"

#include <cstdio>

// Small stateless helpers for object behaviours: flag bits on an entity, typed lookups in the
// global parameter table, text codes, counter texts and stack limits. Both parameter getters go
// through one lookup that yields null without a table, and then fall back to the caller's default.
void SetBitsHerramienta(CBicho* bicho, uint32_t bits) {
    if (bicho) bicho->Flags(PALABRA_CLASE_HERRAMIENTA) |= bits;
}
void ClearBitsHerramienta(CBicho* bicho, uint32_t bits) {
    if (bicho) bicho->Flags(PALABRA_CLASE_HERRAMIENTA) &= ~bits;
}

namespace {
const CParametrosGlobales::CDatoNombre* Parametro(const char* nombre) {
    return g_pParametrosGlobales ? g_pParametrosGlobales->GetDato(g_pParametrosGlobales->FindDato(nombre))
                                 : nullptr;
}
} // namespace

int32_t GetParametroEntero(const char* nombre, int32_t def) {
    const CParametrosGlobales::CDatoNombre* d = Parametro(nombre);
    return d && d->tipo == CParametrosGlobales::DATO_INT ? d->valorInt : def;
}
float GetParametroFloat(const char* nombre, float def) {
    const CParametrosGlobales::CDatoNombre* d = Parametro(nombre);
    if (!d) return def;
    if (d->tipo == CParametrosGlobales::DATO_FLOAT) return d->valorFloat;
    // An integer entry is converted here, whereas GetParametroEntero refuses a float one.
    return d->tipo == CParametrosGlobales::DATO_INT ? float(d->valorInt) : def;
}

uint32_t CodigoDeTexto(const char* texto) {
    uint32_t codigo = 0;
    for (int i = 0; i < 4; i++) {
        // The pointer stops at the terminator, so short texts keep yielding zeros: "AB" becomes
        // 0x41420000.
        const uint8_t c = texto && texto[0] ? uint8_t(*texto++) : 0;
        codigo = (codigo << 8) | c;
    }
    return codigo;
}

uint32_t LeeCodigo(const CNodoEtiqueta* nodo, const char* clave) {
    if (!nodo) return 0;
    char texto[33];
    nodo->GetCadena(clave, texto, sizeof texto, "");
    return CodigoDeTexto(texto);
}

bool TextoContadorFraccion(char* texto, int32_t tam, int32_t valor, int32_t maximo) {
    if (!texto || tam <= 0) return false;
    std::snprintf(texto, size_t(tam), "\t999%d/%d", valor, maximo);
    return true;
}
bool TextoContadorValor(char* texto, int32_t tam, int32_t valor) {
    if (!texto || tam <= 0) return false;
    std::snprintf(texto, size_t(tam), "\t999%d", valor);
    return true;
}

void CorrigePila(int32_t* cantidad, int32_t maximo) {
    // With a maximum of 10, -1 compares as 4294967295 and becomes 10. The zero test comes second,
    // so a maximum of 0 still leaves 1.
    if (uint32_t(*cantidad) > uint32_t(maximo)) *cantidad = maximo;
    if (*cantidad == 0) *cantidad = 1;
}
