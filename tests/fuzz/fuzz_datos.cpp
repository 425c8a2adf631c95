// Fuzz target: arbitrary bytes as the game-wide tuning file and as the font configuration, each read
// as start-up reads it and its lists walked.
#include "EntornoFuzz.h"
#include "utils/Configuracion/CConfiguracionJuego.h"
#include "utils/Configuracion/CParametrosGlobales.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tam) {
    static EntornoFuzz entorno;
    if (tam < 1) return 0;
    const bool fuentes = datos[0] & 1;
    ++datos, --tam;
    if (fuentes) {
        entorno.Escribe("DATA/FONTS/FONT.CFG", datos, tam);
        CConfiguracionFuentes cfg;
        cfg.Load();
        return 0;
    }
    entorno.Escribe("DATA/PARGLOBAL.DAT", datos, tam);
    CParametrosGlobales p;
    p.Load();
    for (int32_t i = -1; i <= p.GetNumDatos(); ++i)
        p.GetDato(i);
    p.FindDato("VERSION_DATOS");
    return 0;
}
