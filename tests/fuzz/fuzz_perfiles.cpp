// Fuzzes the mission catalogue and the player profiles: the first input byte splits the rest into
// MISIONES.DAT (text) and PERFILES.DAT (binary); the profiles are read against that catalogue.
#include "EntornoFuzz.h"

#include "Juego/Mision/CCatalogoMisiones.h"
#include "Juego/Mision/CPerfiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tam) {
    static EntornoFuzz entorno;
    if (tam < 1) return 0;
    const size_t corte = tam > 1 ? (size_t(datos[0]) * (tam - 1)) / 255 : 0;
    entorno.Escribe("DATA/MISIONES/MISIONES.DAT", datos + 1, corte);
    entorno.Escribe("OUTPUT/PERFILES.DAT", datos + 1 + corte, tam - 1 - corte);
    CCatalogoMisiones catalogo;
    g_pCatalogoMisiones = &catalogo;
    catalogo.Load();
    {
        CPerfiles perfiles;
        perfiles.Load();
    }
    g_pCatalogoMisiones = nullptr;
    return 0;
}
