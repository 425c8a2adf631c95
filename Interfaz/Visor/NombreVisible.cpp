/*
 * Looks for a unit's name source by source and returns the first text found.
 */
#include "Interfaz/Visor/NombreVisible.h"

#include "Juego/Comportamientos/CComportamiento.h"
#include "Juego/Mision/CMision.h"
#include "Juego/Objetos/CBicho.h"
#include "utils/Textos/CTablaTextos.h"

const char16_t* GetNombreVisible(CBicho* bicho) {
    if (!bicho) return nullptr;
    if (CComportamiento* c = bicho->GetComportamiento())
        if (const char16_t* t = c->GetNombreVisible()) return t;
    const uint32_t codigo = bicho->GetCodigoTexto();
    if (!codigo) return nullptr;
    // The casts give both globals one type, which the braced list needs; their order decides which
    // table wins.
    for (const CTablaTextos* tabla : {static_cast<const CTablaTextos*>(g_pTablaTextos),
                                      static_cast<const CTablaTextos*>(g_pTablaTextosMision)}) {
        int error = 0;
        const char16_t* t = tabla ? tabla->GetTexto(codigo, &error) : nullptr;
        // A text returned together with an error counts as a miss, so the next table is tried.
        if (t && !error) return t;
    }
    return nullptr;
}
