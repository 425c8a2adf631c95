// Fuzz target: arbitrary bytes as the configuration file, loaded and saved, then the saved file loaded
// and saved twice more: the last two saves must write the same bytes. (The first save is not yet a
// fixed point by design: the three detail flags of "DUVEK" are set by that section's presence, which
// the first save adds to a file that lacked it.)
#include "EntornoFuzz.h"
#include "utils/Configuracion/CConfiguracionJuego.h"

namespace {

// Loads the file over the defaults and saves it; the text saved, or empty when either step failed.
std::string CargaYGuarda(const std::string& ruta) {
    CConfiguracionJuego cfg;
    cfg.SetDefaults();
    if (cfg.Load() != 0 || cfg.Save() != 0) return {};
    return EntornoFuzz::Lee(ruta);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tam) {
    static EntornoFuzz entorno;
    const std::string ruta = entorno.Escribe("OUTPUT/ZELM3.CFG", datos, tam);
    if (CargaYGuarda(ruta).empty()) return 0;
    // What the game wrote, it must read back.
    const std::string segunda = CargaYGuarda(ruta);
    const std::string tercera = CargaYGuarda(ruta);
    if (segunda.empty() || segunda != tercera) {
        fprintf(stderr, "second save:\n%s\nthird save:\n%s\n", segunda.c_str(), tercera.c_str());
        abort();
    }
    return 0;
}
